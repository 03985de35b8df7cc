#include "clighthub.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "cskudchannelscollection.h"
#include "cskudchannelscollectionitem.h"
#include "ctestpeer.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "sectionpageresources.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>
#include <QtQuickTest>

namespace {

// Three doors of one server: the live states come as pushed events in the
// tests, the commands go to the peer.
const char peerScenario[] = R"({ "sections": {
    "SkudChannelsStates": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "mode" },
            { "name": "enable" }, { "name": "state" } ],
        "rows": [ { "id": 1, "name": "Entrance", "mode": 2, "enable": true, "state": 2 },
                  { "id": 2, "name": "Turnstile left", "mode": 0, "enable": true, "state": 2 },
                  { "id": 3, "name": "Turnstile right", "mode": 1, "enable": true, "state": 2 } ] } } })";


} // namespace

// The live channels of the peer's server, the states the tests push and
// the commands the peer received.
class DoorChannels : public QObject
{
    Q_OBJECT
public:
    CTestPeer *peer = nullptr;
    CSkudChannelsCollection *collection = nullptr;

    Q_INVOKABLE QObject *item(int id) { return collection->item(id); }
    // A pushed state change of one channel, as the server sends it.
    Q_INVOKABLE void push(int id, const QVariantMap &changes)
    {
        QVariantMap map = changes;
        map.insert("id", id);
        collection->receivedEvent(1, "SkudChannelsStates", map);
    }
    // As the device page for the channel editor: its tree model hands out
    // the live items, and loaded records are noted.
    Q_INVOKABLE QObject *treeModel() { return this; }
    Q_INVOKABLE QObject *skudChannelsCollectionItem(int, int id) { return collection->item(id); }
    Q_INVOKABLE bool checkItems() const { return true; }
    Q_INVOKABLE void loadComplite(const QString &section, int id) { loaded.append(section + " " + QString::number(id)); }
    QStringList loaded;
    Q_INVOKABLE QStringList takeLoaded()
    {
        const QStringList taken = loaded;
        loaded.clear();
        return taken;
    }
    Q_INVOKABLE QStringList commands() const { return peer->scenario().channelStates().commands(); }
    Q_INVOKABLE QString outputDir() const
    {
        const QString dir = QDir::current().absoluteFilePath("test-output/channeleditor");
        QDir().mkpath(dir);
        return dir;
    }
};

// What the channel editor asks of its page's provider: every section is
// visible, there are no picker models or lists, and messages are kept.
class EditorProvider : public QObject
{
    Q_OBJECT
public:
    QVariantList messages;

    Q_INVOKABLE bool isAvailable(int, const QString &) const { return true; }
    Q_INVOKABLE QObject *sectionModelCached(const QString &, int) const { return nullptr; }
    Q_INVOKABLE QObject *createList(const QString &, int, const QVariantMap &) const { return nullptr; }
    Q_INVOKABLE QObject *dataProvider() { return this; }
    Q_INVOKABLE void showMessage(int type, const QString &title, const QString &text)
    {
        messages.append(QVariantMap { { "type", type }, { "title", title }, { "text", text } });
    }
    Q_INVOKABLE QVariantList takeMessages()
    {
        const QVariantList taken = messages;
        messages.clear();
        return taken;
    }
};

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        initQmlKitResources();
        initSectionPageResources();
        for (const QmlType &type : devicesQmlTypes())
            type.registerType(type.module, type.name);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        RpcTest::useTestCertificates();
        hub = new CLightHub;
        g_DATAPROVIDER = hub;
        CTestPeer *peer = RpcTest::startPeer();
        if (!peer)
            qFatal("the test peer did not start");
        QString error;
        if (!peer->scenario().loadJson(peerScenario, &error))
            qFatal("%s", qPrintable(error));
        CRpcServer *record = RpcTest::connectServer(hub->rpcController(), 1, *peer);
        if (!TestSupport::waitFor([record]() { return record->isActive(); }))
            qFatal("no session with the peer");
        channels.peer = peer;
        channels.collection = new CSkudChannelsCollection(hub, 1);
        if (!TestSupport::waitFor([this]() { return channels.collection->item(1)->name() == QLatin1String("Entrance"); }))
            qFatal("the channel states did not load");
        engine->rootContext()->setContextProperty("channels", &channels);
        engine->rootContext()->setContextProperty("provider", &editorProvider);
        engine->rootContext()->setContextProperty("editView", &channels);
        // Both hand themselves out to QML, which must not take them over.
        QQmlEngine::setObjectOwnership(&channels, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&editorProvider, QQmlEngine::CppOwnership);
    }

private:
    CLightHub *hub = nullptr;
    DoorChannels channels;
    EditorProvider editorProvider;
};

QUICK_TEST_MAIN_WITH_SETUP(channeleditor, Setup)

#include "main.moc"
