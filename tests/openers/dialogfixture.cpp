/*
 * Gives each dialog test its own empty local database, fills in servers that point to loopback
 * peers, and takes the hub down afterwards.
 */
#include "dialogfixture.h"

#include "cdataprovider.h"
#include "localdatabase.h"
#include "rpctestsupport.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace DialogFixture {

bool freshDatabase()
{
    {
        // The default connection left by an earlier test must be closed and removed before a new
        // one is opened.
        const QString name = QString::fromLatin1(QSqlDatabase::defaultConnection);
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    // The folder bears the running test function's name, so call this from inside a test.
    const QString dir = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR", QDir::tempPath()))
                            .filePath(QString::fromLatin1(QTest::currentTestFunction()));
    QDir(dir).removeRecursively();
    prepareDatabase(databaseLocation(dir, "QSQLITE"), {});
    return QSqlDatabase::database().isOpen();
}

void addServerRow(const QString &name, quint16 port)
{
    QSqlQuery query;
    query.prepare("INSERT INTO servers (name, user, password, address, port, authorization, owner) "
                  "VALUES (?, ?, ?, '127.0.0.1', ?, 1, 1)");
    query.addBindValue(name);
    query.addBindValue(QString::fromLatin1(RpcTest::user));
    query.addBindValue(QString::fromLatin1(RpcTest::password));
    query.addBindValue(port);
    // A failure here leaves only this function; the calling test runs on.
    QVERIFY(query.exec());
}

void releaseHub(std::unique_ptr<CDataProvider> &hub)
{
    // Cleared first, so the global never points to a hub being destroyed.
    g_DATAPROVIDER = nullptr;
    hub.reset();
}

} // namespace DialogFixture
