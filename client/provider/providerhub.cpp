#include "providerhub.h"

#include "cabstractdataprovider.h"
#include "crpcserver.h"
#include "hubobjects.h"

#include <QMetaMethod>

#include <algorithm>


namespace ProviderHub {
namespace {

// Whether the hub publishes the method under that signature.
bool publishes(const char *signature)
{
    QObject *object = hub();
    return object
        && object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

} // namespace

QObject *hub()
{
    return g_DATAPROVIDER;
}

QList<CRpcServer *> serverTable()
{
    QList<CRpcServer *> table;
    if (g_DATAPROVIDER) {
        const auto servers = g_DATAPROVIDER->servers();
        for (CRpcServer *server : servers) {
            if (server)
                table.append(server);
        }
    }
    std::sort(table.begin(), table.end(), [](CRpcServer *a, CRpcServer *b) { return a->id() < b->id(); });
    return table;
}

bool isAvailable(int server, const QString &right)
{
    return g_DATAPROVIDER && g_DATAPROVIDER->isAvailable(server, right);
}

bool isAvailableAny(const QString &right)
{
    return g_DATAPROVIDER && g_DATAPROVIDER->isAvailableAny(right);
}

CObjectList *sharedList(const QString &section)
{
    return HubObjects::object(section);
}

CDataCollection *collection(const QString &section)
{
    return HubObjects::collection(section);
}

bool isReadCardReady()
{
    bool ready = false;
    if (publishes("isReadCardReady()"))
        QMetaObject::invokeMethod(hub(), "isReadCardReady", Qt::DirectConnection, Q_RETURN_ARG(bool, ready));
    return ready;
}

void update()
{
    if (publishes("update()"))
        QMetaObject::invokeMethod(hub(), "update", Qt::DirectConnection);
}

QObject *companion(const char *accessor)
{
    QObject *object = hub();
    if (!object)
        return nullptr;
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfMethod(QByteArray(accessor).append("()").constData());
    if (index < 0)
        return nullptr;
    const QMetaMethod method = meta->method(index);
    void *result = nullptr;
    method.invoke(object, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), &result));
    // The hub's companions are plain Qt objects: QObject is their only base.
    return static_cast<QObject *>(result);
}

bool connectSignal(QObject *sender, const char *signal, QObject *receiver, const char *member,
    Qt::ConnectionType type)
{
    if (!sender || !receiver)
        return false;
    const QMetaObject *from = sender->metaObject();
    const QMetaObject *to = receiver->metaObject();
    const int signalIndex = from->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
    const int memberIndex = to->indexOfMethod(QMetaObject::normalizedSignature(member).constData());
    if (signalIndex < 0 || memberIndex < 0)
        return false;
    return QObject::connect(sender, from->method(signalIndex), receiver, to->method(memberIndex), type);
}

void relay(QObject *object)
{
    connectSignal(hub(), "serverStarted(int)", object, "serverConnected(int)");
    connectSignal(hub(), "disconnected(int)", object, "serverDisconnected(int)");
}

} // namespace ProviderHub
