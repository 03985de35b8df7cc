/*
 * Runs Qt Quick tests of the video pages against a scripted peer that answers from a fixed
 * scenario. Setup registers the QML types when it is built; once the engine exists it starts the
 * peer and a test camera and publishes one VideoPages object to QML. Through that object the pages
 * get their records and lists, and the tests steer the answers and read back what the peer stored.
 * Its peer and hub pointers are null until qmlEngineAvailable has set them, so its methods must
 * not be called earlier.
 */
#include "clighthub.h"
#include "cobjectitem.h"
#include "cobjectlist.h"
#include "cpeermjpeg.h"
#include "ctestpeer.h"
#include "pagetest.h"
#include "peercallprobe.h"
#include "qmltype.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

// Server 1: its archive settings and three disks (the last needs
// formatting), a video device, a server device and a channel of the device.
const char peerScenario[] = R"({ "sections": {
    "VideoServerSettings": { "columns": [ { "name": "id" }, { "name": "file_size" }, { "name": "buffer_size" },
            { "name": "prewrite_limit" }, { "name": "postwrite_limit" }, { "name": "days_limit" } ],
        "rows": [ { "id": 1, "file_size": 1024, "buffer_size": 64, "prewrite_limit": 3, "postwrite_limit": 7,
                    "days_limit": 0 } ] },
    "VideoServerDisks": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "display_name" },
            { "name": "need_format" }, { "name": "write_speed" }, { "name": "file_system" }, { "name": "size_total" },
            { "name": "size_free" }, { "name": "enable" }, { "name": "write" } ],
        "rows": [
            { "id": 1, "name": "/mnt/archive1", "display_name": "Archive 1", "need_format": false, "write_speed": 12.345,
              "file_system": "ext4", "size_total": 107374182400, "size_free": 13249974108, "enable": true, "write": true },
            { "id": 2, "name": "/mnt/archive2", "display_name": "Archive 2", "need_format": false, "write_speed": 0,
              "file_system": "xfs", "size_total": 53687091200, "size_free": 42949672960, "enable": false, "write": false },
            { "id": 3, "name": "/dev/sdc", "display_name": "New disk", "need_format": true, "write_speed": 0,
              "file_system": "", "size_total": 0, "size_free": 0, "enable": false, "write": false } ] },
    "VideoDevices": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "enable" }, { "name": "module" },
            { "name": "host" }, { "name": "port" }, { "name": "login" }, { "name": "password" } ],
        "rows": [ { "id": 5, "name": "Recorder", "enable": false, "module": "Dahua", "host": "192.0.2.10",
                    "port": "37777", "login": "admin", "password": "secret" },
                  { "id": 6, "name": "Odd recorder", "enable": true, "module": "Unknown make", "host": "192.0.2.11",
                    "port": "80", "login": "admin", "password": "secret" } ] },
    "VideoServerDevices": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "enable" },
            { "name": "module" }, { "name": "host" }, { "name": "port" }, { "name": "user" }, { "name": "password" },
            { "name": "rtsp_port" }, { "name": "firmname" }, { "name": "firmware" }, { "name": "serial" },
            { "name": "error" }, { "name": "online" } ],
        "rows": [ { "id": 8, "name": "Gate camera", "enable": true, "module": "Isapi", "host": "192.0.2.20",
                    "port": 8080, "user": "operator", "password": "pw", "rtsp_port": 8554, "firmname": "Maker",
                    "firmware": "V5.7.3 Build Date 2024-01-02 release", "serial": "ABCDEFGHIJKLMNOPQRSTUVWXY",
                    "error": "", "online": true } ] },
    "VideoChannels": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "enable" },
            { "name": "device", "type": "VideoDevices" } ],
        "rows": [ { "id": 21, "name": "Yard", "enable": true, "device_id": 5, "device_name": "Recorder" } ] } } })";

} // namespace

// The records of the peer's server, the page host's answers and what the
// peer received and stored.
class VideoPages : public QObject
{
    Q_OBJECT
public:
    // Borrowed from the call probe, like hub, and used without a null check.
    CTestPeer *peer = nullptr;
    CLightHub *hub = nullptr;
    CPeerMjpeg camera;
    // One entry per loadComplite call, section and id with a blank between, as in "VideoChannels
    // 21".
    QStringList loaded;
    // The answer of checkItems; a test sets it to false to play a form with required fields left
    // empty.
    bool filled = true;

    // Each call makes a new object, so two calls for the same id give two separate records.
    Q_INVOKABLE QObject *record(const QString &section, int id) { return new CObjectItem(this, section, id, 1); }
    // The filter goes to the list before the server, the other way round than QML passes them.
    Q_INVOKABLE QObject *createList(const QString &section, int server, const QVariantMap &filter)
    {
        return new CObjectList(this, section, filter, server);
    }
    Q_INVOKABLE QVariantMap createParams() const { return {}; }
    // Messages go to the light hub, where the probe reads them.
    Q_INVOKABLE QObject *dataProvider() { return hub; }
    // As the section view: required fields and the loaded records.
    Q_INVOKABLE bool checkItems() const { return filled; }
    Q_INVOKABLE void setFilled(bool value) { filled = value; }
    Q_INVOKABLE void loadComplite(const QString &section, int id) { loaded.append(section + " " + QString::number(id)); }
    // Hands over the entries and empties the list, so a test sees only what was loaded since its
    // last call.
    Q_INVOKABLE QStringList takeLoaded()
    {
        const QStringList taken = loaded;
        loaded.clear();
        return taken;
    }
    // Called before an action, this limits later checks to the calls which that action causes.
    Q_INVOKABLE void clearCalls() { peer->clearFrames(); }
    Q_INVOKABLE QStringList refusedKeys() const { return peer->scenario().sections().unknownKeys(); }
    // Reads the peer's own rows and not a page's copy, so it shows whether a change was really
    // stored. Without a matching row the map is empty.
    Q_INVOKABLE QVariantMap storedRow(const QString &section, int id) const
    {
        for (const QVariantMap &row : peer->scenario().sections().section(section).rows) {
            if (row.value("id").toInt() == id)
                return row;
        }
        return {};
    }
    // What "getVideo(params)" answers: the camera's address or any text.
    Q_INVOKABLE void answerVideo(const QString &text) { peer->scenario().setReply("getVideo(params)", text); }
    // Lets a test put the camera's address back after it has answered with another text.
    Q_INVOKABLE QString cameraUrl() const { return camera.url(); }
    // Lies below the working directory of the run and is created on demand; mkpath also succeeds
    // when it already exists.
    Q_INVOKABLE QString outputDir() const
    {
        const QString dir = QDir::current().absoluteFilePath("test-output/videopages");
        QDir().mkpath(dir);
        return dir;
    }
};

class Setup : public QObject
{
    Q_OBJECT
public:
    // The types have to be known before the first page that imports them is loaded, so this is
    // done here and not when the engine arrives.
    Setup()
    {
        PageTest::initPageResources();
        for (const QmlType &type : playerQmlTypes() + videosettingsQmlTypes())
            type.registerType(type.module, type.name);
    }

public slots:
    // Qt Quick Test finds this slot by its name, so renaming it would silently leave the pages
    // without their context objects.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Must come first: it fills in the peer and hub that the next lines copy.
        RpcTest::startScenarioPeer(calls, peerScenario);
        pages.peer = calls.peer;
        pages.hub = calls.hub;
        // Without a camera the video tests could only fail later and less clearly, so the run is
        // aborted here.
        if (!pages.camera.start(320, 240, 10))
            qFatal("the camera did not start");
        // Needs both the peer set above and a started camera. From now on a request for video is
        // answered with the camera's address until a test changes it.
        pages.answerVideo(pages.camera.url());
        // The same object goes out under three names, as pages for the tests and as provider and
        // editView, so state set through one name is seen through the others.
        engine->rootContext()->setContextProperty("pages", &pages);
        engine->rootContext()->setContextProperty("peerCalls", &calls);
        engine->rootContext()->setContextProperty("provider", &pages);
        engine->rootContext()->setContextProperty("editView", &pages);
        // Both are handed out to QML, which must not take them over.
        QQmlEngine::setObjectOwnership(&pages, QQmlEngine::CppOwnership);
        // The engine takes over a parentless object returned by an invokable method, as
        // dataProvider does with the hub, and would delete it at garbage collection.
        QQmlEngine::setObjectOwnership(calls.hub, QQmlEngine::CppOwnership);
    }

private:
    // Declared before pages, so it is destroyed after it and the pointers held there do not
    // outlive their source.
    PeerCallProbe calls;
    VideoPages pages;
};

// Creates the Setup object and runs the QML test files under the name videopages.
QUICK_TEST_MAIN_WITH_SETUP(videopages, Setup)

#include "main.moc"
