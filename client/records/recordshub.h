#pragma once
#include <QList>
#include <QString>

class CObject;

// What the record sets ask of the application hub, in one place: its
// messages, its servers and the start and loss of their sessions. Every
// answer is empty while there is no hub.
namespace RecordsHub {

// An error message of that server for the operator.
void showError(int server, const QString &text);
// The hub's first server; 0 without any.
int firstServer();
// Whether the hub knows the server, and whether its session is active.
bool serverExist(int server);
bool serverActive(int server);
// Connects the start and the loss of every server's session to the set's
// serverConnected and serverDisconnected.
void followServers(CObject *object);

} // namespace RecordsHub

class CRpcServer;

namespace RecordsHub {

// The server record the hub holds under the id; null without one.
CRpcServer *server(int id);
// The lowest server id whose session is active; 0 when none is.
int firstActiveServer();

} // namespace RecordsHub

namespace RecordsHub {

// The ids of the servers the hub holds that are in use, in ascending order.
QList<int> serversInUse();
bool serverInUse(int id);

} // namespace RecordsHub
