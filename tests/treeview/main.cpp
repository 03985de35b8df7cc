/*
 * Runs five test suites in turn under one shared GUI application, passing each the same arguments,
 * and exits with the sum of their failures, zero when all pass.
 */
#include <QGuiApplication>

int runElementTests(int argc, char **argv);
int runScrollerTests(int argc, char **argv);
int runTreeViewTests(int argc, char **argv);
int runPersonsDemoTests(int argc, char **argv);
int runQmlTypeTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    failures += runElementTests(argc, argv);
    failures += runScrollerTests(argc, argv);
    failures += runTreeViewTests(argc, argv);
    failures += runQmlTypeTests(argc, argv);
    failures += runPersonsDemoTests(argc, argv);
    return failures;
}
