/*
 * Wires a light hub and a video collector to a test peer, and turns what a player is handed into
 * frame indices and call names that tests can compare. The order matters: open gives the peer its
 * channels before the hub gets a server pointing at it, and close takes the collector down before
 * its hub and the peer last.
 */
#include "videoenginetest.h"

#include "clighthub.h"
#include "clipbarcode.h"
#include "cvideocollector.h"
#include "rpctestsupport.h"

#include <QDateTime>

void TestPlayer::onVideoReceived(const unsigned char *frame, int width, int height, const QTime &, bool, int,
    bool, int)
{
    size = QSize(width, height);
    // The width doubles as the stride, so the rows are taken as packed, with the luma plane first.
    indices.append(ClipBarcode::read(frame, width, height, width));
}

bool EngineFixture::open(QObject *owner, int firstChannel, int lastChannel)
{
    peer = RpcTest::startPeer(owner);
    if (!peer)
        return false;
    CPeerVideo::Channel channel;
    SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &channel.clip);
    const QDate today = QDate::currentDate();
    channel.recordings = { { QDateTime(today, QTime(10, 0)), QDateTime(today, QTime(10, 5)), 1 } };
    // Both ends are included: 1 and 3 set up three channels, equal ends just one.
    for (int id = firstChannel; id <= lastChannel; ++id)
        peer->video().setChannel(id, channel);
    hub = new CLightHub;
    server = RpcTest::addServer(hub->rpcController(), 1, *peer);
    collector = new CVideoCollector(hub);
    return true;
}

void EngineFixture::close()
{
    delete collector;
    collector = nullptr;
    RpcTest::releaseHub(hub);
    hub = nullptr;
    delete peer;
    peer = nullptr;
}

QList<QByteArray> callsOf(const CTestPeer &peer, int connection)
{
    QList<QByteArray> result;
    for (const CTestPeer::Frame &frame : RpcTest::framesOf(peer, connection)) {
        if (frame.function != "ping()")
            result.append(frame.function);
    }
    return result;
}
