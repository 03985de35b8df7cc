#include <QCoreApplication>

int runPipeModelTests(int argc, char **argv);
int runJournalModelTests(int argc, char **argv);
int runPeerJournalTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runJournalModelTests(argc, argv);
    failures += runPeerJournalTests(argc, argv);
    failures += runPipeModelTests(argc, argv);
    return failures;
}
