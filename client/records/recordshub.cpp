/*
 * Answers the record sets' questions about servers and passes their errors on, going through
 * g_DATAPROVIDER on each call. The pointer is tested every time and no server is kept between
 * calls, so the answers follow the hub's present state.
 */
#include "recordshub.h"

#include "cabstractdataprovider.h"
#include "cobject.h"
#include "crpccontroller.h"
#include "crpcserver.h"

#include <algorithm>

namespace RecordsHub {

void showError(int server, const QString &text)
{
    if (g_DATAPROVIDER)
        g_DATAPROVIDER->showMessage(CMessageWidget::Error, server, text);
}

int firstServer()
{
    return g_DATAPROVIDER ? g_DATAPROVIDER->firstServer() : 0;
}

bool serverExist(int server)
{
    return g_DATAPROVIDER && g_DATAPROVIDER->server(server);
}

bool serverActive(int server)
{
    CRpcServer *record = g_DATAPROVIDER ? g_DATAPROVIDER->server(server) : nullptr;
    return record && record->isActive();
}

void followServers(CObject *object)
{
    CRpcController *controller = g_DATAPROVIDER ? g_DATAPROVIDER->rpcController() : nullptr;
    if (!controller || !object)
        return;
    // The object is the connection's context, so Qt drops the connection when the object is
    // destroyed and the captured pointer is not used afterwards. A second call for the same object
    // would connect it twice.
    QObject::connect(controller, &CRpcController::serverConnected, object,
        [object](CRpcServer *server) { object->serverConnected(server->id()); });
    QObject::connect(controller, &CRpcController::serverDisconnected, object,
        [object](CRpcServer *server) { object->serverDisconnected(server->id()); });
}

} // namespace RecordsHub

namespace RecordsHub {

CRpcServer *server(int id)
{
    return g_DATAPROVIDER ? g_DATAPROVIDER->server(id) : nullptr;
}

int firstActiveServer()
{
    if (!g_DATAPROVIDER)
        return 0;
    int first = 0;
    const QHash<int, CRpcServer *> servers = g_DATAPROVIDER->servers();
    for (auto it = servers.cbegin(); it != servers.cend(); ++it) {
        // The hash has no useful order, so the lowest id is kept on the way: active ids 7, 3, 5
        // give 7, then 3, and 5 is passed over. A first of 0 means none found yet.
        if (it.value() && it.value()->isActive() && (first == 0 || it.key() < first))
            first = it.key();
    }
    return first;
}

} // namespace RecordsHub

namespace RecordsHub {

QList<int> serversInUse()
{
    QList<int> ids;
    if (!g_DATAPROVIDER)
        return ids;
    const QHash<int, CRpcServer *> servers = g_DATAPROVIDER->servers();
    for (auto it = servers.cbegin(); it != servers.cend(); ++it) {
        if (it.value() && it.value()->isUsing())
            ids.append(it.key());
    }
    // Hash order is arbitrary; sorting gives callers a stable order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool serverInUse(int id)
{
    CRpcServer *record = server(id);
    return record && record->isUsing();
}

} // namespace RecordsHub
