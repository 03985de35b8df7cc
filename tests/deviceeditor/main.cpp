#include "callprobe.h"
#include "clighthub.h"
#include "cdatacollection.h"
#include "cobjectlist.h"
#include "cobjectprovider.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "pagetest.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QDesktopServices>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>
#include <QUrl>
#include <QtQuickTest>

#include <memory>

namespace {

QByteArray scenario()
{
    QFile file(QStringLiteral(QUICK_TEST_SOURCE_DIR "/scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no scenario.json");
    return file.readAll();
}

// The hub's shared samples list and its districts collection.
class CEditorHub : public CLightHub
{
public:
    CObjectList *object(const QString &section) const override { return lists.value(section); }
    CDataCollection *collection(const QString &section) const override { return collections.value(section); }

    QHash<QString, QPointer<CObjectList>> lists;
    QHash<QString, QPointer<CDataCollection>> collections;
};

} // namespace

// What the tests ask of the peer, the links the editor opened and the
// messages the hub was shown.
class EditorPeer : public QObject
{
    Q_OBJECT
public:
    CTestPeer *peer = nullptr;
    CEditorHub *hub = nullptr;
    QStringList opened;

    Q_INVOKABLE int calls(const QString &function) const { return peer->frames(function.toLatin1()).size(); }
    // The first decoded "params" map of the last call of that function.
    Q_INVOKABLE QVariantMap lastParams(const QString &function) const
    {
        if (peer->frames(function.toLatin1()).isEmpty())
            return {};
        const QByteArray bytes = peer->frames(function.toLatin1()).last().params.value("params").toByteArray();
        const auto maps = CPeerScenario::paramsList(bytes);
        return maps.isEmpty() ? QVariantMap() : maps.first();
    }
    // The section and "params" map of every call of that function, in order.
    Q_INVOKABLE QVariantList callsOf(const QString &function) const
    {
        QVariantList list;
        for (const auto &frame : peer->frames(function.toLatin1())) {
            const auto maps = CPeerScenario::paramsList(frame.params.value("params").toByteArray());
            list.append(QVariantMap{ { QStringLiteral("section"), frame.params.value("section").toString() },
                { QStringLiteral("params"), maps.isEmpty() ? QVariantMap() : maps.first() } });
        }
        return list;
    }
    Q_INVOKABLE QString lastSection(const QString &function) const
    {
        if (peer->frames(function.toLatin1()).isEmpty())
            return {};
        return peer->frames(function.toLatin1()).last().params.value("section").toString();
    }
    Q_INVOKABLE void clearCalls() { peer->clearFrames(); }
    // The records as the scenario has them, before the writes of a test.
    Q_INVOKABLE void reset()
    {
        QString error;
        if (!peer->scenario().loadJson(scenario(), &error))
            qWarning("%s", qPrintable(error));
    }
    // The scenario with that section keeping only its id column: every write
    // of another field to it is refused.
    Q_INVOKABLE void refuseWrites(const QString &section)
    {
        QJsonObject root = QJsonDocument::fromJson(scenario()).object();
        QJsonObject sections = root.value(QStringLiteral("sections")).toObject();
        QJsonObject refused = sections.value(section).toObject();
        refused.insert(QStringLiteral("columns"),
            QJsonArray{ QJsonObject{ { QStringLiteral("name"), QStringLiteral("id") }, { QStringLiteral("type"), QStringLiteral("Std") } } });
        sections.insert(section, refused);
        root.insert(QStringLiteral("sections"), sections);
        QString error;
        if (!peer->scenario().loadJson(QJsonDocument(root).toJson(), &error))
            qWarning("%s", qPrintable(error));
    }
    Q_INVOKABLE QStringList takeOpened()
    {
        const QStringList taken = opened;
        opened.clear();
        return taken;
    }
    Q_INVOKABLE int messages() const { return hub->messages.size(); }
    Q_INVOKABLE QString outputPath(const QString &name) const
    {
        return TestSupport::outputDir(QStringLiteral("deviceeditor")) + QLatin1Char('/') + name + QStringLiteral(".png");
    }
    // A call of its own to the server, sent behind every call made so far:
    // once it is answered (`roundTrips` grew), the server has seen them all
    // and the editor has had every answer it waited for.
    Q_INVOKABLE void roundTrip()
    {
        peer->answer("roundTrip()", "", "");
        // Made once the hub stands: a provider registers with it.
        if (!probe)
            probe.reset(new CallProbe);
        probe->execute(QStringLiteral("roundTrip()"), {}, &CallProbe::callReply, 1);
    }
    Q_INVOKABLE int roundTrips() const { return probe ? probe->replies.size() : 0; }
    // Before its hub goes.
    void release() { probe.reset(); }

public slots:
    // The system browser, as the desktop services would open it.
    void openUrl(const QUrl &url) { opened.append(url.toString()); }

private:
    std::unique_ptr<CallProbe> probe;
};

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        // The editor draws in the GUI thread, as on the pages (QQuickWidget).
        qputenv("QSG_RENDER_LOOP", "basic");
        PageTest::initPageResources();
        for (const QmlType &type : rpcQmlTypes() + treeQmlTypes() + devicesQmlTypes() + personsQmlTypes())
            type.registerType(type.module, type.name);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        RpcTest::useTestCertificates();
        // Each file gets a hub of its own.
        peerAccess.release();
        hub = new CEditorHub;
        peerAccess.hub = hub;
        CTestPeer *peer = RpcTest::startPeer();
        if (!peer)
            qFatal("the test peer did not start");
        QString error;
        if (!peer->scenario().loadJson(scenario(), &error))
            qFatal("%s", qPrintable(error));
        peerAccess.peer = peer;
        CRpcServer *record = RpcTest::addServer(hub->rpcController(), 1, *peer);
        hub->rpcController()->createSocket(record);
        if (!TestSupport::waitFor([record]() { return record->isActive(); }))
            qFatal("no session with the peer");
        auto *samples = new CObjectList(hub, QStringLiteral("SkudSamples"), QVariantMap(), 0);
        hub->lists.insert(QStringLiteral("SkudSamples"), samples);
        auto *districts = new CDataCollection(QStringLiteral("DistrictsNew"), hub);
        hub->collections.insert(QStringLiteral("Districts"), districts);
        districts->onServerConnected(1);
        if (!TestSupport::waitFor([districts, samples]() { return !districts->isLoading(1) && samples->rowCount() == 4; }))
            qFatal("the districts or samples did not load");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &peerAccess, "openUrl");
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", new CObjectProvider(hub));
        context->setContextProperty("peer", &peerAccess);
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QList<QPointer<QThread>> threads;
        for (CRpcSocket *socket : hub->rpcController()->sockets())
            threads.append(socket->thread());
        peerAccess.release();
        delete hub;
        for (const QPointer<QThread> &thread : qAsConst(threads))
            TestSupport::waitFor([&thread]() { return thread.isNull(); });
        delete peerAccess.peer;
    }

private:
    CEditorHub *hub = nullptr;
    EditorPeer peerAccess;
};

QUICK_TEST_MAIN_WITH_SETUP(deviceeditor, Setup)

#include "main.moc"
