/*
 * Lets a test ask what the peer was sent and what the hub reported. The queries read the frames
 * the peer recorded and the messages the hub collected, and roundTrip() sends a call of its own
 * whose replies are counted. startScenarioPeer() has to run first, as it sets the hub and the peer
 * the others use.
 */
#include "peercallprobe.h"

#include "callprobe.h"
#include "clighthub.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"

#include <QTest>

int PeerCallProbe::calls(const QString &function) const
{
    return peer->frames(function.toLatin1()).size();
}

QVariantList PeerCallProbe::lastParams(const QString &function) const
{
    const QList<CTestPeer::Frame> frames = peer->frames(function.toLatin1());
    QVariantList maps;
    if (frames.isEmpty())
        return maps;
    for (const QVariantMap &map : CPeerScenario::paramsList(frames.last().params.value("params").toByteArray()))
        maps.append(map);
    return maps;
}

QString PeerCallProbe::lastSection(const QString &function) const
{
    const QList<CTestPeer::Frame> frames = peer->frames(function.toLatin1());
    return frames.isEmpty() ? QString() : frames.last().params.value("section").toString();
}

int PeerCallProbe::messageCount() const
{
    return hub->messages.size();
}

QVariantMap PeerCallProbe::lastMessage() const
{
    if (hub->messages.isEmpty())
        return {};
    return { { "title", hub->messages.last().title }, { "text", hub->messages.last().text } };
}

void PeerCallProbe::roundTrip()
{
    peer->answer("roundTrip()", "", "");
    // The probe is a child of the hub it was made for, so a new hub gets a new probe with no
    // replies.
    if (!probe || probe->parent() != hub)
        probe = new CallProbe(hub);
    probe->execute(QStringLiteral("roundTrip()"), {}, &CallProbe::callReply, 1);
}

int PeerCallProbe::roundTrips() const
{
    // Replies gathered under an earlier hub do not count.
    return probe && probe->parent() == hub ? probe->replies.size() : 0;
}

namespace RpcTest {

// The hub is made global and the scenario loaded before the connection opens, so both are in place
// when the session starts. A failure ends the process through qFatal().
void startScenarioPeer(PeerCallProbe &probe, const QByteArray &scenario)
{
    useTestCertificates();
    probe.hub = new CLightHub;
    g_DATAPROVIDER = probe.hub;
    probe.peer = startPeer();
    if (!probe.peer)
        qFatal("the test peer did not start");
    QString error;
    if (!probe.peer->scenario().loadJson(scenario, &error))
        qFatal("%s", qPrintable(error));
    CRpcServer *record = connectServer(probe.hub->rpcController(), 1, *probe.peer);
    if (!QTest::qWaitFor([record]() { return record->isActive(); }, 10000))
        qFatal("no session with the server");
}

} // namespace RpcTest
