#pragma once
#include "crpcreceiver.h"
#include "cvideomp4writer.h"
#include "sbuffer.h"
#include "srpcendpoint.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class CRpcServer;
class CRpcSocket;

// One archive export: a video session of its own that lives in an export
// thread from before the thread starts. It connects with a copy of the
// server's settings, turns the connection into a tunnel to the video module,
// asks once for the interval with the export flag, queues the chunk replies
// and works through them one at a time, handing each video and sound packet
// to the MP4 writer.
class CVideoExporterPrivate : public CRpcReceiver
{
    Q_OBJECT
public:
    // `endpoint` is a copy of the server's record taken by the caller's thread.
    CVideoExporterPrivate(int server, const SRpcEndpoint &endpoint);
    ~CVideoExporterPrivate() override;

    // Called before the thread starts; setStart before setEnd.
    void setExportPath(const QString &path) { settings.path = path; }
    void setChannel(int value) { settings.channel = value; }
    void setQuality(int value) { settings.quality = value; }
    void setStart(const QDateTime &value) { settings.start = value; }
    void setEnd(const QDateTime &value);
    void setExportAudio(bool value) { settings.exportAudio = value; }
    void setConvertToH264(bool value) { settings.convertToH264 = value; }

    int exportLength() const { return length; }
    // Whole seconds from the start to `moment`, times the progress factor, truncated.
    int progressAt(const QDateTime &moment) const;

    // The request of the interval: from the start to 60 seconds past the end.
    QVariantMap playParams() const;
    // Takes one "archive" reply body as the server sends it.
    void takeReply(const QByteArray &data);
    // The writer, made when the thread starts (or by `takeReply` when none yet).
    CVideoMp4Writer *writer();
    int queuedChunks() const { return queue.size(); }
    bool isEndReached() const { return endReached; }
    // The run has ended, completed or failed; `finished` went out.
    bool isEnded() const { return ended; }
    // The name a file that was cut short is kept under: "name.partial.mp4".
    static QString partialPath(const QString &path);

signals:
    void needReadFrame();
    // Before `finished` when the export did not complete: why, for the operator.
    void failed(const QString &message);
    void finished();
    void progress(int value);

public slots:
    void onStarted();
    void onFinished();
    void onSocketReady();
    void onSocketConnected();
    void onSocketDisconnected();
    void onReplyReceived(
        int server, const QUuid &uid, bool success, const QByteArray &metadata, const QByteArray &data) override;
    void onEventReceived(int server, const QString &section, const QByteArray &data) override;
    void onNeedReadFrame();

private:
    void createSocket();
    void deleteSocket();
    void sendCall(const QByteArray &function, const QVariantMap &params);
    // One step of the flow; false when it has nothing more to do for now.
    bool processingBuffer();
    void exportFrames();
    void finishQueue();
    // Completes the file and ends the run; a failure keeps what was written
    // under the partial name and says so.
    void endRun(const QString &failure);
    bool writerEnded();
    // Renames a file that was opened to the partial name; the new name, or empty.
    QString keepPartial();

    CRpcSocket *socket = nullptr;
    QList<QMetaObject::Connection> socketWiring;
    QMetaObject::Connection readWiring;
    std::unique_ptr<CRpcServer> serverCopy; // the socket's record, made from the endpoint copy
    SRpcEndpoint endpoint;
    CVideoMp4Writer::Settings settings;
    const int server;
    int length = 0;
    double progressFactor = 0;
    bool connected = false;
    bool busy = false;
    bool endReached = false;
    bool ended = false;
    QList<SBuffer> queue;
    std::unique_ptr<CVideoMp4Writer> mp4;
};
