/*
 * Prepares a page test in two stages: the constructor registers the page resources, and once the
 * engine exists the QML types, the peer and the root context follow.
 */
#include "scenariopagesetup.h"

#include "clighthub.h"
#include "cobjectprovider.h"
#include "ctestpeer.h"
#include "pagetest.h"
#include "peercallprobe.h"
#include "qmlregistry.h"
#include "rpctestsupport.h"

#include <QQmlContext>
#include <QQmlEngine>

ScenarioPageSetup::ScenarioPageSetup(PeerCallProbe &probe, QByteArray (*makeScenario)())
    : probe(probe), makeScenario(makeScenario)
{
    PageTest::initPageResources();
}

void ScenarioPageSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    registerQmlTypes();
    RpcTest::startScenarioPeer(probe, makeScenario());
    page = new QObject;
    auto *provider = new CObjectProvider(page);
    QQmlContext *context = engine->rootContext();
    context->setContextProperty("provider", provider);
    context->setContextProperty("peer", &probe);
    // Called last, so an override can rely on `provider` and `peer` being set.
    addContext(context, provider);
}

void ScenarioPageSetup::cleanupTestCase()
{
    delete page;
    page = nullptr;
    RpcTest::releaseHub(probe.hub);
    delete probe.peer;
    probe.peer = nullptr;
}

// Empty, so a test that adds nothing need not override it.
void ScenarioPageSetup::addContext(QQmlContext *, CObjectProvider *)
{
}
