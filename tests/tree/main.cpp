#include <QGuiApplication>

int runDataCollectionTests(int argc, char **argv);
int runTreeModelTests(int argc, char **argv);
int runTreeViewTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // The tree view test shows its view in a window.
    QGuiApplication app(argc, argv);
    int failures = 0;
    failures += runDataCollectionTests(argc, argv);
    failures += runTreeModelTests(argc, argv);
    failures += runTreeViewTests(argc, argv);
    return failures;
}
