#include "providerhub.h"

#include "cdataprovider.h"
#include "crpcserver.h"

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

template <typename Result>
Result invoke(const char *name, const char *signature, const char *resultType, const QString &argument)
{
    Result result {};
    if (!publishes(signature))
        return result;
    QMetaObject::invokeMethod(hub(), name, Qt::DirectConnection, QGenericReturnArgument(resultType, &result),
        Q_ARG(QString, argument));
    return result;
}

// Connects the hub's signal to the object's member of that signature.
void follow(QObject *object, const char *hubSignal, const QByteArray &member)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfMethod(member.constData());
    if (index < 0 || !publishes(hubSignal))
        return;
    const QMetaMethod target = meta->method(index);
    const QMetaObject *hubMeta = hub()->metaObject();
    const QMetaMethod source = hubMeta->method(hubMeta->indexOfMethod(hubSignal));
    QObject::connect(hub(), source, object, target);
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
    CRpcServer *record = g_DATAPROVIDER ? g_DATAPROVIDER->server(server) : nullptr;
    if (!record)
        return false;
    const auto level = record->rights.constFind(right);
    return level != record->rights.constEnd() && (level.value() == 1 || level.value() == 2);
}

bool isAvailableAny(const QString &right)
{
    const QList<CRpcServer *> table = serverTable();
    return std::any_of(table.cbegin(), table.cend(), [&](CRpcServer *server) { return isAvailable(server->id(), right); });
}

CObjectList *sharedList(const QString &section)
{
    return invoke<CObjectList *>("object", "object(QString)", "CObjectList*", section);
}

CDataCollection *collection(const QString &section)
{
    return invoke<CDataCollection *>("collection", "collection(QString)", "CDataCollection*", section);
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
    QObject *result = nullptr;
    // The accessor returns a pointer to a Qt object of the hub's own class.
    method.invoke(object, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), &result));
    return result;
}

void relay(QObject *object)
{
    if (!object || !hub())
        return;
    follow(object, "serverStarted(int)", "serverConnected(int)");
    follow(object, "disconnected(int)", "serverDisconnected(int)");
}

} // namespace ProviderHub
