#include "clighthub.h"
#include "cobjectprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "pagetest.h"
#include "qmlregistry.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTranslator>
#include <QtQuickTest>
#include <QtTest>

namespace {

QByteArray demoScenario()
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/tests/demo/demo-scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no demo scenario");
    return file.readAll();
}

} // namespace

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup() { PageTest::initPageResources(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        registerQmlTypes();
        // What the operator reads: the program's Russian texts.
        if (!russian.load(QStringLiteral("ru_RU"), TestSupport::binDir() + QStringLiteral("/../translations/")))
            qFatal("ru_RU.qm is not built");
        QCoreApplication::installTranslator(&russian);
        RpcTest::useTestCertificates();
        hub = new CLightHub;
        g_DATAPROVIDER = hub;
        peer = RpcTest::startPeer();
        if (!peer)
            qFatal("the test peer did not start");
        const QByteArray scenario = demoScenario();
        QString error;
        if (!peer->scenario().loadJson(scenario, &error))
            qFatal("%s", qPrintable(error));
        CRpcServer *record = RpcTest::addServer(hub->rpcController(), 1, *peer);
        // The demo's own account.
        const QJsonObject user = QJsonDocument::fromJson(scenario).object().value("users").toArray().first().toObject();
        record->setUser(user.value("login").toString());
        record->setPassword(user.value("password").toString());
        // The operator holds every right the demo's profile names.
        const QJsonArray rows = QJsonDocument::fromJson(scenario).object().value("rules").toArray();
        for (const QJsonValue &row : rows)
            record->rights.insert(row.toObject().value("section").toString(), 2);
        for (const char *right : { "Authenticators", "Accesses", "Schedules", "SkudDevices", "SkudChannels",
                 "VornAffiliation", "OwnAreas", "WorkAreas", "ParkingAccesses", "ParkingCars", "IntercomAffiliation",
                 "Areas", "Posts", "Districts", "Persons", "SkudSettings", "SkudAffiliation" })
            record->rights.insert(QLatin1String(right), 2);
        hub->rpcController()->createSocket(record);
        if (!QTest::qWaitFor([record]() { return record->isActive(); }, 10000))
            qFatal("no session with the server");
        page = new QObject;
        provider = new CObjectProvider(page);
        engine->rootContext()->setContextProperty("provider", provider);
        engine->rootContext()->setContextProperty("testOutputDir", TestSupport::outputDir(QStringLiteral("textfit")));
    }

    void cleanupTestCase()
    {
        delete page;
        RpcTest::releaseHub(hub);
        delete peer;
        QCoreApplication::removeTranslator(&russian);
    }

private:
    QTranslator russian;
    CLightHub *hub = nullptr;
    CTestPeer *peer = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(textfit, Setup)

#include "main.moc"
