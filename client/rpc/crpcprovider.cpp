/*
 * Forwards a provider's calls and registration to the hub's controller, looked up afresh each time
 * because either may be gone. The uid made at construction ties registration, calls and
 * subscriptions together.
 */
#include "crpcprovider.h"

#include "cabstractdataprovider.h"
#include "crpccontroller.h"

namespace {

CRpcController *controller()
{
    return g_DATAPROVIDER ? g_DATAPROVIDER->rpcController() : nullptr;
}

} // namespace

CRpcProvider::CRpcProvider()
    : providerUid(QUuid::createUuid())
{
    // Runs before the derived class is built, so receivedEvent must not be called from within the
    // registration.
    if (CRpcController *rpc = controller())
        rpc->createRegistration(this);
}

CRpcProvider::~CRpcProvider()
{
    // The derived part is already destroyed here; unregistering by uid keeps the controller from
    // holding on to a dead provider.
    if (CRpcController *rpc = controller())
        rpc->removeRegistration(providerUid);
}

CRpc::Call CRpcProvider::makeCall(
    const QString &function, const QVariantMap &params, CRpc::Callback callback, int server) const
{
    CRpc::Call call;
    // Marks which provider the call belongs to.
    call.providerUid = providerUid;
    call.function = function.toLocal8Bit();
    call.params = params;
    call.server = server;
    call.callback = callback;
    return call;
}

void CRpcProvider::execute(
    const QString &function, const QVariantMap &params, CRpc::Callback callback, int server)
{
    if (CRpcController *rpc = controller())
        rpc->execute(makeCall(function, params, callback, server));
}

void CRpcProvider::executeIndependently(
    const QString &function, const QVariantMap &params, CRpc::Callback callback, int server)
{
    if (CRpcController *rpc = controller())
        rpc->executeIndependently(makeCall(function, params, callback, server));
}

void CRpcProvider::subscribe(const QString &section, int server)
{
    CRpc::subscribe(this, section, server);
}

void CRpcProvider::unsubscribe()
{
    if (CRpcController *rpc = controller())
        rpc->removeSubscribe(providerUid);
}
