/*
 * Runs three test groups in turn under one core application and returns the sum of their results,
 * zero when all pass.
 */
#include <QCoreApplication>

int runChannelsCollectionTests(int argc, char **argv);
int runChannelsModelTests(int argc, char **argv);
int runDeviceTreeTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += runChannelsCollectionTests(argc, argv);
    failures += runChannelsModelTests(argc, argv);
    failures += runDeviceTreeTests(argc, argv);
    return failures;
}
