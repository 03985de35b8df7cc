#include <QCoreApplication>

int runDataCollectionTests(int argc, char **argv);
int runTreeModelTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runDataCollectionTests(argc, argv);
    failures += runTreeModelTests(argc, argv);
    return failures;
}
