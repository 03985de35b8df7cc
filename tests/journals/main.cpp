#include <QGuiApplication>

int runPipeModelTests(int argc, char **argv);
int runJournalModelTests(int argc, char **argv);
int runPeerJournalTests(int argc, char **argv);
int runJournalCellTests(int argc, char **argv);
int runJournalFilterTests(int argc, char **argv);
int runEventsQueueTests(int argc, char **argv);
int runPeerQueueTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // The cells are painted in the GUI thread, as on the pages (QQuickWidget).
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    int failures = 0;
    // TESSARIN_JOURNAL_TESTS=cells: only the painted cells (the run under Xvfb).
    if (qgetenv("TESSARIN_JOURNAL_TESTS") == "cells")
        return runJournalCellTests(argc, argv);
    failures += runJournalModelTests(argc, argv);
    failures += runPeerJournalTests(argc, argv);
    failures += runJournalFilterTests(argc, argv);
    failures += runPipeModelTests(argc, argv);
    failures += runEventsQueueTests(argc, argv);
    failures += runPeerQueueTests(argc, argv);
    failures += runJournalCellTests(argc, argv);
    return failures;
}
