/*
 * Runs the controller from login to release against peers that speak the real protocol, and checks
 * what reaches providers and the hub. A test starts peers and tells them how to answer, connects
 * servers to them and waits until these are active; CallProbe objects then make calls or
 * subscribe, and record what comes back. The hub has to be in g_DATAPROVIDER before a probe is
 * made, since a provider created without it is not registered. As connections work in other
 * threads, results are awaited with the event loop running. To show that something did not arrive,
 * a test waits for a later item on the same path and then counts.
 */
#include "callprobe.h"
#include "cconverter.h"
#include "clighthub.h"
#include "crpcframe.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// The controller with the hub, its connections in threads of their own, and
// providers, against test peers over TLS.
class TestRpcController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs this and cleanup() around each test function and around each data row, so no
    // hub, session or peer carries over.
    void init();
    void cleanup();

    void callToEveryServerRunsCallbackPerServer();
    void sessionChangeDropsOnlyThatServersCalls();
    void eventsReachOnlyLiveSubscribers();
    void pushedEventsAreDecodedInTheConnectionsThread();
    void destroyedProviderRepliesAreDropped();
    void notificationsBecomeMessages_data();
    void notificationsBecomeMessages();
    void notificationTexts_data();
    void notificationTexts();
    void refusedLoginEndsTheSession();
    void replyJustBeforeTheCloseIsDelivered();
    void independentCallGetsItsReply_data();
    void independentCallGetsItsReply();
    void releasingTheHubFinishesConnections();

private:
    CTestPeer *addPeer();
    CRpcServer *connectServer(int id, CTestPeer *peer, bool inUse = true);
    // Runs everything queued for the GUI thread so far, and what that queues.
    void settle();

    // Owned by the test. It is null between tests, and also after a test has deleted it itself.
    CLightHub *hub = nullptr;
    // Belongs to the hub and must not be used after the hub is gone, so both pointers are cleared
    // together.
    CRpcController *controller = nullptr;
    // Owned here and deleted in cleanup(). Holds the peers in the order they were added.
    QList<CTestPeer *> peers;
};

void TestRpcController::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestRpcController::init()
{
    hub = new CLightHub;
    // Published before the test body runs, because providers register with the hub they find here
    // when they are made.
    g_DATAPROVIDER = hub;
    controller = hub->rpcController();
    QVERIFY(controller);
}

void TestRpcController::cleanup()
{
    // The hub goes first, so its connections end while the peers they lead to still exist. After
    // releasingTheHubFinishesConnections the pointer passed here is already null.
    RpcTest::releaseHub(hub);
    hub = nullptr;
    controller = nullptr;
    qDeleteAll(peers);
    peers.clear();
}

// Returns null if the peer could not be started, and lists only peers that were. Callers check the
// result themselves, since a QVERIFY can only leave the function it stands in, and that function
// must return void.
CTestPeer *TestRpcController::addPeer()
{
    CTestPeer *peer = RpcTest::startPeer();
    if (peer)
        peers.append(peer);
    return peer;
}

// Dereferences the peer, so it must not be null. With inUse false the server does not come up
// until it is set in use and its socket is started.
CRpcServer *TestRpcController::connectServer(int id, CTestPeer *peer, bool inUse)
{
    return RpcTest::connectServer(controller, id, *peer, inUse);
}

void TestRpcController::settle()
{
    bool done = false;
    // The first timer fires after what is already queued, and the second, started from it, after
    // what that work has queued in turn. The flag is a local captured by reference, so the
    // function has to wait here.
    QTimer::singleShot(0, this, [this, &done] { QTimer::singleShot(0, this, [&done] { done = true; }); });
    QTRY_VERIFY(done);
}

void TestRpcController::callToEveryServerRunsCallbackPerServer()
{
    CTestPeer *first = addPeer();
    CTestPeer *second = addPeer();
    CTestPeer *third = addPeer();
    QVERIFY(first && second && third);
    // Goes through all peers, server 3's too: if a call did reach that one, it would be answered
    // and noticed.
    for (CTestPeer *peer : qAsConst(peers))
        peer->answer("echo()", "meta", "body");
    CRpcServer *one = connectServer(1, first);
    CRpcServer *two = connectServer(2, second);
    CRpcServer *three = connectServer(3, third, false);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive() && two->isActive(), 10000);
    QVERIFY(!three->isActive());

    // A provider made while there is no hub is never registered.
    g_DATAPROVIDER = nullptr;
    // Putting the hub back does not register this provider afterwards. Its call to all servers
    // must reach no peer, which is checked at the end, when later traffic has gone through.
    CallProbe stray;
    g_DATAPROVIDER = hub;
    stray.execute("stray()", {}, &CallProbe::callReply, 0);

    CallProbe probe;
    // Server 0 as a target means each active server: 1 and 2 give two pending entries, and
    // inactive server 3 gives none.
    probe.execute("echo()", { { "n", 1 } }, &CallProbe::callReply, 0);
    QCOMPARE(controller->pendingCount(), 2);
    // A call to an inactive server is dropped, not kept for later, so the count stays at 2. The
    // independent call on the next line fares the same.
    probe.execute("echo()", {}, &CallProbe::callReply, 3);
    probe.executeIndependently("echo()", {}, &CallProbe::callReply, 3);
    QCOMPARE(controller->pendingCount(), 2);

    QTRY_COMPARE(probe.replies.size(), 2);
    QCOMPARE(probe.replyServers(), (QList<int> { 1, 2 }));
    for (const CallProbe::Reply &reply : qAsConst(probe.replies)) {
        QVERIFY(reply.success);
        QCOMPARE(reply.metadata, QByteArray("meta"));
        QCOMPARE(reply.data, QByteArray("body"));
    }
    QCOMPARE(controller->pendingCount(), 0);
    QCOMPARE(first->frames("echo()").size(), 1);
    QCOMPARE(second->frames("echo()").size(), 1);
    // One execute() is one call with one uid, whichever servers it goes to. The uid alone
    // therefore does not tell the two pending entries apart; the server is needed as well.
    QCOMPARE(first->frames("echo()").first().uid, second->frames("echo()").first().uid);
    QCOMPARE(first->frames("echo()").first().params, (QVariantMap { { "n", 1 } }));

    // The same arguments twice are two calls.
    probe.execute("echo()", {}, &CallProbe::callReply, 1);
    probe.execute("echo()", {}, &CallProbe::callReply, 1);
    QTRY_COMPARE(probe.replies.size(), 4);
    // One frame from the call to all servers and two from the calls just made. The uids compared
    // below are those of the last two, at positions 1 and 2.
    QCOMPARE(first->frames("echo()").size(), 3);
    QVERIFY(first->frames("echo()").at(1).uid != first->frames("echo()").at(2).uid);

    // Server 3 comes up: what was dropped for it is not sent now.
    three->setUsing(true);
    controller->socket(3)->start();
    QTRY_VERIFY_WITH_TIMEOUT(three->isActive(), 10000);
    // The ping shows that frames are flowing in the new session, so the absence of echo() means it
    // was dropped and is not merely late.
    QTRY_VERIFY_WITH_TIMEOUT(!third->frames("ping()").isEmpty(), 5000);
    QVERIFY(third->frames("echo()").isEmpty());
    // A single connection, that of the session: the dropped independent call did not open one
    // either.
    QCOMPARE(third->connections().size(), 1);
    for (CTestPeer *peer : qAsConst(peers))
        QVERIFY(peer->frames("stray()").isEmpty());
    QVERIFY(stray.replies.isEmpty());
}

void TestRpcController::sessionChangeDropsOnlyThatServersCalls()
{
    CTestPeer *first = addPeer();
    CTestPeer *second = addPeer();
    QVERIFY(first && second);
    for (CTestPeer *peer : qAsConst(peers)) {
        peer->answer("slow()", "", "done");
        // Long enough to cut server 1's connections before either peer answers, and to look at the
        // pending count after that.
        peer->setDelay("slow()", 500);
        peer->answer("slower()", "", "done");
        // Has to outlast the reconnect, so that this call is still unanswered when server 1's
        // session starts again.
        peer->setDelay("slower()", 4500);
    }
    CRpcServer *one = connectServer(1, first);
    CRpcServer *two = connectServer(2, second);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive() && two->isActive(), 10000);
    // Made once both servers are up, so the first logins are not counted and a count of 1 in up
    // means the reconnect.
    QSignalSpy up(controller, &CRpcController::serverConnected);
    QSignalSpy down(controller, &CRpcController::serverDisconnected);
    QSignalSpy messages(hub, &CLightHub::messageCreated);

    // Server 1 is lost while both have a call pending: server 2's goes on.
    CallProbe probe;
    probe.execute("slow()", {}, &CallProbe::callReply, 0);
    // Both peers must hold the request before the connection is cut; otherwise the test would not
    // cover a call that is waiting for its answer.
    QTRY_VERIFY(!first->frames("slow()").isEmpty() && !second->frames("slow()").isEmpty());
    first->dropConnections();
    QTRY_COMPARE(down.count(), 1);
    QCOMPARE(down.first().first().value<CRpcServer *>(), one);
    QVERIFY(!one->isActive());
    // Of the two entries for one call, only server 1's is removed. The probe is not told of it:
    // the sole reply comes from server 2.
    QCOMPARE(controller->pendingCount(), 1);
    QTRY_COMPARE(probe.replies.size(), 1);
    QCOMPARE(probe.replies.first().server, 2);

    // Server 1's session starts again while server 2's call is pending.
    probe.execute("slower()", {}, &CallProbe::callReply, 2);
    QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 6000);
    QVERIFY(one->isActive());
    // The start of a session must not clear entries of other servers either; server 2's slower()
    // is still waiting.
    QCOMPARE(controller->pendingCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.replies.size(), 2, 6000);
    QCOMPARE(probe.replies.last().server, 2);
    QCOMPARE(controller->pendingCount(), 0);
    // Neither losing the server nor dropping its call shows the user a message.
    QCOMPARE(messages.count(), 0);
}

void TestRpcController::eventsReachOnlyLiveSubscribers()
{
    CTestPeer *first = addPeer();
    CTestPeer *second = addPeer();
    QVERIFY(first && second);
    CRpcServer *one = connectServer(1, first);
    CRpcServer *two = connectServer(2, second);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive() && two->isActive(), 10000);

    CallProbe both, twice, refused, barrier;
    // On the heap, so that it can be destroyed while it is still subscribed.
    auto *released = new CallProbe;
    both.subscribe("Persons", 1);
    both.subscribe("Persons", 2);
    // Subscribing twice to the same section of the same server must not double the events: the
    // check below expects one.
    twice.subscribe("Persons", 1);
    twice.subscribe("Persons", 1);
    released->subscribe("Persons", 1);
    // Server 0 does not mean all servers here, as it does for calls. It is refused, and so is 9,
    // which is no known server.
    refused.subscribe("Persons", 0);
    refused.subscribe("Persons", 9);
    delete released; // still listed under its section; must be skipped

    // Nobody subscribed to this section. It is sent ahead of the Persons event on the same
    // connection, so it would already be among the recorded events if it had been let through.
    first->pushEvent("Districts", { { "operation", "insert" }, { "id", 6 } });
    first->pushEvent("Persons", { { "operation", "insert" }, { "id", 7 } });
    second->pushEvent("Persons", { { "operation", "delete" }, { "id", 8 } });
    QTRY_COMPARE(both.events.size(), 2);
    QCOMPARE(twice.events.size(), 1);
    QVERIFY(refused.events.isEmpty());
    for (const CallProbe::Event &event : qAsConst(both.events)) {
        QCOMPARE(event.section, QString("Persons"));
        // The two events travel over different connections and may arrive in either order, so the
        // expected id is chosen by the server: 7 from server 1, 8 from server 2.
        QCOMPARE(event.map.value("id").toInt(), event.server == 1 ? 7 : 8);
    }

    // Server 1 is lost: its subscriptions go, server 2's stay.
    first->dropConnections();
    QTRY_VERIFY(!one->isActive());
    // Sent while server 1 is down, to show that the subscription to server 2 survives it.
    second->pushEvent("Persons", { { "operation", "update" }, { "id", 9 } });
    QTRY_COMPARE(both.events.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive(), 6000);
    // Subscriptions are not restored by a reconnect, so this one is made in the new session. Its
    // event is pushed after the Persons event on the same connection; once it arrives, the event
    // with id 10 has been handled and reached nobody.
    barrier.subscribe("Barrier", 1);
    first->pushEvent("Persons", { { "operation", "update" }, { "id", 10 } });
    first->pushEvent("Barrier", { { "operation", "update" } });
    QTRY_COMPARE(barrier.events.size(), 1);
    QCOMPARE(both.events.size(), 3);
    QCOMPARE(twice.events.size(), 1);

    // Unsubscribing leaves every list.
    both.unsubscribe();
    // The same trick for server 2: the barrier's second event proves that the one with id 11 has
    // passed without reaching the unsubscribed probe.
    barrier.subscribe("Barrier", 2);
    second->pushEvent("Persons", { { "operation", "update" }, { "id", 11 } });
    second->pushEvent("Barrier", { { "operation", "update" } });
    QTRY_COMPARE(barrier.events.size(), 2);
    QCOMPARE(both.events.size(), 3);
}

void TestRpcController::pushedEventsAreDecodedInTheConnectionsThread()
{
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    CRpcServer *one = connectServer(1, peer);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive(), 10000);
    CallProbe probe;
    probe.subscribe("Events", 1);
    // Where each event's map is read: in the thread that emits it decoded.
    QList<QThread *> decodedIn;
    QList<int> decodedIds;
    // The direct connection is essential: with the default type the lambda would be queued to the
    // controller's thread and would record that thread instead of the one that decodes.
    connect(
        controller, &CRpcReceiver::eventDecoded, controller,
        [&](int, const QString &, const QVariantMap &map) {
            decodedIn << QThread::currentThread();
            decodedIds << map.value("id").toInt();
        },
        Qt::DirectConnection);
    // The controller takes events decoded, so the signal with the raw bytes must not be emitted
    // for them as well.
    QSignalSpy undecoded(controller, &CRpcReceiver::eventReceived);
    for (int id = 1; id <= 3; ++id)
        peer->pushEvent("Events", { { "operation", "insert" }, { "id", id }, { "person_name", "Petrova A." } });
    QTRY_COMPARE(probe.events.size(), 3);
    QCOMPARE(decodedIds, (QList<int> { 1, 2, 3 }));
    for (QThread *thread : qAsConst(decodedIn)) {
        QVERIFY(thread != QThread::currentThread());
        // The socket lives in its connection's thread, so this pins the decoding to that very
        // thread and not just to some other one.
        QCOMPARE(thread, controller->socket(1)->thread());
    }
    QCOMPARE(undecoded.count(), 0);
    for (const CallProbe::Event &event : qAsConst(probe.events))
        QCOMPARE(event.map.value("person_name").toString(), QString("Petrova A."));
}

void TestRpcController::destroyedProviderRepliesAreDropped()
{
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    peer->answer("slowSuccess()", "meta", "rows");
    // Shorter than the failure's delay. When the failure's message appears, the success has
    // already come in, and a message caused by it would have been counted.
    peer->setDelay("slowSuccess()", 200);
    peer->answerError("slowFailure()", 0x1000002);
    peer->setDelay("slowFailure()", 300);
    CRpcServer *one = connectServer(1, peer);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive(), 10000);
    QSignalSpy messages(hub, &CLightHub::messageCreated);

    auto *probe = new CallProbe;
    probe->execute("slowSuccess()", {}, &CallProbe::callReply, 1);
    probe->execute("slowFailure()", {}, &CallProbe::callReply, 1);
    QCOMPARE(controller->pendingCount(), 2);
    delete probe;
    // Destroying the provider withdraws both its calls at once, without waiting for the answers.
    QCOMPARE(controller->pendingCount(), 0);

    // The success is dropped; the failure, unmatched now, is shown.
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(0).value<CMessageWidget::Type>(), CMessageWidget::Error);
    QCOMPARE(messages.first().at(1).toString(), QString("Server 1: Error"));
    QCOMPARE(messages.first().at(2).toString(), QString("No access"));
}

void TestRpcController::notificationsBecomeMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("messageType");
    QTest::addColumn<QString>("title");
    QTest::newRow("warning") << 1 << int(CMessageWidget::Warning) << "Server 4: Warning";
    QTest::newRow("error") << 2 << int(CMessageWidget::Error) << "Server 4: Error";
    // Just 1 and 2 have a kind of their own; another number, such as 7, is shown as a plain
    // notification and not refused.
    QTest::newRow("any other number") << 7 << int(CMessageWidget::Notification) << "Server 4: Notification";
}

void TestRpcController::notificationsBecomeMessages()
{
    QFETCH(int, type);
    QFETCH(int, messageType);
    QFETCH(QString, title);
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    CRpcServer *server = connectServer(4, peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);
    QSignalSpy messages(hub, &CLightHub::messageCreated);
    peer->pushNotify(type, "Door 3 held open");
    // The title is built from the server's name and the kind, as in "Server 4: Warning", while the
    // text is passed on unchanged.
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(int(messages.first().at(0).value<CMessageWidget::Type>()), messageType);
    QCOMPARE(messages.first().at(1).toString(), title);
    QCOMPARE(messages.first().at(2).toString(), QString("Door 3 held open"));
}

void TestRpcController::notificationTexts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown"); // null: nothing is shown
    // Takes a variant, so that rows can put a number, raw bytes or a list where a text is
    // expected.
    const auto notification = [](const QVariant &text) {
        return CConverter::array(QVariantMap { { "type", 1 }, { "text", text } });
    };
    QTest::newRow("text") << notification(QString("Door 3 held open")) << "Door 3 held open";
    QTest::newRow("int") << notification(42) << "42";
    // Outside the range of a 32-bit int, so it shows that the number is not cut down on its way to
    // text.
    QTest::newRow("long long") << notification(qlonglong(-9000000000)) << "-9000000000";
    QTest::newRow("double") << notification(2.5) << "2.5";
    // What a hostile server may send.
    QTest::newRow("no parameter map") << QByteArray("\x00\x00\x00\x05garbage-of-a-hostile-server", 31) << QString();
    QTest::newRow("no text") << CConverter::array(QVariantMap { { "type", 2 } }) << QString();
    // The length is passed because the third character is zero and would otherwise end the string
    // early.
    QTest::newRow("text of control characters")
        << notification(QString::fromUtf16(u"\u0001\u0002\u0000\u007f", 4)) << QString();
    // A low surrogate followed by a high one is the wrong order, so the two do not form a
    // character.
    QTest::newRow("unpaired surrogates") << notification(QString::fromUtf16(u"\xdc00\xd800", 2)) << QString();
    // The bytes 0xff and 0xfe do not occur in UTF-8, and 0xc3 opens a two-byte sequence that is
    // cut off here.
    QTest::newRow("bytes that are no UTF-8") << notification(QByteArray("\xff\xfe\xc3", 3)) << QString();
    // Numbers are turned into text, but a list of numbers is not.
    QTest::newRow("text is a number list") << notification(QVariantList { 1, 2 }) << QString();
}

// A notification sent twice, each time followed by a readable one: it shows
// its text (a number as its text) each time, or nothing, and then the log is
// warned once, naming the server.
void TestRpcController::notificationTexts()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    CRpcServer *server = connectServer(4, peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);
    // Capturing begins after the login, so just the lines from the notifications on are looked at.
    RpcTest::captureLog();
    QSignalSpy messages(hub, &CLightHub::messageCreated);
    QStringList expected;
    // The readable notification marks the end of a round even when the one before it shows
    // nothing. The two texts differ, so the second wait cannot be met by the first round's
    // message.
    for (const QString &readable : { QString("first readable"), QString("second readable") }) {
        // Sent as a ready payload, because pushNotify takes a type and a text and could not carry
        // these bodies.
        peer->sendPayload(CRpcFrame::payload("NTF", QUuid(), {}, body));
        peer->pushNotify(1, readable);
        if (!shown.isNull())
            expected << shown;
        expected << readable;
        QTRY_VERIFY(!messages.isEmpty() && messages.last().at(2).toString() == readable);
    }
    QStringList texts;
    for (const QList<QVariant> &message : qAsConst(messages))
        texts << message.at(2).toString();
    // For the body with 42 the list is 42, first readable, 42, second readable; for an unreadable
    // body only the two readable texts are left.
    QCOMPARE(texts, expected);
    const QStringList lines = RpcTest::capturedLog();
    // Two unreadable notifications arrive but one warning is expected, so repeats from the same
    // server do not fill the log.
    QCOMPARE(std::count_if(lines.cbegin(), lines.cend(),
                 [](const QString &line) {
                     return line.startsWith("CRpcController: server 4 (Server 4) sent a notification that cannot be read");
                 }),
        shown.isNull() ? 1 : 0);
}

void TestRpcController::refusedLoginEndsTheSession()
{
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    peer->setLoginMode(CTestPeer::RefuseLogin);
    // Set up before the server is connected, so that the very first attempt is counted.
    QSignalSpy up(controller, &CRpcController::serverConnected);
    QSignalSpy down(controller, &CRpcController::serverDisconnected);
    QSignalSpy messages(hub, &CLightHub::messageCreated);
    CRpcServer *server = connectServer(1, peer);

    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 10000);
    QCOMPARE(messages.first().at(1).toString(), QString("Server 1: Error"));
    QCOMPARE(messages.first().at(2).toString(), QString("Auth error"));
    // The end of the session is reported although its start never was, so a listener can get this
    // signal without a serverConnected before it.
    QTRY_COMPARE(down.count(), 1);
    QVERIFY(!server->isActive());

    // Tried again after the reconnect interval, refused again, not shown again.
    QTRY_COMPARE_WITH_TIMEOUT(peer->frames("login(login, password)").size(), 2, 6000);
    QTRY_COMPARE(down.count(), 2);
    // Gives a repeated message the chance to arrive; without this the count of 1 could be checked
    // too early.
    settle();
    QCOMPARE(messages.count(), 1);
    QVERIFY(!server->isActive());
    // The session never came up, so no session call went out on it.
    QCOMPARE(up.count(), 0);
    CallProbe probe;
    probe.execute("echo()", {}, &CallProbe::callReply, 1);
    // After a refused login the server is not active, so the call is dropped at once, just as for
    // a server that is not in use.
    QCOMPARE(controller->pendingCount(), 0);
    settle();
    QVERIFY(peer->frames("echo()").isEmpty());
}

void TestRpcController::replyJustBeforeTheCloseIsDelivered()
{
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    // Keeps the peer from answering by itself, since the handler below sends the reply.
    peer->ignore("lastWords()");
    // The reply and the close leave the peer together.
    connect(peer, &CTestPeer::frameReceived, this, [peer](const CTestPeer::Frame &frame) {
        // The login and other session frames come through here too and must be left alone.
        if (frame.function != "lastWords()")
            return;
        // Carries the uid of the request, which is what the controller matches a reply by.
        peer->sendPayload(CRpcFrame::payload("RPL", frame.uid, "meta", "last"));
        peer->pushNotify(1, "closing now");
        peer->closeConnections();
        // The connection's thread reads both and reports them while this
        // thread is busy: the notices wait in one queue, in their order.
        QThread::msleep(300);
    });
    CRpcServer *server = connectServer(1, peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);
    // Connected after the session is up and before the call, so it counts the close made by the
    // handler.
    QSignalSpy down(controller, &CRpcController::serverDisconnected);
    QSignalSpy messages(hub, &CLightHub::messageCreated);

    CallProbe probe;
    probe.execute("lastWords()", {}, &CallProbe::callReply, 1);
    // Waits for the disconnect and not for the reply. The reply is then checked without waiting,
    // so it must have been delivered earlier; in the opposite order the pending call would have
    // been dropped.
    QTRY_COMPARE_WITH_TIMEOUT(down.count(), 1, 10000);
    // Delivered before the close was handled, so the callback ran.
    QCOMPARE(probe.replies.size(), 1);
    QVERIFY(probe.replies.first().success);
    QCOMPARE(probe.replies.first().data, QByteArray("last"));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(2).toString(), QString("closing now"));
    QCOMPARE(controller->pendingCount(), 0);
}

void TestRpcController::independentCallGetsItsReply_data()
{
    QTest::addColumn<int>("loginMode");
    QTest::newRow("login answered") << int(CTestPeer::AnswerLogin);
    QTest::newRow("login refused") << int(CTestPeer::RefuseLogin);
    QTest::newRow("login never answered") << int(CTestPeer::IgnoreLogin);
}

void TestRpcController::independentCallGetsItsReply()
{
    QFETCH(int, loginMode);
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    peer->answer("buildReport(params)", "report", "rows");
    // The reply comes a little later than the request, so the connection has to stay open until it
    // is there.
    peer->setDelay("buildReport(params)", 100);
    CRpcServer *server = connectServer(1, peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), 10000);
    // Taken while the session's connection is the only one, to tell it from the one opened for the
    // call.
    const int sessionConnection = peer->connections().value(0);
    // Only the independent connection's login meets this mode.
    peer->setLoginMode(CTestPeer::LoginMode(loginMode));
    // These spies start after the session's own handshake, so they see just what happens from here
    // on.
    QSignalSpy opened(peer, &CTestPeer::clientEncrypted);
    QSignalSpy closed(peer, &CTestPeer::clientDisconnected);
    QSignalSpy messages(hub, &CLightHub::messageCreated);

    CallProbe probe;
    probe.executeIndependently(
        "buildReport(params)", { { "params", QByteArray("x") } }, &CallProbe::callReply, 1);
    QElapsedTimer answered;
    answered.start();
    // In the slowest row the answer comes only when the wait for the login runs out, so the limit
    // is that wait plus a margin.
    QTRY_COMPARE_WITH_TIMEOUT(probe.replies.size(), 1, CRpcSocket::answerWait + 5000);
    QCOMPARE(probe.replies.first().server, 1);
    if (loginMode != CTestPeer::AnswerLogin) {
        // The refusal, or the login's bounded wait running out, is the call's
        // answer: no message, no pending entry, no call sent.
        QVERIFY(!probe.replies.first().success);
        if (loginMode == CTestPeer::RefuseLogin) {
            QCOMPARE(probe.replies.first().data, QByteArray("Auth error"));
        } else {
            QCOMPARE(probe.replies.first().data, QByteArray("The server does not answer"));
            // Shows that the failure came from the wait running out and not from an earlier error.
            // The stopwatch starts just after the call, so it may read slightly less than the full
            // wait.
            QVERIFY2(answered.elapsed() >= CRpcSocket::answerWait - 500,
                qPrintable(QString::number(answered.elapsed())));
        }
        QTRY_COMPARE(closed.count(), 1);
        // An independent call that failed leaves no entry behind, and the session's server stays
        // active.
        QCOMPARE(controller->pendingCount(), 0);
        QVERIFY(peer->frames("buildReport(params)").isEmpty());
        // Lets a late message or a second reply arrive before the counts are checked: the call
        // must be answered exactly once.
        settle();
        QCOMPARE(messages.count(), 0);
        QCOMPARE(probe.replies.size(), 1);
        QVERIFY(server->isActive());
        return;
    }
    QVERIFY(probe.replies.first().success);
    QCOMPARE(probe.replies.first().data, QByteArray("rows"));

    // Over a connection of its own, which logs in first and closes after the reply.
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 1);
    const int own = opened.first().first().toInt();
    // A new connection was opened for the call, and the next check shows that this one was closed
    // and not the session's.
    QVERIFY(own != sessionConnection);
    QCOMPARE(closed.first().first().toInt(), own);
    const QList<CTestPeer::Frame> frames = RpcTest::framesOf(*peer, own);
    // The login has to be the first frame there: a new connection does not share the login of the
    // session.
    QCOMPARE(frames.first().function, QByteArray("login(login, password)"));
    QCOMPARE(peer->frames("buildReport(params)").size(), 1);
    QCOMPARE(peer->frames("buildReport(params)").first().connection, own);
    QVERIFY(server->isActive());
    QCOMPARE(controller->pendingCount(), 0);
}

void TestRpcController::releasingTheHubFinishesConnections()
{
    CTestPeer *first = addPeer();
    CTestPeer *second = addPeer();
    QVERIFY(first && second);
    CRpcServer *one = connectServer(1, first);
    CRpcServer *two = connectServer(2, second);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive() && two->isActive(), 10000);
    // Guarded pointers turn null when the thread object is deleted, which is what is checked after
    // the release. They have to be taken now, while the controller can still be asked.
    const QList<QPointer<QThread>> threads { controller->socket(1)->thread(),
        controller->socket(2)->thread() };
    QSignalSpy firstClosed(first, &CTestPeer::clientDisconnected);
    QSignalSpy secondClosed(second, &CTestPeer::clientDisconnected);

    // Cleared before the delete, so that nothing can reach a half-destroyed hub through the global
    // pointer.
    g_DATAPROVIDER = nullptr;
    delete hub;
    hub = nullptr;
    controller = nullptr;
    // The release waited for the connection threads.
    for (const QPointer<QThread> &thread : threads)
        QVERIFY(thread.isNull());
    // The threads were checked at once, but the peers notice the close through the event loop, so
    // this has to wait.
    QTRY_COMPARE(firstClosed.count(), 1);
    QTRY_COMPARE(secondClosed.count(), 1);
}

// Creates a core application without a display; messages are therefore checked through the hub's
// signal and not as widgets.
QTEST_GUILESS_MAIN(TestRpcController)
#include "tst_rpc_controller.moc"
