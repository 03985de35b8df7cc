/*
 * Runs the six test groups one after another on a single application object and returns the sum of
 * their results, so a failing group does not stop the later ones.
 */
#include <QGuiApplication>

int runValueTests(int argc, char **argv);
int runAggregateTests(int argc, char **argv);
int runSortingTests(int argc, char **argv);
int runParserTests(int argc, char **argv);
int runStyleTests(int argc, char **argv);
int runFixtureTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    failures += runValueTests(argc, argv);
    failures += runAggregateTests(argc, argv);
    failures += runSortingTests(argc, argv);
    failures += runParserTests(argc, argv);
    failures += runStyleTests(argc, argv);
    failures += runFixtureTests(argc, argv);
    return failures;
}
