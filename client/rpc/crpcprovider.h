#pragma once
#include "crpc.h"

#include <QString>
#include <QUuid>
#include <QVariantMap>

// Base of every object that talks to the servers: a uid under which the
// controller knows it, calls whose replies come back to a static callback of
// the calling class, and subscriptions to the events of a section. A mix-in,
// derived from after the Qt base; released through that base.
//
// A provider registers itself with the hub's controller when it is made and
// unregisters when it is released, each time only while the hub and its
// controller exist. GUI thread only.
class CRpcProvider
{
public:
    CRpcProvider();
    CRpcProvider(const CRpcProvider &) = delete;
    CRpcProvider &operator=(const CRpcProvider &) = delete;

    QUuid uid() const { return providerUid; }

    // The outcome arrives only through the callback; a call that cannot be
    // sent is dropped without notice. Server below 1: every active server.
    void execute(const QString &function, const QVariantMap &params, CRpc::Callback callback, int server);
    // The same over a connection opened for this call alone; server names one server.
    void executeIndependently(
        const QString &function, const QVariantMap &params, CRpc::Callback callback, int server);

    // Local: nothing is sent. Lasts until unsubscribe or the server's session ends.
    void subscribe(const QString &section, int server);
    void unsubscribe();

    virtual void receivedEvent(int server, const QString &section, const QVariantMap &params) = 0;

protected:
    ~CRpcProvider();

private:
    CRpc::Call makeCall(
        const QString &function, const QVariantMap &params, CRpc::Callback callback, int server) const;

    const QUuid providerUid;
};
