/*
 * Brings up one peer for each server number and answers questions about the calls it received. The
 * peers and the hub's records sit in two maps under the same number. Servers start one after
 * another, each session being up before the next peer is started. The queries read the recorded
 * frames, most of them just the last one.
 */
#include "serverpeers.h"

#include "clighthub.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "rpctestsupport.h"
#include "testsupport.h"

ServerPeers::~ServerPeers()
{
    stop();
}

void ServerPeers::start(CLightHub *lightHub, const QList<int> &numbers, const std::function<QByteArray(int)> &scenario,
    const std::function<void(CRpcServer *)> &prepare)
{
    hub = lightHub;
    RpcTest::useTestCertificates();
    for (int id : numbers) {
        CTestPeer *peer = RpcTest::startPeer();
        if (!peer)
            qFatal("the test peer did not start");
        QString error;
        if (!peer->scenario().loadJson(scenario(id), &error))
            qFatal("%s", qPrintable(error));
        peers.insert(id, peer);
        CRpcServer *record = RpcTest::addServer(hub->rpcController(), id, *peer);
        servers.insert(id, record);
        if (prepare)
            prepare(record);
        hub->rpcController()->createSocket(record);
        // waitFor() keeps the event loop running meanwhile, which the connection needs in order to
        // come up.
        if (!TestSupport::waitFor([record]() { return record->isActive(); }))
            qFatal("no session with server %d", id);
    }
}

void ServerPeers::stop()
{
    qDeleteAll(peers);
    // Cleared so that a second stop, such as the destructor's, finds nothing to delete. The
    // records are only dropped from their map here, not deleted.
    peers.clear();
    servers.clear();
}

QList<CTestPeer::Frame> ServerPeers::frames(int server, const QString &function) const
{
    CTestPeer *peer = peers.value(server);
    return peer ? peer->frames(function.toLatin1()) : QList<CTestPeer::Frame>();
}

int ServerPeers::calls(int server, const QString &function) const
{
    // -1 tells an unknown server from one that received no such call, which gives 0.
    return peers.contains(server) ? frames(server, function).size() : -1;
}

QString ServerPeers::lastSection(int server, const QString &function) const
{
    const QList<CTestPeer::Frame> list = frames(server, function);
    return list.isEmpty() ? QString() : list.last().params.value("section").toString();
}

QVariantList ServerPeers::paramMaps(int server, const QString &function) const
{
    QVariantList maps;
    const QList<CTestPeer::Frame> list = frames(server, function);
    if (list.isEmpty())
        return maps;
    // The frame's `params` entry is itself an encoded list of maps, so it is decoded a second time
    // here.
    for (const QVariantMap &map : CPeerScenario::paramsList(list.last().params.value("params").toByteArray()))
        maps.append(map);
    return maps;
}

QVariantMap ServerPeers::firstParams(int server, const QString &function) const
{
    const QList<CTestPeer::Frame> list = frames(server, function);
    if (list.isEmpty())
        return {};
    const QVariant inner = list.last().params.value("params");
    // The entry comes in two shapes: bytes are decoded and the first map taken, anything else is
    // converted to a map directly. An empty list gives an empty map.
    if (inner.userType() == QMetaType::QByteArray)
        return CPeerScenario::paramsList(inner.toByteArray()).value(0);
    return inner.toMap();
}

void ServerPeers::clearCalls()
{
    // qAsConst keeps the loop from detaching the shared map.
    for (CTestPeer *peer : qAsConst(peers))
        peer->clearFrames();
}

void ServerPeers::push(int server, const QString &section, const QVariantMap &map)
{
    if (CTestPeer *peer = peers.value(server))
        peer->pushEvent(section, map);
}
