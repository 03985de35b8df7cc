/*
 * Runs both record model suites one after the other under a single QCoreApplication and returns
 * the sum of their results, so the exit code is 0 when neither reports a failure.
 */
#include <QCoreApplication>

int runObjectModelTests(int argc, char **argv);
int runObjectTreeModelTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runObjectModelTests(argc, argv);
    failures += runObjectTreeModelTests(argc, argv);
    return failures;
}
