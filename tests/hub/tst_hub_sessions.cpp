/*
 * Runs a CDataProvider against local test peers and checks what a session leaves behind: emitted
 * signals, the connected flag in the servers table, and the frames each peer recorded. A test adds
 * peers, writes server rows that point at them, starts the hub and then waits in QTRY macros,
 * which keep the event loop running so that replies can arrive. init opens the database for each
 * test and cleanup drops the peers and closes it. The global g_DATAPROVIDER has to be cleared
 * before the hub it may name is destroyed, so each test that makes a hub does this itself.
 */
#include "tst_hub_sessions.h"

#include "cdataprovider.h"
#include "cexecutor.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "hubfixture.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// Milliseconds. This is an upper bound, since the QTRY macros go on as soon as their condition
// holds.
const int sessionTimeout = 10000;

// The scenario's menu rules and rights, as each peer serves them.
const char scenario[] = R"({
    "rules": [
        { "category": "Personnel", "section": "Persons", "enabled": true, "visible": true, "order": 1 },
        { "category": "Devices", "section": "SkudDevices", "enabled": true, "visible": true, "order": 1 }
    ],
    "rights": { "Persons": 2, "SkudDevices": 0 },
    "modules": [ "Test server 1.0" ]
})";

// Takes the server id from the first argument of each recorded signal. Duplicates are kept, so
// three starts of server 2 give { 2, 2, 2 } and the result checks the number of signals as well as
// their source.
QList<int> ids(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result.append(arguments.first().toInt());
    // Servers connect independently, so their signals may come in either order; sorting makes the
    // comparison stable.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

void TestHubSessions::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestHubSessions::init()
{
    QVERIFY(HubTest::openDatabase());
}

void TestHubSessions::cleanup()
{
    // A failed check returns from the test before its own reset is reached, so the pointer is
    // cleared here as well.
    g_DATAPROVIDER = nullptr;
    qDeleteAll(peers);
    // qDeleteAll leaves the pointers in the list; without this the next cleanup would delete them
    // a second time.
    peers.clear();
    HubTest::closeDatabase();
}

// Returns null when no peer could be started, so callers check the result before using it. A
// started peer belongs to the list and lives until cleanup.
CTestPeer *TestHubSessions::addPeer()
{
    CTestPeer *peer = RpcTest::startPeer();
    if (peer) {
        peer->scenario().loadJson(scenario);
        peers.append(peer);
    }
    return peer;
}

// Five rows cover the cases side by side: two servers that log in, one that refuses, one of
// another operator and one switched off. Alpha is then dropped to follow a loss and the return.
void TestHubSessions::sessionsMarkTheirServersConnected()
{
    CTestPeer *alpha = addPeer();
    CTestPeer *beta = addPeer();
    CTestPeer *refusing = addPeer();
    CTestPeer *unused = addPeer();
    QVERIFY(alpha && beta && refusing && unused);
    refusing->setLoginMode(CTestPeer::RefuseLogin);
    HubTest::addServerRow(1, "Alpha", *alpha);
    HubTest::addServerRow(2, "Beta", *beta);
    HubTest::addServerRow(3, "Gamma", *refusing);
    // This row names Alpha's working peer, so nothing but the operator id can keep it out.
    HubTest::addServerRow(4, "Other operator's", *alpha, true, HubTest::operatorId + 1);
    HubTest::addServerRow(5, "Switched off", *unused, false);
    // Attached before the hub starts, so that even an early connection to the switched-off server
    // would be counted.
    QSignalSpy unusedOpened(unused, &CTestPeer::clientEncrypted);

    CDataProvider hub;
    HubTest::startHub(hub);
    QSignalSpy connected(&hub, &CDataProvider::connected);
    QSignalSpy authorized(&hub, &CDataProvider::authorized);
    QSignalSpy started(&hub, &CDataProvider::serverStarted);
    QSignalSpy disconnected(&hub, &CDataProvider::disconnected);
    QSignalSpy created(&hub, &CDataProvider::messageCreated);

    QTRY_VERIFY_WITH_TIMEOUT(
        HubTest::connectedFlag(1) == 1 && HubTest::connectedFlag(2) == 1, sessionTimeout);
    QTRY_COMPARE(ids(started), QList<int>({ 1, 2 }));
    // Not waited for: by the time a server has started, its connected and authorized signals must
    // already be in.
    QCOMPARE(ids(authorized), QList<int>({ 1, 2 }));
    QCOMPARE(ids(connected), QList<int>({ 1, 2 }));
    // The rights come with a reply of their own, so they are waited for. Only after that does the
    // next check mean anything, as a right that has not arrived could look the same as a refused
    // one.
    QTRY_VERIFY(hub.isAvailable(1, "Persons") && hub.isAvailable(2, "Persons"));
    QVERIFY(!hub.isAvailable(1, "SkudDevices"));
    // Both peers serve the same two categories, and the rules name Personnel first; the hub merges
    // them without duplicates and in alphabetical order.
    QCOMPARE(hub.categories(), QStringList({ "Devices", "Personnel" }));
    QCOMPARE(hub.server(1)->name(), QString("Alpha"));
    // Another operator's row gets no record at all, unlike the switched-off row 5 below.
    QVERIFY(hub.server(4) == nullptr);
    QCOMPARE(hub.firstServer(), 1);
    // The session call carries the operator's login and the software's name.
    const CTestPeer::Frame session = alpha->frames("createConnection(void)").value(0);
    QCOMPARE(session.params.value("login").toString(), QString(RpcTest::user));
    QCOMPARE(session.params.value("software").toString(), QString("Tessarin.Client"));

    // A refused login: never connected, no session call, the refusal shown once.
    QTRY_VERIFY_WITH_TIMEOUT(!refusing->frames("login(login, password)").isEmpty(), sessionTimeout);
    // (The shared lists' selects of sections these peers do not keep bring errors of Alpha and Beta.)
    auto messagesOf = [&created](const QString &title) {
        // messageCreated carries the title as its second argument and the text as its third.
        // Filtering by title leaves out the errors of the other servers.
        QStringList texts;
        for (const QList<QVariant> &arguments : qAsConst(created)) {
            if (arguments.at(1).toString() == title)
                texts.append(arguments.at(2).toString());
        }
        return texts;
    };
    QTRY_COMPARE(messagesOf("Gamma: Error"), QStringList { "Auth error" });
    QVERIFY(!hub.serverConnected(3));
    // The flag stays NULL for a server that never had a session; 0 is written only when an
    // existing one is lost.
    QVERIFY(HubTest::connectedFlag(3).isNull());
    QVERIFY(refusing->frames("createConnection(void)").isEmpty());
    QVERIFY(refusing->frames("accessRights(void)").isEmpty());

    // A row not marked for connection has its record and connection, which stays down.
    QVERIFY(hub.server(5) && !hub.server(5)->isUsing());
    QVERIFY(hub.rpcController()->socket(5));
    QCOMPARE(unusedOpened.count(), 0);
    QVERIFY(HubTest::connectedFlag(5).isNull());

    // Alpha is lost: its row is marked, its rules go, its rights stay.
    alpha->dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(HubTest::connectedFlag(1), QVariant(0), sessionTimeout);
    // Only Alpha is listed: the refused login of server 3 does not count as a disconnection.
    QCOMPARE(ids(disconnected), QList<int>({ 1 }));
    QVERIFY(hub.server(1)->rules().isEmpty());
    QVERIFY(hub.isAvailable(1, "Persons"));
    QVERIFY(!hub.server(2)->rules().isEmpty());
    QCOMPARE(HubTest::connectedFlag(2), QVariant(1));
    // and comes back by itself.
    QTRY_COMPARE_WITH_TIMEOUT(HubTest::connectedFlag(1), QVariant(1), sessionTimeout);
    // Two first starts and Alpha's return make three.
    QTRY_COMPARE(started.count(), 3);
    QCOMPARE(unusedOpened.count(), 0);
    QVERIFY(HubTest::connectedFlag(3).isNull());
    // The hub is a local object destroyed at the closing brace, so the global pointer has to go
    // first.
    g_DATAPROVIDER = nullptr;
}

// Only the loss of a real session may emit disconnected and write the flag. Later attempts that
// reach the peer but fail to log in must do neither.
void TestHubSessions::failedReconnectsChangeNothing()
{
    CTestPeer *alpha = addPeer();
    QVERIFY(alpha);
    HubTest::addServerRow(1, "Alpha", *alpha);
    CDataProvider hub;
    HubTest::startHub(hub);
    QSignalSpy disconnected(&hub, &CDataProvider::disconnected);
    QTRY_COMPARE_WITH_TIMEOUT(HubTest::connectedFlag(1), QVariant(1), sessionTimeout);

    // From now on every attempt connects and is refused.
    QSignalSpy attempts(hub.rpcController(), &CRpcController::serverDisconnected);
    // Set before the drop, otherwise the first retry could still log in.
    alpha->setLoginMode(CTestPeer::RefuseLogin);
    alpha->dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(HubTest::connectedFlag(1), QVariant(0), sessionTimeout);
    QCOMPARE(disconnected.count(), 1);
    // Someone else's mark stays while the attempts fail.
    HubTest::setConnectedFlag(1, 5);
    // The controller reports several disconnections while the hub's own count stays at one. The
    // longer limit leaves room for the pauses between retries.
    QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 3, 15000);
    QCOMPARE(disconnected.count(), 1);
    // 5 is neither the 1 of a connection nor the 0 of a loss, so a write by the hub would show.
    QCOMPARE(HubTest::connectedFlag(1), QVariant(5));
    g_DATAPROVIDER = nullptr;
}

void TestHubSessions::unusablePortIsNeverConnected_data()
{
    // Stored as the peer's port plus this: cut to 16 or to 32 bits it would
    // name the peer itself.
    QTest::addColumn<qint64>("above");
    // With a peer on port 40000 the row holds 105536, whose low 16 bits are 40000 again.
    QTest::newRow("port + 65536") << qint64(65536);
    // The same port gives 4295007296, which is 40000 in 32 bits. The cast is needed because
    // shifting a plain int by 32 is undefined.
    QTest::newRow("port + 2^32") << (qint64(1) << 32);
}

// Both rows lead to one peer, so a connection made for the unusable row would show as an extra
// login there.
void TestHubSessions::unusablePortIsNeverConnected()
{
    QFETCH(qint64, above);
    CTestPeer *alpha = addPeer();
    QVERIFY(alpha);
    HubTest::addServerRow(1, "Wrapped", *alpha);
    HubTest::addServerRow(2, "Alpha", *alpha);
    QSqlQuery query;
    QVERIFY(query.exec(QString("UPDATE servers SET port = port + %1 WHERE id = 1").arg(above)));
    // The sum is computed in 64 bits, so the text holds the full stored number that the warning
    // must quote.
    const QString stored = QString::number(alpha->serverPort() + above);
    RpcTest::captureLog();
    auto warnings = [&stored] {
        const QString named = QString("Server \"Wrapped\" (127.0.0.1:%1): the port is outside 1 to 65535").arg(stored);
        const QStringList lines = RpcTest::capturedLog();
        return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(named); }));
    };

    CDataProvider hub;
    HubTest::startHub(hub);
    QSignalSpy started(&hub, &CDataProvider::serverStarted);
    QTRY_COMPARE_WITH_TIMEOUT(ids(started), QList<int>({ 2 }), sessionTimeout);
    QCOMPARE(warnings(), 1);

    // Neither a new reading of the rows nor Alpha's reconnection (the 3 s
    // pace the other connection would retry at) warns again or connects it.
    hub.update();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 5000);
    alpha->dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 3, sessionTimeout);
    QCOMPARE(ids(started), QList<int>({ 2, 2, 2 }));
    // One login at the start and one after the drop; the update in between reused the session.
    QCOMPARE(alpha->frames("login(login, password)").size(), 2);
    QVERIFY(!hub.serverConnected(1));
    QVERIFY(HubTest::connectedFlag(1).isNull());
    QCOMPARE(warnings(), 1);
    g_DATAPROVIDER = nullptr;
}

void TestHubSessions::updateReadsTheRulesAgain()
{
    CTestPeer *alpha = addPeer();
    QVERIFY(alpha);
    HubTest::addServerRow(1, "Alpha", *alpha);
    CDataProvider hub;
    HubTest::startHub(hub);
    QSignalSpy started(&hub, &CDataProvider::serverStarted);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, sessionTimeout);
    QTRY_COMPARE(alpha->frames("accessRights(void)").size(), 1);

    // Nothing changed: the rules are asked for again, the rights are not.
    hub.update();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 5000);
    // An update repeats the session call, whose reply brings the rules, within the same login.
    QCOMPARE(alpha->frames("createConnection(void)").size(), 2);
    QCOMPARE(alpha->frames("accessRights(void)").size(), 1);
    QCOMPARE(alpha->frames("login(login, password)").size(), 1);

    // A changed password: the connection logs in again with it.
    QSqlQuery query;
    QVERIFY(query.exec("UPDATE servers SET password = 'changed' WHERE id = 1"));
    hub.update();
    QTRY_COMPARE_WITH_TIMEOUT(alpha->frames("login(login, password)").size(), 2, 10000);
    QCOMPARE(alpha->frames("login(login, password)").last().params.value("password").toString(),
        QString("changed"));
    // The starts so far: the first session, the plain update and the login with the new password.
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 3, sessionTimeout);

    hub.modulesInfo();
    QSignalSpy about(&hub, &CDataProvider::updateModulesInfo);
    QVERIFY(about.wait(20000));
    QCOMPARE(hub.server(1)->about(), QString("Test server 1.0"));
    g_DATAPROVIDER = nullptr;
}

// The hub is on the heap so that the test decides when it is destroyed and can look at what
// remains.
void TestHubSessions::releaseFinishesEveryConnection()
{
    CTestPeer *alpha = addPeer();
    CTestPeer *beta = addPeer();
    QVERIFY(alpha && beta);
    HubTest::addServerRow(1, "Alpha", *alpha);
    HubTest::addServerRow(2, "Beta", *beta);
    QDir().mkpath("logs");
    // An old log could already end with the expected line, so it is removed first.
    QFile::remove("logs/PROVERKA.log");
    auto *hub = new CDataProvider;
    HubTest::startHub(*hub);
    QTRY_VERIFY_WITH_TIMEOUT(hub->serverConnected(1) && hub->serverConnected(2), sessionTimeout);
    const QList<QPointer<QThread>> threads { hub->rpcController()->socket(1)->thread(),
        hub->rpcController()->socket(2)->thread() };
    // Providers that go with the hub, and one that outlives it.
    auto *child = new CExecutor(hub);
    child->execute("slow()", {}, 1);
    CExecutor survivor;
    QSignalSpy alphaClosed(alpha, &CTestPeer::clientDisconnected);
    QSignalSpy betaClosed(beta, &CTestPeer::clientDisconnected);

    // As at the end of the run: nothing finds the hub, then it goes.
    g_DATAPROVIDER = nullptr;
    delete hub;
    // Checked without waiting: the thread objects must be gone when the destructor returns.
    for (const QPointer<QThread> &thread : threads)
        QVERIFY(thread.isNull());
    // The peers learn of the closed connections through the event loop, so this needs a wait.
    QTRY_COMPARE(alphaClosed.count(), 1);
    QTRY_COMPARE(betaClosed.count(), 1);
    QFile log("logs/PROVERKA.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The entry has to be the very last text in the log, with no line break after it.
    QVERIFY(log.readAll().endsWith(" Destruct CDataProvider"));
}
