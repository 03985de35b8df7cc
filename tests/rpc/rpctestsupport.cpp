/*
 * Sets up the client's side and a local peer for connection tests. A test stores the TLS settings,
 * starts a peer, adds server records that point at the peer's port, and at the end releases the
 * hub, which waits for the connection threads. The log capture stands apart: a message handler
 * appends lines from any thread to one list under a mutex.
 */
#include "rpctestsupport.h"

#include "callprobe.h"
#include "cabstractdataprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "testcertificates.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSettings>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace RpcTest {

namespace {

QMutex logMutex;
QStringList logLines;
QtMessageHandler previousHandler = nullptr;
bool handlerInstalled = false;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        // Held for the append alone, so threads that log do not wait here for each other's output.
        QMutexLocker locker(&logMutex);
        logLines.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void useTestCertificates()
{
    QSettings settings(QStringLiteral("Tessarin"), QStringLiteral("Client"));
    settings.beginGroup(QStringLiteral("tls"));
    settings.setValue(QStringLiteral("caCertificates"), TestCertificates::caCertificate());
    settings.setValue(QStringLiteral("clientCertificate"), TestCertificates::clientCertificate());
    settings.setValue(QStringLiteral("privateKey"), TestCertificates::clientKey());
    settings.endGroup();
    settings.sync();
}

void requireTestCertificates()
{
    // A failure returns from this function only: the settings stay untouched, and the caller runs
    // on unless it checks for the failure itself.
    QVERIFY2(
        TestCertificates::available(), qPrintable("no certificates in " + TestCertificates::directory()));
    useTestCertificates();
}

CTestPeer *startPeer(QObject *parent)
{
    auto *peer = new CTestPeer(parent);
    if (!peer->setIdentity(TestCertificates::serverCertificate(), TestCertificates::serverKey())
        || !peer->setClientAuthorities(TestCertificates::caCertificate())) {
        delete peer;
        return nullptr;
    }
    // The certificates and this demand are in place before start(), so no connection meets a
    // half-configured peer.
    peer->setRequireClientCertificate(true);
    if (!peer->start()) {
        delete peer;
        return nullptr;
    }
    return peer;
}

QList<CTestPeer::Frame> framesOf(const CTestPeer &peer, int connection)
{
    QList<CTestPeer::Frame> result;
    for (const CTestPeer::Frame &frame : peer.frames()) {
        if (frame.connection == connection)
            result.append(frame);
    }
    return result;
}

CRpcServer *addServer(CRpcController *controller, int id, const CTestPeer &peer, bool inUse)
{
    CRpcServer *record = controller->createServer(id);
    record->setName(QStringLiteral("Server %1").arg(id));
    record->setAddress(QStringLiteral("127.0.0.1"));
    // The peer must be listening by now, since its port is asked for here.
    record->setPort(peer.serverPort());
    record->setUser(QString::fromLatin1(user));
    record->setPassword(QString::fromLatin1(password));
    record->setUsing(inUse);
    return record;
}

CRpcServer *connectServer(CRpcController *controller, int id, const CTestPeer &peer, bool inUse)
{
    CRpcServer *record = addServer(controller, id, peer, inUse);
    controller->createSocket(record);
    return record;
}

void releaseHub(CAbstractDataProvider *hub, int timeout)
{
    if (!hub)
        return;
    // Noted before the hub is deleted, while its sockets can still be asked. A QPointer turns null
    // once its thread object is deleted.
    QList<QPointer<QThread>> threads;
    if (CRpcController *controller = hub->rpcController()) {
        for (CRpcSocket *socket : controller->sockets())
            threads.append(socket->thread());
    }
    if (g_DATAPROVIDER == hub)
        g_DATAPROVIDER = nullptr;
    delete hub;
    // The wait runs the event loop, so deferred deletions can happen; the timeout counts anew for
    // each thread.
    for (const QPointer<QThread> &thread : qAsConst(threads))
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), timeout);
}

void captureLog()
{
    QMutexLocker locker(&logMutex);
    logLines.clear();
    // Installed once only: a second time, keepMessage would become its own previous handler and
    // call itself without end.
    if (!handlerInstalled) {
        handlerInstalled = true;
        previousHandler = qInstallMessageHandler(keepMessage);
    }
}

QStringList capturedLog()
{
    QMutexLocker locker(&logMutex);
    return logLines;
}

bool roundTrip(CTestPeer &peer, int server, int timeout)
{
    peer.answer("roundTrip()", "", "");
    CallProbe probe;
    probe.execute(QStringLiteral("roundTrip()"), {}, &CallProbe::callReply, server);
    return QTest::qWaitFor([&probe]() { return !probe.replies.isEmpty(); }, timeout);
}

} // namespace RpcTest
