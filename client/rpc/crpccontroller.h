#pragma once
#include "cmessagewidget.h"
#include "crpc.h"
#include "crpcreceiver.h"
#include "crpcserver.h"
#include "srpcendpoint.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUuid>

class CRpcProvider;
class CRpcSocket;
class QThread;

// Stands between the providers and the server connections, in the GUI thread:
// keeps the server records and one connection per server, remembers every call
// sent as pending under (server id, call uid) until its reply runs the caller's
// callback, hands server events to the providers subscribed to their section,
// passes server notifications and unmatched failures on to be shown
// (`messageRequested`), and runs independent calls over connections of their
// own. A server's session is up from the server's answer to its login.
//
// Releasing the controller finishes every connection, the independent ones
// too, and waits for their threads (each connection waits up to 30 s for its
// close).
class CRpcController : public CRpcReceiver
{
    Q_OBJECT
public:
    explicit CRpcController(QObject *parent = nullptr);
    ~CRpcController() override;

    CRpcServer *server(int id) const;
    CRpcSocket *socket(int id) const;
    CRpcServer *createServer(int id);
    CRpcSocket *createSocket(CRpcServer *server);
    QHash<int, CRpcServer *> servers() const { return serverTable; }
    QHash<int, CRpcSocket *> sockets() const { return socketTable; }

    void execute(const CRpc::Call &call);
    void executeIndependently(const CRpc::Call &call);

    void createRegistration(CRpcProvider *provider);
    void removeRegistration(const QUuid &uid);
    void subscribe(CRpcProvider *provider, const QString &section, int server);
    void removeSubscribe(const QUuid &uid);

    int pendingCount() const { return pendingCalls.size(); }

signals:
    void serverConnected(CRpcServer *server);
    // On every loss of a connection, also when a connection attempt fails.
    void serverDisconnected(CRpcServer *server);
    // What the operator is to see: server notifications and failed replies
    // that no call waits for (a refused login among them).
    void messageRequested(CMessageWidget::Type type, int server, const QString &text);

    // Requests to the independent connections. Each connection listens for its
    // own uid; one that has released itself no longer hears them.
    void independentStartRequested(const QUuid &uid, const SRpcEndpoint &endpoint, QPrivateSignal);
    void independentExecuteRequested(const QUuid &uid, const CRpc::Call &call, QPrivateSignal);
    void independentFinishRequested(const QUuid &uid, QPrivateSignal);

public slots:
    void onReplyReceived(int server, const QUuid &uid, bool success, const QByteArray &metadata,
        const QByteArray &data) override;
    void onEventReceived(int server, const QString &section, const QByteArray &data) override;
    void onEventDecoded(int server, const QString &section, const QVariantMap &map) override;
    void onNotifyReceived(int server, const QByteArray &data) override;

protected slots:
    void onSocketReady();
    void onSocketConnected();
    void onSocketDisconnected();
    void onSocketFault(const QString &cause);

private:
    typedef QPair<int, QUuid> PendingKey;

    void onIndependentSocketReady(const QUuid &uid, int server);
    void onIndependentSocketConnected(const QUuid &uid, int server);
    void onIndependentSocketDisconnected(const QUuid &uid);
    void dropPendingCalls(int server);
    QThread *makeThread(CRpcSocket *connection);
    CRpcServer *senderServer() const;
    static QString messageText(const QByteArray &data);

    QHash<int, CRpcServer *> serverTable;
    QHash<int, CRpcSocket *> socketTable;
    QHash<PendingKey, CRpc::Call> pendingCalls;
    QHash<QUuid, CRpc::Call> independentCalls; // waiting for their connection's login
    QSet<QUuid> independentConnections; // uids of the independent connections not yet released
    QList<QThread *> connectionThreads;
    QHash<QUuid, CRpcProvider *> registrations;
    QHash<int, QHash<QString, QList<QUuid>>> subscriptions;
    QSet<int> undecodedNotifications; // servers warned about a notification that could not be read
};

Q_DECLARE_METATYPE(CRpcServer *)
