/*
 * Turns the controller's signals into the hub's own, reporting sessions by server id, and keeps
 * the messages shown. The constructor also publishes the hub through the global provider pointer,
 * which the destructor clears only if it still points here.
 */
#include "clighthub.h"

#include "crpccontroller.h"
#include "crpcserver.h"

#include <QTimer>

CLightHub::CLightHub(QObject *parent)
    : CAbstractDataProvider(parent)
    , controller(new CRpcController(this))
{
    connect(controller, &CRpcController::messageRequested, this,
        [this](CMessageWidget::Type type, int server, const QString &text) { showMessage(type, server, text); });
    connect(controller, &CRpcController::serverConnected, this, [this](CRpcServer *server) {
        emit connected(server->id());
        emit serverStarted(server->id());
    });
    connect(controller, &CRpcController::serverDisconnected, this,
        [this](CRpcServer *server) { emit disconnected(server->id()); });
    // The hub's one-second heartbeat.
    auto *heartbeat = new QTimer(this);
    connect(heartbeat, &QTimer::timeout, this, &CAbstractDataProvider::timeout);
    heartbeat->start(1000);
    g_DATAPROVIDER = this;
}

CLightHub::~CLightHub()
{
    // The controller goes first, while this hub is still whole.
    if (g_DATAPROVIDER == this)
        g_DATAPROVIDER = nullptr;
    // Left to QObject, this child would be deleted only after `messages` and the other members are
    // gone. Deleting it here also takes it off the parent's list, so it is not deleted twice.
    delete controller.data();
}

CRpcController *CLightHub::rpcController() const
{
    return controller.data();
}

void CLightHub::showMessage(CMessageWidget::Type type, const QString &title, const QString &message)
{
    // Recorded before the signal, so a slot reacting to it already finds the message in the list.
    messages.append({ type, title, message });
    emit messageCreated(type, title, message);
}
