/*
 * Tests the scripted peer over real TLS connections on loopback. Most tests run peer and clients
 * in the same thread: a client's call is written, then an event-loop wait (replyTo(), a QTRY macro
 * or a spy) lets the peer read and answer it and the client collect the frames. Nothing moves
 * between those waits, which is why spies can be set up just before an action. Two tests instead
 * start the tessarin-peer program as a process and find its port in its first output line. The
 * environment variables TESSARIN_SOURCE_DIR and TESSARIN_BUILD_BIN must point to the sources and
 * the built programs.
 */
#include "cconverter.h"
#include "crpcframe.h"
#include "crpcframereader.h"
#include "crawrpcclient.h"
#include "cpeerpushes.h"
#include "ctestpeer.h"
#include "testcertificates.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>

namespace {

QByteArray readFile(const QString &name)
{
    // A file that cannot be opened reads as empty, so callers have to treat empty as failure;
    // initTestCase() does so for the scenario.
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray scenarioJson()
{
    return readFile(qEnvironmentVariable("TESSARIN_SOURCE_DIR") + "/tests/peer/example-scenario.json");
}

// Packs the arguments of a section call. In the tests { {} } is one parameter set without
// conditions and selects every row, while { { { ":id", 5 } } } selects the record with id 5.
QVariantMap sectionCall(const QString &section, const TParams &params)
{
    return { { "section", section }, { "params", CConverter::array(params) } };
}

// A bare client made of the codec and frame classes: a TLS socket, a frame
// reader and the frames it has read.
class RawClient : public CRawRpcClient
{
public:
    RawClient(const QString &certificate, const QString &key)
        : CRawRpcClient(certificate, key)
    {
    }

    // The reply to a call, waiting for it up to 10 s; a null tag when none came.
    CRpcFrame replyTo(const QUuid &uid)
    {
        // Polls the frames already collected, so a reply that arrived before this call is found at
        // once, and asking twice for the same uid works. Events and notifications are passed over
        // whatever their uid, since they are not answers.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            for (const CRpcFrame &frame : qAsConst(frames)) {
                if (frame.uid == uid && frame.kind() != CRpcFrame::Event && frame.kind() != CRpcFrame::Notify)
                    return frame;
            }
            // Runs the event loop, during which the socket is read and frameRead() appends to the
            // list. The list is therefore never changed while the loop above walks it.
            QTest::qWait(10);
        }
        return CRpcFrame();
    }

    QList<CRpcFrame> framesOf(CRpcFrame::Kind kind) const
    {
        // The result is a copy in order of arrival, so tests can address the first, second or
        // third event by index.
        QList<CRpcFrame> result;
        for (const CRpcFrame &frame : frames) {
            if (frame.kind() == kind)
                result.append(frame);
        }
        return result;
    }

    bool login(const QString &user = "operator", const QString &password = "operator-test-password")
    {
        // Only a frame of kind Reply counts as logged in, so a refusal returns false. The
        // connection stays open then and can try again.
        const QUuid uid = call("login(login, password)",
            { { "login", user }, { "password", password }, { "software", "Tessarin.Client" },
                { "software_major", 2 }, { "software_minor", 10 }, { "software_version", 3 } });
        return replyTo(uid).kind() == CRpcFrame::Reply;
    }

    QList<CRpcFrame> frames;

protected:
    void frameRead(const CRpcFrame &frame) override
    {
        // Arrival order is kept: the tests of pipelined calls compare this list with the calls by
        // position.
        frames.append(frame);
    }
};

// Pushes of a scenario file holding only `json` (its "pushes" list).
bool loadPushes(CPeerPushes &pushes, const QTemporaryDir &dir, const QByteArray &json)
{
    QFile scenario(dir.filePath("pushes.json"));
    if (!scenario.open(QIODevice::WriteOnly) || scenario.write(json) != json.size())
        return false;
    // Closing writes out what QFile still buffers; load() opens the file by name and could
    // otherwise find it short or empty.
    scenario.close();
    return pushes.load(scenario.fileName());
}

} // namespace

// Every test function gets a fresh peer from init() and loses it in cleanup(), so scripted rules,
// inserted rows and kept frames do not carry over from one test to the next. Clients are locals of
// the test functions and are gone before the peer is deleted.
class TestPeer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectsWithClientCertificate();
    void refusesUntrustedPeers_data();
    void refusesUntrustedPeers();
    void selectIsAnsweredWithMetadataAndRows();
    void errorsComeBackWithTheirCode_data();
    void errorsComeBackWithTheirCode();
    void changesArePushedToEveryClient();
    void scriptedAnswers();
    void qrCodesAndPictures();
    void hostileFrameClosesTheConnection();
    void pipelinedCallsAreAnsweredInOrder();
    void otherConnectionsAreServedDuringABatch();
    void standaloneProgramServesScenario();
    void scenarioPushesGoToHubSessionsOnly();
    void scenarioPushesKeepTheirPace();
    void standaloneProgramSurvivesClientsResetWhilePushed_crashes();

private:
    // Owned by this class from init() to cleanup(), null outside a test.
    CTestPeer *peer = nullptr;
};

void TestPeer::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so missing certificates show up as
    // one clear message instead of many failed handshakes.
    QVERIFY2(
        TestCertificates::available(), qPrintable("no certificates in " + TestCertificates::directory()));
    QVERIFY(!scenarioJson().isEmpty());
}

void TestPeer::init()
{
    // The order matters at the end: identity, authorities and the certificate requirement are set
    // before start(), so no connection is accepted under other terms. start() without arguments
    // takes a free port, which lets several test runs share a machine; tests ask serverPort() for
    // it.
    peer = new CTestPeer;
    QString error;
    QVERIFY2(peer->scenario().loadJson(scenarioJson(), &error), qPrintable(error));
    QVERIFY(peer->setIdentity(TestCertificates::serverCertificate(), TestCertificates::serverKey()));
    QVERIFY(peer->setClientAuthorities(TestCertificates::caCertificate()));
    peer->setRequireClientCertificate(true);
    QVERIFY(peer->start());
}

void TestPeer::cleanup()
{
    // Qt Test calls this after a failed test as well, so the next init() does not leak the old
    // peer.
    delete peer;
    peer = nullptr;
}

void TestPeer::connectsWithClientCertificate()
{
    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(peer->serverPort()));
    // Polled, because the client can finish its side of the handshake before the server has listed
    // the connection.
    QTRY_COMPARE(peer->connections().size(), 1);
    QCOMPARE(peer->peerCertificate(peer->connections().first()).subjectInfo(QSslCertificate::CommonName),
        QStringList { "Tessarin Test Client" });
    QCOMPARE(client.socket.peerCertificate().subjectInfo(QSslCertificate::CommonName),
        QStringList { "localhost" });
    QVERIFY(client.login());
    // Created after the login, so the first signal it records belongs to the ping. The call cannot
    // be missed before wait(), as the peer reads only when the event loop runs.
    QSignalSpy received(peer, &CTestPeer::frameReceived);
    const QUuid uid = client.call("ping()");
    QVERIFY(received.wait(5000));
    const CTestPeer::Frame frame = received.first().first().value<CTestPeer::Frame>();
    QCOMPARE(frame.tag, QByteArray("CMD"));
    QCOMPARE(frame.uid, uid);
    QCOMPARE(frame.function, QByteArray("ping()"));
    // The login came before the spy, but the peer keeps frames by default and can still look it up
    // by function name.
    QCOMPARE(peer->frames("login(login, password)").first().params.value("software").toString(),
        QString("Tessarin.Client"));
}

void TestPeer::refusesUntrustedPeers_data()
{
    // In the first two rows the server has to turn the client away. In the third the client's
    // certificate is good and it is the client that must reject the server.
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("foreignServer");
    QTest::newRow("client of a foreign authority")
        << TestCertificates::foreignCertificate() << TestCertificates::foreignKey() << false;
    QTest::newRow("client without certificate") << QString() << QString() << false;
    QTest::newRow("server of a foreign authority")
        << TestCertificates::clientCertificate() << TestCertificates::clientKey() << true;
}

void TestPeer::refusesUntrustedPeers()
{
    QFETCH(QString, certificate);
    QFETCH(QString, key);
    QFETCH(bool, foreignServer);
    // The peer is already listening; the test relies on a new identity applying to connections
    // accepted after this point.
    if (foreignServer)
        QVERIFY(peer->setIdentity(TestCertificates::foreignCertificate(), TestCertificates::foreignKey()));
    RawClient client(certificate, key);
    QSignalSpy failed(peer, &CTestPeer::handshakeFailed);
    QSignalSpy encrypted(&client.socket, &QSslSocket::encrypted);
    QSignalSpy clientErrors(&client.socket, &QAbstractSocket::errorOccurred);
    // Under TLS 1.3 the client may count its side of the handshake as done
    // before the server has checked the client's certificate; what it sends
    // then must still never reach the server.
    connect(&client.socket, &QSslSocket::encrypted, &client, [&client] { client.call("ping()"); });
    client.socket.connectToHostEncrypted("127.0.0.1", peer->serverPort());
    // Either side may be the first to notice the failed handshake, so a sign from one of them is
    // enough.
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0 || clientErrors.count() > 0, 10000);
    // Only once the socket is unconnected can nothing more arrive, which makes the emptiness
    // checks below final.
    QTRY_COMPARE_WITH_TIMEOUT(client.socket.state(), QAbstractSocket::UnconnectedState, 10000);
    QVERIFY(peer->connections().isEmpty());
    QVERIFY(peer->frames().isEmpty());
    QVERIFY(client.frames.isEmpty());
    // A client that rejects the server never reports encryption. In the other rows it may do so
    // under TLS 1.3 before the refusal reaches it, so there the server's own counter is checked
    // instead.
    if (foreignServer)
        QCOMPARE(encrypted.count(), 0);
    else
        QTRY_COMPARE(peer->refusedHandshakes(), 1);
}

void TestPeer::selectIsAnsweredWithMetadataAndRows()
{
    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(peer->serverPort()));
    QVERIFY(client.login());

    CRpcFrame reply
        = client.replyTo(client.call("selectData(section, params)", sectionCall("Persons", { {} })));
    QCOMPARE(reply.kind(), CRpcFrame::Reply);
    // The names after the & line match the values of a row in order: id 1, name "Ivanov Ivan",
    // parent_id 10, parent_name "Main office". The single parent field thus takes up two columns,
    // the id and the name of the district.
    QCOMPARE(
        reply.header, QByteArray("id:Std\nname:Std\nparent:Districts\n&id\nname\nparent_id\nparent_name"));
    TRows rows = CConverter::data(reply.body);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), (QVector<QVariant> { 1, QString("Ivanov Ivan"), 10, QString("Main office") }));
    QCOMPARE(rows.at(2).at(0).toInt(), 5);

    // The same call with an id condition has to narrow the three rows to the one record.
    reply = client.replyTo(
        client.call("selectData(section, params)", sectionCall("Persons", { { { ":id", 5 } } })));
    rows = CConverter::data(reply.body);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(1).toString(), QString("Sidorov Oleg"));

    reply = client.replyTo(client.call("createConnection(void)"));
    QVERIFY(!reply.header.isEmpty());
    rows = CConverter::data(reply.body);
    QCOMPARE(rows.size(), 3);
    // The checks below address columns by position, so a column added in the middle of this reply
    // shifts them.
    QCOMPARE(rows.at(0).size(), 11);
    QCOMPARE(rows.at(0).at(1).toString(), QString("Persons"));
    QCOMPARE(rows.at(2).at(6).toBool(), false); // visible
    QCOMPARE(rows.at(2).at(10).toInt(), 2); // order

    rows = CConverter::data(client.replyTo(client.call("accessRights(void)")).body);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).size(), 2);
    rows = CConverter::data(client.replyTo(client.call("aboutModules(void)")).body);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.value(0).value(0).toString(),
        QString("Server: Tessarin test server\r\nVersion: 1.0\r\nAccess control module: 1.0"));
}

void TestPeer::errorsComeBackWithTheirCode_data()
{
    // The login column tells whether the client logs in properly before the call; code and text
    // are what the error frame must carry.
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<bool>("login");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("unknown function") << QByteArray("noSuchThing(params)") << QVariantMap() << true
                                      << 0x1000003 << QByteArray("Unknown function");
    QTest::newRow("unknown section") << QByteArray("selectData(section, params)")
                                     << sectionCall("Nowhere", { {} }) << true << 0x1000004
                                     << QByteArray("Unknown target");
    QTest::newRow("scripted code outside the table")
        << QByteArray("openDoor(params)") << QVariantMap() << true << 5 << QByteArray("Door is jammed");
    QTest::newRow("call before login")
        << QByteArray("selectData(section, params)") << sectionCall("Persons", { {} }) << false << 0x1000002
        << QByteArray("No access");
}

void TestPeer::errorsComeBackWithTheirCode()
{
    QFETCH(QByteArray, function);
    QFETCH(QVariantMap, params);
    QFETCH(bool, login);
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    // The rule is set for every row, but only the openDoor row calls that function. Scripted rules
    // are looked at before the scenario, so the other rows still get the scenario's own errors.
    peer->answerError("openDoor(params)", 5, "Door is jammed");
    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(peer->serverPort()));
    // The row without login does try, with a wrong password. It thereby also shows that a refused
    // login leaves the connection open but without access.
    if (login)
        QVERIFY(client.login());
    else
        QVERIFY(!client.login("operator", "wrong"));
    const QUuid uid = client.call(function, params);
    const CRpcFrame reply = client.replyTo(uid);
    QCOMPARE(reply.tag, QByteArray("ERR"));
    QCOMPARE(reply.kind(), CRpcFrame::Error);
    QCOMPARE(reply.uid, uid);
    QCOMPARE(reply.errorCode(), code);
    // Compares the packed bytes as well as the decoded code, so a mistake shared by packing and
    // errorCode() would not go unnoticed.
    QCOMPARE(reply.header, CConverter::array(code));
    QCOMPARE(reply.errorText(), text);
}

void TestPeer::changesArePushedToEveryClient()
{
    RawClient writer(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    RawClient watcher(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    // Both clients are logged in before the first change, so that neither can miss an event.
    QVERIFY(writer.open(peer->serverPort()));
    QVERIFY(watcher.open(peer->serverPort()));
    QVERIFY(writer.login());
    QVERIFY(watcher.login());

    CRpcFrame reply = writer.replyTo(writer.call("insertData(section, params)",
        sectionCall("Persons", { { { ":name", "Orlova Vera" }, { ":parent_id", 11 } } })));
    QCOMPARE(reply.kind(), CRpcFrame::Reply);
    TRows rows = CConverter::data(reply.body);
    QCOMPARE(rows.size(), 1);
    // The last record of the scenario has id 5, and the new one is numbered 6.
    QCOMPARE(rows.at(0).at(0).toInt(), 6);
    QCOMPARE(rows.at(0).at(1).toString(), QString("Orlova Vera"));
    // The watcher's event travels on another connection than the writer's reply, so having the
    // reply does not mean the event has arrived.
    QTRY_COMPARE(watcher.framesOf(CRpcFrame::Event).size(), 1);
    CRpcFrame event = watcher.framesOf(CRpcFrame::Event).first();
    QCOMPARE(event.section(), QString("Persons"));
    QVariantMap map = CConverter::parseParams(event.body);
    QCOMPARE(map.value("operation").toString(), QString("insert"));
    QCOMPARE(map.value("id").toInt(), 6);
    QCOMPARE(map.value("name").toString(), QString("Orlova Vera"));
    // The writer is told of its own change too, not just the other client.
    QTRY_COMPARE(writer.framesOf(CRpcFrame::Event).size(), 1);

    // Only the name is sent. The parent_id of 11 expected in the event below comes from the
    // earlier insert, which proves that the peer merges the change into the stored record.
    reply = writer.replyTo(writer.call("updateData(section, params)",
        sectionCall("Persons", { { { ":id", 6 }, { ":name", "Orlova V." } } })));
    QCOMPARE(CConverter::data(reply.body).value(0).value(1).toString(), QString("Orlova V."));
    QTRY_COMPARE(watcher.framesOf(CRpcFrame::Event).size(), 2);
    // Events are read by position: 0 is the insert, 1 the update and 2 the delete. Each size check
    // before an access makes sure that the index exists.
    map = CConverter::parseParams(watcher.framesOf(CRpcFrame::Event).at(1).body);
    // An update of a collection section carries the record's whole state.
    QCOMPARE(map,
        (QVariantMap { { "operation", "update" }, { "id", 6 }, { "name", "Orlova V." }, { "descriptor", "" },
            { "flags", "" }, { "parent_id", 11 }, { "district_id", 11 } }));

    reply = writer.replyTo(
        writer.call("deleteData(section, params)", sectionCall("Persons", { { { ":id", 6 } } })));
    QCOMPARE(CConverter::data(reply.body).value(0).value(0).toInt(), 6);
    QTRY_COMPARE(watcher.framesOf(CRpcFrame::Event).size(), 3);
    map = CConverter::parseParams(watcher.framesOf(CRpcFrame::Event).at(2).body);
    // A delete carries the id alone, unlike the insert and the update.
    QCOMPARE(map, (QVariantMap { { "operation", "delete" }, { "id", 6 } }));
    // The insert and the delete cancel out, leaving the three rows of the scenario.
    QCOMPARE(peer->scenario().section("Persons").rows.size(), 3);
}

void TestPeer::scriptedAnswers()
{
    // All rules are in place before the client connects. The login is left unanswered, yet the
    // calls that follow are still served.
    peer->setLoginMode(CTestPeer::IgnoreLogin);
    peer->answerTable("readState(params)", "state:Std\n&id\nstate", { { 1, QString("open") } });
    peer->ignore("silent(params)");
    // Delay and answer are kept in separate tables by function name, so setting one leaves the
    // other in force. This answer also replaces the default tag RPL with ANS.
    peer->setDelay("slow(params)", 300);
    peer->answer("slow(params)", "late", "", "ANS");
    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(peer->serverPort()));
    QSignalSpy received(peer, &CTestPeer::frameReceived);

    const QUuid login = client.call("login(login, password)", { { "login", "x" }, { "password", "y" } });
    const QUuid table = client.call("readState(params)");
    const QUuid silent = client.call("silent(params)");
    const QUuid slow = client.call("slow(params)");
    const QUuid ping = client.call("ping()");
    QCOMPARE(client.replyTo(ping).kind(), CRpcFrame::Reply);
    QCOMPARE(CConverter::data(client.replyTo(table).body), (TRows { { 1, QString("open") } }));
    // Frames come back in order: by the ping's reply, the others would be here.
    for (const CRpcFrame &frame : qAsConst(client.frames)) {
        // An ignored call must never produce a frame, while the slow one is merely held back for
        // 300 ms and arrives further down.
        QVERIFY(frame.uid != login);
        QVERIFY(frame.uid != silent);
        QVERIFY(frame.uid != slow);
    }
    const CRpcFrame late = client.replyTo(slow);
    QCOMPARE(late.tag, QByteArray("ANS"));
    QCOMPARE(late.header, QByteArray("late"));
    // Counts all five calls: a frame is signalled even when a rule leaves it unanswered.
    QCOMPARE(received.count(), 5);

    // No login has succeeded on this connection, but a push without a connection number goes to
    // every encrypted one, not just to sessions.
    peer->pushNotify(2, "Fire alarm");
    peer->pushEvent("SkudDevices", { { "operation", "update_any" } });
    QTRY_COMPARE(client.framesOf(CRpcFrame::Event).size(), 1);
    // Needs no wait of its own: the notification was sent before the event on the same connection,
    // so it is here once the event is.
    QCOMPARE(client.framesOf(CRpcFrame::Notify).size(), 1);
    QCOMPARE(CConverter::parseParams(client.framesOf(CRpcFrame::Notify).first().body),
        (QVariantMap { { "type", 2 }, { "text", "Fire alarm" } }));

    // Both spies exist before the drop. Each side learns of the end on its own, so the client's
    // signal is waited for first and the peer's is then polled.
    QSignalSpy gone(&client.socket, &QSslSocket::disconnected);
    QSignalSpy peerGone(peer, &CTestPeer::clientDisconnected);
    peer->dropConnections();
    QVERIFY(gone.wait(5000));
    QTRY_COMPARE(peerGone.count(), 1);
    QVERIFY(peer->connections().isEmpty());
}

void TestPeer::hostileFrameClosesTheConnection()
{
    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(peer->serverPort()));
    QSignalSpy gone(&client.socket, &QSslSocket::disconnected);
    // The bytes begin with a packed negative number followed by eight bytes of filler. The peer
    // has to give up the connection at once, even before a login, rather than wait for more data.
    client.socket.write(CConverter::array(-8) + QByteArray(8, 'x'));
    QVERIFY(gone.wait(5000));
}

void TestPeer::pipelinedCallsAreAnsweredInOrder()
{
    // Sent in one go, without waiting: the peer answers in call order and
    // does not grow its stack with the backlog.
    const int calls = 100000;
    // A constant scripted reply keeps the work per call small and leaves the uid as the only thing
    // that tells one reply from another.
    peer->answer("echo()", "meta", "body");
    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(peer->serverPort()));
    QVERIFY(client.login());
    // Drops the login's reply, so that frame i belongs to call i in the comparison below.
    client.frames.clear();
    QVector<QUuid> sent;
    sent.reserve(calls);
    QByteArray bytes;
    for (int i = 0; i < calls; ++i) {
        sent.append(QUuid::createUuid());
        // Collected into one buffer and written once, so the peer finds a long backlog instead of
        // calls trickling in.
        bytes += CRpcFrame::pack(CRpcFrame::query(sent.last(), "echo()", {}));
    }
    client.socket.write(bytes);
    QTRY_COMPARE_WITH_TIMEOUT(client.frames.size(), calls, 50000);
    for (int i = 0; i < calls; ++i)
        QCOMPARE(client.frames.at(i).uid, sent.at(i));
    // The backlog must not have cost the client its connection.
    QCOMPARE(peer->connections().size(), 1);
}

// While one client's long batch is being answered, another client's call is
// answered in between, not after the batch; with frames not kept, every call
// is still signalled and answered, and nothing is kept.
void TestPeer::otherConnectionsAreServedDuringABatch()
{
    const int calls = 100000;
    peer->answer("echo()", "meta", "body");
    peer->setKeepFrames(false);
    // Counted here because frames() stays empty while frames are not kept.
    int signalled = 0;
    connect(peer, &CTestPeer::frameReceived, this, [&signalled] { ++signalled; });
    RawClient batch(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    RawClient other(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(batch.open(peer->serverPort()));
    QVERIFY(other.open(peer->serverPort()));
    QVERIFY(batch.login());
    QVERIFY(other.login());
    // With the login's reply removed, the first frame to appear is an echo reply and shows that
    // the batch is being answered.
    batch.frames.clear();
    QByteArray bytes;
    for (int i = 0; i < calls; ++i)
        bytes += CRpcFrame::pack(CRpcFrame::query(QUuid::createUuid(), "echo()", {}));
    batch.socket.write(bytes);
    // Once the batch is under way, the other client asks once.
    QTRY_VERIFY_WITH_TIMEOUT(!batch.frames.isEmpty(), 20000);
    const QUuid asked = other.call("echo()");
    QTRY_VERIFY_WITH_TIMEOUT(other.replyTo(asked).kind() == CRpcFrame::Reply, 20000);
    // Read right after the other client's reply. Had the batch been served in one go, this would
    // be near 100000; anything under 50000 shows that the other connection got its turn in
    // between.
    const int batchDoneBefore = batch.frames.size();
    QVERIFY2(batchDoneBefore < calls / 2, qPrintable(QString::number(batchDoneBefore)));
    // Giving way to the other client must not lose any of the batch.
    QTRY_COMPARE_WITH_TIMEOUT(batch.frames.size(), calls, 50000);
    // The 100000 calls of the batch, two logins and the other client's single echo make 100003.
    QCOMPARE(signalled, calls + 3);
    QVERIFY(peer->frames().isEmpty());
}

void TestPeer::standaloneProgramServesScenario()
{
    QProcess program;
    // Separate channels keep error messages out of standard output, whose first line has to be the
    // one with the port.
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(qEnvironmentVariable("TESSARIN_BUILD_BIN") + "/tessarin-peer",
        { "--scenario", qEnvironmentVariable("TESSARIN_SOURCE_DIR") + "/tests/peer/example-scenario.json",
            "--certificate", TestCertificates::serverCertificate(), "--key", TestCertificates::serverKey(),
            "--ca", TestCertificates::caCertificate(), "--require-client-certificate" });
    QVERIFY(program.waitForStarted(10000));
    // Also stops waiting when the program has ended, so a bad start fails straight away and its
    // error output goes into the message below.
    QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine() || program.state() != QProcess::Running, 10000);
    const QString line = QString::fromLocal8Bit(program.readLine()).trimmed();
    const QRegularExpressionMatch match = QRegularExpression(":(\\d+)$").match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line + program.readAllStandardError()));

    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(quint16(match.captured(1).toUInt())));
    // The second login runs on the same connection, so a wrong password must not close it.
    QVERIFY(!client.login("operator", "wrong"));
    QVERIFY(client.login());
    const CRpcFrame reply
        = client.replyTo(client.call("selectData(section, params)", sectionCall("SkudDevices", { {} })));
    QCOMPARE(reply.kind(), CRpcFrame::Reply);
    QCOMPARE(CConverter::data(reply.body).size(), 2);

    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

// A scenario's pushes reach the connections that logged in, at their stated
// count, and neither a video tunnel of the same login nor a connection that
// never logged in.
void TestPeer::scenarioPushesGoToHubSessionsOnly()
{
    QTemporaryDir dir;
    CPeerPushes pushes(peer);
    // The session is due 5 + 3 = 8 events and one notification, as the third push has no
    // repetition. The 300 ms before the first push give the clients time to log in and to open the
    // tunnel.
    QVERIFY(loadPushes(pushes, dir, R"({ "pushes": [
        { "after": 300, "every": 20, "count": 5, "shared": true,
          "event": { "section": "Events", "map": { "operation": "insert", "id": 100 } } },
        { "after": 300, "every": 20, "count": 3,
          "event": { "section": "Visits", "map": { "operation": "insert", "id": 200 } } },
        { "after": 300, "notify": { "type": 0, "text": "Welcome" } } ] })"));
    // Three kinds of connection: one that logs in, one that logs in and then becomes a video
    // tunnel, and one that never logs in.
    RawClient session(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    RawClient tunnel(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    RawClient stranger(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(session.open(peer->serverPort()));
    QVERIFY(tunnel.open(peer->serverPort()));
    QVERIFY(stranger.open(peer->serverPort()));
    QVERIFY(session.login());
    QVERIFY(tunnel.login());
    tunnel.call("createTunnel(section, module)", { { "section", "Video" }, { "module", "Server" } });
    // Until the peer has received this call, the tunnel's connection still counts as a hub session
    // and would rightly get pushes.
    QTRY_COMPARE(peer->frames("createTunnel(section, module)").size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(session.framesOf(CRpcFrame::Event).size(), 8, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(session.framesOf(CRpcFrame::Notify).size(), 1, 10000);
    // Every push has run its count on the session, so none is left for the others.
    session.replyTo(session.call("ping()"));
    QCOMPARE(tunnel.framesOf(CRpcFrame::Event).size(), 0);
    QCOMPARE(tunnel.framesOf(CRpcFrame::Notify).size(), 0);
    QCOMPARE(stranger.framesOf(CRpcFrame::Event).size(), 0);
    QCOMPARE(stranger.framesOf(CRpcFrame::Notify).size(), 0);
    // Checked again after a further round trip, to catch a ninth event sent beyond the stated
    // counts.
    QCOMPARE(session.framesOf(CRpcFrame::Event).size(), 8);
}

// A peer held up for a while (here its whole thread for 400 ms) sends the
// pushes that fell due meanwhile as soon as it runs again, in their order:
// the 60 pushes of 10 ms are all out about 600 ms after the first. Pushes
// sent one per timeout would need 400 ms + 59 x 10 ms at the least.
void TestPeer::scenarioPushesKeepTheirPace()
{
    QTemporaryDir dir;
    CPeerPushes pushes(peer);
    QVERIFY(loadPushes(pushes, dir, R"({ "pushes": [
        { "after": 100, "every": 10, "count": 60,
          "event": { "section": "Events", "map": { "operation": "insert", "id": 300 } } } ] })"));
    RawClient session(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(session.open(peer->serverPort()));
    QVERIFY(session.login());
    // The clock starts at the first event, so the time taken by the connection and the login does
    // not count.
    QTRY_VERIFY_WITH_TIMEOUT(!session.framesOf(CRpcFrame::Event).isEmpty(), 10000);
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    // Peer and client share this thread, so neither timers nor sockets are served meanwhile and
    // about 40 pushes fall due.
    QThread::msleep(400);
    QTRY_COMPARE_WITH_TIMEOUT(session.framesOf(CRpcFrame::Event).size(), 60, 10000);
    // At the stated pace the last push is due 590 ms after the first. The limit leaves room for a
    // slow machine but stays below the 990 ms that one push per timeout would take.
    QVERIFY2(sinceFirst.elapsed() < 950, qPrintable(QString::number(sinceFirst.elapsed()) + " ms"));
    const QList<CRpcFrame> events = session.framesOf(CRpcFrame::Event);
    // The id grows by one with each push, from 300 to 359, so it shows both the order and that
    // none was skipped or doubled.
    for (int i = 0; i < events.size(); ++i)
        QCOMPARE(CConverter::parseParams(events.at(i).body).value("id").toInt(), 300 + i);
}

// Clients that reset their connection (RST) about when an event is pushed to
// them: the push's write finds the connection gone and closes it inside the
// push's own timer. The standalone peer stays up and serves the next client.
void TestPeer::standaloneProgramSurvivesClientsResetWhilePushed_crashes()
{
    QTemporaryDir dir;
    // Starts from the example scenario to keep its accounts and sections; insert() replaces a
    // "pushes" list already there.
    QJsonObject root = QJsonDocument::fromJson(scenarioJson()).object();
    root.insert("pushes", QJsonArray { QJsonObject { { "after", 300 }, { "every", 100 },
        { "event", QJsonObject { { "section", "Events" },
            { "map", QJsonObject { { "operation", "insert" }, { "id", 1 }, { "period", "now" } } } } } } });
    QFile scenario(dir.filePath("scenario.json"));
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    scenario.write(QJsonDocument(root).toJson());
    scenario.close();
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    // Started without --require-client-certificate, because the sockets below present no
    // certificate.
    program.start(qEnvironmentVariable("TESSARIN_BUILD_BIN") + "/tessarin-peer",
        { "--scenario", scenario.fileName(), "--certificate", TestCertificates::serverCertificate(), "--key",
            TestCertificates::serverKey(), "--ca", TestCertificates::caCertificate() });
    QVERIFY(program.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine() || program.state() != QProcess::Running, 10000);
    const QString line = QString::fromLocal8Bit(program.readLine()).trimmed();
    const QRegularExpressionMatch match = QRegularExpression(":(\\d+)$").match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line + program.readAllStandardError()));
    const quint16 port = quint16(match.captured(1).toUInt());

    // 400 connections, 40 at a time, each reset 290 to 310 ms after its
    // handshake (SO_LINGER 0, then closed).
    const QByteArray login = CRpcFrame::pack(CRpcFrame::query(QUuid::createUuid(), "login(login, password)",
        { { "login", "operator" }, { "password", "operator-test-password" } }));
    int done = 0;
    // Ends early when the program has died, so that the check after the loop can report how.
    for (int wave = 0; wave < 10 && program.state() == QProcess::Running; ++wave) {
        QList<QSslSocket *> sockets;
        for (int i = 0; i < 40; ++i) {
            // The parent owns the sockets if a failed check leaves the function before
            // qDeleteAll().
            auto *socket = new QSslSocket(this);
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setCaCertificates(QSslCertificate::fromPath(TestCertificates::caCertificate()));
            configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
            socket->setSslConfiguration(configuration);
            // Spreads the resets evenly around the push at 300 ms: i = 0 gives 290, i = 20 gives
            // 310 and i = 21 starts again at 290. The next wave begins at 40 % 21 = 19, that is
            // 309.
            const int after = 290 + (wave * 40 + i) % 21;
            connect(socket, &QSslSocket::encrypted, socket, [socket, login, after] {
                // Flushed at once, so that the peer has the login well before the push; a
                // connection that is not logged in would get none.
                socket->write(login);
                socket->flush();
                QTimer::singleShot(after, socket, [socket] {
                    // Lingering on with zero seconds makes closing send a reset and discard unsent
                    // data, instead of the usual orderly end. It must be set before abort() closes
                    // the descriptor.
                    const linger reset { 1, 0 };
                    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                    socket->abort();
                });
            });
            // Connected before the connection attempt, so an attempt that fails counts too and the
            // wait below cannot hang on it. The property makes each socket count once.
            connect(socket, &QAbstractSocket::stateChanged, socket, [socket, &done](QAbstractSocket::SocketState state) {
                if (state == QAbstractSocket::UnconnectedState && !socket->property("done").toBool()) {
                    socket->setProperty("done", true);
                    ++done;
                }
            });
            socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
            sockets.append(socket);
        }
        // done runs on across the waves, so wave 0 waits for 40 and wave 9 for 400.
        QTRY_COMPARE_WITH_TIMEOUT(done, (wave + 1) * 40, 30000);
        qDeleteAll(sockets);
    }
    // The message tells a crash from an ordinary exit and adds the code and error output, since
    // the process is gone by then.
    QVERIFY2(program.state() == QProcess::Running,
        qPrintable(QString("the peer ended (%1, code %2): %3").arg(program.exitStatus() == QProcess::CrashExit ? "crashed" : "exited").arg(program.exitCode()).arg(QString::fromLocal8Bit(program.readAllStandardError()))));
    // Still running is not enough: a new client must get through the handshake and the login as
    // well.
    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(port));
    QVERIFY(client.login());
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

// Runs on QCoreApplication, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestPeer)
// New QR codes differ; the picture of a value holds that value; a picture
// without a value and a message without a recipient are refused.
void TestPeer::qrCodesAndPictures()
{
    RawClient client(TestCertificates::clientCertificate(), TestCertificates::clientKey());
    QVERIFY(client.open(peer->serverPort()));
    QVERIFY(client.login());
    // Wraps one map as the packed "params" entry. Unlike sectionCall(), it names no section.
    auto params = [](const QVariantMap &map) {
        return QVariantMap { { "params", CConverter::array(QVector<QVariantMap> { map }) } };
    };
    // Takes the first cell of the first row. A reply without rows gives an empty string, which
    // then fails the pattern check below instead of reading past the end.
    auto first = [](const CRpcFrame &frame) {
        const QVector<QVector<QVariant>> rows = CConverter::data(frame.body);
        return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first().toString();
    };
    const QString one = first(client.replyTo(client.call("createQr(params)", params({}))));
    const QString two = first(client.replyTo(client.call("createQr(params)", params({}))));
    QVERIFY2(QRegularExpression("^[0-9a-f]{8}$").match(one).hasMatch(), qPrintable(one));
    QVERIFY(one != two);
    // toULongLong() returns 0 for text it cannot read, so this rules out both an all-zero code and
    // a bad one.
    QVERIFY(one.toULongLong(nullptr, 16) > 0);

    // The picture comes back as hexadecimal text in the first cell and has to be turned into bytes
    // before it can be loaded.
    const QString hex = first(client.replyTo(client.call("createQrContext(params)",
        params({ { "format", 0 }, { "value", one }, { "start", "2026-01-01 00:00:00" }, { "end", "" } }))));
    QImage picture;
    QVERIFY(picture.loadFromData(QByteArray::fromHex(hex.toLatin1()), "JPG"));
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file. PNG is lossless, so the scanner sees exactly the pixels that were decoded.
    const QString path = QDir::temp().filePath(QStringLiteral("peer-qr-%1.png").arg(QCoreApplication::applicationPid()));
    QVERIFY(picture.save(path));
    QProcess zbar;
    // Needs the zbarimg program on the path; without it the wait fails and so does the test. --raw
    // prints the content alone, without the name of the code type in front.
    zbar.start("zbarimg", { "--quiet", "--raw", path });
    QVERIFY(zbar.waitForFinished(10000));
    // Removed before the comparison, because a failing QCOMPARE leaves the function.
    QFile::remove(path);
    QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), one);

    QCOMPARE(client.replyTo(client.call("createQrContext(params)", params({ { "value", "" } }))).kind(),
        CRpcFrame::Error);
    QCOMPARE(client.replyTo(client.call("sendQr(params)", params({ { "qr", "12" } }))).kind(), CRpcFrame::Error);
    // The call just refused, now with a recipient, goes through, so the missing recipient was what
    // caused the error.
    QCOMPARE(client.replyTo(client.call("sendQr(params)", params({ { "recipient", "8(900)" }, { "qr", "12" } }))).kind(),
        CRpcFrame::Reply);
}

#include "tst_peer.moc"
