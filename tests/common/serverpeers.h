#pragma once
#include "ctestpeer.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class CLightHub;
class CRpcServer;

// The test peers of a page test over several servers: one peer a server
// number, each holding its own scenario, with a live session to the hub's
// controller; and what the pages' tests ask of them by server number. A test
// derives from it for what else it asks.
class ServerPeers : public QObject
{
    Q_OBJECT
public:
    QMap<int, CTestPeer *> peers;
    // The hub's server records for the peers, by the same numbers.
    QMap<int, CRpcServer *> servers;
    CLightHub *hub = nullptr;

    ~ServerPeers() override;

    // Starts a peer for each server with the scenario made for it, a server
    // record of the hub's controller pointing at it (changed by `prepare`
    // first, when given) and its session; aborts the test program when a peer
    // does not start, a scenario does not load or a session does not come up.
    void start(CLightHub *lightHub, const QList<int> &numbers, const std::function<QByteArray(int)> &scenario,
        const std::function<void(CRpcServer *)> &prepare = {});
    // Deletes the peers; the hub is the caller's.
    void stop();

    Q_INVOKABLE int calls(int server, const QString &function) const;
    // The section of the last call of that function.
    Q_INVOKABLE QString lastSection(int server, const QString &function) const;
    // Every parameter map of the last call of that function.
    Q_INVOKABLE QVariantList paramMaps(int server, const QString &function) const;
    // Forgets the calls the peers received (a test may forget more).
    Q_INVOKABLE virtual void clearCalls();
    // The server pushes an event of the section to every session.
    Q_INVOKABLE void push(int server, const QString &section, const QVariantMap &map);

protected:
    QList<CTestPeer::Frame> frames(int server, const QString &function) const;
    // The first parameter map of the last call of that function: for a record
    // write its first map, for an operation the map it carried.
    QVariantMap firstParams(int server, const QString &function) const;
};
