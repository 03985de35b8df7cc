/*
 * Tests one CRpcSocket from TLS settings and handshake through login, calls and pings to loss,
 * retry and finish. For each test a fresh peer, server record and receiver are made; the socket
 * reads the record when started, talks to the peer, hands replies and events to the receiver and
 * announces connection faults by signal. Much of what is checked is an absence, such as no login
 * to an untrusted server or no second warning, so the tests first wait for a later event that
 * proves the moment has passed. Captured log lines are counted from an index taken beforehand,
 * since the log spans the whole run.
 */
#include "cconverter.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "crpctlssettings.h"
#include "ctestpeer.h"
#include "receiverprobe.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// The connection on its own: the socket lives in the test's thread, wired as
// a video worker wires its sockets, and talks to a test peer over TLS.
class TestRpcSocket : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void keyFileExposed_data();
    void keyFileExposed();
    void exposedKeyIsReportedOnce();

    void logsInPingsAndReconnects();
    void callsWhileUnconnectedSendNothing();
    void callDuringHandshakeFollowsLogin();
    void untrustedServerGetsNoLogin_data();
    void untrustedServerGetsNoLogin();
    void refusedHandshakeIsTold();
    void refusedLoginEndsSessionAndRetries();
    void unansweredHandshakeOrLoginIsBounded_data();
    void unansweredHandshakeOrLoginIsBounded();
    void independentSocketFinishesAfterItsOwnReply_data();
    void independentSocketFinishesAfterItsOwnReply();
    void badFramesAreDroppedOrCloseTheConnection();

private:
    void makeSocket();
    QList<CTestPeer::Frame> logins() const;
    // Waits until every delivery the socket has queued so far reached the receiver.
    void drainDeliveries();

    CTestPeer *peer = nullptr;
    CRpcServer *record = nullptr;
    // Stands in for the consumer of the socket's deliveries and keeps them for inspection. They
    // arrive queued, so a test waits or calls drainDeliveries() before it counts them.
    ReceiverProbe *receiver = nullptr;
    // The socket deletes itself when it finishes, so a guarded pointer tells whether it still
    // exists.
    QPointer<CRpcSocket> socket;
};

void TestRpcSocket::initTestCase()
{
    RpcTest::requireTestCertificates();
    // Capturing starts before any socket exists, so that the search for secrets in
    // cleanupTestCase() covers every test.
    RpcTest::captureLog();
}

void TestRpcSocket::init()
{
    peer = RpcTest::startPeer();
    QVERIFY(peer);
    // Id 1 reappears in the tests as "server 1" in the log and as the server number of a reply.
    record = new CRpcServer(1);
    record->setAddress("127.0.0.1");
    record->setPort(peer->serverPort());
    record->setUser(RpcTest::user);
    record->setPassword(RpcTest::password);
    record->setUsing(true);
    receiver = new ReceiverProbe;
}

void TestRpcSocket::cleanup()
{
    if (socket) {
        // The socket was given the receiver and the record as pointers, so it has to be gone
        // before they are deleted. It goes through the event loop, hence the wait.
        socket->finishNow();
        QTRY_VERIFY(socket.isNull());
    }
    delete peer;
    peer = nullptr;
    delete receiver;
    receiver = nullptr;
    delete record;
    record = nullptr;
    // Some tests change the stored TLS settings, one to another key file and one to no
    // authorities; this puts the test certificates back for the next test.
    RpcTest::useTestCertificates();
}

void TestRpcSocket::cleanupTestCase()
{
    // Nothing any test wrote to the log holds the password or the private key.
    QFile key(TestCertificates::clientKey());
    QVERIFY(key.open(QIODevice::ReadOnly));
    const QList<QByteArray> keyLines = key.readAll().split('\n');
    QVERIFY(keyLines.size() > 3);
    const QString keyLine = QString::fromLatin1(keyLines.at(1));
    const QStringList log = RpcTest::capturedLog();
    // With an empty log the loop below would pass without having checked anything.
    QVERIFY(!log.isEmpty());
    for (const QString &line : log) {
        QVERIFY2(!line.contains(RpcTest::password), qPrintable(line));
        QVERIFY2(!line.contains(keyLine), qPrintable(line));
    }
}

void TestRpcSocket::makeSocket()
{
    socket = new CRpcSocket(receiver, record);
    // No worker thread runs here, so the slot that its start would trigger is called by hand; the
    // socket must be ready before start() is used.
    socket->onThreadStarted();
    QVERIFY(socket->isReady());
}

QList<CTestPeer::Frame> TestRpcSocket::logins() const
{
    return peer->frames("login(login, password)");
}

void TestRpcSocket::drainDeliveries()
{
    // A marker sent down the same queued path arrives after everything before it.
    const QUuid marker = QUuid::createUuid();
    receiver->reply(99, marker, true, {}, {});
    QTRY_VERIFY_WITH_TIMEOUT(receiver->replyTo(marker).uid == marker, 5000);
    // The marker is taken out again, so that tests which count replies see only the socket's own.
    receiver->replies.removeLast();
}

void TestRpcSocket::keyFileExposed_data()
{
    QTest::addColumn<int>("permissions");
    QTest::addColumn<bool>("exposed");
    QTest::newRow("owner only") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner) << false;
    QTest::newRow("owner read-only") << int(QFileDevice::ReadOwner) << false;
    QTest::newRow("group may read") << int(QFileDevice::ReadOwner | QFileDevice::ReadGroup) << true;
    QTest::newRow("others may read") << int(QFileDevice::ReadOwner | QFileDevice::ReadOther) << true;
    // Only read access by group or others exposes the key; write access alone does not count.
    QTest::newRow("group may write only") << int(QFileDevice::ReadOwner | QFileDevice::WriteGroup) << false;
}

void TestRpcSocket::keyFileExposed()
{
    QFETCH(int, permissions);
    QFETCH(bool, exposed);
    // The leading colons pick the free function; without them the name would mean this test slot.
    QCOMPARE(::keyFileExposed(QFileDevice::Permissions(permissions)), exposed);
}

void TestRpcSocket::exposedKeyIsReportedOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString keyFile = dir.filePath("client.key");
    QVERIFY(QFile::copy(TestCertificates::clientKey(), keyFile));
    // Group read is the one permission added, which is enough for the warning.
    QVERIFY(QFile::setPermissions(
        keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QSettings settings("Tessarin", "Client");
    settings.setValue("tls/privateKey", keyFile);
    settings.sync();

    // The settings are loaded twice but the warning may come once. The key is still loaded and
    // used both times, so the exposure is reported and not treated as an error.
    const int before = RpcTest::capturedLog().size();
    const CRpcTlsSettings first = CRpcTlsSettings::load();
    const CRpcTlsSettings second = CRpcTlsSettings::load();
    QVERIFY(!first.privateKey.isNull());
    QVERIFY(!second.privateKey.isNull());
    QVERIFY(!first.configuration().localCertificate().isNull());
    QCOMPARE(first.configuration().protocol(), QSsl::TlsV1_2OrLater);
    QCOMPARE(first.configuration().peerVerifyMode(), QSslSocket::VerifyPeer);
    int warnings = 0;
    // The key path lies in a fresh temporary directory, so matching it leaves out warnings about
    // other key files.
    for (const QString &line : RpcTest::capturedLog().mid(before))
        warnings += line.contains("readable by group or others") && line.contains(keyFile) ? 1 : 0;
    QCOMPARE(warnings, 1);
}

void TestRpcSocket::logsInPingsAndReconnects()
{
    makeSocket();
    socket->start();
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames().isEmpty(), 10000);
    // The very first frame is taken, whatever it is, so a ping or call sent ahead of the login
    // would fail the comparison below.
    const CTestPeer::Frame login = peer->frames().first();
    const int first = login.connection;
    QCOMPARE(login.tag, QByteArray("CMD"));
    QCOMPARE(login.function, QByteArray("login(login, password)"));
    const QVariantMap expected { { "software", "Tessarin.Client" }, { "software_major", 2 },
        { "software_minor", 10 }, { "software_version", 3 }, { "login", RpcTest::user },
        { "password", RpcTest::password } };
    QCOMPARE(login.params, expected);
    // Comparing QVariants converts between number types, so the map comparison above would also
    // accept a version sent as a 64-bit integer or a double. The type on the wire is therefore
    // checked separately.
    for (const char *number : { "software_major", "software_minor", "software_version" })
        QCOMPARE(login.params.value(number).userType(), int(QMetaType::Int));
    // The peer saw the client's certificate, so the client identified itself in the handshake and
    // not only by its password.
    QCOMPARE(peer->peerCertificate(first).subjectInfo(QSslCertificate::CommonName),
        QStringList { "Tessarin Test Client" });
    QCOMPARE(socket->socketOption(QAbstractSocket::KeepAliveOption).toInt(), 1);

    // Pings every second, each a call of its own.
    QTRY_VERIFY_WITH_TIMEOUT(peer->frames("ping()").size() >= 2, 4000);
    const QList<CTestPeer::Frame> pings = peer->frames("ping()");
    QVERIFY(pings.at(0).uid != pings.at(1).uid);
    QVERIFY(pings.at(0).params.isEmpty());

    // The connection keeps the copy of the record it was started with: a
    // changed record counts only from the next start.
    record->setUser("other");
    record->setPassword("changed");
    QElapsedTimer lost;
    lost.start();
    peer->dropConnections();
    QTRY_VERIFY_WITH_TIMEOUT(logins().size() == 2, 6000);
    // The reconnect comes three seconds after the loss. The lower bound leaves room for a timer
    // that ends early, the upper one for connecting and logging in.
    QVERIFY2(lost.elapsed() >= 2500 && lost.elapsed() <= 3800, qPrintable(QString::number(lost.elapsed())));
    const CTestPeer::Frame again = logins().at(1);
    QVERIFY(again.connection != first);
    // The login must also be the first frame of the new connection, ahead of any ping.
    QCOMPARE(RpcTest::framesOf(*peer, again.connection).first().uid, again.uid);
    QCOMPARE(again.params, expected);

    // A start while connected: disconnected, connected again, logged in anew.
    QSignalSpy dropped(peer, &CTestPeer::clientDisconnected);
    socket->start();
    QTRY_VERIFY_WITH_TIMEOUT(logins().size() == 3, 5000);
    QCOMPARE(dropped.count(), 1);
    const CTestPeer::Frame third = logins().at(2);
    QCOMPARE(RpcTest::framesOf(*peer, third.connection).first().uid, third.uid);
    QCOMPARE(third.params.value("login").toString(), QString("other"));
    QCOMPARE(third.params.value("password").toString(), QString("changed"));

    // Finishing closes the connection.
    socket->finishNow();
    QTRY_COMPARE(dropped.count(), 2);
}

void TestRpcSocket::callsWhileUnconnectedSendNothing()
{
    CRpc::Call early;
    early.function = "beforeThreadStart()";
    CRpc::Call unconnected;
    unconnected.function = "whileUnconnected()";

    socket = new CRpcSocket(receiver, record);
    // One call is made before the socket is set up and one after it but without a connection. Both
    // must be discarded, not kept for the next session.
    socket->execute(early);
    socket->onThreadStarted();
    socket->execute(unconnected);

    // A record not in use opens nothing.
    record->setUsing(false);
    socket->start();
    // Gives a connection attempt that was wrongly queued the chance to begin before the state is
    // read.
    QCoreApplication::processEvents();
    QCOMPARE(socket->state(), QAbstractSocket::UnconnectedState);

    record->setUsing(true);
    socket->start();
    // A ping shows that the session is up and past its login, so a call kept from before would
    // have been sent by now.
    QTRY_VERIFY_WITH_TIMEOUT(!peer->frames("ping()").isEmpty(), 10000);
    for (const CTestPeer::Frame &frame : peer->frames())
        QVERIFY2(frame.uid != early.uid && frame.uid != unconnected.uid, frame.function.constData());
    QCOMPARE(logins().size(), 1);
    // The discarded calls must not be answered with a failure either; draining first makes sure
    // that such a reply would have been seen.
    drainDeliveries();
    QVERIFY(receiver->replyTo(early.uid).uid.isNull());
    QVERIFY(receiver->replyTo(unconnected.uid).uid.isNull());
}

void TestRpcSocket::callDuringHandshakeFollowsLogin()
{
    // The delay keeps the connection open but unencrypted for 300 ms, which is the state this test
    // needs.
    peer->setHandshakeDelay(300);
    makeSocket();
    CRpc::Call call;
    call.function = "duringHandshake()";
    // Starts as true so that the check below also fails if the connected handler never ran.
    bool encryptedBeforeCall = true;
    connect(socket, &QSslSocket::connected, this, [&] {
        encryptedBeforeCall = socket->isEncrypted();
        // Unlike a call without a connection, one made during the handshake is kept and goes out
        // after the login.
        socket->execute(call);
    });
    socket->start();
    QTRY_VERIFY_WITH_TIMEOUT(peer->frames().size() >= 2, 10000);
    QVERIFY(!encryptedBeforeCall);
    const QList<CTestPeer::Frame> frames = peer->frames();
    QCOMPARE(frames.at(0).function, QByteArray("login(login, password)"));
    QCOMPARE(frames.at(1).uid, call.uid);
    QCOMPARE(frames.at(1).function, QByteArray("duringHandshake()"));
    // By the first ping the session is fully running, so a second login caused by the early call
    // would show in the count.
    QTRY_VERIFY(!peer->frames("ping()").isEmpty());
    QCOMPARE(logins().size(), 1);
}

void TestRpcSocket::untrustedServerGetsNoLogin_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("systemAuthorities");
    QTest::addColumn<QString>("cause"); // what the operator is told
    const QString untrusted = "the server's certificate is not trusted";
    QTest::newRow("foreign authority") << TestCertificates::foreignCertificate() << TestCertificates::foreignKey()
                                       << "127.0.0.1" << false << untrusted;
    QTest::newRow("name not in the certificate")
        << TestCertificates::serverCertificate() << TestCertificates::serverKey() << "127.0.0.2" << false
        << "the server's certificate is not made out to this address";
    // The same good certificate fails here because the test removes the setting for the test
    // authority, leaving the system's own, which do not know it.
    QTest::newRow("only the system's authorities") << TestCertificates::serverCertificate()
                                                   << TestCertificates::serverKey() << "127.0.0.1" << true << untrusted;
    // Made by the test: signed by the test authority, valid until yesterday.
    QTest::newRow("expired") << "expired" << "expired" << "127.0.0.1" << false
                             << "the server's certificate has expired";
}

namespace {

// A server certificate of the test authority for 127.0.0.1 whose validity
// ended a day ago, with its key, in `dir`; false when openssl cannot make it.
bool makeExpiredCertificate(const QString &dir, QString *certificate, QString *key)
{
    *certificate = dir + "/expired.pem";
    *key = dir + "/expired.key";
    const QString request = dir + "/expired.csr";
    const QString extensions = dir + "/expired.ext";
    QFile ext(extensions);
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
              "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n");
    ext.close();
    const QString authority = TestCertificates::directory();
    // The steps build on each other: the key, a request signed with it, then the certificate
    // issued by the authority. A validity of -1 days puts the end a day before now. The serial
    // file goes into dir, so the shared certificate directory is not written to.
    const QList<QStringList> steps {
        { "genrsa", "-traditional", "-out", *key, "2048" },
        { "req", "-new", "-key", *key, "-out", request, "-subj", "/O=Tessarin Test/CN=localhost" },
        { "x509", "-req", "-sha256", "-days", "-1", "-in", request, "-CA", authority + "/ca.pem", "-CAkey",
            authority + "/ca.key", "-CAcreateserial", "-CAserial", dir + "/expired.srl", "-out", *certificate,
            "-extfile", extensions },
    };
    for (const QStringList &step : steps) {
        QProcess openssl;
        openssl.start("openssl", step);
        // A program that cannot be started also fails this wait, so a missing openssl ends in the
        // same false as a failing step.
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
            || openssl.exitCode() != 0) {
            qWarning().noquote() << "openssl" << step.first() << openssl.readAllStandardError();
            return false;
        }
    }
    return true;
}

// Warnings of the log since `from` that name the server and its address.
int warningsNaming(int from, const QString &server, const QString &what)
{
    const QStringList lines = RpcTest::capturedLog().mid(from);
    // The prefix is matched at the start of the line, with address and port in server, so other
    // log lines that merely quote the text are not counted.
    return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) {
        return line.startsWith("CRpcSocket: " + server + ": ") && line.contains(what);
    }));
}

} // namespace

void TestRpcSocket::untrustedServerGetsNoLogin()
{
    QFETCH(QString, certificate);
    QFETCH(QString, key);
    QFETCH(QString, address);
    QFETCH(bool, systemAuthorities);
    QFETCH(QString, cause);
    QTemporaryDir made;
    // Both paths are replaced by those of the new files; made lives until the test returns, so the
    // files exist while the peer uses them.
    if (certificate == "expired") {
        QVERIFY(made.isValid());
        if (!makeExpiredCertificate(made.path(), &certificate, &key))
            QSKIP("openssl cannot make a certificate here");
    }
    // The peer from init() already listens with the good certificate, so another is started with
    // its own identity and address, and the record is pointed to its port.
    delete peer;
    peer = new CTestPeer;
    QVERIFY(peer->setIdentity(certificate, key));
    QVERIFY(peer->start(0, QHostAddress(address)));
    record->setAddress(address);
    record->setPort(peer->serverPort());
    if (systemAuthorities) {
        QSettings settings("Tessarin", "Client");
        settings.remove("tls/caCertificates");
        settings.sync();
    }

    makeSocket();
    // The spies are set before start(), so the first attempt is counted too.
    QSignalSpy errors(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors));
    QSignalSpy faults(socket, &CRpcSocket::faultFound);
    const int logged = RpcTest::capturedLog().size();
    // Under TLS 1.3 a call may be queued before the server's certificate is
    // checked; neither it nor the login may reach the server.
    connect(socket, &QSslSocket::connected, this, [this] {
        CRpc::Call call;
        call.function = "early()";
        socket->execute(call);
    });
    socket->start();
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0, 10000);
    QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
    QTRY_VERIFY(peer->connections().isEmpty());
    // The peer has no connection left at this point, so nothing of the first attempt can still be
    // on its way.
    QVERIFY(peer->frames().isEmpty());
    QVERIFY(receiver->replies.isEmpty());

    // Each attempt tells why; the log names the cause once, not on every retry.
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= 2 && faults.count() >= 2, 10000);
    QCOMPARE(faults.first().first().toString(), cause);
    QCOMPARE(faults.last().first().toString(), cause);
    QCOMPARE(warningsNaming(logged, QString("server 1 (%1:%2)").arg(address).arg(peer->serverPort()),
                 "the server's certificate is refused"),
        1);
    // Checked again because the retries made the early call as well.
    QVERIFY(peer->frames().isEmpty());
}

namespace {

// The TLS settings under which this TLS library agrees to speak TLS 1.1
// only, as an old server does: its security level lowered to 0.
QSslConfiguration tls11Only()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_1);
    // The certificate plays no part in this configuration; verification is off so that the
    // protocol version alone decides the outcome.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setBackendConfigurationOption("CipherString", "DEFAULT@SECLEVEL=0");
    return configuration;
}

// A server with the test server certificate that offers TLS 1.1 only.
class Tls11Server : public QTcpServer
{
public:
    Tls11Server()
    {
        configuration = tls11Only();
        QFile certificate(TestCertificates::serverCertificate());
        QFile key(TestCertificates::serverKey());
        // If either file cannot be read the server has no identity, and the control client in
        // refusedHandshakeIsTold() fails to connect.
        if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            configuration.setLocalCertificate(QSslCertificate(&certificate));
            configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa));
        }
    }
    // Counts accepted connections of any client, including the control client that connects first.
    int connections = 0;
    int refused = 0; // handshakes that failed

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Counted only once the descriptor is taken over, so that a socket which was never usable
        // does not upset the comparison with the faults.
        ++connections;
        socket->setSslConfiguration(configuration);
        connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
            // One failed handshake may raise more than one error, so the socket is marked and
            // counts once. Errors after encryption, such as a client closing, are no refusals.
            if (!socket->isEncrypted() && !socket->property("refused").toBool()) {
                socket->setProperty("refused", true);
                ++refused;
            }
        });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QSslConfiguration configuration;
};

} // namespace

// A server whose handshake fails for a cause other than its certificate (it
// offers TLS 1.1 only): every attempt tells why, the log once.
void TestRpcSocket::refusedHandshakeIsTold()
{
    Tls11Server server;
    QVERIFY(server.listen(QHostAddress("127.0.0.1")));
    // It does speak TLS 1.1 to a client that accepts it.
    QSslSocket old;
    old.setSslConfiguration(tls11Only());
    QSignalSpy oldEncrypted(&old, &QSslSocket::encrypted);
    old.connectToHostEncrypted("127.0.0.1", server.serverPort());
    // The control client proves that the server works and this TLS library can speak TLS 1.1.
    // Otherwise the failures below could come from a broken server and the test would pass for the
    // wrong reason.
    QTRY_COMPARE_WITH_TIMEOUT(oldEncrypted.count(), 1, 10000);
    QCOMPARE(old.sessionProtocol(), QSsl::TlsV1_1);
    old.abort();

    record->setPort(server.serverPort());
    makeSocket();
    QSignalSpy encrypted(socket, &QSslSocket::encrypted);
    QSignalSpy faults(socket, &CRpcSocket::faultFound);
    const int logged = RpcTest::capturedLog().size();
    // Taken after the control client, so only refusals of the socket under test are counted.
    const int before = server.refused;
    socket->start();
    QTRY_VERIFY_WITH_TIMEOUT(server.refused - before >= 2, 15000);
    // One notice per attempt, each with the cause.
    QTRY_COMPARE(faults.count(), server.connections - 1);
    for (const QList<QVariant> &fault : qAsConst(faults))
        QCOMPARE(fault.first().toString(), QString("the TLS handshake with the server failed"));
    QCOMPARE(warningsNaming(logged, QString("server 1 (127.0.0.1:%1)").arg(server.serverPort()),
                 "the TLS handshake failed"),
        1);
    // No attempt may have reached encryption, since the login would follow it.
    QCOMPARE(encrypted.count(), 0);
}

void TestRpcSocket::refusedLoginEndsSessionAndRetries()
{
    peer->setLoginMode(CTestPeer::RefuseLogin);
    makeSocket();
    // The socket's own signal is watched, because the client has to end a refused session itself.
    QSignalSpy disconnected(socket, &QSslSocket::disconnected);
    socket->start();
    QTRY_COMPARE_WITH_TIMEOUT(receiver->failures(), 1, 10000);
    const ReceiverProbe::Reply refusal = receiver->replies.first();
    // The refusal is delivered as the failed reply to the login call, under that call's id, with
    // the server's text as data.
    QCOMPARE(refusal.uid, logins().first().uid);
    QCOMPARE(refusal.data, QByteArray("Auth error"));
    QCOMPARE(refusal.metadata, CConverter::array(2));
    QTRY_COMPARE(disconnected.count(), 1);

    // Retried at the normal pace, and the same refusal is not reported again.
    QElapsedTimer retry;
    retry.start();
    QTRY_VERIFY_WITH_TIMEOUT(logins().size() == 2, 6000);
    // The lower bound rules out an immediate retry, which would hammer a server that keeps
    // refusing. It is lower than the three seconds because timing starts only after the loss was
    // noticed.
    QVERIFY2(retry.elapsed() >= 2000, qPrintable(QString::number(retry.elapsed())));
    QTRY_COMPARE(disconnected.count(), 2);
    // The second refusal is over once the session has ended twice; draining then makes sure that a
    // repeated report would have arrived.
    drainDeliveries();
    QCOMPARE(receiver->failures(), 1);

    // A start request (the record was edited) reports a refusal again.
    socket->start();
    QTRY_COMPARE_WITH_TIMEOUT(receiver->failures(), 2, 5000);
}

void TestRpcSocket::unansweredHandshakeOrLoginIsBounded_data()
{
    QTest::addColumn<bool>("handshake");
    QTest::newRow("TLS handshake never answered") << true;
    QTest::newRow("login never answered") << false;
}

// A server that never answers the handshake, or the login, is waited for 10 s
// (the reconnect ticks leave a running handshake alone), the wait is logged,
// and the connection is tried again at the reconnect pace.
void TestRpcSocket::unansweredHandshakeOrLoginIsBounded()
{
    QFETCH(bool, handshake);
    if (handshake)
        peer->setHandshakeDelay(10 * 60 * 1000);
    else
        peer->setLoginMode(CTestPeer::IgnoreLogin);
    makeSocket();
    QSignalSpy connected(socket, &QSslSocket::connected);
    QSignalSpy encrypted(socket, &QSslSocket::encrypted);
    QSignalSpy disconnected(socket, &QSslSocket::disconnected);
    const int logged = RpcTest::capturedLog().size();
    QElapsedTimer clock;
    // Stays -1 if the awaited signal never came, which is checked before the difference is used.
    qint64 waitStarted = -1;
    // The two waits begin at different moments: the one for the handshake when the connection
    // stands, the one for the login when it is encrypted.
    connect(socket, handshake ? &QSslSocket::connected : &QSslSocket::encrypted, this,
        [&] { waitStarted = clock.elapsed(); });
    clock.start();
    socket->start();
    // The extra 10 s cover connecting and a busy machine; the exact lower bound is checked
    // separately below.
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, CRpcSocket::answerWait + 10000);
    const qint64 dropped = clock.elapsed();
    // The reconnect interval of three seconds fits into the wait several times, so a count of 1
    // shows that no tick restarted the running attempt.
    QCOMPARE(connected.count(), 1);
    QCOMPARE(encrypted.count(), handshake ? 0 : 1);
    // The wait runs from the moment the connection (or its encryption)
    // stands; a timer of Qt's default kind may end up to 5 % early.
    QVERIFY(waitStarted >= 0);
    // For a wait of 10000 ms this demands at least 9500 ms.
    QVERIFY2(dropped - waitStarted >= CRpcSocket::answerWait * 95 / 100,
        qPrintable(QString("dropped %1 ms after the wait began").arg(dropped - waitStarted)));
    const QString expected = QStringLiteral("server 1 (127.0.0.1:%1) did not answer the %2 within 10 s; "
                                            "the connection is dropped and tried again")
                                 .arg(peer->serverPort())
                                 .arg(handshake ? "TLS handshake" : "login");
    QStringList lines = RpcTest::capturedLog().mid(logged);
    QVERIFY2(std::any_of(
                 lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(expected); }),
        qPrintable(lines.join('\n')));

    // The usual reconnect, three seconds after the loss; a session's own
    // connection answers no call for it.
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 6000);
    QVERIFY2(clock.elapsed() - dropped >= 2500, qPrintable(QString::number(clock.elapsed() - dropped)));
    if (!handshake)
        QTRY_COMPARE_WITH_TIMEOUT(logins().size(), 2, 5000);
    drainDeliveries();
    // An unanswered login is a matter of the connection: it goes to the log and must not reach the
    // receiver as a failed call.
    QCOMPARE(receiver->failures(), 0);
}

void TestRpcSocket::independentSocketFinishesAfterItsOwnReply_data()
{
    QTest::addColumn<int>("loginMode");
    QTest::newRow("login answered first") << int(CTestPeer::AnswerLogin);
    // Here the call must be sent and answered although the login reply never comes, so the socket
    // may not hold calls back for it.
    QTest::newRow("login not answered") << int(CTestPeer::IgnoreLogin);
}

void TestRpcSocket::independentSocketFinishesAfterItsOwnReply()
{
    QFETCH(int, loginMode);
    peer->setLoginMode(CTestPeer::LoginMode(loginMode));
    peer->answer("buildReport(params)", "report", "rows");
    // The delay leaves time for the login reply and the event to arrive first, the two things that
    // must not be mistaken for the awaited reply.
    peer->setDelay("buildReport(params)", 200);
    // An event comes before the reply; it must not end the connection.
    connect(peer, &CTestPeer::clientEncrypted, this, [this](int connection) {
        peer->pushEvent("Reports", { { "operation", "update" } }, connection);
    });
    QSignalSpy closed(peer, &CTestPeer::clientDisconnected);

    CRpc::Call call;
    call.function = "buildReport(params)";
    makeSocket();
    // With autofinish on, only the reply that carries this id ends the connection, so the id must
    // be set before the socket starts.
    socket->setUid(call.uid);
    socket->setAutofinish(true);
    connect(socket, &QSslSocket::encrypted, this, [&] { socket->execute(call); });
    QSignalSpy destroyed(socket, &QObject::destroyed);
    socket->start();

    // The socket deletes itself after its reply, which also clears the guarded pointer, so
    // cleanup() has nothing left to finish.
    QTRY_COMPARE_WITH_TIMEOUT(destroyed.count(), 1, 10000);
    // The reply is delivered through a queue and may reach the receiver after the socket is gone,
    // hence another wait.
    QTRY_COMPARE(receiver->replyTo(call.uid).uid, call.uid);
    const ReceiverProbe::Reply reply = receiver->replyTo(call.uid);
    QVERIFY(reply.success);
    QCOMPARE(reply.metadata, QByteArray("report"));
    QCOMPARE(reply.data, QByteArray("rows"));
    QCOMPARE(reply.server, 1);
    QCOMPARE(receiver->events, QStringList { "Reports" });
    // An answered login adds a reply of its own, which makes 2; an ignored one leaves only that of
    // the call.
    QCOMPARE(receiver->replies.size(), loginMode == CTestPeer::AnswerLogin ? 2 : 1);
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(peer->frames("buildReport(params)").size(), 1);
}

void TestRpcSocket::badFramesAreDroppedOrCloseTheConnection()
{
    makeSocket();
    socket->start();
    QTRY_VERIFY_WITH_TIMEOUT(logins().size() == 1, 10000);
    QSignalSpy closed(peer, &CTestPeer::clientDisconnected);

    // A block that does not decompress is dropped; the next frame is read.
    peer->sendRaw(CConverter::array(9) + QByteArray("\x00\x00\x00\x10junk!", 9));
    peer->pushNotify(1, "after the bad block");
    // The notification that follows is the proof that reading went on at the right place.
    QTRY_COMPARE(receiver->notifications, 1);
    QCOMPARE(closed.count(), 0);

    // A negative block length can never be served: the connection closes,
    // the operator is told why, the log once.
    QSignalSpy faults(socket, &CRpcSocket::faultFound);
    const int logged = RpcTest::capturedLog().size();
    // Read as a signed big-endian number, the four bytes ffffff00 are -256, the value the log has
    // to name. No body is sent: the length alone must close the connection, since the start of a
    // next frame cannot be found.
    peer->sendRaw(QByteArray::fromHex("ffffff00"));
    QTRY_COMPARE(closed.count(), 1);
    QTRY_COMPARE(faults.count(), 1);
    QCOMPARE(faults.first().first().toString(), QString("the server sent a frame of a length out of range"));
    const QString server = QString("server 1 (127.0.0.1:%1)").arg(peer->serverPort());
    QCOMPARE(warningsNaming(logged, server, "frame length -256 is out of range"), 1);

    // The same on the next connection, three seconds on: told again, not logged again.
    QTRY_VERIFY_WITH_TIMEOUT(logins().size() == 2, 10000);
    peer->sendRaw(QByteArray::fromHex("ffffff00"));
    QTRY_COMPARE(closed.count(), 2);
    QTRY_COMPARE(faults.count(), 2);
    // The shorter text matches a warning with any length, so the count of 1 also rules out a
    // second one worded for another value.
    QCOMPARE(warningsNaming(logged, server, "frame length"), 1);
}

QTEST_GUILESS_MAIN(TestRpcSocket)
#include "tst_rpc_socket.moc"
