#pragma once
#include "cvideopointer.h"
#include "srpcendpoint.h"
#include "svideopicture.h"

#include <QList>
#include <QObject>
#include <QTime>

class CVideoStreamReceiver;
class CVideoThreadPrivate;
class QThread;

// The handle of one stream in the GUI thread: it starts the stream's worker
// thread, keeps the newest picture, hands every picture, sound block,
// resolution list and end-of-archive notice to the attached players, and
// passes the server's connection settings on to the worker when they change
// (`refresh`, on the hub's heartbeat).
class CVideoThread : public QObject
{
    Q_OBJECT
public:
    explicit CVideoThread(QObject *parent = nullptr);
    ~CVideoThread() override;

    CVideoPointer pointer() const { return key; }
    void setPointer(const CVideoPointer &pointer);

    void appendPlayer(CVideoStreamReceiver *player);
    void removePlayer(CVideoStreamReceiver *player);
    QList<CVideoStreamReceiver *> players() const { return attached; }
    void manageRecord(bool write);
    // Reads the server's settings from the hub and hands a changed copy to the worker.
    void refresh();
    // Ends the stream; the handle is released later.
    void deleteThis();
    // Ends the stream and waits for its thread (bounded; the connection is cut).
    void finishAndWait();

    bool hasWorker() const { return worker != nullptr; }
    QThread *workerThread() const { return thread; }
    const unsigned char *frame() const { return picture.get(); }

signals:
    void videoReceived(const unsigned char *frame, int width, int height, const QTime &moment, bool writeSign,
        int writeReason, bool baseWriteSign, int baseMode);
    void needManageRecord(bool write);
    void needEndpoint(const SRpcEndpoint &endpoint);

public slots:
    void onVideoReceived(const SVideoPicture &frame, int width, int height, const QTime &moment, bool writeSign,
        int writeReason, bool baseWriteSign, int baseMode);

private slots:
    void onSoundReceived(const QVariantMap &params, const QByteArray &data);
    void onDimentionsReceived(const QList<int> &dimentions);
    void onVideoComplited();

private:
    SRpcEndpoint currentEndpoint() const;
    void detachWorker();

    CVideoPointer key;
    CVideoThreadPrivate *worker = nullptr;
    QThread *thread = nullptr;
    SVideoPicture picture;
    SRpcEndpoint endpoint;
    QList<CVideoStreamReceiver *> attached;
};
