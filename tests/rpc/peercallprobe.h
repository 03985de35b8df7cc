#pragma once
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class CallProbe;
class CLightHub;
class CTestPeer;

// What page tests in QML ask of the test peer and the light hub: the calls
// the peer received with the parameters and section of the last one, and
// the messages the operator saw, and a round trip of the test's own to the
// peer. Page tests add what they need beside it.
class PeerCallProbe : public QObject
{
    Q_OBJECT
public:
    CTestPeer *peer = nullptr;
    CLightHub *hub = nullptr;

    Q_INVOKABLE int calls(const QString &function) const;
    Q_INVOKABLE QVariantList lastParams(const QString &function) const;
    Q_INVOKABLE QString lastSection(const QString &function) const;
    Q_INVOKABLE int messageCount() const;
    Q_INVOKABLE QVariantMap lastMessage() const;
    // A call to server 1 sent behind every call made so far: once it is
    // answered (`roundTrips` grew), the peer has seen them all and the
    // client has had their answers and what was pushed before.
    Q_INVOKABLE void roundTrip();
    Q_INVOKABLE int roundTrips() const;

private:
    // The hub's own: it registers with the hub and goes with it.
    QPointer<CallProbe> probe;
};

namespace RpcTest {

// A light hub as the data provider with a peer holding the scenario and a
// live session with it as server 1; aborts the test program when the peer
// does not start, the scenario does not load or no session comes up. The
// probe is pointed at both.
void startScenarioPeer(PeerCallProbe &probe, const QByteArray &scenario);

} // namespace RpcTest
