/*
 * Sends timeline and preview queries to one server over its own connection and gives each reply to
 * the receiver that asked. A query enters `waiting`, and processQueue moves it to `current` once
 * the tunnel call has been sent and no other query is in flight. The reply handler delivers the
 * data and starts the next query. Receivers are held as plain pointers, so one that goes away has
 * to be passed to `clear` first.
 */
#include "cvideoservercollector.h"

#include "cabstractdataprovider.h"
#include "crpc.h"
#include "crpcsocket.h"
#include "cvideodatareceiver.h"
#include "srpcendpoint.h"
#include "videolog.h"
#include "videomessages.h"

CVideoServerCollector::CVideoServerCollector(int server, QObject *parent)
    : CRpcReceiver(parent)
    , serverId(server)
    , record(server)
{
    createSocket();
}

// The receivers are forgotten before the socket is cut, so nothing in the teardown can call into
// one. After deleteThis the socket is already null and this block is skipped.
CVideoServerCollector::~CVideoServerCollector()
{
    waiting.clear();
    current.receiver = nullptr;
    if (socket) {
        // Nothing runs after the session: the connection is cut now.
        socket->disconnect(this);
        socket->abort();
        socket->finishNow();
        delete socket;
        socket = nullptr;
    }
}

// Runs once, from the constructor. If the server number is below 1, or the server is unknown or
// not in use, `socket` stays null and later queries are answered with an error.
void CVideoServerCollector::createSocket()
{
    if (serverId < 1)
        return;
    CRpcServer *server = g_DATAPROVIDER ? g_DATAPROVIDER->server(serverId) : nullptr;
    if (!server || !server->isUsing())
        return;
    // A record of its own: the hub's may be replaced while the session lives.
    record = *server;
    socket = new CRpcSocket(this, &record);
    // Connected before onThreadStarted, so that a signal raised during that call is not missed.
    connect(socket, &CRpcSocket::ready, this, &CVideoServerCollector::onSocketReady);
    connect(socket, &QSslSocket::encrypted, this, &CVideoServerCollector::onSocketConnected);
    connect(socket, &QSslSocket::disconnected, this, &CVideoServerCollector::onSocketDisconnected);
    socket->onThreadStarted();
}

void CVideoServerCollector::deleteSocket()
{
    if (!socket)
        return;
    // Disconnected first, so that closing the socket does not come back through
    // onSocketDisconnected.
    socket->disconnect(this);
    socket->finish();
    socket = nullptr;
}

void CVideoServerCollector::onSocketReady()
{
    if (socket && record.isUsing())
        socket->start(SRpcEndpoint::of(record));
}

void CVideoServerCollector::onSocketConnected()
{
    qCDebug(lcVideo) << "CVideoServerCollector::onSocketConnected" << serverId;
    // Ids from an earlier connection are forgotten, so a late reply to one of them cannot pass for
    // the answer to a new query.
    queryCalls.clear();
    sendCall(VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
    // Set once the tunnel call is handed over, without waiting for its reply; queries queued while
    // offline start going out from here.
    tunnelOpen = true;
    busy = false;
    processQueue();
}

void CVideoServerCollector::onSocketDisconnected()
{
    qCDebug(lcVideo) << "CVideoServerCollector::onSocketDisconnected" << serverId;
    tunnelOpen = false;
    busy = false;
    queryCalls.clear();
    // The queue is emptied before any receiver is told. A receiver that asks again from its
    // callback then adds to the new queue, and that query waits for the next connection instead of
    // being wiped.
    const QList<VideoQuery> dropped = waiting;
    waiting.clear();
    for (const VideoQuery &query : dropped)
        answerError(query.receiver, query.type);
}

void CVideoServerCollector::sendCall(const char *function, const QVariantMap &params)
{
    if (!socket)
        return;
    CRpc::Call call;
    call.server = serverId;
    call.function = QByteArray(function);
    call.params = params;
    // The id is noted before the call is executed, so the reply is recognised however soon it
    // comes. The tunnel call is left out, which is how its reply gets passed over.
    if (qstrcmp(function, VideoMessages::tunnelFunction) != 0)
        queryCalls.insert(call.uid);
    socket->execute(call);
}

void CVideoServerCollector::processQueue()
{
    if (!tunnelOpen || busy || waiting.isEmpty())
        return;
    current = waiting.takeFirst();
    busy = true;
    sendCall(current.type == Video::Preview ? VideoMessages::previewFunction : VideoMessages::timelineFunction,
        current.params);
}

void CVideoServerCollector::createTimeline(CVideoDataReceiver *receiver, const QVariantMap &params)
{
    if (!receiver)
        return;
    // Without a socket the query could never be sent, so the receiver gets its error at once,
    // before this method returns.
    if (!socket || params.isEmpty()) {
        answerError(receiver, Video::Timeline);
        return;
    }
    waiting.append({ QDateTime::currentDateTime(), Video::Timeline, receiver, params });
    processQueue();
}

void CVideoServerCollector::createPreview(CVideoDataReceiver *receiver, const QVariantMap &params)
{
    if (!receiver)
        return;
    if (!socket || params.isEmpty()) {
        answerError(receiver, Video::Preview);
        return;
    }
    // A new preview displaces those still waiting, while timelines keep their places: with T1, P1,
    // T2 queued, adding P2 leaves T1, T2, P2. The query in flight is not touched.
    for (int i = waiting.size() - 1; i >= 0; --i) {
        if (waiting[i].type == Video::Preview)
            waiting.removeAt(i);
    }
    waiting.append({ QDateTime::currentDateTime(), Video::Preview, receiver, params });
    processQueue();
}

void CVideoServerCollector::onReplyReceived(
    int /*server*/, const QUuid &uid, bool success, const QByteArray & /*metadata*/, const QByteArray &data)
{
    // The login's, the keep-alive's and the tunnel's replies answer no query.
    if (!queryCalls.contains(uid))
        return;
    if (success && current.receiver) {
        // `busy` stays true during the callback, so a query the receiver makes there is only
        // queued; it is sent by processQueue afterwards, in its turn.
        CVideoDataReceiver *receiver = current.receiver;
        if (current.type == Video::Timeline)
            receiver->updateTimeline(true, data);
        else
            receiver->updatePreview(true, data);
        busy = false;
        processQueue();
        return;
    }
    busy = false;
}

void CVideoServerCollector::onEventReceived(int /*server*/, const QString & /*section*/, const QByteArray & /*data*/)
{ }

void CVideoServerCollector::answerError(CVideoDataReceiver *receiver, Video::Query type)
{
    if (!receiver)
        return;
    if (type == Video::Preview)
        receiver->updatePreview(false, QByteArray());
    else
        receiver->updateTimeline(false, QByteArray());
}

void CVideoServerCollector::clear(CVideoDataReceiver *receiver)
{
    if (!receiver)
        return;
    // A query already sent cannot be recalled. Its receiver is nulled so the reply reaches nobody,
    // and `busy` stays set until that reply comes.
    if (current.receiver == receiver) {
        current.receiver = nullptr;
        current.params.clear();
    }
    // Walking backwards keeps the indexes still to be visited valid after a removal.
    for (int i = waiting.size() - 1; i >= 0; --i) {
        if (waiting[i].receiver == receiver)
            waiting.removeAt(i);
    }
}

void CVideoServerCollector::deleteThis()
{
    current.receiver = nullptr;
    waiting.clear();
    deleteSocket();
    deleteLater();
}
