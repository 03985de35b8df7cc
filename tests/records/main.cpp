/*
 * Runs both suites under one application object and returns the sum of their results as exit code.
 */
#include <QCoreApplication>

int runRecordSetTests(int argc, char **argv);
int runRecordListTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runRecordSetTests(argc, argv);
    failures += runRecordListTests(argc, argv);
    return failures;
}
