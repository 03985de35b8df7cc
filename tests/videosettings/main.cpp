/*
 * Runs five groups of tests one after another under one shared QGuiApplication and returns the sum
 * of their results, so the exit code is zero when each group returns zero.
 */
#include <QGuiApplication>

int runRecordingTests(int argc, char **argv);
int runDetectorTests(int argc, char **argv);
int runGistogramTests(int argc, char **argv);
int runZoneTests(int argc, char **argv);
int runMeshTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    failures += runRecordingTests(argc, argv);
    failures += runDetectorTests(argc, argv);
    failures += runGistogramTests(argc, argv);
    failures += runZoneTests(argc, argv);
    failures += runMeshTests(argc, argv);
    return failures;
}
