#include "recordshub.h"

#include "cabstractdataprovider.h"
#include "cobject.h"
#include "crpccontroller.h"
#include "crpcserver.h"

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
    QObject::connect(controller, &CRpcController::serverConnected, object,
        [object](CRpcServer *server) { object->serverConnected(server->id()); });
    QObject::connect(controller, &CRpcController::serverDisconnected, object,
        [object](CRpcServer *server) { object->serverDisconnected(server->id()); });
}

} // namespace RecordsHub
