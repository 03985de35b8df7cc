#pragma once
#include "cvideopointer.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class CAbstractDataProvider;
class CVideoDataReceiver;
class CVideoServerCollector;
class CVideoStreamReceiver;
class CVideoThread;
class CVideoView;

// The one registry of everything that streams video: one stream handle per
// distinct stream key, shared by every player whose key is equal, one query
// session per server for archive timelines and previews, and the list of
// live video views. Made by the hub with the hub as parent, it registers
// itself there and follows the hub's one-second heartbeat to hand changed
// server settings on to the streams. GUI thread only.
class CVideoCollector : public QObject
{
    Q_OBJECT
public:
    explicit CVideoCollector(QObject *parent = nullptr);
    // Forgets the views, ends every query session and every stream, and
    // waits for the stream threads.
    ~CVideoCollector() override;

    void start(CVideoStreamReceiver *player, const CVideoPointer &key);
    void stop(CVideoStreamReceiver *player);
    void manageRecord(const CVideoPointer &key, bool write);

    void createTimeline(int server, CVideoDataReceiver *receiver, const QVariantMap &params);
    void createPreview(int server, CVideoDataReceiver *receiver, const QVariantMap &params);
    void clear(int server, CVideoDataReceiver *receiver);

    void appendVideoView(CVideoView *view);
    void removeVideoView(CVideoView *view);
    // Release and rebuild the render resources of every registered view.
    void resetView();
    void resumeView();

    // What a test may look at.
    QMap<CVideoPointer, CVideoThread *> streams() const { return streamTable; }
    CVideoThread *stream(const CVideoPointer &key) const { return streamTable.value(key); }
    CVideoServerCollector *session(int server) const { return sessions.value(server); }
    QList<CVideoView *> views() const { return viewList; }

private:
    void onTimeout();
    CVideoServerCollector *sessionFor(int server);

    QMap<int, CVideoServerCollector *> sessions;
    QMap<CVideoPointer, CVideoThread *> streamTable;
    QMap<quint64, CVideoPointer> players;
    QList<CVideoView *> viewList;
    QPointer<CAbstractDataProvider> hub;
};
