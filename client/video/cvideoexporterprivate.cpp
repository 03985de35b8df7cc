#include "cvideoexporterprivate.h"
#include "cconverter.h"
#include "crpc.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "videolog.h"
#include "videomessages.h"

#include <QThread>

CVideoExporterPrivate::CVideoExporterPrivate(int server, const SRpcEndpoint &endpoint)
    : endpoint(endpoint)
    , server(server)
{
}

CVideoExporterPrivate::~CVideoExporterPrivate()
{
    disconnect(readWiring);
    deleteSocket();
    if (mp4)
        mp4->finish();
}

void CVideoExporterPrivate::setEnd(const QDateTime &value)
{
    settings.end = value;
    length = int(settings.start.secsTo(value));
    progressFactor = length != 0 ? 100.0 / length : 0;
}

int CVideoExporterPrivate::progressAt(const QDateTime &moment) const
{
    return int(double(settings.start.secsTo(moment)) * progressFactor);
}

QVariantMap CVideoExporterPrivate::playParams() const
{
    return VideoMessages::exportParams(settings.channel, settings.start, settings.end);
}

CVideoMp4Writer *CVideoExporterPrivate::writer()
{
    if (!mp4) {
        mp4.reset(new CVideoMp4Writer(settings));
        connect(mp4.get(), &CVideoMp4Writer::finished, this, &CVideoExporterPrivate::finished);
    }
    return mp4.get();
}

void CVideoExporterPrivate::onStarted()
{
    writer();
    createSocket();
    readWiring = connect(this, &CVideoExporterPrivate::needReadFrame, this, &CVideoExporterPrivate::onNeedReadFrame,
        Qt::DirectConnection);
}

void CVideoExporterPrivate::onFinished()
{
    deleteLater();
}

void CVideoExporterPrivate::createSocket()
{
    if (server == 0 || !endpoint.inUse)
        return;
    serverCopy.reset(new CRpcServer(server));
    serverCopy->setAddress(endpoint.address);
    serverCopy->setPort(endpoint.port);
    serverCopy->setUser(endpoint.user);
    serverCopy->setPassword(endpoint.password);
    serverCopy->setUsing(endpoint.inUse);
    socket = new CRpcSocket(this, serverCopy.get());
    socketWiring << connect(socket, &CRpcSocket::ready, this, &CVideoExporterPrivate::onSocketReady);
    socketWiring << connect(socket, &QSslSocket::encrypted, this, &CVideoExporterPrivate::onSocketConnected);
    socketWiring << connect(socket, &QSslSocket::disconnected, this, &CVideoExporterPrivate::onSocketDisconnected);
    socket->onThreadStarted();
}

void CVideoExporterPrivate::deleteSocket()
{
    if (!socket)
        return;
    for (const QMetaObject::Connection &wiring : qAsConst(socketWiring))
        disconnect(wiring);
    socketWiring.clear();
    // The socket lives in this thread, whose event loop has ended by now.
    socket->finishNow();
    socket = nullptr;
}

void CVideoExporterPrivate::onSocketReady()
{
    if (socket && endpoint.inUse)
        socket->start(endpoint);
}

void CVideoExporterPrivate::onSocketConnected()
{
    sendCall(VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
    connected = true;
    if (settings.channel != 0)
        sendCall(VideoMessages::playFunction, playParams());
}

void CVideoExporterPrivate::onSocketDisconnected()
{
    if (!connected)
        return;
    connected = false;
    emit finished();
}

void CVideoExporterPrivate::sendCall(const QByteArray &function, const QVariantMap &params)
{
    if (!socket)
        return;
    CRpc::Call call;
    call.uid = QUuid::createUuid();
    call.server = server;
    call.function = function;
    call.params = params;
    socket->execute(call);
}

void CVideoExporterPrivate::onReplyReceived(int, const QUuid &, bool success, const QByteArray &, const QByteArray &data)
{
    if (!success)
        return;
    takeReply(data);
}

void CVideoExporterPrivate::onEventReceived(int, const QString &, const QByteArray &) {}

void CVideoExporterPrivate::takeReply(const QByteArray &data)
{
    CVideoMp4Writer *out = writer();
    if (out->isFailed() || out->isFinished() || endReached)
        return;
    const QVariantMap body = CConverter::parseParams(data);
    if (body.value("type").toString() != QLatin1String(VideoMessages::archiveType))
        return;
    const QDateTime from = body.value("from").toDateTime();
    if (!from.isValid() || from >= settings.end) {
        // The last reply carries no moment; it ends the export as well.
        endReached = true;
        if (!busy)
            emit needReadFrame();
        return;
    }
    const QByteArray video = body.value("video").toByteArray();
    if (video.isEmpty())
        return;
    SBuffer buffer;
    buffer.framerate = body.value("framerate").toInt();
    buffer.videotype = body.value("videotype").toInt();
    buffer.soundtype = body.value("soundtype").toInt();
    SBufferData &chunk = buffer.chunks[from];
    chunk.video = VideoMessages::splitFrames(video);
    chunk.sound = VideoMessages::splitFrames(body.value("sound").toByteArray());
    queue.append(buffer);
    if (!busy)
        emit needReadFrame();
}

void CVideoExporterPrivate::onNeedReadFrame()
{
    // The flow runs as a loop: each step works through one buffer.
    if (busy)
        return;
    while (processingBuffer()) {
    }
}

void CVideoExporterPrivate::finishQueue()
{
    if (endReached) {
        writer()->finish();
        qCDebug(lcVideo) << "CVideoExporterPrivate::processingBuffer()";
    }
    busy = false;
}

bool CVideoExporterPrivate::processingBuffer()
{
    if (queue.isEmpty()) {
        finishQueue();
        return false;
    }
    CVideoMp4Writer *out = writer();
    if (queue.first().videotype != out->currentVideoType() && !out->initialize(queue.first())) {
        queue.removeFirst();
        return true;
    }
    busy = true;
    exportFrames();
    return true;
}

void CVideoExporterPrivate::exportFrames()
{
    CVideoMp4Writer *out = writer();
    SBuffer &buffer = queue.first();
    int value = 0;
    for (auto entry = buffer.chunks.begin(); entry != buffer.chunks.end(); entry = buffer.chunks.erase(entry)) {
        SBufferData &chunk = entry.value();
        if (chunk.video.isEmpty())
            continue;
        value = progressAt(entry.key());
        for (int i = 0; i < chunk.video.size(); ++i) {
            out->processingFrame(buffer.videotype, chunk.video.at(i), entry.key());
            if (i < chunk.sound.size())
                out->processingAudio(buffer.soundtype, chunk.sound.at(i), entry.key());
        }
    }
    queue.removeFirst();
    emit progress(value);
    qCDebug(lcVideo) << "percent = " << value;
    busy = false;
}
