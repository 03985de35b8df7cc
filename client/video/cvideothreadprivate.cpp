/*
 * Keeps one stream's connection alive in the worker thread and feeds its replies to the decoder,
 * whose output is re-emitted as signals for the handle in the GUI thread. onThreadStarted builds
 * decoder, socket and watch, and onThreadFinished takes them down. In between, the socket exists
 * only while `endpoint.inUse` holds: both the timer and setEndpoint create or delete it to match.
 * Each new connection sends the tunnel call, then the play call.
 */
#include "cvideothreadprivate.h"

#include "crpc.h"
#include "crpcsocket.h"
#include "cvideodecoder.h"
#include "videolog.h"
#include "videomessages.h"

#include <QTimer>

namespace {

const int watchInterval = 1000;

void fillRecord(CRpcServer &record, const SRpcEndpoint &endpoint)
{
    record.setAddress(endpoint.address);
    record.setPort(endpoint.port);
    record.setUser(endpoint.user);
    record.setPassword(endpoint.password);
    record.setUsing(endpoint.inUse);
}

// Leaves `inUse` out, unlike the handle's comparison, because setEndpoint deals with that flag
// separately.
bool sameConnection(const SRpcEndpoint &a, const SRpcEndpoint &b)
{
    return a.address == b.address && a.port == b.port && a.user == b.user && a.password == b.password;
}

} // namespace

CVideoThreadPrivate::CVideoThreadPrivate(const CVideoPointer &key, const SRpcEndpoint &endpoint)
    : key(key)
    , endpoint(endpoint)
    , record(key.server())
{
    fillRecord(record, endpoint);
}

CVideoThreadPrivate::~CVideoThreadPrivate() = default;

// Decoder, socket and timer are created here and not in the constructor, which runs in the GUI
// thread: a QObject belongs to the thread that creates it, and a timer has to be started in its
// own thread.
void CVideoThreadPrivate::onThreadStarted()
{
    qCDebug(lcVideo) << "CVideoThreadPrivate::onThreadStarted" << key.server() << key.channel();
    decoder = new CVideoDecoder(this);
    connect(decoder, &CVideoDecoder::videoDecoded, this, &CVideoThreadPrivate::videoDecoded);
    connect(decoder, &CVideoDecoder::soundDecoded, this, &CVideoThreadPrivate::soundDecoded);
    connect(decoder, &CVideoDecoder::updateDimentions, this, &CVideoThreadPrivate::updateDimentions);
    connect(decoder, &CVideoDecoder::complite, this, &CVideoThreadPrivate::complite);
    decoder->onStart();
    createSocket(key.server());
    watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, &CVideoThreadPrivate::onTimeout);
    watch->start(watchInterval);
}

// Runs after the event loop has ended but still in the worker thread, so the deferred deletions
// asked for here are carried out before the thread is gone. The watch goes first, so that no tick
// can build a new socket, and the decoder goes after the socket that feeds it.
void CVideoThreadPrivate::onThreadFinished()
{
    qCDebug(lcVideo) << "CVideoThreadPrivate::onThreadFinished" << key.server() << key.channel();
    if (watch) {
        watch->stop();
        watch->deleteLater();
        watch = nullptr;
    }
    deleteSocket();
    if (decoder) {
        decoder->disconnect(this);
        decoder->deleteThis();
        decoder = nullptr;
    }
    deleteLater();
}

void CVideoThreadPrivate::createSocket(int server)
{
    if (server == 0)
        return;
    if (socket)
        deleteSocket();
    // `socket` stays null for a server not in use, and the watch tries again every 1000 ms.
    if (!endpoint.inUse)
        return;
    socket = new CRpcSocket(this, &record);
    connect(socket, &CRpcSocket::ready, this, &CVideoThreadPrivate::onSocketReady);
    connect(socket, &QSslSocket::encrypted, this, &CVideoThreadPrivate::onSocketConnected);
    connect(socket, &QSslSocket::disconnected, this, &CVideoThreadPrivate::onSocketDisconnected);
    socket->onThreadStarted();
}

void CVideoThreadPrivate::deleteSocket()
{
    if (!socket)
        return;
    // Disconnected first, so that the slots of this session do not run for a socket being closed.
    socket->disconnect(this);
    // The flag is set from the GUI thread when it is waiting for this thread to end, hence its
    // atomic type.
    if (abortOnFinish)
        socket->abort();
    socket->finishNow();
    socket = nullptr;
}

void CVideoThreadPrivate::onSocketReady()
{
    // The settings may have changed since the socket was made, so `inUse` is checked again and the
    // present endpoint is used.
    if (socket && endpoint.inUse)
        socket->start(endpoint);
}

void CVideoThreadPrivate::onSocketConnected()
{
    if (!socket || !key.isValid())
        return;
    qCDebug(lcVideo) << "CVideoThreadPrivate::onSocketConnected" << key.server() << key.channel();
    // The order matters: the tunnel has to be asked for before the play request that goes through
    // it. Both are sent again after a reconnect, as a new connection knows nothing of the old
    // one's requests.
    sendCall(VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
    sendCall(VideoMessages::playFunction, VideoMessages::playParams(key));
    if (decoder)
        decoder->clear();
}

// The socket object is kept, so the watch sees it and does not build a second one.
void CVideoThreadPrivate::onSocketDisconnected()
{
    qCDebug(lcVideo) << "CVideoThreadPrivate::onSocketDisconnected" << key.server() << key.channel();
}

void CVideoThreadPrivate::onTimeout()
{
    if (!socket)
        createSocket(key.server());
    else if (!endpoint.inUse)
        deleteSocket();
}

void CVideoThreadPrivate::setEndpoint(const SRpcEndpoint &value)
{
    // Compared before `endpoint` is overwritten. A new port alone makes `moved` true and restarts
    // the existing socket; `inUse` going from true to false leaves it false and deletes the
    // socket.
    const bool moved = !sameConnection(endpoint, value);
    endpoint = value;
    // The record is filled before createSocket, because a new socket is made over it.
    fillRecord(record, value);
    // Acted on at once rather than at the next tick of the watch.
    if (!socket)
        createSocket(key.server());
    else if (!endpoint.inUse)
        deleteSocket();
    else if (moved)
        socket->start(endpoint);
}

void CVideoThreadPrivate::sendCall(const char *function, const QVariantMap &params)
{
    if (!socket)
        return;
    CRpc::Call call;
    call.server = key.server();
    call.function = QByteArray(function);
    call.params = params;
    socket->execute(call);
}

// Without a socket the request is dropped, not kept for a later connection.
void CVideoThreadPrivate::manageRecord(bool write)
{
    if (!key.isValid() || !socket)
        return;
    sendCall(VideoMessages::recordFunction, VideoMessages::recordParams(write, key.channel()));
}

// Replies are not matched to calls by id: the data of each successful one goes to the decoder, and
// failed ones are passed over.
void CVideoThreadPrivate::onReplyReceived(
    int /*server*/, const QUuid & /*uid*/, bool success, const QByteArray & /*metadata*/, const QByteArray &data)
{
    if (success && decoder)
        decoder->onDataReceived(data);
}

void CVideoThreadPrivate::onEventReceived(int /*server*/, const QString & /*section*/, const QByteArray & /*data*/)
{ }

// The bare pointer is wrapped in SVideoPicture, a registered type, so that the picture can cross
// to the GUI thread in a queued signal. The last four values go by position and arrive in the
// handle as writeSign, writeReason, baseWriteSign and baseMode.
void CVideoThreadPrivate::videoDecoded(unsigned char *frame, int width, int height, const QTime &moment,
    bool writeFact, int writeReason, bool writeState, int writeMode)
{
    emit videoReceived(SVideoPicture(frame), width, height, moment, writeFact, writeReason, writeState, writeMode);
}

void CVideoThreadPrivate::soundDecoded(const QVariantMap &params, const QByteArray &data)
{
    emit soundReceived(params, data);
}

void CVideoThreadPrivate::updateDimentions(const QList<int> &dimentions)
{
    emit dimentionsReceived(dimentions);
}

void CVideoThreadPrivate::complite()
{
    emit videoComplited();
}
