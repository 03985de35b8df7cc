#include "clighthub.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "cvideocollector.h"
#include "cvideopointer.h"
#include "cvideoservercollector.h"
#include "cvideothread.h"
#include "cvideoview.h"
#include "cconverter.h"
#include "rpctestsupport.h"
#include "videoenginetest.h"
#include "videomessages.h"

#include <QPointer>
#include <QThread>
#include <QtTest>

namespace {

const int waitLong = 20000;
const QByteArray loginFunction("login(login, password)");

bool rising(const QVector<int> &indices, int least)
{
    int count = 0;
    for (int i = 1; i < indices.size(); ++i) {
        if (indices[i] < 0 || indices[i] <= indices[i - 1])
            return false;
        ++count;
    }
    return count + 1 >= least;
}

} // namespace

// The collector, its stream handles and their workers against the test
// peer's video module, over a light hub.
class TestVideoEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void streamOpensTunnelAndPlaysAfterEveryConnection();
    void equalKeysShareOneConnection();
    void changedKeyMovesThePlayer_data();
    void changedKeyMovesThePlayer();
    void serverNotInUseOpensNothingUntilItIs();
    void collectorEdges();
    void handleEdges();
    void handleEndedBeforeItsThreadRunsBuildsNoSession();
    void serverChangesWhileEightStreamsRun();
    void badRepliesReachNoPlayer_data();
    void badRepliesReachNoPlayer();
    void collectorEndsStreamsAndWaits();

private:
    CPeerVideo &video() { return peer->video(); }

    EngineFixture fixture;
    CTestPeer *&peer = fixture.peer;
    CLightHub *&hub = fixture.hub;
    CVideoCollector *&collector = fixture.collector;
    CRpcServer *&server = fixture.server;
};

void TestVideoEngine::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestVideoEngine::init()
{
    QVERIFY(fixture.open(this, 1, 8));
    QCOMPARE(hub->videoCollector(), collector);
}

void TestVideoEngine::cleanup()
{
    delete collector;
    collector = nullptr;
    QVERIFY(!hub->videoCollector());
    fixture.close();
}

void TestVideoEngine::streamOpensTunnelAndPlaysAfterEveryConnection()
{
    TestPlayer player;
    collector->start(&player, CVideoPointer::createRealtime(1, 3, 640));
    QTRY_VERIFY_WITH_TIMEOUT(player.indices.size() >= 10, waitLong);
    QCOMPARE(player.size, QSize(640, 480));
    QVERIFY2(rising(player.indices, 10), qPrintable(QString("indices %1").arg(player.indices.size())));
    QVERIFY(player.soundBytes > 0);
    QCOMPARE(player.lastDimentions, (QList<int> { 1, 2, 3, 4 }));
    const QList<int> first = peer->connections();
    QCOMPARE(first.size(), 1);
    const QList<QByteArray> expected { loginFunction, VideoMessages::tunnelFunction, VideoMessages::playFunction };
    QCOMPARE(callsOf(*peer, first.first()).mid(0, 3), expected);
    QCOMPARE(peer->frames(VideoMessages::playFunction).first().params, VideoMessages::playParams(
        CVideoPointer::createRealtime(1, 3, 640)));

    // The peer drops the connection: the worker connects again and asks again.
    peer->dropConnections();
    QTRY_VERIFY_WITH_TIMEOUT(peer->frames(VideoMessages::playFunction).size() == 2, waitLong);
    const int second = peer->frames(VideoMessages::playFunction).last().connection;
    QVERIFY(second != first.first());
    QCOMPARE(callsOf(*peer, second).mid(0, 3), expected);
    const int before = player.indices.size();
    QTRY_VERIFY_WITH_TIMEOUT(player.indices.size() >= before + 10, waitLong);
    // A new session starts again at picture 0.
    QVERIFY(rising(player.indices.mid(player.indices.size() - 8), 8));
    collector->stop(&player);
}

void TestVideoEngine::equalKeysShareOneConnection()
{
    TestPlayer one, two;
    collector->start(&one, CVideoPointer::createRealtime(1, 3, 640));
    collector->start(&two, CVideoPointer::createRealtime(1, 3, 700)); // the same class
    QCOMPARE(collector->streams().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(one.indices.size() >= 5 && two.indices.size() >= 5, waitLong);
    QCOMPARE(peer->connections().size(), 1);

    collector->stop(&one);
    const int oneSeen = one.indices.size();
    const int twoSeen = two.indices.size();
    QTRY_VERIFY_WITH_TIMEOUT(two.indices.size() >= twoSeen + 10, waitLong);
    QCOMPARE(one.indices.size(), oneSeen);
    QCOMPARE(peer->connections().size(), 1);
    QCOMPARE(peer->frames(VideoMessages::playFunction).size(), 1);

    collector->stop(&two);
    QVERIFY(collector->streams().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(peer->connections().isEmpty(), waitLong);
}

void TestVideoEngine::changedKeyMovesThePlayer_data()
{
    QTest::addColumn<CVideoPointer>("first");
    QTest::addColumn<CVideoPointer>("second");
    const QDate today = QDate::currentDate();
    CVideoPointer archive = CVideoPointer::createArchive(
        1, 3, QDateTime(today, QTime(10, 0)), QDateTime(today, QTime(10, 5)), 640);
    CVideoPointer faster = archive;
    faster.setSpeed(Video::X2);
    QTest::newRow("archive speed x1 to x2") << archive << faster;
    QTest::newRow("live VGA to CIF") << CVideoPointer::createRealtime(1, 3, 640)
                                     << CVideoPointer::createRealtime(1, 3, 352);
}

void TestVideoEngine::changedKeyMovesThePlayer()
{
    QFETCH(CVideoPointer, first);
    QFETCH(CVideoPointer, second);
    TestPlayer player;
    collector->start(&player, first);
    QTRY_VERIFY_WITH_TIMEOUT(player.indices.size() >= 3, waitLong);
    QPointer<QThread> oldThread = collector->stream(first)->workerThread();
    const int oldConnection = peer->connections().value(0);

    collector->start(&player, second);
    QCOMPARE(collector->streams().keys(), QList<CVideoPointer> { second });
    QTRY_VERIFY_WITH_TIMEOUT(oldThread.isNull(), waitLong);
    QTRY_VERIFY_WITH_TIMEOUT(peer->connections().size() == 1 && peer->connections().first() != oldConnection,
        waitLong);
    // The new connection logs in and opens its tunnel before it asks.
    const int newConnection = peer->connections().first();
    QTRY_VERIFY_WITH_TIMEOUT(peer->frames(VideoMessages::playFunction).last().connection == newConnection, waitLong);
    const QVariantMap asked = peer->frames(VideoMessages::playFunction).last().params;
    QCOMPARE(asked, VideoMessages::playParams(second));
    // Only the new stream's pictures from here on.
    const int seen = player.indices.size();
    QTRY_VERIFY_WITH_TIMEOUT(player.indices.size() >= seen + 3, waitLong);
    collector->stop(&player);
}

void TestVideoEngine::serverNotInUseOpensNothingUntilItIs()
{
    server->setUsing(false);
    // The streams are handed the server's settings at the hub's heartbeats
    // (the collector is told of each before the spy).
    QSignalSpy beats(hub, &CAbstractDataProvider::timeout);
    TestPlayer player;
    collector->start(&player, CVideoPointer::createRealtime(1, 3, 640));
    QTRY_VERIFY_WITH_TIMEOUT(beats.count() >= 3, waitLong);
    QVERIFY(peer->connections().isEmpty());
    QVERIFY(player.indices.isEmpty());

    const int beatsBefore = beats.count();
    server->setUsing(true);
    QTRY_VERIFY_WITH_TIMEOUT(!peer->connections().isEmpty(), waitLong);
    // At the first heartbeat after the change: the connection opens before the second.
    QVERIFY2(beats.count() - beatsBefore <= 1, qPrintable(QString("%1 heartbeats").arg(beats.count() - beatsBefore)));
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames(VideoMessages::playFunction).isEmpty(), waitLong);

    // Out of use again: the connection goes within a second.
    server->setUsing(false);
    QTRY_VERIFY_WITH_TIMEOUT(peer->connections().isEmpty(), 3000);
    collector->stop(&player);
}

void TestVideoEngine::collectorEdges()
{
    const CVideoPointer key = CVideoPointer::createRealtime(1, 3, 640);
    TestPlayer player;
    collector->start(nullptr, key);
    QVERIFY(collector->streams().isEmpty());
    collector->start(&player, key);
    CVideoThread *handle = collector->stream(key);
    QVERIFY(handle);
    // The same key again: nothing new.
    collector->start(&player, key);
    QCOMPARE(collector->streams().size(), 1);
    QCOMPARE(collector->stream(key), handle);
    QCOMPARE(handle->players().size(), 1);
    // Server 0 or channel 0: nothing changes, the stream stays.
    collector->start(&player, CVideoPointer::createRealtime(0, 3, 640));
    collector->start(&player, CVideoPointer::createRealtime(1, 0, 640));
    QCOMPARE(collector->streams().keys(), QList<CVideoPointer> { key });
    // manageRecord of a key without a stream sends nothing.
    collector->manageRecord(CVideoPointer::createRealtime(1, 4, 640), true);
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames(VideoMessages::playFunction).isEmpty(), waitLong);
    collector->manageRecord(key, true);
    QTRY_COMPARE_WITH_TIMEOUT(peer->frames(VideoMessages::recordFunction).size(), 1, waitLong);
    QCOMPARE(peer->frames(VideoMessages::recordFunction).first().params, VideoMessages::recordParams(true, 3));

    // stop of a player that never started, and twice.
    TestPlayer stranger;
    collector->stop(&stranger);
    collector->stop(nullptr);
    QCOMPARE(collector->streams().size(), 1);
    collector->stop(&player);
    collector->stop(&player);
    QVERIFY(collector->streams().isEmpty());

    // clear never makes a session; the views' list keeps one entry per view.
    collector->clear(5, &player);
    QVERIFY(!collector->session(5));
    {
        // A view registers itself; twice is one entry, in registration order.
        CVideoView first, second;
        QCOMPARE(collector->views(), (QList<CVideoView *> { &first, &second }));
        collector->appendVideoView(nullptr);
        collector->appendVideoView(&first);
        QCOMPARE(collector->views(), (QList<CVideoView *> { &first, &second }));
        collector->removeVideoView(&first);
        collector->removeVideoView(&first);
        QCOMPARE(collector->views(), QList<CVideoView *> { &second });
        collector->resetView();
        QVERIFY(second.isSuspended());
        QVERIFY(!first.isSuspended());
        collector->resumeView();
        QVERIFY(!second.isSuspended());
    }
    // Destroyed views leave the list.
    QVERIFY(collector->views().isEmpty());
}

void TestVideoEngine::handleEdges()
{
    // An invalid key: no worker, no thread; players and record requests are ignored.
    CVideoThread invalid;
    invalid.setPointer(CVideoPointer(1, 0));
    QVERIFY(!invalid.hasWorker());
    QVERIFY(!invalid.workerThread());
    TestPlayer player;
    invalid.appendPlayer(&player);
    QVERIFY(invalid.players().isEmpty());
    invalid.manageRecord(true);

    // A null picture neither reaches the players nor frees the kept one.
    auto *handle = new CVideoThread(collector);
    handle->setPointer(CVideoPointer::createRealtime(1, 3, 640));
    handle->appendPlayer(&player);
    QTRY_VERIFY_WITH_TIMEOUT(player.indices.size() >= 2, waitLong);
    handle->removePlayer(&player);
    const unsigned char *kept = handle->frame();
    QVERIFY(kept);
    const int seen = player.indices.size();
    handle->onVideoReceived(SVideoPicture(), 640, 480, QTime(), false, 0, false, 0);
    QVERIFY(handle->frame());
    // A player added while the stream runs sees nothing until the next picture.
    TestPlayer late;
    handle->appendPlayer(&late);
    QVERIFY(late.indices.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(late.indices.size() >= 2, waitLong);
    QCOMPARE(player.indices.size(), seen);
    QPointer<QThread> thread = handle->workerThread();
    handle->deleteThis();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), waitLong);
    QTRY_VERIFY_WITH_TIMEOUT(peer->connections().isEmpty(), waitLong);
}

void TestVideoEngine::handleEndedBeforeItsThreadRunsBuildsNoSession()
{
    for (int i = 0; i < 20; ++i) {
        auto *handle = new CVideoThread(collector);
        handle->setPointer(CVideoPointer::createRealtime(1, 3, 640));
        QPointer<QThread> thread = handle->workerThread();
        handle->deleteThis();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), waitLong);
    }
    // Every thread has ended: none can open anything any more. A thread
    // caught before its start made no connection; one that had started
    // closes what it opened.
    QTRY_VERIFY_WITH_TIMEOUT(peer->connections().isEmpty(), waitLong);
}

void TestVideoEngine::serverChangesWhileEightStreamsRun()
{
    TestPlayer players[8];
    for (int i = 0; i < 8; ++i)
        collector->start(&players[i], CVideoPointer::createRealtime(1, i + 1, 352));
    QTRY_VERIFY_WITH_TIMEOUT(peer->connections().size() == 8, waitLong);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(std::begin(players), std::end(players), [](const TestPlayer &p) { return p.indices.size() >= 3; }),
        waitLong);
    // The GUI thread rewrites the record while the workers stream: they read only their copies.
    // Each round's change is handed to the streams at a heartbeat before the next.
    QSignalSpy beats(hub, &CAbstractDataProvider::timeout);
    for (int round = 0; round < 6; ++round) {
        server->setPassword(QStringLiteral("changed %1").arg(round));
        server->setPassword(QString::fromLatin1(RpcTest::password));
        server->setUsing(round % 2 == 1);
        const int before = beats.count();
        QTRY_VERIFY_WITH_TIMEOUT(beats.count() > before, waitLong);
    }
    server->setUsing(true);
    for (TestPlayer &player : players)
        player.indices.clear();
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(std::begin(players), std::end(players), [](const TestPlayer &p) { return p.indices.size() >= 3; }),
        waitLong);
    for (TestPlayer &player : players)
        collector->stop(&player);
    QTRY_VERIFY_WITH_TIMEOUT(peer->connections().isEmpty(), waitLong);
}

void TestVideoEngine::badRepliesReachNoPlayer_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QVariantMap>("body");
    QTest::newRow("ERR to playVideo") << QByteArray(VideoMessages::playFunction) << true << QVariantMap();
    QTest::newRow("unknown type") << QByteArray(VideoMessages::playFunction) << false
                                  << QVariantMap { { "type", "sideways" }, { "data", QByteArray(100, 'x') } };
    QTest::newRow("realtime without data") << QByteArray(VideoMessages::playFunction) << false
                                           << QVariantMap { { "type", "realtime" }, { "frameType", 96 } };
}

void TestVideoEngine::badRepliesReachNoPlayer()
{
    QFETCH(QByteArray, function);
    QFETCH(bool, error);
    QFETCH(QVariantMap, body);
    if (error)
        peer->answerError(function, 3, "no such channel");
    else
        peer->answer(function, QByteArray(), CConverter::array(body));
    TestPlayer player;
    collector->start(&player, CVideoPointer::createRealtime(1, 3, 640));
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames(VideoMessages::playFunction).isEmpty(), waitLong);
    // The stream's thread reads its socket in the loop that sends its
    // keep-alives: two of them later it has had the reply.
    const int connection = peer->frames(VideoMessages::playFunction).first().connection;
    auto pings = [&] {
        int count = 0;
        for (const CTestPeer::Frame &frame : peer->frames("ping()"))
            count += frame.connection == connection;
        return count;
    };
    const int pingsBefore = pings();
    QTRY_VERIFY_WITH_TIMEOUT(pings() >= pingsBefore + 2, waitLong);
    // The empty reply to the login went the same way: no map, no picture.
    QVERIFY(player.indices.isEmpty());
    QCOMPARE(player.dimentionLists, 0);
    QCOMPARE(peer->connections().size(), 1);
    collector->stop(&player);
}

void TestVideoEngine::collectorEndsStreamsAndWaits()
{
    TestPlayer players[3];
    QList<QPointer<QThread>> threads;
    for (int i = 0; i < 3; ++i) {
        collector->start(&players[i], CVideoPointer::createRealtime(1, i + 1, 640));
        threads.append(collector->stream(CVideoPointer::createRealtime(1, i + 1, 640))->workerThread());
    }
    QTRY_VERIFY_WITH_TIMEOUT(peer->connections().size() == 3, waitLong);
    QElapsedTimer clock;
    clock.start();
    delete collector;
    collector = nullptr;
    // Each thread has ended and is gone before the destructor returns.
    for (const QPointer<QThread> &thread : threads)
        QVERIFY(thread.isNull());
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    // Pictures still on their way to the handles went with them.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(SVideoPicture::alive().load(), 0);
}

QTEST_MAIN(TestVideoEngine)
#include "tst_videoengine.moc"
