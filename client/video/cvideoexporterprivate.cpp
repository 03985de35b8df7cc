/*
 * Fetches the archive of one interval over a connection of its own and writes it to an MP4 file,
 * all in the export thread. onStarted opens the socket, the encrypted connection sends the play
 * call, and each archive reply becomes one buffer in the queue. takeReply then sets off
 * processingBuffer, which empties the queue into the writer. Whichever way the run ends, by the
 * end of the interval, a writer failure or a lost connection, it goes through endRun, which
 * reports once. The ended flag keeps anything later from touching the file.
 */
#include "cvideoexporterprivate.h"
#include "cconverter.h"
#include "crpc.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "videolog.h"
#include "videomessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

CVideoExporterPrivate::CVideoExporterPrivate(int server, const SRpcEndpoint &endpoint)
    : endpoint(endpoint)
    , server(server)
{
}

CVideoExporterPrivate::~CVideoExporterPrivate()
{
    // Signals are cut and the socket is ended first, so nothing can reach the writer while it
    // closes the file.
    disconnect(readWiring);
    deleteSocket();
    if (!mp4)
        return;
    mp4->finish();
    // An export ended before its end (the page was closed) leaves a file
    // that is not whole: it is kept under the partial name.
    if (!ended)
        keepPartial();
}

QString CVideoExporterPrivate::keepPartial()
{
    // A writer that never opened the file leaves the path alone: a file found there was not made
    // by this export and must keep its name.
    if (!mp4 || !mp4->wasOpened() || !QFile::exists(settings.path))
        return QString();
    const QString partial = partialPath(settings.path);
    // Renaming does not overwrite, so the partial file of an earlier attempt has to go first.
    QFile::remove(partial);
    return QFile::rename(settings.path, partial) ? partial : QString();
}

void CVideoExporterPrivate::setEnd(const QDateTime &value)
{
    settings.end = value;
    length = int(settings.start.secsTo(value));
    // Percent per second of archive: an interval of 200 seconds gives 0.5, so a chunk 50 seconds
    // after the start stands at 25. An empty interval gives 0 and avoids the division.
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

// Makes the writer on first use, so callers need no null check. The destructor and keepPartial
// look at mp4 directly, because they must not create one just to close it.
CVideoMp4Writer *CVideoExporterPrivate::writer()
{
    if (!mp4)
        mp4.reset(new CVideoMp4Writer(settings));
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
    // The socket works on a record owned by this object, so the export thread does not share the
    // hub's record with the GUI thread.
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
    // Comes after the wiring, so that no signal given during this call is missed.
    socket->onThreadStarted();
}

void CVideoExporterPrivate::deleteSocket()
{
    if (!socket)
        return;
    // Without this, the disconnect caused by ending the socket would arrive in
    // onSocketDisconnected and be reported as a lost connection.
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
    // The tunnel call has to go out before the play call.
    sendCall(VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
    connected = true;
    if (settings.channel != 0)
        sendCall(VideoMessages::playFunction, playParams());
}

void CVideoExporterPrivate::onSocketDisconnected()
{
    // Only a connection that got as far as encryption counts as lost; a disconnect before that
    // does not end the export.
    if (!connected)
        return;
    connected = false;
    QString reason = socket ? socket->errorString() : QString();
    // This is also the value of a socket that has had no error, and its text would tell the
    // operator nothing.
    if (socket && socket->error() == QAbstractSocket::UnknownSocketError)
        reason.clear();
    endRun(reason.isEmpty() ? tr("The connection to the server was lost; the export is not complete.")
                            : tr("The connection to the server was lost (%1); the export is not complete.").arg(reason));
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

// Replies are not matched to their calls by id. takeReply picks out the archive ones by their
// type, so the answer to the tunnel call passes through without effect.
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
    if (ended || out->isFailed() || out->isFinished() || endReached)
        return;
    const QVariantMap body = CConverter::parseParams(data);
    if (body.value("type").toString() != QLatin1String(VideoMessages::archiveType))
        return;
    const QDateTime from = body.value("from").toDateTime();
    // Chunks are taken or left whole by their starting moment: with an end of 12:00:00, one from
    // 11:59:59 is written in full and one from 12:00:00 ends the export.
    if (!from.isValid() || from >= settings.end) {
        // The last reply carries no moment; it ends the export as well.
        endReached = true;
        // The signal is connected directly, so the queue is worked through before emit returns.
        // With the queue empty this leads straight to finishQueue.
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

// An empty queue means the end only after endReached; otherwise the worker goes idle until the
// next reply.
void CVideoExporterPrivate::finishQueue()
{
    busy = false;
    if (endReached) {
        qCDebug(lcVideo) << "CVideoExporterPrivate::processingBuffer()";
        endRun(QString());
    }
}

// Keeps the suffix, so the file still opens as a video: film.cut.mp4 becomes film.cut.partial.mp4.
// A name with no suffix or nothing before it gets the word at the end: film becomes film.partial,
// and .mp4 becomes .mp4.partial.
QString CVideoExporterPrivate::partialPath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty() || info.completeBaseName().isEmpty())
        return path + QStringLiteral(".partial");
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".partial.") + suffix);
}

bool CVideoExporterPrivate::writerEnded()
{
    CVideoMp4Writer *out = writer();
    if (!out->isFailed() && !out->isFinished())
        return false;
    endRun(out->isFailed() ? out->errorString() : QString());
    return true;
}

void CVideoExporterPrivate::endRun(const QString &failure)
{
    if (ended)
        return;
    // Set before anything else, so that a second cause of ending cannot report again.
    ended = true;
    queue.clear();
    CVideoMp4Writer *out = writer();
    // Closing comes before the checks, because it can fail itself, and before keepPartial renames
    // the file.
    out->finish();
    QString message = failure;
    if (message.isEmpty() && out->isFailed())
        message = out->errorString();
    if (message.isEmpty() && !out->wasOpened())
        message = tr("The archive of the interval holds no picture to export.");
    if (message.isEmpty()) {
        emit progress(100);
        emit finished();
        return;
    }
    // What was written stays, under a name that says it is not whole.
    const QString partial = keepPartial();
    if (!partial.isEmpty())
        message += QLatin1Char(' ') + tr("The part written is kept as \"%1\".").arg(partial);
    // The writer has given its own warning of what failed in it.
    if (out->isFailed())
        qCDebug(lcVideo).noquote() << "CVideoExporterPrivate:" << message;
    else
        qCWarning(lcVideo).noquote() << "CVideoExporterPrivate:" << message;
    // The order matters: CVideoExporter forgets its worker on finished and would ignore a failure
    // that came after it.
    emit failed(message);
    emit finished();
}

// Does one step and returns whether onNeedReadFrame should go on with another.
bool CVideoExporterPrivate::processingBuffer()
{
    if (ended) {
        busy = false;
        return false;
    }
    if (queue.isEmpty()) {
        finishQueue();
        return false;
    }
    CVideoMp4Writer *out = writer();
    // The writer is set up only when the video type differs from its current one. A buffer it
    // refuses is skipped, and the loop goes on unless the writer has failed or finished.
    if (queue.first().videotype != out->currentVideoType() && !out->initialize(queue.first())) {
        queue.removeFirst();
        return !writerEnded();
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
        // Video and sound in turn; the sound left over after the last
        // picture of the chunk follows it.
        const int count = qMax(chunk.video.size(), chunk.sound.size());
        // With three pictures and five sound blocks the order is picture, sound, three times over,
        // then the last two sound blocks.
        for (int i = 0; i < count; ++i) {
            if (i < chunk.video.size())
                out->processingFrame(buffer.videotype, chunk.video.at(i), entry.key());
            if (i < chunk.sound.size())
                out->processingAudio(buffer.soundtype, chunk.sound.at(i), entry.key());
            // When this is true, endRun has cleared the queue and the buffer reference no longer
            // holds, so nothing after it may touch the buffer. The next processingBuffer call sees
            // ended and resets busy.
            if (writerEnded())
                return;
        }
    }
    queue.removeFirst();
    // Sent once per buffer, with the starting moment of its last chunk that held video; 100 comes
    // only from endRun.
    emit progress(value);
    qCDebug(lcVideo) << "percent = " << value;
    busy = false;
}
