/*
 * Runs both persons model suites under one application object and returns the sum of their
 * results.
 */
#include <QCoreApplication>

int runPersonsModelTests(int argc, char **argv);
int runPersonsTreeModelTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runPersonsModelTests(argc, argv);
    failures += runPersonsTreeModelTests(argc, argv);
    return failures;
}
