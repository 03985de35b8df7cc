#pragma once
#include "crpcreceiver.h"
#include "crpcserver.h"
#include "video.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QUuid>
#include <QVariantMap>

class CRpcSocket;
class CVideoDataReceiver;

// The timeline and preview queries of one server: a connection of its own,
// turned into a tunnel to the video module, a queue of queries from any
// number of receivers and at most one query in flight. GUI thread only.
//
// Only replies to the session's own queries count as answers: the replies
// to the connection's login, keep-alive and tunnel calls are passed over.
class CVideoServerCollector : public CRpcReceiver
{
    Q_OBJECT
public:
    struct VideoQuery
    {
        QDateTime created;
        Video::Query type = Video::Timeline;
        CVideoDataReceiver *receiver = nullptr;
        QVariantMap params;
    };

    CVideoServerCollector(int server, QObject *parent = nullptr);
    ~CVideoServerCollector() override;

    void createTimeline(CVideoDataReceiver *receiver, const QVariantMap &params);
    void createPreview(CVideoDataReceiver *receiver, const QVariantMap &params);
    void clear(CVideoDataReceiver *receiver);
    void deleteThis();
    int server() const { return serverId; }

    // What a test may look at.
    bool hasSocket() const { return socket != nullptr; }
    bool isBusy() const { return busy; }
    QList<VideoQuery> queue() const { return waiting; }

public slots:
    void onSocketReady();
    void onSocketConnected();
    void onSocketDisconnected();
    void onReplyReceived(int server, const QUuid &uid, bool success, const QByteArray &metadata,
        const QByteArray &data) override;
    void onEventReceived(int server, const QString &section, const QByteArray &data) override;

private:
    void createSocket();
    void deleteSocket();
    void sendCall(const char *function, const QVariantMap &params);
    void processQueue();
    static void answerError(CVideoDataReceiver *receiver, Video::Query type);

    CRpcSocket *socket = nullptr;
    bool tunnelOpen = false;
    bool busy = false;
    int serverId = 0;
    QList<VideoQuery> waiting;
    VideoQuery current;
    CRpcServer record; // what the socket is made over
    QSet<QUuid> queryCalls; // the queries sent on the present connection
};
