#include "crpccontroller.h"

#include "cconverter.h"
#include "crpcbusypoll.h"
#include "crpcprovider.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "rpclog.h"

#include <QDeadlineTimer>
#include <QTextCodec>
#include <QDebug>
#include <QThread>

namespace {

// A connection waits up to 30 s for its close; its thread ends right after.
const int threadFinishWait = 35000;

} // namespace

CRpcController::CRpcController(QObject *parent)
    : CRpcReceiver(parent)
{
    qRegisterMetaType<CRpc::Call>("CRpc::Call");
    qRegisterMetaType<SRpcEndpoint>("SRpcEndpoint");
    qRegisterMetaType<CRpcServer *>("CRpcServer*");
    CRpcBusyPoll::installForReceiver();
    // The connections' threads read the pushed events' parameters.
    decodeEvents();
}

CRpcController::~CRpcController()
{
    // Each connection disconnects (waiting up to 30 s in its own thread),
    // releases itself and so ends its thread. The connections call this
    // receiver from their threads, so it stays until every thread has ended.
    registrations.clear();
    subscriptions.clear();
    pendingCalls.clear();
    independentCalls.clear();
    for (CRpcSocket *connection : qAsConst(socketTable))
        connection->finish();
    socketTable.clear();
    for (const QUuid &uid : qAsConst(independentConnections))
        emit independentFinishRequested(uid, QPrivateSignal());
    independentConnections.clear();
    const QDeadlineTimer deadline(threadFinishWait);
    for (QThread *thread : qAsConst(connectionThreads)) {
        thread->disconnect(this);
        if (thread->wait(deadline))
            delete thread;
        else
            qCWarning(lcRpc).noquote() << "CRpcController::~CRpcController() a connection thread did not end";
    }
    connectionThreads.clear();
    qDeleteAll(serverTable);
    serverTable.clear();
}

// A thread of its own for a new connection; the thread quits when the
// connection is released and is released itself once it has stopped.
QThread *CRpcController::makeThread(CRpcSocket *connection)
{
    auto *thread = new QThread;
    connect(thread, &QThread::started, connection, &CRpcSocket::onThreadStarted);
    connect(thread, &QThread::finished, connection, &CRpcSocket::onThreadFinished);
    // Direct: the release runs in the connection's thread, and quitting is
    // safe from any thread (the GUI thread may be waiting for this one).
    connect(connection, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, this, [this, thread] {
        connectionThreads.removeOne(thread);
        thread->deleteLater();
    }, Qt::QueuedConnection);
    connectionThreads.append(thread);
    return thread;
}

CRpcServer *CRpcController::server(int id) const
{
    return serverTable.value(id, nullptr);
}

CRpcSocket *CRpcController::socket(int id) const
{
    return socketTable.value(id, nullptr);
}

CRpcServer *CRpcController::createServer(int id)
{
    CRpcServer *record = serverTable.value(id, nullptr);
    if (!record) {
        record = new CRpcServer(id);
        serverTable.insert(id, record);
    }
    return record;
}

CRpcSocket *CRpcController::createSocket(CRpcServer *server)
{
    if (!server)
        return nullptr;
    if (CRpcSocket *existing = socketTable.value(server->id(), nullptr))
        return existing;

    auto *connection = new CRpcSocket(this, server);
    // This thread takes the replies: it waits on the connection for them.
    connection->watchForReceiver();
    QThread *thread = makeThread(connection);
    connect(connection, &CRpcSocket::ready, this, &CRpcController::onSocketReady, Qt::QueuedConnection);
    connect(connection, &CRpcSocket::loggedIn, this, &CRpcController::onSocketConnected, Qt::QueuedConnection);
    connect(connection, &QSslSocket::disconnected, this, &CRpcController::onSocketDisconnected,
        Qt::QueuedConnection);
    connect(connection, &CRpcSocket::faultFound, this, &CRpcController::onSocketFault, Qt::QueuedConnection);
    connection->moveToThread(thread);
    socketTable.insert(server->id(), connection);
    thread->start();
    return connection;
}

CRpcServer *CRpcController::senderServer() const
{
    // Long-lived connections live until this controller is released, so the
    // sender of their notices is still there.
    auto *connection = qobject_cast<CRpcSocket *>(sender());
    return connection ? connection->server() : nullptr;
}

void CRpcController::onSocketReady()
{
    auto *connection = qobject_cast<CRpcSocket *>(sender());
    if (connection && connection->server() && connection->server()->isUsing())
        connection->start();
}

void CRpcController::onSocketConnected()
{
    qCDebug(lcRpc).noquote() << "CRpcController::onSocketConnected()";
    CRpcServer *record = senderServer();
    if (!record)
        return;
    if (!record->isActive())
        record->setActive(true);
    record->setFault(QString());
    dropPendingCalls(record->id());
    emit serverConnected(record);
}

void CRpcController::onSocketFault(const QString &cause)
{
    if (CRpcServer *record = senderServer())
        record->setFault(cause);
}

void CRpcController::onSocketDisconnected()
{
    CRpcServer *record = senderServer();
    if (!record)
        return;
    if (record->isActive())
        record->setActive(false);
    auto entry = subscriptions.find(record->id());
    if (entry != subscriptions.end())
        entry->clear();
    dropPendingCalls(record->id());
    emit serverDisconnected(record);
}

void CRpcController::dropPendingCalls(int server)
{
    // Only this server's calls: the other servers' sessions go on.
    for (auto it = pendingCalls.begin(); it != pendingCalls.end();) {
        if (it.key().first == server)
            it = pendingCalls.erase(it);
        else
            ++it;
    }
}

void CRpcController::execute(const CRpc::Call &call)
{
    if (!registrations.contains(call.providerUid))
        return;
    QList<CRpcSocket *> targets;
    if (call.server < 1)
        targets = socketTable.values();
    else if (CRpcSocket *connection = socketTable.value(call.server, nullptr))
        targets.append(connection);
    for (CRpcSocket *connection : qAsConst(targets)) {
        CRpcServer *record = connection->server();
        if (!record || !record->isActive())
            continue;
        pendingCalls.insert(PendingKey(record->id(), call.uid), call);
        connection->execute(call);
    }
}

void CRpcController::executeIndependently(const CRpc::Call &call)
{
    CRpcServer *record = serverTable.value(call.server, nullptr);
    if (!record || !record->isUsing() || !record->isActive())
        return;
    independentCalls.insert(call.uid, call);
    independentConnections.insert(call.uid);

    auto *connection = new CRpcSocket(this, record);
    connection->watchForReceiver();
    QThread *thread = makeThread(connection);
    const QUuid uid = call.uid;
    const int serverId = record->id();
    // The notices carry the uid and the server id: the connection may have
    // released itself by the time they are handled.
    connect(
        connection, &CRpcSocket::ready, this,
        [this, uid, serverId] { onIndependentSocketReady(uid, serverId); }, Qt::QueuedConnection);
    connect(
        connection, &CRpcSocket::loggedIn, this,
        [this, uid, serverId] { onIndependentSocketConnected(uid, serverId); }, Qt::QueuedConnection);
    connect(
        connection, &QObject::destroyed, this, [this, uid] { independentConnections.remove(uid); },
        Qt::QueuedConnection);
    connect(
        connection, &QSslSocket::disconnected, this, [this, uid] { onIndependentSocketDisconnected(uid); },
        Qt::QueuedConnection);
    // The requests run in the connection's thread and only while it exists.
    connect(this, &CRpcController::independentStartRequested, connection,
        [connection, uid](const QUuid &target, const SRpcEndpoint &endpoint) {
            if (target == uid)
                connection->onNeedStart(endpoint);
        });
    connect(this, &CRpcController::independentExecuteRequested, connection,
        [connection, uid](const QUuid &target, const CRpc::Call &call) {
            if (target == uid)
                connection->onNeedExecute(call);
        });
    connect(this, &CRpcController::independentFinishRequested, connection,
        [connection, uid](const QUuid &target) {
            if (target == uid)
                connection->onNeedFinish();
        });
    connection->moveToThread(thread);
    connection->setUid(uid);
    connection->setAutofinish(true);
    thread->start();
}

void CRpcController::onIndependentSocketReady(const QUuid &uid, int server)
{
    // The server may have been turned off or lost since the call was made:
    // then the call is dropped and its connection finishes without connecting.
    CRpcServer *record = serverTable.value(server, nullptr);
    if (!record || !record->isUsing() || !record->isActive()) {
        independentCalls.remove(uid);
        emit independentFinishRequested(uid, QPrivateSignal());
        return;
    }
    emit independentStartRequested(uid, SRpcEndpoint::of(*record), QPrivateSignal());
}

void CRpcController::onIndependentSocketConnected(const QUuid &uid, int server)
{
    const auto entry = independentCalls.find(uid);
    if (entry == independentCalls.end()) {
        emit independentFinishRequested(uid, QPrivateSignal());
        return;
    }
    const CRpc::Call call = entry.value();
    independentCalls.erase(entry);
    pendingCalls.insert(PendingKey(server, call.uid), call);
    emit independentExecuteRequested(uid, call, QPrivateSignal());
}

void CRpcController::onIndependentSocketDisconnected(const QUuid &uid)
{
    independentCalls.remove(uid);
}

void CRpcController::createRegistration(CRpcProvider *provider)
{
    if (provider)
        registrations.insert(provider->uid(), provider);
}

void CRpcController::removeRegistration(const QUuid &uid)
{
    for (auto it = pendingCalls.begin(); it != pendingCalls.end();) {
        if (it.value().providerUid == uid)
            it = pendingCalls.erase(it);
        else
            ++it;
    }
    registrations.remove(uid);
}

void CRpcController::subscribe(CRpcProvider *provider, const QString &section, int server)
{
    if (!provider)
        return;
    CRpcServer *record = serverTable.value(server, nullptr);
    if (!record || !record->isActive())
        return;
    QList<QUuid> &subscribers = subscriptions[server][section];
    if (!subscribers.contains(provider->uid()))
        subscribers.append(provider->uid());
}

void CRpcController::removeSubscribe(const QUuid &uid)
{
    for (auto &sections : subscriptions) {
        for (QList<QUuid> &subscribers : sections)
            subscribers.removeAll(uid);
    }
}

QString CRpcController::messageText(const QByteArray &data)
{
    const int zero = data.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? data : data.left(zero));
}

void CRpcController::onReplyReceived(
    int server, const QUuid &uid, bool success, const QByteArray &metadata, const QByteArray &data)
{
    // Made before the event loop had started, this thread polls from now on.
    CRpcBusyPoll::installForReceiver();
    const auto entry = pendingCalls.find(PendingKey(server, uid));
    if (entry != pendingCalls.end()) {
        const CRpc::Call call = entry.value();
        pendingCalls.erase(entry);
        qCDebug(lcRpc).noquote() << "Calls count =" << pendingCalls.size();
        CRpcProvider *provider = registrations.value(call.providerUid, nullptr);
        if (provider && call.callback)
            call.callback(provider, server, success, metadata, data);
        return;
    }
    // An independent call whose connection's login was refused: the refusal
    // is its answer.
    const auto independent = independentCalls.find(uid);
    if (independent != independentCalls.end() && !success) {
        const CRpc::Call call = independent.value();
        independentCalls.erase(independent);
        CRpcProvider *provider = registrations.value(call.providerUid, nullptr);
        if (provider && call.callback)
            call.callback(provider, server, success, metadata, data);
        return;
    }
    // Unmatched, as the login's reply: a failure is shown, a success dropped.
    if (!success)
        emit messageRequested(CMessageWidget::Error, server, messageText(data));
}

void CRpcController::onEventReceived(int server, const QString &section, const QByteArray &data)
{
    onEventDecoded(server, section, CConverter::parseParams(data));
}

void CRpcController::onEventDecoded(int server, const QString &section, const QVariantMap &map)
{
    const auto sections = subscriptions.constFind(server);
    if (sections == subscriptions.constEnd())
        return;
    const auto entry = sections->constFind(section);
    if (entry == sections->constEnd())
        return;
    // A copy: a provider may subscribe or unsubscribe from its receivedEvent.
    const QList<QUuid> subscribers = entry.value();
    if (subscribers.isEmpty() || map.isEmpty())
        return;
    for (const QUuid &uid : subscribers) {
        if (CRpcProvider *provider = registrations.value(uid, nullptr))
            provider->receivedEvent(server, section, map);
    }
}

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The text of a notification, when it is one a person can read: valid
// Unicode (UTF-8 where the server sent bytes) holding something visible or
// nothing but blanks, or a number, shown as its text.
bool readableText(const QVariant &value, QString *text)
{
    if (isNumber(value)) {
        *text = value.toString();
        return true;
    }
    if (value.type() == QVariant::ByteArray) {
        const QByteArray bytes = value.toByteArray();
        QTextCodec::ConverterState state;
        *text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars > 0)
            return false;
    } else if (value.type() == QVariant::String) {
        *text = value.toString();
    } else {
        return false;
    }
    if (!text->isValidUtf16())
        return false;
    bool visible = false;
    bool blank = true;
    for (const QChar c : qAsConst(*text)) {
        if (c.isSpace())
            continue;
        blank = false;
        const QChar::Category category = c.category();
        if (category != QChar::Other_Control && category != QChar::Other_Format
            && category != QChar::Other_NotAssigned && category != QChar::Other_Surrogate) {
            visible = true;
            break;
        }
    }
    return visible || blank;
}

} // namespace

void CRpcController::onNotifyReceived(int server, const QByteArray &data)
{
    const QVariantMap map = CConverter::parseParams(data);
    const int type = map.value(QStringLiteral("type")).toInt();
    QString text;
    if (!readableText(map.value(QStringLiteral("text")), &text)) {
        // Nothing is shown for it; the log learns once per server.
        if (!undecodedNotifications.contains(server)) {
            undecodedNotifications.insert(server);
            const CRpcServer *record = serverTable.value(server, nullptr);
            qCWarning(lcRpc).noquote() << QStringLiteral(
                "CRpcController: server %1 (%2) sent a notification that cannot be read (%3 bytes); "
                "it is not shown, and later ones like it are dropped without a warning")
                                        .arg(server)
                                        .arg(record ? record->name() : QString())
                                        .arg(data.size());
        }
        return;
    }
    CMessageWidget::Type messageType = CMessageWidget::Notification;
    if (type == 1)
        messageType = CMessageWidget::Warning;
    else if (type == 2)
        messageType = CMessageWidget::Error;
    emit messageRequested(messageType, server, text);
}
