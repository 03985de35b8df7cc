#include "crpcsocket.h"

#include "cconverter.h"
#include "crpcreceiver.h"
#include "crpcserver.h"
#include "crpctlssettings.h"
#include "tessarinversion.h"
#include "rpclog.h"
#include "serverport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

namespace {

const int reconnectInterval = 3000;
const int pingInterval = 1000;
const int restartWait = 1000;
const int finishWait = 30000;
// Calls queued together leave in pieces of this many, so that the server
// starts on the first while the rest are written.
const int callsPerFlush = 256;
// Keep-alive calls remembered until answered, at most.
const int maximumPings = 64;

const char loginFunction[] = "login(login, password)";
const char pingFunction[] = "ping()";
const char noAnswerKey[] = QT_TRANSLATE_NOOP("QObject", "The server does not answer");
const char expiredKey[] = QT_TRANSLATE_NOOP("QObject", "the server's certificate has expired");
const char notYetValidKey[] = QT_TRANSLATE_NOOP("QObject", "the server's certificate is not valid yet");
const char otherNameKey[] = QT_TRANSLATE_NOOP("QObject", "the server's certificate is not made out to this address");
const char untrustedKey[] = QT_TRANSLATE_NOOP("QObject", "the server's certificate is not trusted");
const char frameLengthKey[] = QT_TRANSLATE_NOOP("QObject", "the server sent a frame of a length out of range");
const char handshakeKey[] = QT_TRANSLATE_NOOP("QObject", "the TLS handshake with the server failed");

// What the operator is told about a refused server certificate: its first
// error that says more than "not trusted".
const char *certificateFault(const QList<QSslError> &errors)
{
    for (const QSslError &error : errors) {
        switch (error.error()) {
        case QSslError::CertificateExpired:
            return expiredKey;
        case QSslError::CertificateNotYetValid:
            return notYetValidKey;
        case QSslError::HostNameMismatch:
            return otherNameKey;
        default:
            break;
        }
    }
    return untrustedKey;
}

// The software identity sent with every login.
const char softwareName[] = TESSARIN_SOFTWARE_NAME;
const int softwareMajor = TESSARIN_VERSION_MAJOR;
const int softwareMinor = TESSARIN_VERSION_MINOR;
const int softwareBuild = TESSARIN_VERSION_BUILD;

} // namespace

CRpcSocket::CRpcSocket(CRpcReceiver *receiver, CRpcServer *server)
    : QSslSocket(nullptr)
    , socketUid(QUuid::createUuid())
    , receiver(receiver)
    , serverRecord(server)
    , serverIdentifier(server ? server->id() : 0)
    , reader(CRpcFrameReader::configuredMaximumSize())
{
    qRegisterMetaType<CRpc::Call>("CRpc::Call");
    qRegisterMetaType<SRpcEndpoint>("SRpcEndpoint");
    setSslConfiguration(CRpcTlsSettings::load().configuration());

    connect(this, &CRpcSocket::needStart, this, &CRpcSocket::onNeedStart, Qt::QueuedConnection);
    connect(this, &CRpcSocket::needStop, this, &CRpcSocket::onNeedStop, Qt::QueuedConnection);
    connect(this, &CRpcSocket::needFinish, this, &CRpcSocket::onNeedFinish, Qt::QueuedConnection);
}

CRpcSocket::~CRpcSocket()
{
    qCDebug(lcRpc).noquote() << "CRpcSocket::~CRpcSocket(void)";
}

void CRpcSocket::start()
{
    start(serverRecord ? SRpcEndpoint::of(*serverRecord) : SRpcEndpoint());
}

void CRpcSocket::start(const SRpcEndpoint &endpoint)
{
    emit needStart(endpoint);
}

void CRpcSocket::stop()
{
    stop(serverRecord ? SRpcEndpoint::of(*serverRecord) : SRpcEndpoint());
}

void CRpcSocket::stop(const SRpcEndpoint &endpoint)
{
    emit needStop(endpoint);
}

void CRpcSocket::finish()
{
    emit needFinish();
}

void CRpcSocket::execute(const CRpc::Call &call)
{
    // Nobody waits for a keep-alive's reply.
    if (!isKeepAlive(call))
        busyWindow.callHandedOn();
    ++queuedCalls;
    emit needExecute(call);
}

void CRpcSocket::finishNow()
{
    qCDebug(lcRpc).noquote() << "CRpcSocket::finishNow";
    closeAndRelease();
}

void CRpcSocket::setUid(const QUuid &uid)
{
    if (!uid.isNull())
        socketUid = uid;
}

QByteArray CRpcSocket::query(const QUuid &uid, const QString &function, const QVariantMap &params)
{
    return CRpcFrame::query(uid, function, params);
}

bool CRpcSocket::validate(QByteArray &buffer, QByteArray &frame)
{
    return CRpcFrameReader::validate(buffer, frame) == CRpcFrameReader::Ready;
}

QVariantMap CRpcSocket::loginParams(const QString &user, const QString &password)
{
    return {
        { QStringLiteral("software"), QString::fromLatin1(softwareName) },
        { QStringLiteral("software_major"), softwareMajor },
        { QStringLiteral("software_minor"), softwareMinor },
        { QStringLiteral("software_version"), softwareBuild },
        { QStringLiteral("login"), user },
        { QStringLiteral("password"), password },
    };
}

QByteArray CRpcSocket::noAnswerText()
{
    return QCoreApplication::translate("QObject", noAnswerKey).toUtf8();
}

void CRpcSocket::writeQuery(const QByteArray &payload)
{
    // Not flushed here: the socket sends what was written once this thread's
    // current events are handled, so calls queued together leave together.
    write(CRpcFrame::pack(payload));
}

void CRpcSocket::onThreadStarted()
{
    if (!serverRecord || readyFlag)
        return;
    threadWiring << connect(
        this, &CRpcSocket::needExecute, this, &CRpcSocket::onNeedExecute, Qt::QueuedConnection);
    threadWiring << connect(this, &QSslSocket::connected, this, &CRpcSocket::onConnected);
    threadWiring << connect(this, &QSslSocket::encrypted, this, &CRpcSocket::onEncrypted);
    threadWiring << connect(this, &QSslSocket::disconnected, this, &CRpcSocket::onDisconnected);
    threadWiring << connect(this, &QSslSocket::readyRead, this, &CRpcSocket::onReadyRead);
    threadWiring << connect(this, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
        &CRpcSocket::onSslErrors);
    threadWiring << connect(this, &QAbstractSocket::errorOccurred, this, &CRpcSocket::onSocketError);

    if (!reconnectTimer) {
        reconnectTimer = new QTimer(this);
        reconnectTimer->setInterval(reconnectInterval);
        connect(reconnectTimer, &QTimer::timeout, this, &CRpcSocket::onNeedConnect);
    }
    if (!pingTimer) {
        pingTimer = new QTimer(this);
        pingTimer->setInterval(pingInterval);
        connect(pingTimer, &QTimer::timeout, this, &CRpcSocket::onNeedPing);
    }
    if (!waitTimer) {
        waitTimer = new QTimer(this);
        waitTimer->setSingleShot(true);
        waitTimer->setInterval(answerWait);
        connect(waitTimer, &QTimer::timeout, this, &CRpcSocket::onWaitExpired);
    }
    readyFlag = true;
    emit ready();
}

void CRpcSocket::onThreadFinished()
{
    for (const QMetaObject::Connection &connection : qAsConst(threadWiring))
        disconnect(connection);
    threadWiring.clear();
    readyFlag = false;
}

void CRpcSocket::onSslErrors(const QList<QSslError> &errors)
{
    // Not ignored: the handshake fails and the connection closes.
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    qCDebug(lcRpc).noquote() << "CRpcSocket::onSslErrors()" << serverIdentifier << texts.join(QStringLiteral("; "));
    certificateRefused = true;
    reportFault(QStringLiteral("the server's certificate is refused (%1)").arg(texts.join(QStringLiteral("; "))),
        QCoreApplication::translate("QObject", certificateFault(errors)));
}

void CRpcSocket::onSocketError(QAbstractSocket::SocketError error)
{
    // A failed handshake is told once, when its first error comes; one that
    // fails on the certificate was told by onSslErrors.
    if (!handshaking || closing)
        return;
    handshaking = false;
    if (certificateRefused)
        return;
    const QString text = errorString();
    qCDebug(lcRpc).noquote() << "CRpcSocket::onSocketError()" << serverIdentifier << error << text;
    // The log learns the TLS library's reason where there is one (no
    // version or cipher in common, say); the operator reads that it failed.
    reportFault(QStringLiteral("the TLS handshake failed (%1)").arg(text),
        QCoreApplication::translate("QObject", handshakeKey));
}

void CRpcSocket::reportFault(const QString &logged, const QString &shown)
{
    // The cause is told again with every failed attempt, warned about once.
    if (shown != reportedFault) {
        reportedFault = shown;
        qCWarning(lcRpc).noquote() << QStringLiteral("CRpcSocket: server %1 (%2:%3): %4; the connection is dropped")
                                    .arg(serverIdentifier)
                                    .arg(endpoint.address)
                                    .arg(endpoint.port)
                                    .arg(logged);
    }
    emit faultFound(shown);
}

void CRpcSocket::onConnected()
{
    qCDebug(lcRpc).nospace() << "CRpcSocket::onConnected() " << state();
    // A half-open connection is then noticed by the system.
    setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    // Calls and replies are small and wait for each other: no coalescing delay.
    setSocketOption(QAbstractSocket::LowDelayOption, 1);
    handshaking = true;
    certificateRefused = false;
    startWait(HandshakeWait);
}

void CRpcSocket::onEncrypted()
{
    qCDebug(lcRpc).nospace() << "CRpcSocket::onEncrypted() " << state();
    handshaking = false;
    stopWait();
    busyWindow.setDescriptor(int(socketDescriptor()));
    if (!loginSent)
        sendLogin();
    // A login written during the handshake is waited for from here on.
    if (!loginUid.isNull())
        startWait(LoginWait);
    if (reconnectTimer)
        reconnectTimer->stop();
    if (pingTimer && !pingTimer->isActive())
        pingTimer->start();
}

void CRpcSocket::onDisconnected()
{
    qCDebug(lcRpc).nospace() << "CRpcSocket::onDisconnected() " << state();
    handshaking = false;
    loginSent = false;
    loginUid = QUuid();
    endAwaitedReplies();
    stopWait();
    if (pingTimer)
        pingTimer->stop();
    if (!closing && reconnectTimer && !reconnectTimer->isActive())
        reconnectTimer->start();
}

void CRpcSocket::onReadyRead()
{
    if (!readyFlag || closing)
        return;
    const QVector<CRpcFrame> frames = reader.feed(readAll());
    for (const CRpcFrame &frame : frames) {
        switch (frame.kind()) {
        case CRpcFrame::Event:
            if (receiver)
                receiver->event(serverIdentifier, frame.section(), frame.body);
            break;
        case CRpcFrame::Notify:
            if (receiver)
                receiver->notify(serverIdentifier, frame.body);
            break;
        case CRpcFrame::Reply:
        case CRpcFrame::Error: {
            const bool success = frame.kind() == CRpcFrame::Reply;
            const bool loginReply = !loginUid.isNull() && frame.uid == loginUid;
            if (loginReply) {
                stopWait();
                if (!success) {
                    loginRefused(frame);
                    return;
                }
                loginRefusalReported = false;
                loginUid = QUuid();
                emit loggedIn();
            }
            if (receiver)
                receiver->reply(
                    serverIdentifier, frame.uid, success, frame.header, success ? frame.body : frame.errorText());
            // Only once the reply is on its way to the receiver's thread.
            if (pings.remove(frame.uid)) {
                // A keep-alive: it was never counted.
            } else if (!loginReply && awaitedReplies > 0) {
                --awaitedReplies;
                busyWindow.repliesEnded();
                const qint64 arrived = CRpcBusyPoll::now();
                busyWindow.replyTook(arrived - replyStart);
                replyStart = arrived;
            }
            if (autofinish && frame.uid == socketUid) {
                // The reply to this connection's own call: nothing more is read.
                closing = true;
                finish();
                return;
            }
            break;
        }
        }
    }

    if (reader.hasError()) {
        qCDebug(lcRpc).noquote() << "CRpcSocket::onReadyRead()" << serverIdentifier << reader.errorString();
        reportFault(reader.errorString(), QCoreApplication::translate("QObject", frameLengthKey));
        abort();
    }
}

void CRpcSocket::loginRefused(const CRpcFrame &frame)
{
    // The session ends here; the reconnect timer tries again at its pace. The
    // refusal is reported once, not again on every retry with the same record.
    qCDebug(lcRpc).noquote() << "CRpcSocket::onReadyRead()" << serverIdentifier << "login refused";
    // An independent connection reports the refusal as the answer to its
    // own call, which then never went out.
    if (!loginRefusalReported && receiver) {
        loginRefusalReported = true;
        receiver->reply(
            serverIdentifier, autofinish ? socketUid : frame.uid, false, frame.header, frame.errorText());
    }
    if (autofinish) {
        closing = true;
        finish();
    }
    abort();
}

void CRpcSocket::onNeedExecute(const CRpc::Call &call)
{
    // The last of the calls queued together sends them all at once. Calls
    // handed to execute were counted as awaited there, keep-alives aside.
    const int queued = queuedCalls--;
    const bool last = queued == 1;
    const bool counted = queued > 0 && !isKeepAlive(call);
    if (closing || state() != QAbstractSocket::ConnectedState) {
        if (counted)
            busyWindow.repliesEnded();
        return;
    }
    if (!loginSent)
        sendLogin();
    QByteArray function = call.function;
    const int zero = function.indexOf('\0');
    if (zero >= 0)
        function.truncate(zero);
    writeQuery(CRpcFrame::payload("CMD", call.uid, function, CConverter::array(call.params)));
    if (counted) {
        if (awaitedReplies++ == 0)
            replyStart = CRpcBusyPoll::now();
    } else if (isKeepAlive(call)) {
        // Remembered so that its reply ends no awaited call; a server that
        // leaves many unanswered is not asked to remember more.
        if (pings.size() >= maximumPings)
            pings.clear();
        pings.insert(call.uid);
    }
    if (last || ++unflushedCalls >= callsPerFlush) {
        unflushedCalls = 0;
        flush();
    }
}

void CRpcSocket::onNeedConnect()
{
    if (!endpoint.inUse)
        return;
    // A handshake under way has its own bound; the tick leaves it alone.
    if (waiting == HandshakeWait && waitTimer && waitTimer->isActive())
        return;
    qCDebug(lcRpc).noquote() << "CRpcSocket::onNeedConnect()";
    connectToServer();
}

void CRpcSocket::onNeedPing()
{
    if (state() != QAbstractSocket::ConnectedState)
        return;
    CRpc::Call call;
    call.function = pingFunction;
    execute(call);
}

void CRpcSocket::onNeedStart(const SRpcEndpoint &endpoint)
{
    qCDebug(lcRpc).noquote() << "CRpcSocket::onNeedStart";
    this->endpoint = endpoint;
    loginRefusalReported = false;
    reportedFault.clear();
    connectToServer();
}

void CRpcSocket::connectToServer()
{
    reader.clear();
    reader.setPeerName(
        QStringLiteral("server %1 (%2:%3)").arg(serverIdentifier).arg(endpoint.address).arg(endpoint.port));
    loginSent = false;
    loginUid = QUuid();
    // A handshake this ends has not failed.
    handshaking = false;
    if (closing || !endpoint.inUse)
        return;
    if (state() == QAbstractSocket::ConnectedState) {
        disconnectFromHost();
        if (state() != QAbstractSocket::UnconnectedState && !waitForDisconnected(restartWait))
            abort();
    }
    // A port a socket cannot name is not cut to 16 bits: nothing is connected.
    if (!validServerPort(endpoint.port)) {
        qCDebug(lcRpc).noquote() << "CRpcSocket::connectToServer()" << serverIdentifier << "no usable port"
                                 << endpoint.port;
        if (state() != QAbstractSocket::UnconnectedState)
            abort();
        if (reconnectTimer)
            reconnectTimer->stop();
        return;
    }
    if (state() == QAbstractSocket::UnconnectedState)
        connectToHostEncrypted(
            endpoint.address, quint16(endpoint.port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (reconnectTimer && !reconnectTimer->isActive())
        reconnectTimer->start();
}

void CRpcSocket::sendLogin()
{
    loginUid = QUuid::createUuid();
    writeQuery(
        query(loginUid, QString::fromLatin1(loginFunction), loginParams(endpoint.user, endpoint.password)));
    loginSent = true;
}

void CRpcSocket::onNeedStop(const SRpcEndpoint &endpoint)
{
    qCDebug(lcRpc).noquote() << "CRpcSocket::onNeedStop";
    this->endpoint = endpoint;
    handshaking = false;
    if (reconnectTimer)
        reconnectTimer->stop();
    if (pingTimer)
        pingTimer->stop();
    if (state() != QAbstractSocket::UnconnectedState && state() != QAbstractSocket::ClosingState)
        disconnectFromHost();
}

void CRpcSocket::onNeedFinish()
{
    qCDebug(lcRpc).noquote() << "CRpcSocket::onNeedFinish";
    closeAndRelease();
}

void CRpcSocket::startWait(Wait wait)
{
    waiting = wait;
    if (waitTimer)
        waitTimer->start();
}

void CRpcSocket::stopWait()
{
    waiting = NoWait;
    if (waitTimer)
        waitTimer->stop();
}

void CRpcSocket::onWaitExpired()
{
    const Wait expired = waiting;
    waiting = NoWait;
    if (expired == NoWait || closing)
        return;
    // Warned about below: the abort is no failure of the handshake itself.
    handshaking = false;
    const char *what = expired == HandshakeWait ? "TLS handshake" : "login";
    qCWarning(lcRpc).noquote() << QStringLiteral(
        "CRpcSocket: server %1 (%2:%3) did not answer the %4 within %5 s; %6")
                                .arg(serverIdentifier)
                                .arg(endpoint.address)
                                .arg(endpoint.port)
                                .arg(QLatin1String(what))
                                .arg(answerWait / 1000)
                                .arg(autofinish
                                        ? QStringLiteral("the independent call fails")
                                        : QStringLiteral("the connection is dropped and tried again"));
    if (autofinish) {
        // The call never went out: the missing answer is its answer.
        if (receiver)
            receiver->reply(serverIdentifier, socketUid, false, QByteArray(), noAnswerText());
        closing = true;
        finish();
        abort();
        return;
    }
    abort();
    // Tried again a whole reconnect interval after the loss.
    if (reconnectTimer)
        reconnectTimer->start();
}

bool CRpcSocket::isKeepAlive(const CRpc::Call &call)
{
    return call.function == pingFunction;
}

void CRpcSocket::endAwaitedReplies()
{
    busyWindow.setDescriptor(-1);
    busyWindow.repliesEnded(awaitedReplies);
    awaitedReplies = 0;
    pings.clear();
}

void CRpcSocket::closeAndRelease()
{
    closing = true;
    endAwaitedReplies();
    stopWait();
    if (pingTimer)
        pingTimer->stop();
    if (reconnectTimer)
        reconnectTimer->stop();
    if (state() != QAbstractSocket::UnconnectedState && state() != QAbstractSocket::ClosingState) {
        disconnectFromHost();
        if (state() != QAbstractSocket::UnconnectedState)
            waitForDisconnected(finishWait);
    }
    onThreadFinished();
    deleteLater();
}
