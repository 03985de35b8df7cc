/*
 * Runs the test peer as a process of its own and opens a session to it, which keeps the peer's
 * work and memory out of the benchmark's own figures. The port that the first step reads from the
 * peer's output is what the second connects to. The caller keeps the process object alive while
 * the session is used, and owns the hub it gets.
 */
#include "benchpeer.h"
#include "benchsupport.h"

#include "clighthub.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <functional>


namespace BenchPeer {

using BenchSupport::waitFor;

quint16 start(QProcess &peer, const QString &scenarioFile)
{
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QCoreApplication::applicationDirPath() + "/tessarin-peer",
        { "--scenario", scenarioFile, "--certificate", TestCertificates::serverCertificate(), "--key",
            TestCertificates::serverKey(), "--port", "0" });
    quint16 port = 0;
    // The peer is asked for port 0 and prints the one it got: a line ending in ":40123" gives
    // 40123. A peer that exits early ends the wait at once, with the port still 0.
    waitFor([&] {
        const QRegularExpressionMatch match
            = QRegularExpression(":(\\d+)\\s*$").match(QString::fromLatin1(peer.readLine()).trimmed());
        if (match.hasMatch())
            port = quint16(match.captured(1).toUInt());
        return port != 0 || peer.state() == QProcess::NotRunning;
    }, 10000);
    return port;
}

CLightHub *connect(quint16 port)
{
    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CRpcServer *server = hub->rpcController()->createServer(1);
    server->setUsing(true);
    server->setAddress("127.0.0.1");
    server->setPort(port);
    server->setUser(QString::fromLatin1(RpcTest::user));
    server->setPassword(QString::fromLatin1(RpcTest::password));
    hub->rpcController()->createSocket(server);
    // On a time-out the hub is released here, so the caller has nothing to free.
    if (!waitFor([server] { return server->isActive(); }, 10000)) {
        RpcTest::releaseHub(hub);
        return nullptr;
    }
    return hub;
}

} // namespace BenchPeer
