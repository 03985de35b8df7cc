#pragma once
#include "crpcreceiver.h"
#include "crpcserver.h"
#include "cvideopointer.h"
#include "srpcendpoint.h"
#include "svideopicture.h"

#include <QByteArray>
#include <QList>
#include <QTime>
#include <QVariantMap>

#include <atomic>

class CRpcSocket;
class CVideoDecoder;
class QTimer;

// The session of one stream in its worker thread: the stream's own
// connection, the tunnel and the play request on every established
// connection, the one-second watch of whether the server may be used, and the
// stream decoder whose pictures and sound leave as queued signals.
//
// The worker never reads the hub's server table: it is given a copy of its
// server's connection settings and later copies as queued calls
// (`setEndpoint`); its socket is made over a server record of its own.
class CVideoThreadPrivate : public CRpcReceiver
{
    Q_OBJECT
public:
    CVideoThreadPrivate(const CVideoPointer &key, const SRpcEndpoint &endpoint);
    ~CVideoThreadPrivate() override;

    CVideoPointer pointer() const { return key; }
    // Set before the thread is asked to quit: the connection is then cut at
    // once instead of waiting for an orderly close.
    void setAbortOnFinish() { abortOnFinish = true; }

    void onReplyReceived(int server, const QUuid &uid, bool success, const QByteArray &metadata,
        const QByteArray &data) override;
    void onEventReceived(int server, const QString &section, const QByteArray &data) override;

signals:
    void videoReceived(const SVideoPicture &frame, int width, int height, const QTime &moment, bool writeFact,
        int writeReason, bool writeState, int writeMode);
    void soundReceived(const QVariantMap &params, const QByteArray &data);
    void dimentionsReceived(const QList<int> &dimentions);
    void videoComplited();

public slots:
    void onThreadStarted();
    void onThreadFinished();
    void onSocketReady();
    void onSocketConnected();
    void onSocketDisconnected();
    void onTimeout();
    void manageRecord(bool write);
    // A new copy of the server's settings, from the handle in the GUI thread.
    void setEndpoint(const SRpcEndpoint &endpoint);

private slots:
    void videoDecoded(unsigned char *frame, int width, int height, const QTime &moment, bool writeFact,
        int writeReason, bool writeState, int writeMode);
    void soundDecoded(const QVariantMap &params, const QByteArray &data);
    void updateDimentions(const QList<int> &dimentions);
    void complite();

private:
    void createSocket(int server);
    void deleteSocket();
    void sendCall(const char *function, const QVariantMap &params);

    CVideoPointer key;
    SRpcEndpoint endpoint;
    CRpcServer record; // what the socket is made over; never the hub's
    CRpcSocket *socket = nullptr;
    CVideoDecoder *decoder = nullptr;
    QTimer *watch = nullptr;
    std::atomic<bool> abortOnFinish { false };
};
