/*
 * Gives the hub tests a fresh SQLite file as Qt's default connection, with small readers and
 * writers for its two tables. The row helpers build a QSqlQuery without naming a connection, so
 * openDatabase() must have succeeded before they are used. startHub() and addRecord() act on the
 * hub object itself and issue no SQL here.
 */
#include "hubfixture.h"

#include "cdataprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace HubTest {

void startHub(CDataProvider &hub)
{
    // The global and the operator's id are set before start(), since the work it begins goes on in
    // the background and may need either.
    g_DATAPROVIDER = &hub;
    hub.setUser(operatorId);
    hub.start();
}

bool openDatabase()
{
    closeDatabase();
    const QString directory = qEnvironmentVariable("TESSARIN_TEST_DATA_DIR", QDir::tempPath());
    QDir().mkpath(directory);
    const QString file = directory + QStringLiteral("/hub-settings.db");
    // The CREATE TABLE statements have no IF NOT EXISTS, so tables left by an earlier run would
    // make them fail.
    QFile::remove(file);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(file);
    if (!database.open())
        return false;
    QSqlQuery query;
    // The chain stops at the first statement that fails. The operator's row starts with RFID
    // format 2, QR format 0 and fingerprint vendor 10.
    return query.exec("CREATE TABLE servers (id INTEGER PRIMARY KEY, name TEXT, address TEXT, port INTEGER, "
                      "user TEXT, password TEXT, authorization INTEGER, owner INTEGER, connected INTEGER)")
        && query.exec("CREATE TABLE users (id INTEGER PRIMARY KEY, rfid_format INTEGER, qr_format INTEGER, "
                      "fingerprint_vendor INTEGER)")
        && query.exec(QStringLiteral("INSERT INTO users VALUES (%1, 2, 0, 10)").arg(operatorId));
}

void addServerRow(int id, const QString &name, quint16 port, bool authorization, int owner)
{
    QSqlQuery query;
    query.prepare("INSERT INTO servers (id, name, address, port, user, password, authorization, owner) "
                  "VALUES (?, ?, '127.0.0.1', ?, ?, ?, ?, ?)");
    query.addBindValue(id);
    query.addBindValue(name);
    query.addBindValue(port);
    query.addBindValue(QString::fromLatin1(RpcTest::user));
    query.addBindValue(QString::fromLatin1(RpcTest::password));
    query.addBindValue(authorization ? 1 : 0);
    query.addBindValue(owner);
    query.exec();
}

void addServerRow(int id, const QString &name, const CTestPeer &peer, bool authorization, int owner)
{
    addServerRow(id, name, peer.serverPort(), authorization, owner);
}

QVariant connectedFlag(int id)
{
    QSqlQuery query;
    query.exec(QStringLiteral("SELECT connected FROM servers WHERE id = %1").arg(id));
    // A missing row gives an invalid QVariant.
    return query.next() ? query.value(0) : QVariant();
}

void setConnectedFlag(int id, const QVariant &value)
{
    QSqlQuery query;
    query.prepare("UPDATE servers SET connected = ? WHERE id = ?");
    query.addBindValue(value);
    query.addBindValue(id);
    query.exec();
}

QVariant userColumn(const QString &column)
{
    QSqlQuery query;
    // SQL cannot bind a column name, so it goes into the text; the tests pass literals.
    query.exec(QStringLiteral("SELECT %1 FROM users WHERE id = %2").arg(column).arg(operatorId));
    return query.next() ? query.value(0) : QVariant();
}

void setUserColumn(const QString &column, const QVariant &value)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE users SET %1 = ? WHERE id = %2").arg(column).arg(operatorId));
    query.addBindValue(value);
    query.exec();
}

CRpcServer *addRecord(CDataProvider &hub, int id, const QString &name)
{
    CRpcServer *record = hub.rpcController()->createServer(id);
    record->setName(name);
    record->setUsing(true);
    return record;
}

} // namespace HubTest
