/*
 * Gives callers access to the global data provider, checking the pointer before using it, so that
 * without a hub they get null, false or an empty list. Signals are connected by signature text
 * looked up at run time, and relay uses this to pass server state changes on to an object.
 */
#include "providerhub.h"

#include "cabstractdataprovider.h"
#include "crpcserver.h"
#include "hubobjects.h"

#include <QMetaMethod>

#include <algorithm>

namespace ProviderHub {

CAbstractDataProvider *hub()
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
    // Null entries must be gone by now, since the comparison dereferences both pointers. The list
    // is the caller's own copy, but the servers in it are not copied.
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

void update()
{
    // The hub publishes it to QML; the layers below it call it the same way.
    if (QObject *object = hub())
        QMetaObject::invokeMethod(object, "update", Qt::DirectConnection);
}

CTwainProvider *twainProvider()
{
    return g_DATAPROVIDER ? g_DATAPROVIDER->twainProvider() : nullptr;
}

CFingerPrintProvider *fingerPrintProvider()
{
    return g_DATAPROVIDER ? g_DATAPROVIDER->fingerPrintProvider() : nullptr;
}

// Signatures are given bare, without the SIGNAL or SLOT macros. The member may be a slot, an
// invokable method or another signal. A null object or an unknown signature gives false.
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

// Results are ignored, so an object declaring just one of the two members still gets that one.
void relay(QObject *object)
{
    connectSignal(hub(), "serverStarted(int)", object, "serverConnected(int)");
    connectSignal(hub(), "disconnected(int)", object, "serverDisconnected(int)");
}

} // namespace ProviderHub
