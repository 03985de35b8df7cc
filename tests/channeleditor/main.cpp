/*
 * Runs the QML tests of the channel editor against a test peer that plays the server. Setup
 * registers the QML types, then starts the peer, loads its scenario, connects and waits for the
 * channel states before it hands its objects to the engine as context properties. Live items come
 * from the client's collection, and pushed states go into it, while commands and stored rows are
 * read from the peer's scenario, so a test can compare both ends. Calls from the editor are noted
 * in lists that the tests take and empty.
 */
#include "clighthub.h"
#include "cobjectitem.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "cskudchannelscollection.h"
#include "cskudchannelscollectionitem.h"
#include "ctestpeer.h"
#include "pagetest.h"
#include "peercallprobe.h"
#include "qmltype.h"
#include "rpctestsupport.h"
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
                  { "id": 3, "name": "Turnstile right", "mode": 1, "enable": true, "state": 2 } ] },
    "SkudChannels": { "columns": [{"name": "id", "type": "Std"}, {"name": "name", "type": "Std"}, {"name": "descriptor", "type": "Std"}, {"name": "flags", "type": "Std"}, {"name": "enable", "type": "Std"}, {"name": "device", "type": "SkudDevices"}, {"name": "number", "type": "Std"}, {"name": "mode", "type": "Std"}, {"name": "regime", "type": "Std"}, {"name": "lock_type", "type": "Std"}, {"name": "open_timeout", "type": "Std"}, {"name": "close_timeout", "type": "Std"}, {"name": "close_timeout_handicap", "type": "Std"}, {"name": "lock_timeout", "type": "Std"}, {"name": "lock_timeout_handicap", "type": "Std"}, {"name": "emmarine_count", "type": "Std"}, {"name": "ble_count", "type": "Std"}, {"name": "fingers_count", "type": "Std"}, {"name": "retina_count", "type": "Std"}, {"name": "password_count", "type": "Std"}, {"name": "attendance", "type": "Std"}, {"name": "handicap", "type": "Std"}, {"name": "inverse", "type": "Std"}, {"name": "lock_relay", "type": "Std"}, {"name": "antipassback_enable", "type": "Std"}, {"name": "antipassback", "type": "Std"}, {"name": "card_length", "type": "Std"}, {"name": "pass_type", "type": "Std"}, {"name": "locktypes", "type": "Std"}, {"name": "entry_camera", "type": "Std"}, {"name": "exit_camera", "type": "Std"}, {"name": "entrycamera", "type": "VideoServerChannels"}, {"name": "exitcamera", "type": "VideoServerChannels"}, {"name": "entry", "type": "Areas"}, {"name": "exit", "type": "Areas"}],
        "rows": [ { "id": 4, "name": "Main door", "enable": false, "device_id": 7, "device_name": "Controller 7",
                    "number": 2, "mode": 1, "regime": 13, "lock_type": 2, "open_timeout": 4, "close_timeout": 5,
                    "close_timeout_handicap": 9, "lock_timeout": 6, "lock_timeout_handicap": 12,
                    "emmarine_count": 6, "ble_count": 0, "fingers_count": 2, "retina_count": 0,
                    "password_count": 6, "attendance": "1,13,99", "handicap": true, "inverse": true,
                    "lock_relay": 1, "antipassback_enable": true, "antipassback": true, "card_length": 5,
                    "pass_type": 2, "locktypes": "[1,2]", "entry_camera": 11, "exit_camera": 0,
                    "entrycamera_id": 11, "entrycamera_name": "Hall camera", "exitcamera_id": 0,
                    "entry_id": 3, "entry_name": "Hall", "exit_id": 0 } ] } } })";


} // namespace

// The live channels of the peer's server, the states the tests push and
// the commands the peer received.
class DoorChannels : public QObject
{
    Q_OBJECT
public:
    // Both pointers are null until Setup::qmlEngineAvailable fills them. The methods below use
    // them unchecked, so no QML may call in before that slot has finished.
    CTestPeer *peer = nullptr;
    CSkudChannelsCollection *collection = nullptr;

    Q_INVOKABLE QObject *item(int id) { return collection->item(id); }
    // A pushed state change of one channel, as the server sends it.
    Q_INVOKABLE void push(int id, const QVariantMap &changes)
    {
        // The id goes in last and replaces an "id" that the changes may carry: push(2, { mode: 1
        // }) delivers { id: 2, mode: 1 }. Keys that are not named are left out of the event.
        QVariantMap map = changes;
        map.insert("id", id);
        // The event goes straight to the collection, so storedRow() does not show a pushed change.
        collection->receivedEvent(1, "SkudChannelsStates", map);
    }
    // As the device page for the channel editor: its tree model hands out
    // the live items, and loaded records are noted.
    Q_INVOKABLE QObject *treeModel() { return this; }
    // The first argument is ignored: treeModel() returns this same object, and the id alone picks
    // the live item.
    Q_INVOKABLE QObject *skudChannelsCollectionItem(int, int id) { return collection->item(id); }
    Q_INVOKABLE bool checkItems() const { return true; }
    // Noted as section, space and id, so record 4 of SkudChannels becomes "SkudChannels 4".
    Q_INVOKABLE void loadComplite(const QString &section, int id) { loaded.append(section + " " + QString::number(id)); }
    QStringList loaded;
    // Empties the list, so a second call without a load in between returns an empty one.
    Q_INVOKABLE QStringList takeLoaded()
    {
        const QStringList taken = loaded;
        loaded.clear();
        return taken;
    }
    // Read from the peer, not from the client, so a command shows up here only once it has arrived
    // there.
    Q_INVOKABLE QStringList commands() const { return peer->scenario().channelStates().commands(); }
    // A channel record of the peer's server, read as the device page reads it.
    Q_INVOKABLE QObject *channelRecord(int id) { return new CObjectItem(this, QStringLiteral("SkudChannels"), id, 1); }
    // Every written key outside the fields of its section.
    Q_INVOKABLE QStringList refusedKeys() const { return peer->scenario().sections().unknownKeys(); }
    Q_INVOKABLE int rowsOf(const QString &section) const { return peer->scenario().sections().section(section).rows.size(); }
    // Returns the first row with this id, or an empty map when there is none. A row without an
    // "id" counts as id 0, because an invalid QVariant converts to 0.
    Q_INVOKABLE QVariantMap storedRow(const QString &section, int id) const
    {
        for (const QVariantMap &row : peer->scenario().sections().section(section).rows) {
            if (row.value("id").toInt() == id)
                return row;
        }
        return {};
    }
    Q_INVOKABLE QString outputDir() const
    {
        // Relative to the working directory of the test run. The folder is created on demand, and
        // mkpath also succeeds when it already exists.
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

    // Empty at the start, which makes every section visible. deny() replaces the whole list
    // instead of adding to it, so deny([]) shows everything again.
    QStringList denied; // sections the operator may not see
    Q_INVOKABLE bool isAvailable(int, const QString &section) const { return !denied.contains(section); }
    Q_INVOKABLE void deny(const QStringList &sections) { denied = sections; }
    Q_INVOKABLE QObject *sectionModelCached(const QString &, int) const { return nullptr; }
    Q_INVOKABLE QObject *createList(const QString &, int, const QVariantMap &) const { return nullptr; }
    // The provider is its own data provider, so calls made through either one land in the same
    // message list.
    Q_INVOKABLE QObject *dataProvider() { return this; }
    Q_INVOKABLE void showMessage(int type, const QString &title, const QString &text)
    {
        messages.append(QVariantMap { { "type", type }, { "title", title }, { "text", text } });
    }
    // Hands over the messages kept so far and starts anew, so a test that takes them first can
    // then check just what its next step reports.
    Q_INVOKABLE QVariantList takeMessages()
    {
        const QVariantList taken = messages;
        messages.clear();
        return taken;
    }
};

// Owns the objects the QML tests work with. The types are registered in the constructor, before an
// engine exists to load QML that imports them.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        PageTest::initPageResources();
        for (const QmlType &type : devicesQmlTypes())
            type.registerType(type.module, type.name);
    }

public slots:
    // Called by Qt Quick Test before it loads the test files. The order matters: each step needs
    // the one before it, and a failed step ends the run through qFatal, since no test could work
    // without it.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        RpcTest::useTestCertificates();
        hub = new CLightHub;
        g_DATAPROVIDER = hub;
        CTestPeer *peer = RpcTest::startPeer();
        if (!peer)
            qFatal("the test peer did not start");
        QString error;
        // Loaded before the client connects, so its first reads already find the rows.
        if (!peer->scenario().loadJson(peerScenario, &error))
            qFatal("%s", qPrintable(error));
        CRpcServer *record = RpcTest::connectServer(hub->rpcController(), 1, *peer);
        // Runs until the session is active; the collection created below needs it to get its
        // states from the peer.
        if (!TestSupport::waitFor([record]() { return record->isActive(); }))
            qFatal("no session with the peer");
        channels.peer = peer;
        calls.peer = peer;
        calls.hub = hub;
        channels.collection = new CSkudChannelsCollection(hub, 1);
        // "Entrance" is the name of row 1 in the scenario, so seeing it on the live item proves
        // that the states made the trip from the peer to the collection.
        if (!TestSupport::waitFor([this]() { return channels.collection->item(1)->name() == QLatin1String("Entrance"); }))
            qFatal("the channel states did not load");
        engine->rootContext()->setContextProperty("channels", &channels);
        engine->rootContext()->setContextProperty("peerCalls", &calls);
        engine->rootContext()->setContextProperty("provider", &editorProvider);
        // The same object under a second name: tests use "channels", while "editView" stands in
        // for the device page.
        engine->rootContext()->setContextProperty("editView", &channels);
        // Both hand themselves out to QML, which must not take them over.
        QQmlEngine::setObjectOwnership(&channels, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&editorProvider, QQmlEngine::CppOwnership);
    }

private:
    CLightHub *hub = nullptr;
    // Held by value, so they live as long as Setup. The context properties only point to them, and
    // a delete from the QML side would hit memory that was never allocated on its own.
    DoorChannels channels;
    PeerCallProbe calls;
    EditorProvider editorProvider;
};

// Expands to main(). The slot of Setup is found by name through the meta-object, so its name and
// signature must stay as they are.
QUICK_TEST_MAIN_WITH_SETUP(channeleditor, Setup)

#include "main.moc"
