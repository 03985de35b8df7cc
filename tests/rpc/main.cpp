/*
 * Runs three test suites in turn under one application object and returns the sum of their results
 * as exit code.
 */
#include <QCoreApplication>

int runConverterTests(int argc, char **argv);
int runFrameTests(int argc, char **argv);
int runRecordTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runConverterTests(argc, argv);
    failures += runFrameTests(argc, argv);
    failures += runRecordTests(argc, argv);
    return failures;
}
