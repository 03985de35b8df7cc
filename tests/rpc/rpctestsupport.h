#pragma once
#include "ctestpeer.h"

#include <QList>
#include <QString>
#include <QStringList>

class CAbstractDataProvider;
class CRpcController;
class CRpcServer;

// What the connection tests share: the client's TLS settings, started peers,
// server records pointing at them, and the debug log they wrote.
namespace RpcTest {

const char user[] = "operator";
const char password[] = "operator-test-password";

// Points the settings group "tls" at the test authority, client certificate and key.
void useTestCertificates();
// Fails the running test when the test certificates were not made; otherwise
// useTestCertificates().
void requireTestCertificates();

// A peer with the test server certificate on 127.0.0.1 that demands the
// client certificate; null when it cannot listen.
CTestPeer *startPeer(QObject *parent = nullptr);

// The frames one connection of a peer sent, in order.
QList<CTestPeer::Frame> framesOf(const CTestPeer &peer, int connection);

// A server record of the controller for that peer (in use unless told).
CRpcServer *addServer(CRpcController *controller, int id, const CTestPeer &peer, bool inUse = true);
// addServer() with the connection to the peer started at once.
CRpcServer *connectServer(CRpcController *controller, int id, const CTestPeer &peer, bool inUse = true);

// Deletes the hub (and with it its controller) and waits until the threads of
// its connections have ended; `g_DATAPROVIDER` no longer names it.
void releaseHub(CAbstractDataProvider *hub, int timeout = 10000);

// Sends a call of the test's own to server `server` of the current data
// provider, behind every call made so far, and waits until `peer` answered
// it: the peer has then seen those calls, and the client has had their
// answers and what the peer pushed before. False when no answer came.
bool roundTrip(CTestPeer &peer, int server = 1, int timeout = 10000);

// Every debug, warning and error line written since captureLog(), from any thread.
void captureLog();
QStringList capturedLog();

} // namespace RpcTest
