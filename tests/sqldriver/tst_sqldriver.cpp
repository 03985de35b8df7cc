#include "testcodec.h"
#include "testconnectoptions.h"
#include "testopen.h"
#include "testplugin.h"
#include "testqueries.h"
#include "testservices.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Qt looks for SQL drivers in <path>/sqldrivers, as the client does.
    QCoreApplication::addLibraryPath(qEnvironmentVariable("TESSARIN_BUILD_BIN") + QStringLiteral("/lib"));

    int status = 0;
    {
        TestConnectOptions test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestPlugin test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestOpen test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestQueries test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestServices test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestCodec test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
