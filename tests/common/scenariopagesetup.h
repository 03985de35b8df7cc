#pragma once
#include <QByteArray>
#include <QObject>

class CObjectProvider;
class PeerCallProbe;
class QQmlContext;
class QQmlEngine;

// The set-up of a Quick Test of pages over one test peer: the page resources
// and every QML type as the program registers them, a peer holding the test's
// scenario with a live session as server 1, and an object provider that the
// pages find as `provider`, beside the test's probe as `peer`. A test derives
// from it for what its pages read beyond that.
class ScenarioPageSetup : public QObject
{
    Q_OBJECT
public:
    // The probe is the deriving test's member: it is only pointed at here.
    ScenarioPageSetup(PeerCallProbe &probe, QByteArray (*makeScenario)());

public slots:
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

protected:
    // What the test adds to the root context beside `provider` and `peer`.
    virtual void addContext(QQmlContext *context, CObjectProvider *provider);

private:
    PeerCallProbe &probe;
    QByteArray (*makeScenario)();
    QObject *page = nullptr;
};
