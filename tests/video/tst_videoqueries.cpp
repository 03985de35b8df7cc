/*
 * Runs timeline and preview queries through the collector against a test peer and checks who gets
 * which answer, and when. A query waits in its server's session until the tunnel call has gone
 * out, then the session sends one query at a time and stays busy until the reply comes. Players
 * record their answers, and the peer records the calls it received, so both ends can be compared.
 * To hold a query in flight, a case tells the peer to ignore the call, waits until the call has
 * arrived and then answers it with reply(). Every case starts from a freshly opened fixture, which
 * the exact call counts depend on.
 */
#include "cconverter.h"
#include "clighthub.h"
#include "crpccontroller.h"
#include "crpcframe.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "cvideocollector.h"
#include "cvideoservercollector.h"
#include "rpctestsupport.h"
#include "videoenginetest.h"
#include "videomessages.h"

#include <QtTest>

namespace {

// Upper limit in milliseconds for one wait; the waiting macros go on as soon as their condition
// holds.
const int waitLong = 20000;
const QByteArray mapCall(VideoMessages::timelineFunction);
const QByteArray previewCall(VideoMessages::previewFunction);

// The channel is what tells two queries of one kind apart when the received parameters are
// compared.
QVariantMap timelineOf(int channel)
{
    return VideoMessages::timelineParams(Video::Archive, channel, QDate::currentDate());
}

QVariantMap previewOf(int channel)
{
    return VideoMessages::previewParams(channel, QDateTime(QDate::currentDate(), QTime(10, 0, 1)));
}

// Gives an empty string when the body has no "type", so a comparison with "map" or "preview" then
// fails.
QString typeOf(const QByteArray &body)
{
    return CConverter::parseParams(body).value("type").toString();
}

} // namespace

// The timeline and preview query session of one server, against the peer's
// video module; the peer holds back the calls a case keeps in flight and the
// test answers them itself.
class TestVideoQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void failsAtOnce_data();
    void failsAtOnce();
    void waitingQueriesFollowTheTunnel();
    void ownCallsRepliesAnswerNoQuery();
    void newPreviewReplacesWaitingPreviews();
    void connectionLossFailsWaitingQueries();
    void clearedReceiverGetsNothing();
    void failedReplyHoldsTheQueue();
    void repeatedReplyGoesToTheSameReceiver();

private:
    CVideoServerCollector *connectedSession();
    // The uid and connection of the latest call of that name the peer received.
    CTestPeer::Frame lastCall(const QByteArray &function) const { return peer->frames(function).last(); }
    void reply(const CTestPeer::Frame &call, const QVariantMap &body);

    EngineFixture fixture;
    // References to the fixture's own pointers: they show what open() has set for the current case
    // and need no assignment in init().
    CTestPeer *&peer = fixture.peer;
    CLightHub *&hub = fixture.hub;
    CVideoCollector *&collector = fixture.collector;
    CRpcServer *&server = fixture.server;
};

void TestVideoQueries::initTestCase()
{
    RpcTest::requireTestCertificates();
}

// Server 1 is the one the cases connect to. Server 2 is added as not in use and serves the rows
// that expect a failure without a connection.
void TestVideoQueries::init()
{
    QVERIFY(fixture.open(this, 3, 5));
    RpcTest::addServer(hub->rpcController(), 2, *peer, false);
}

void TestVideoQueries::cleanup()
{
    fixture.close();
}

// Returns once the peer has seen the tunnel call, so a query made next does not wait for the
// login. The probe may live on the stack because its answer comes before createPreview returns. A
// null result means there was no session or no tunnel call in time, and callers must check it.
CVideoServerCollector *TestVideoQueries::connectedSession()
{
    // An empty preview makes the session and fails at once.
    TestPlayer probe;
    collector->createPreview(1, &probe, QVariantMap());
    CVideoServerCollector *session = collector->session(1);
    if (!session || !QTest::qWaitFor([&] { return !peer->frames(VideoMessages::tunnelFunction).isEmpty(); }, waitLong))
        return nullptr;
    return session;
}

// The uid ties the reply to its call, and it must go out on the connection the call came in on.
// The frame comes from lastCall(), which needs at least one recorded call, so cases first wait for
// the peer to have it.
void TestVideoQueries::reply(const CTestPeer::Frame &call, const QVariantMap &body)
{
    peer->sendPayload(CRpcFrame::payload("RPL", call.uid, QByteArray(), CConverter::array(body)), call.connection);
}

void TestVideoQueries::failsAtOnce_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<bool>("timeline");
    QTest::addColumn<bool>("emptyParams");
    // Three ways to have no usable server (known but not in use, unknown, id 0), then empty
    // parameters on a server that is connected.
    QTest::newRow("timeline, server not in use") << 2 << true << false;
    QTest::newRow("preview, server not in use") << 2 << false << false;
    QTest::newRow("timeline, server the hub does not know") << 9 << true << false;
    QTest::newRow("preview, server 0") << 0 << false << false;
    QTest::newRow("timeline, empty parameters") << 1 << true << true;
    QTest::newRow("preview, empty parameters") << 1 << false << true;
}

void TestVideoQueries::failsAtOnce()
{
    QFETCH(int, serverId);
    QFETCH(bool, timeline);
    QFETCH(bool, emptyParams);
    // With the tunnel already up, the empty parameters are the one reason left for the failure.
    if (serverId == 1)
        QVERIFY(connectedSession());
    TestPlayer player;
    const QVariantMap params = emptyParams ? QVariantMap() : (timeline ? timelineOf(3) : previewOf(3));
    if (timeline)
        collector->createTimeline(serverId, &player, params);
    else
        collector->createPreview(serverId, &player, params);
    // There is no wait before this check: the failure has to be delivered inside the create call,
    // exactly once and through the callback of the query's own kind.
    QCOMPARE(player.answers.size(), 1);
    QCOMPARE(player.answers.first().timeline, timeline);
    QCOMPARE(player.answers.first().ok, false);
    QVERIFY(player.answers.first().data.isEmpty());
    // A session exists even for an unknown server id, but the failed query must not stay in its
    // queue.
    QVERIFY(collector->session(serverId)->queue().isEmpty());
    // A socketless session stays so: no connection is ever made for it.
    if (serverId != 1) {
        // The collector hands changed settings on at the hub's heartbeat: two
        // of them later (it is told of each before the spy) it has had one.
        QSignalSpy beats(hub, &CAbstractDataProvider::timeout);
        server->setUsing(false);
        QTRY_VERIFY_WITH_TIMEOUT(beats.count() >= 2, waitLong);
        QVERIFY(!collector->session(serverId)->hasSocket());
    }
    QVERIFY(peer->frames(mapCall).isEmpty() && peer->frames(previewCall).isEmpty());
}

void TestVideoQueries::waitingQueriesFollowTheTunnel()
{
    TestPlayer one, two;
    collector->createTimeline(1, &one, timelineOf(3));
    collector->createPreview(1, &two, previewOf(3));
    // Nothing has connected yet, so both queries are still queued right after the calls.
    QCOMPARE(collector->session(1)->queue().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(two.answers.size(), 1, waitLong);
    // Needs no wait of its own: the timeline was queued first, so it must be answered by the time
    // the preview is.
    QCOMPARE(one.answers.size(), 1);
    QVERIFY(one.answers.first().timeline && one.answers.first().ok);
    QCOMPARE(typeOf(one.answers.first().data), QString("map"));
    QVERIFY(!two.answers.first().timeline && two.answers.first().ok);
    QCOMPARE(typeOf(two.answers.first().data), QString("preview"));
    const int connection = lastCall(mapCall).connection;
    // The whole list is compared, so a query sent before the tunnel, sent twice or sent in the
    // wrong order fails here.
    QCOMPARE(callsOf(*peer, connection),
        (QList<QByteArray> { "login(login, password)", VideoMessages::tunnelFunction, mapCall, previewCall }));
    QCOMPARE(lastCall(mapCall).params, timelineOf(3));
}

void TestVideoQueries::ownCallsRepliesAnswerNoQuery()
{
    // The login is answered, and here also the tunnel and every keep-alive.
    peer->video().setAnswerSilentCalls(true);
    peer->ignore(mapCall);
    TestPlayer player;
    collector->createTimeline(1, &player, timelineOf(3));
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames(mapCall).isEmpty(), waitLong);
    // Two keep-alives while the timeline is in flight give their replies a chance to be mistaken
    // for the query's.
    QTRY_VERIFY_WITH_TIMEOUT(peer->frames("ping()").size() >= 2, waitLong);
    QVERIFY(player.answers.isEmpty());
    QVERIFY(collector->session(1)->isBusy());
    // The keep-alives' replies went out before this one: had one of them
    // answered the query, the query's own reply would find it answered.
    reply(lastCall(mapCall), { { "type", "map" } });
    QTRY_COMPARE_WITH_TIMEOUT(player.answers.size(), 1, waitLong);
    QVERIFY(player.answers.first().ok);
    QCOMPARE(typeOf(player.answers.first().data), QString("map"));
}

void TestVideoQueries::newPreviewReplacesWaitingPreviews()
{
    peer->ignore(mapCall);
    QVERIFY(connectedSession());
    TestPlayer a, b, c, d;
    collector->createTimeline(1, &a, timelineOf(3));
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames(mapCall).isEmpty(), waitLong);
    // With the timeline in flight these three can only queue. Each new preview pushes out the
    // waiting one, whether its channel is the same (c after b) or another (d after c).
    collector->createPreview(1, &b, previewOf(3));
    collector->createPreview(1, &c, previewOf(3));
    collector->createPreview(1, &d, previewOf(4));
    const QList<CVideoServerCollector::VideoQuery> queue = collector->session(1)->queue();
    QCOMPARE(queue.size(), 1);
    QCOMPARE(queue.first().receiver, static_cast<CVideoDataReceiver *>(&d));
    QCOMPARE(queue.first().type, Video::Preview);
    reply(lastCall(mapCall), { { "type", "map" } });
    QTRY_COMPARE_WITH_TIMEOUT(d.answers.size(), 1, waitLong);
    QCOMPARE(a.answers.size(), 1);
    // Replaced previews end silently: their receivers are not even told of a failure, and the peer
    // sees a single preview call.
    QVERIFY(b.answers.isEmpty() && c.answers.isEmpty());
    QCOMPARE(peer->frames(previewCall).size(), 1);
    QCOMPARE(lastCall(previewCall).params, previewOf(4));
}

void TestVideoQueries::connectionLossFailsWaitingQueries()
{
    peer->ignore(mapCall);
    QVERIFY(connectedSession());
    TestPlayer inFlight;
    QList<int> order;
    // Notes its id in the shared list before recording the answer, which gives the order across
    // several players.
    struct Ordered : TestPlayer
    {
        Ordered(QList<int> *order, int id) : order(order), id(id) { }
        void updateTimeline(bool ok, const QByteArray &data) override { order->append(id); TestPlayer::updateTimeline(ok, data); }
        void updatePreview(bool ok, const QByteArray &data) override { order->append(id); TestPlayer::updatePreview(ok, data); }
        QList<int> *order;
        int id;
    } one(&order, 1), two(&order, 2), three(&order, 3);
    collector->createTimeline(1, &inFlight, timelineOf(3));
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames(mapCall).isEmpty(), waitLong);
    collector->createTimeline(1, &one, timelineOf(3));
    collector->createPreview(1, &two, previewOf(3));
    collector->createTimeline(1, &three, timelineOf(4));
    // One query is in flight and three wait; the waiting ones must fail in queue order, each with
    // empty data.
    peer->dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(order, (QList<int> { 1, 2, 3 }), waitLong);
    for (const TestPlayer *player : { static_cast<TestPlayer *>(&one), static_cast<TestPlayer *>(&two), static_cast<TestPlayer *>(&three) })
        QVERIFY(!player->answers.first().ok && player->answers.first().data.isEmpty());
    QVERIFY(!two.answers.first().timeline);
    // The query in flight is not answered; the tunnel is asked again.
    QTRY_COMPARE_WITH_TIMEOUT(peer->frames(VideoMessages::tunnelFunction).size(), 2, waitLong);
    QVERIFY(inFlight.answers.isEmpty());
}

void TestVideoQueries::clearedReceiverGetsNothing()
{
    peer->ignore(mapCall);
    QVERIFY(connectedSession());
    TestPlayer gone, waiting;
    collector->createTimeline(1, &gone, timelineOf(3));
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames(mapCall).isEmpty(), waitLong);
    collector->createTimeline(1, &waiting, timelineOf(4));
    collector->createTimeline(1, &gone, timelineOf(5));
    // Takes the receiver out in both places: its queued query for channel 5 is dropped, and the
    // call in flight loses the player it would answer. The query of the other player stays, hence
    // a queue of one.
    collector->clear(1, &gone);
    QCOMPARE(collector->session(1)->queue().size(), 1);
    reply(lastCall(mapCall), { { "type", "map" } });
    // The session is free once it has handled the reply.
    QTRY_VERIFY_WITH_TIMEOUT(!collector->session(1)->isBusy(), waitLong);
    QVERIFY(gone.answers.isEmpty());
    // The waiting query goes out only with the next request.
    QCOMPARE(peer->frames(mapCall).size(), 1);
    // From here the peer answers timelines again, so the held query can finish once it is sent.
    peer->clearScript();
    TestPlayer next;
    collector->createPreview(1, &next, previewOf(3));
    QTRY_COMPARE_WITH_TIMEOUT(waiting.answers.size(), 1, waitLong);
    QVERIFY(waiting.answers.first().ok);
    QTRY_COMPARE_WITH_TIMEOUT(next.answers.size(), 1, waitLong);
}

void TestVideoQueries::failedReplyHoldsTheQueue()
{
    // The peer answers the timeline with an error. That frees the session, but the asking player
    // hears nothing and the two queued queries are not sent on.
    peer->answerError(mapCall, 3, "no archive");
    QVERIFY(connectedSession());
    TestPlayer failing, one, two;
    collector->createTimeline(1, &failing, timelineOf(3));
    collector->createTimeline(1, &one, timelineOf(4));
    collector->createTimeline(1, &two, timelineOf(5));
    QTRY_VERIFY_WITH_TIMEOUT(!collector->session(1)->isBusy(), waitLong);
    QVERIFY(failing.answers.isEmpty());
    QCOMPARE(peer->frames(mapCall).size(), 1);
    QCOMPARE(collector->session(1)->queue().size(), 2);
    peer->clearScript();
    TestPlayer next;
    // A new request sets the queue moving again. It is served behind the two held queries, so once
    // it is answered both of them must be too.
    collector->createPreview(1, &next, previewOf(3));
    QTRY_COMPARE_WITH_TIMEOUT(next.answers.size(), 1, waitLong);
    QCOMPARE(one.answers.size(), 1);
    QCOMPARE(two.answers.size(), 1);
    // Up to the next request nothing went out again: the failed query was
    // asked once, the two held ones once each.
    QVERIFY(failing.answers.isEmpty());
    QCOMPARE(peer->frames(mapCall).size(), 3);
}

void TestVideoQueries::repeatedReplyGoesToTheSameReceiver()
{
    peer->ignore(previewCall);
    QVERIFY(connectedSession());
    TestPlayer player;
    collector->createPreview(1, &player, previewOf(3));
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames(previewCall).isEmpty(), waitLong);
    // Both replies carry the uid of the same call. With no other query in between, the second one
    // still reaches the player, and "n" shows that its own data was passed on.
    reply(lastCall(previewCall), { { "type", "preview" }, { "n", 1 } });
    reply(lastCall(previewCall), { { "type", "preview" }, { "n", 2 } });
    QTRY_COMPARE_WITH_TIMEOUT(player.answers.size(), 2, waitLong);
    QVERIFY(!player.answers[1].timeline && player.answers[1].ok);
    QCOMPARE(CConverter::parseParams(player.answers[1].data).value("n").toInt(), 2);
}

// The test class is defined in this source file, so its moc output is included below.
QTEST_MAIN(TestVideoQueries)
#include "tst_videoqueries.moc"
