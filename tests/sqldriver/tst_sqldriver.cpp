/*
 * Hands seven test classes to one shared runner under a single Qt core application, and returns
 * the runner's result as the exit code of the process, so no test needs a window.
 */
#include "testcodec.h"
#include "testconnectoptions.h"
#include "testcrash.h"
#include "testopen.h"
#include "testplugin.h"
#include "testqueries.h"
#include "testservices.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Qt looks for SQL drivers in <path>/sqldrivers, as the client does.
    QCoreApplication::addLibraryPath(qEnvironmentVariable("TESSARIN_BUILD_BIN") + QStringLiteral("/lib"));

    return TestSupport::runTests<TestConnectOptions, TestPlugin, TestOpen, TestQueries, TestServices,
        TestCodec, TestCrash>(argc, argv);
}
