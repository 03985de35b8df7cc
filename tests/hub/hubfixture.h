#pragma once
#include "testsupport.h"

#include <QString>
#include <QVariant>

class CDataProvider;
class CRpcServer;
class CTestPeer;

// What the hub tests share: a temporary local database as the default SQL
// connection, with the tables the hub reads and writes.
namespace HubTest {

const int operatorId = 7;

// Opens (or reopens) an empty local database; false when it cannot.
bool openDatabase();
using TestSupport::closeDatabase;

void addServerRow(int id, const QString &name, const CTestPeer &peer, bool authorization = true,
    int owner = operatorId);
void addServerRow(int id, const QString &name, quint16 port, bool authorization = true, int owner = operatorId);
// The column "connected" of a server's row: null until the hub writes it.
QVariant connectedFlag(int id);
void setConnectedFlag(int id, const QVariant &value);
QVariant userColumn(const QString &column);
void setUserColumn(const QString &column, const QVariant &value);

// The hub as start-up makes it: the one hub, the operator's id, started.
// Everything it starts goes on in the background.
void startHub(CDataProvider &hub);

// A server record of the hub's controller, in use, without a connection.
CRpcServer *addRecord(CDataProvider &hub, int id, const QString &name);

} // namespace HubTest
