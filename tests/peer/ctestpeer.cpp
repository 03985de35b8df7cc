/*
 * Runs a TLS server that answers framed calls from scripted rules, a scenario and helper peers,
 * and pushes events to its clients. Each accepted socket gets a Connection, listed by id in
 * `open`; timers and socket handlers keep the id or a guarded pointer, since a connection can
 * close at any step. Incoming bytes go through onReadyRead(), readFrames() and handle(), and
 * framed replies leave through sendPacked(). The identity has to be set before start(). State is
 * shared without locks, so the event loop's single thread is what keeps it consistent.
 */
#include "ctestpeer.h"

#include "cconverter.h"
#include "crpcframe.h"
#include "crpcframereader.h"
#include "cpeervisor.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace {

const int authError = 0x2;
const int noAccess = 0x1000002;

// A connection is served in turns: at most this many bytes are read at a
// time, and a turn ends after this many milliseconds; what is left waits for
// the next turn, after the other connections had theirs.
const qint64 readChunk = 16 * 1024;
const int turnMilliseconds = 1;

// A file that can't be read gives empty bytes, which setIdentity() and setClientAuthorities() then
// report as false.
QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Lives in `open` from incomingConnection() until its socket disconnects, then in `retired` until
// the event loop comes round. Code that runs handlers or writes to the socket must check `closed`
// and `socket` again afterwards, because either step can end the connection while the object
// itself still exists.
struct CTestPeer::Connection
{
    int id = 0;
    QPointer<QSslSocket> socket;
    CRpcFrameReader reader;
    bool encrypted = false;
    bool loggedIn = false;
    bool tunnel = false; // a video tunnel, not a hub session
    bool refused = false;
    bool closed = false;
    // While its frames are handled, replies gather here and go out together
    // after the batch; a read that the flush would start is done by the loop.
    bool reading = false;
    bool readAgain = false;
    bool turnQueued = false; // bytes left over wait for the next turn
    QByteArray output;
};

CTestPeer::CTestPeer(QObject *parent)
    : QTcpServer(parent)
{
    qRegisterMetaType<CTestPeer::Frame>();
    connect(&peerVideo, &CPeerVideo::reply, this,
        [this](int id, const QByteArray &tag, const QUuid &uid, const QByteArray &header, const QByteArray &body) {
            // Video replies name their connection by id, and one that comes after the connection
            // has gone is dropped here.
            if (Connection *connection = open.value(id))
                send(connection, tag, uid, header, body, 0);
        });
    connect(this, &CTestPeer::clientDisconnected, &peerVideo, &CPeerVideo::connectionClosed);
    connect(this, &CTestPeer::clientDisconnected, this, [this](int id) { peerJournals.connectionClosed(id); });
}

CTestPeer::~CTestPeer()
{
    for (Connection *connection : qAsConst(open)) {
        if (connection->socket) {
            // Disconnecting the handlers first keeps abort() from running the disconnected
            // handler, which would take entries out of `open` during this loop and emit signals
            // from a peer being destroyed.
            connection->socket->disconnect(this);
            connection->socket->abort();
            delete connection->socket;
        }
        delete connection;
    }
    open.clear();
    qDeleteAll(retired);
    retired.clear();
}

bool CTestPeer::setIdentity(const QString &certificateFile, const QString &keyFile)
{
    certificate = QSslCertificate(readFile(certificateFile), QSsl::Pem);
    key = QSslKey(readFile(keyFile), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    return !certificate.isNull() && !key.isNull();
}

// Certificates and the client certificate requirement are copied into each socket as it is
// accepted, so a change here reaches later connections only.
bool CTestPeer::setClientAuthorities(const QString &caFile)
{
    authorities = QSslCertificate::fromData(readFile(caFile), QSsl::Pem);
    return !authorities.isEmpty();
}

void CTestPeer::setRequireClientCertificate(bool require)
{
    requireClientCertificate = require;
}

// Port 0 lets the system choose a free one. Without a usable certificate and key the server does
// not listen at all.
bool CTestPeer::start(quint16 port, const QHostAddress &address)
{
    if (certificate.isNull() || key.isNull())
        return false;
    return listen(address, port);
}

// A rule replaces an earlier one for the same function and stands until clearScript(). It goes
// before the login check and the scenario, so it also answers clients that have not logged in; the
// login call itself never looks at the rules.
void CTestPeer::answer(
    const QByteArray &function, const QByteArray &metadata, const QByteArray &body, const QByteArray &tag)
{
    rules.insert(function, Rule { Rule::Table, tag, metadata, body });
}

void CTestPeer::answerTable(const QByteArray &function, const QByteArray &metadata, const TRows &rows)
{
    answer(function, metadata, CPeerScenario::table(rows));
}

void CTestPeer::answerError(const QByteArray &function, int code, const QByteArray &text)
{
    rules.insert(function, Rule { Rule::Error, "ERR", CConverter::array(code), text });
}

// The call stays without any reply, yet its frame is still announced and, when frames are kept,
// recorded.
void CTestPeer::ignore(const QByteArray &function)
{
    rules.insert(function, Rule { Rule::Ignore, {}, {}, {} });
}

// The function's own delay takes the place of the general one, even when it is 0: with a general
// delay of 300 ms, a 0 here makes this function answer at once.
void CTestPeer::setDelay(const QByteArray &function, int milliseconds)
{
    delays.insert(function, milliseconds);
}

void CTestPeer::clearScript()
{
    rules.clear();
    delays.clear();
}

// A negative id selects every encrypted connection, any other id at most one. Connections still in
// their handshake are left out, so a push can't reach a socket before its session is encrypted.
QList<CTestPeer::Connection *> CTestPeer::targets(int connection) const
{
    QList<Connection *> result;
    for (Connection *candidate : open) {
        if (candidate->encrypted && candidate->socket && (connection < 0 || candidate->id == connection))
            result.append(candidate);
    }
    return result;
}

// Pushes come many a second: packed at zlib's fastest level, which a client
// inflates as any other.
QByteArray CTestPeer::packedEvent(const QString &section, const QVariantMap &event)
{
    return CRpcFrame::pack(CRpcFrame::payload("EVT", QUuid(), section.toLatin1(), CConverter::array(event)), 1);
}

void CTestPeer::pushEvent(const QString &section, const QVariantMap &map, int connection)
{
    // The journals are told before the targets are looked up, so they see the event even when no
    // client is connected.
    const QVariantMap event = peerJournals.pushed(section, CPeerVisor::completed(section, map), connection);
    const QList<Connection *> to = targets(connection);
    if (to.isEmpty())
        return;
    // Packed once for every client it goes to.
    const QByteArray frame = packedEvent(section, event);
    for (Connection *target : to)
        sendPacked(target, frame, 0);
}

// The event is completed once, so "now" is the same time for every connection. The journals are
// told once per listed id, and what the last of these calls returns goes to all targets. An id
// listed twice gets the frame twice.
void CTestPeer::pushEvent(const QString &section, const QVariantMap &map, const QList<int> &connections)
{
    const QVariantMap completed = CPeerVisor::completed(section, map);
    QVariantMap event = completed;
    QList<Connection *> to;
    for (int connection : connections) {
        event = peerJournals.pushed(section, completed, connection);
        to += targets(connection);
    }
    if (to.isEmpty())
        return;
    const QByteArray frame = packedEvent(section, event);
    for (Connection *target : qAsConst(to))
        sendPacked(target, frame, 0);
}

void CTestPeer::pushNotify(int type, const QString &text, int connection)
{
    for (Connection *target : targets(connection))
        send(target, "NTF", QUuid(), {},
            CConverter::array(QVariantMap { { "type", type }, { "text", text } }), 0);
}

void CTestPeer::sendPayload(const QByteArray &payload, int connection)
{
    sendRaw(CRpcFrame::pack(payload), connection);
}

void CTestPeer::sendRaw(const QByteArray &bytes, int connection)
{
    for (Connection *target : targets(connection)) {
        // During a batch the bytes join the gathered replies, which keeps them behind the replies
        // made earlier in that batch.
        if (target->reading) {
            target->output.append(bytes);
            continue;
        }
        target->socket->write(bytes);
        target->socket->flush();
    }
}

void CTestPeer::closeConnections()
{
    // What was written goes out before the close, which is at once.
    const QList<Connection *> current = open.values();
    for (Connection *connection : current) {
        if (!connection->socket)
            continue;
        // There is gathered output when a handler closes the connections in the middle of a batch.
        // It is written here, because the batch stops once the connection is closed.
        if (!connection->output.isEmpty()) {
            connection->socket->write(connection->output);
            connection->output.clear();
        }
        // Handed to the system, the bytes still go out before the close.
        connection->socket->flush();
        connection->socket->abort();
    }
}

void CTestPeer::dropConnections()
{
    // Aborting a socket closes its connection at once, which takes it off the list.
    const QList<Connection *> current = open.values();
    for (Connection *connection : current) {
        if (connection->socket)
            connection->socket->abort();
    }
}

QList<int> CTestPeer::connections() const
{
    QList<int> result;
    for (Connection *connection : targets(-1))
        result.append(connection->id);
    return result;
}

// Video tunnels don't count as sessions. When the scenario requires no login, every other
// encrypted connection does.
QList<int> CTestPeer::sessions() const
{
    QList<int> result;
    for (Connection *connection : targets(-1)) {
        if (!connection->tunnel && (connection->loggedIn || !peerScenario.requiresLogin()))
            result.append(connection->id);
    }
    return result;
}

QSslCertificate CTestPeer::peerCertificate(int connection) const
{
    Connection *found = open.value(connection);
    return found && found->socket ? found->socket->peerCertificate() : QSslCertificate();
}

// Finds only what was recorded while `keepFrames` was set, in order of arrival.
QList<CTestPeer::Frame> CTestPeer::frames(const QByteArray &function) const
{
    QList<Frame> result;
    for (const Frame &frame : received) {
        if (frame.function == function)
            result.append(frame);
    }
    return result;
}

// The socket is a child of the server, and its Connection is listed before the handshake starts,
// so the handlers can find it from the first signal on. If the descriptor is not accepted, nothing
// is listed and no id is used up.
void CTestPeer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setCaCertificates(authorities);
    configuration.setPeerVerifyMode(
        requireClientCertificate ? QSslSocket::VerifyPeer : QSslSocket::VerifyNone);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    socket->setSslConfiguration(configuration);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    auto *connection = new Connection;
    connection->id = nextConnection++;
    connection->socket = socket;
    open.insert(connection->id, connection);
    const int id = connection->id;

    // The handlers look their connection up by id: a connection that closed
    // meanwhile is no longer listed.
    connect(socket, &QSslSocket::encrypted, this, [this, id] {
        Connection *connection = open.value(id);
        if (!connection)
            return;
        connection->encrypted = true;
        emit clientEncrypted(id);
        // Data may already be waiting, and onReadyRead() passes over a connection not yet marked
        // encrypted, so reading is started here by hand.
        onReadyRead(connection);
    });
    connect(socket, &QSslSocket::readyRead, this, [this, id] {
        if (Connection *connection = open.value(id))
            onReadyRead(connection);
    });
    connect(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
        [](const QList<QSslError> &errors) {
            QStringList texts;
            for (const QSslError &error : errors)
                texts << error.errorString();
            qDebug().noquote() << "CTestPeer::incomingConnection() handshake errors:" << texts.join("; ");
        });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, id](QAbstractSocket::SocketError) {
        Connection *connection = open.value(id);
        // An error after encryption is not a failed handshake, and `refused` makes several errors
        // of one handshake count once.
        if (connection && !connection->encrypted && !connection->refused) {
            connection->refused = true;
            ++refused;
            emit handshakeFailed(connection->socket ? connection->socket->errorString() : QString());
        }
    });
    connect(socket, &QAbstractSocket::disconnected, this, [this, id] {
        // Taking the entry out first means that id lookups and targets() no longer find the
        // connection while the rest of this handler runs.
        Connection *gone = open.take(id);
        if (!gone)
            return;
        if (gone->socket)
            gone->socket->deleteLater();
        const bool wasEncrypted = gone->encrypted;
        gone->encrypted = false;
        gone->closed = true;
        // Deleted later: a handler up the stack may still hold it.
        retired.append(gone);
        // Connections that close in the same round share the list: the first timer frees them all,
        // and the later ones find it empty.
        QTimer::singleShot(0, this, [this] {
            qDeleteAll(retired);
            retired.clear();
        });
        // Told only for connections that were announced with clientEncrypted(), so the two signals
        // come in pairs.
        if (wasEncrypted)
            emit clientDisconnected(id);
    });
    if (handshakeDelay > 0) {
        // The client may leave during the delay, which deletes the socket; the guarded pointer is
        // then null and no handshake is started.
        QPointer<QSslSocket> delayed = socket;
        QTimer::singleShot(handshakeDelay, this, [delayed] {
            if (delayed && delayed->state() == QAbstractSocket::ConnectedState)
                delayed->startServerEncryption();
        });
    } else {
        socket->startServerEncryption();
    }
}

// Serves one turn: read a chunk, handle its frames, send the gathered replies, and go on while
// data is left and time remains. The first chunk is served whatever the time. With 40 KiB waiting,
// a turn reads 16, 16 and 8 KiB if that takes under a millisecond; otherwise the rest waits for a
// zero timer, behind what other sockets have pending.
void CTestPeer::onReadyRead(Connection *connection)
{
    if (!connection->encrypted || !connection->socket)
        return;
    // Reached when handling or flushing makes the socket report data during a turn. A nested read
    // would handle later frames before the current batch is done, so it is only noted.
    if (connection->reading) {
        connection->readAgain = true;
        return;
    }
    // A connection with a turn queued waits for it: one turn a connection
    // each time round, however often its socket reports new data.
    if (connection->turnQueued)
        return;
    connection->reading = true;
    QElapsedTimer turn;
    turn.start();
    // Asked after each step that can run handlers. The captured pointer stays usable because a
    // closed connection is deleted only later.
    const auto serving = [connection] { return !connection->closed && connection->socket; };
    do {
        connection->readAgain = false;
        readFrames(connection);
        if (!serving())
            break;
        if (!connection->output.isEmpty()) {
            // Emptied before the write, so that the clear can't drop anything gathered while
            // flush() runs.
            const QByteArray output = connection->output;
            connection->output.clear();
            connection->socket->write(output);
            connection->socket->flush();
        }
    } while (serving() && (connection->readAgain || connection->socket->bytesAvailable() > 0)
        && turn.elapsed() < turnMilliseconds);
    connection->reading = false;
    // The socket may not signal again for bytes it already holds, so a leftover needs its own
    // timer.
    if (serving() && connection->socket->bytesAvailable() > 0 && !connection->turnQueued) {
        connection->turnQueued = true;
        const int id = connection->id;
        QTimer::singleShot(0, this, [this, id] {
            if (Connection *next = open.value(id)) {
                // Has to be reset before the call, or onReadyRead() would return at once and the
                // connection would stay unserved.
                next->turnQueued = false;
                onReadyRead(next);
            }
        });
    }
}

// Each frame is recorded, announced and then handled, so a slot on frameReceived() sees the call
// before any reply is made. Such a slot may also close the connection, which ends the batch and
// drops its remaining frames.
void CTestPeer::readFrames(Connection *connection)
{
    const QVector<CRpcFrame> frames = connection->reader.feed(connection->socket->read(readChunk));
    for (const CRpcFrame &payload : frames) {
        Frame frame;
        frame.connection = connection->id;
        frame.tag = payload.tag;
        frame.uid = payload.uid;
        frame.function = payload.header;
        frame.params = CConverter::parseParams(payload.body);
        if (keepFrames)
            received.append(frame);
        emit frameReceived(frame);
        if (connection->closed || !connection->socket)
            return;
        handle(connection, frame);
    }
    // Frames decoded ahead of the damaged part have been handled by now; after it the stream can't
    // be followed, so the connection ends.
    if (connection->reader.hasError() && !connection->closed && connection->socket) {
        qDebug().noquote() << "CTestPeer::onReadyRead()" << connection->reader.errorString();
        connection->socket->abort();
    }
}

// The order of the checks decides who answers: login, scripted rule, login requirement, journals,
// reports, video and last the scenario. Moving the rules below the login requirement, for example,
// would make a test's scripted answers fail for clients that have not logged in. Frames other than
// "CMD" get no reply.
void CTestPeer::handle(Connection *connection, const Frame &frame)
{
    if (frame.tag != "CMD")
        return;
    const int delay = delays.value(frame.function, replyDelay);
    if (frame.function == "login(login, password)") {
        switch (loginMode) {
        case IgnoreLogin:
            // The client hears nothing, but its connection counts as logged in, so it gets pushes
            // and its later calls are served.
            connection->loggedIn = true;
            return;
        case RefuseLogin:
            send(connection, "ERR", frame.uid, CConverter::array(authError), "Auth error", delay);
            return;
        case AnswerLogin:
            break;
        }
        if (!peerScenario.acceptsLogin(
                frame.params.value("login").toString(), frame.params.value("password").toString())) {
            // A rejected attempt also ends a login made earlier on the same connection.
            connection->loggedIn = false;
            send(connection, "ERR", frame.uid, CConverter::array(authError), "Auth error", delay);
            return;
        }
        connection->loggedIn = true;
        send(connection, "RPL", frame.uid, {}, {}, delay);
        return;
    }
    const auto rule = rules.constFind(frame.function);
    if (rule != rules.constEnd()) {
        if (rule->kind != Rule::Ignore)
            send(connection, rule->tag, frame.uid, rule->header, rule->body, delay);
        return;
    }
    // A ping is let through, so a client can test the connection before it logs in.
    if (frame.function != "ping()" && peerScenario.requiresLogin() && !connection->loggedIn) {
        send(connection, "ERR", frame.uid, CConverter::array(noAccess), "Not logged in", delay);
        return;
    }
    if (CPeerJournals::handles(frame.function)) {
        const CPeerScenario::Answer answer = peerJournals.call(connection->id, frame.function, frame.params);
        return send(connection, answer.tag, frame.uid, answer.header, answer.body, delay);
    }
    if (CPeerReports::handles(frame.function)) {
        const CPeerScenario::Answer answer = peerReports.call(frame.function, frame.params, peerScenario.sections());
        return send(connection, answer.tag, frame.uid, answer.header, answer.body, delay);
    }
    // Marked before the call is handed on, so sessions() leaves the connection out whatever the
    // call's outcome.
    if (frame.function.startsWith("createTunnel("))
        connection->tunnel = true;
    // The video peer gets the call's uid because it replies through its own signal, not a return
    // value. Those replies are sent without delay, so setDelay() has no effect on them.
    if (peerVideo.handles(connection->id, frame.function))
        return peerVideo.call(connection->id, frame.uid, frame.function, frame.params);
    QList<CPeerScenario::Event> events;
    const CPeerScenario::Answer answer = peerScenario.answer(frame.function, frame.params, &events);
    send(connection, answer.tag, frame.uid, answer.header, answer.body, delay);
    // Without a delay the reply goes out ahead of the events it caused. With a delay of 500 ms the
    // events leave first, since they are never delayed.
    pushEvents(events);
}

void CTestPeer::pushEvents(const QList<CPeerScenario::Event> &events)
{
    // Clients subscribe locally; the server pushes a section's changes to every
    // session, and each client hands them to its own subscribers.
    for (const CPeerScenario::Event &event : events) {
        for (Connection *target : targets(-1)) {
            if (target->loggedIn || !peerScenario.requiresLogin())
                send(target, "EVT", QUuid(), event.section.toLatin1(), CConverter::array(event.map), 0);
        }
    }
}

void CTestPeer::send(Connection *connection, const QByteArray &tag, const QUuid &uid,
    const QByteArray &header, const QByteArray &body, int delay)
{
    sendPacked(connection, CRpcFrame::pack(CRpcFrame::payload(tag, uid, header, body)), delay);
}

// A frame takes one of three ways: into the batch's output while frames are being handled,
// straight to the socket otherwise, or through a timer when delayed. A delayed frame can be
// overtaken: after a reply held for 200 ms, a later one without delay arrives first, and clients
// have to match replies by uid.
void CTestPeer::sendPacked(Connection *connection, const QByteArray &frame, int delay)
{
    if (connection->closed || !connection->socket)
        return;
    if (delay <= 0) {
        if (connection->reading) {
            connection->output.append(frame);
            return;
        }
        connection->socket->write(frame);
        connection->socket->flush();
        return;
    }
    // The timer holds the socket and not the Connection, which may be deleted before it fires; a
    // frame for a closed socket is dropped.
    QPointer<QSslSocket> socket = connection->socket;
    QTimer::singleShot(delay, this, [socket, frame] {
        if (socket && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(frame);
            socket->flush();
        }
    });
}
