#pragma once
#include "crpc.h"
#include "crpcbusypoll.h"
#include "crpcframereader.h"
#include "srpcendpoint.h"

#include <QHash>
#include <QSet>
#include <QSslSocket>
#include <QUuid>

#include <atomic>

class CRpcReceiver;
class CRpcServer;
class QTimer;

// One TLS connection to one server, living in a thread of its own. Logs in as
// soon as the channel is encrypted and reports `loggedIn` when the server
// accepts, pings every second, reconnects every three seconds after a loss,
// writes the calls handed to it and hands every reply, event and notification
// it reads to its receiver, which delivers them in the receiver's thread.
//
// The TLS handshake and the login each get a bounded wait (`answerWait`): a
// server that does not answer in time is logged and the connection dropped,
// to be tried again at the reconnect pace; a socket of an independent call
// answers its call with the error instead and finishes.
//
// Every request (start, stop, finish, execute) is queued into the socket's
// thread. Start and stop carry a copy of the server record's address, port,
// user, password and in-use flag, taken in the calling thread; the socket's
// thread never reads the record.
class CRpcSocket : public QSslSocket
{
    Q_OBJECT
public:
    CRpcSocket(CRpcReceiver *receiver, CRpcServer *server);
    ~CRpcSocket() override;

    // Copy the record in the calling thread and (re)connect, or disconnect.
    void start();
    void start(const SRpcEndpoint &endpoint);
    void stop();
    void stop(const SRpcEndpoint &endpoint);
    void finish();
    void execute(const CRpc::Call &call);
    // Finishes at once; only for a socket that lives in the calling thread.
    void finishNow();

    QUuid uid() const { return socketUid; }
    void setUid(const QUuid &uid);
    // When set, the socket finishes after handing on the reply to the call
    // whose uid is the socket's own.
    void setAutofinish(bool value) { autofinish = value; }
    // The receiver's thread waits on this socket while it awaits replies
    // (CRpcBusyPoll). Only for a receiver whose thread polls so, the
    // controller in the GUI thread; called before the socket's thread starts.
    void watchForReceiver() { busyWindow.enter(); }
    CRpcServer *server() const { return serverRecord; }
    int serverId() const { return serverIdentifier; }
    bool isReady() const { return readyFlag; }

    // Payload of a call: "CMD", the uid, the function name, the parameters.
    static QByteArray query(const QUuid &uid, const QString &function, const QVariantMap &params);
    // Takes one complete frame's block off the front of the buffer.
    static bool validate(QByteArray &buffer, QByteArray &frame);
    // The parameters of the login call: the user and password, and the
    // software identity "Tessarin.Client" 2.10.3.
    static QVariantMap loginParams(const QString &user, const QString &password);

    // How long the handshake and the login may go unanswered, in milliseconds.
    static constexpr int answerWait = 10000;
    // The text an independent call gets when its connection's handshake or
    // login goes unanswered (translation key of the context "QObject").
    static QByteArray noAnswerText();

    // Compresses the payload, prepends its length and writes it; it leaves
    // once the socket's thread has handled its current events.
    void writeQuery(const QByteArray &payload);

signals:
    void ready();
    void needStart(const SRpcEndpoint &endpoint);
    void needStop(const SRpcEndpoint &endpoint);
    void needFinish();
    void needExecute(const CRpc::Call &call);

    // The server accepted this connection's login: the session is up.
    void loggedIn();
    // Why a connection to this server failed, as the operator reads it: a
    // certificate that is not accepted, a TLS handshake that failed for any
    // other cause, a frame of a length out of range. Each failure is told;
    // the log is warned once per cause until the next start request.
    void faultFound(const QString &cause);

public slots:
    void onThreadStarted();
    void onThreadFinished();
    void onSslErrors(const QList<QSslError> &errors);
    void onSocketError(QAbstractSocket::SocketError error);
    void onConnected();
    void onEncrypted();
    void onDisconnected();
    void onReadyRead();
    void onNeedExecute(const CRpc::Call &call);
    void onNeedConnect();
    void onNeedPing();
    void onNeedStart(const SRpcEndpoint &endpoint);
    void onNeedStop(const SRpcEndpoint &endpoint);
    void onNeedFinish();

private:
    void connectToServer();
    void sendLogin();
    void loginRefused(const CRpcFrame &frame);
    // Reports the cause (`shown`) and warns, naming the server, when it is new.
    void reportFault(const QString &logged, const QString &shown);
    void closeAndRelease();
    enum Wait { NoWait, HandshakeWait, LoginWait };
    void startWait(Wait wait);
    void stopWait();
    void onWaitExpired();

    QUuid socketUid;
    // Called in this socket's thread; it carries what was read over to its own
    // thread, in the order read and ahead of this socket's later notices
    // (disconnected among them). It outlives every connection made for it.
    CRpcReceiver *receiver;
    CRpcServer *serverRecord;
    const int serverIdentifier;
    QTimer *reconnectTimer = nullptr;
    QTimer *pingTimer = nullptr;
    QTimer *waitTimer = nullptr; // single shot: the handshake's or the login's bound
    Wait waiting = NoWait;
    bool autofinish = false;
    std::atomic<bool> readyFlag { false };
    std::atomic<int> queuedCalls { 0 }; // handed to execute, not yet written
    int unflushedCalls = 0; // written since the last flush
    // This socket as the receiver's thread waits on it (CRpcBusyPoll), when
    // watched for the receiver; the calls handed to execute that were written
    // and await their replies.
    CRpcBusyPoll::Window busyWindow;
    int awaitedReplies = 0;
    qint64 replyStart = 0; // when the server began on the next awaited reply (CRpcBusyPoll::now)
    QSet<QUuid> pings; // the connection's own keep-alive calls, not awaited by anyone
    void endAwaitedReplies();
    static bool isKeepAlive(const CRpc::Call &call);
    CRpcFrameReader reader;
    bool loginSent = false;

    SRpcEndpoint endpoint; // the last copy of the record, owned by the socket's thread
    QUuid loginUid; // the login call of the current connection
    bool loginRefusalReported = false; // shown once until a start request or an accepted login
    QString reportedFault; // the cause last warned about, until a start request
    bool handshaking = false; // connected, the TLS handshake not yet over
    bool certificateRefused = false; // on the current connection
    bool closing = false; // finishing: no more frames are handed on, no reconnection
    QList<QMetaObject::Connection> threadWiring;
};
