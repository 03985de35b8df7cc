/*
 * Measures how long pushed door states and access events wait in the GUI thread before the plan
 * that shows them is drawn again, and how busy that thread is meanwhile. A scenario file of
 * sections and timed pushes feeds a peer process, a light hub opens a session with it, and a scene
 * in view mode watches server 1 through that hub. Signals of the scene and its door channels note
 * each arrival, and the window's next frame swap turns the noted arrivals into waits. The order of
 * set-up matters: environment before the application, rights before the scene, the document before
 * the door connections.
 */
#include "benchpeer.h"
#include "benchsupport.h"
#include "cgraphicdoor.h"
#include "cgraphicscene.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "cskudchannelscollectionitem.h"
#include "qmlkitresources.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int rooms = 167; // six items a room: 1000 items, one door each
const int stateStreams = 50; // one door-state change a second each
const int accessStreams = 10; // one access event a second each

// Rooms in a grid: two walls, a door on its own channel, a window, a label and an area.
QString planDocument()
{
    QString text = QStringLiteral("<!DOCTYPE plan>\n<scene>\n");
    // The grid is 13 rooms wide, 13 x 150 = 1950, which fits the scene's 2000. The last room, 166,
    // lands in column 10 and row 12, at x 1500 and y 1800, so its lower edge at 1950 fits too.
    for (int room = 0; room < rooms; ++room) {
        const int x = (room % 13) * 150;
        const int y = (room / 13) * 150;
        // A room draws its top and left walls only; its right and lower sides are the walls of the
        // neighbours, where there are any.
        text += QStringLiteral("<element type=\"WALL\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%2\" color=\"#6D7480\"/>\n"
                               "<element type=\"WALL\" sx=\"%1\" sy=\"%2\" ex=\"%1\" ey=\"%4\" color=\"#6D7480\"/>\n")
                    .arg(x).arg(y).arg(x + 150).arg(y + 150);
        // Channels run from 1 to 167, one a door. The pushes in scenario() name channels by the
        // same numbers, so a change here has to be made there as well.
        text += QStringLiteral("<element type=\"DOOR\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%2\" channelId=\"%4\"/>\n")
                    .arg(x + 30).arg(y).arg(x + 75).arg(room + 1);
        text += QStringLiteral("<element type=\"WINDOW\" sx=\"%1\" sy=\"%2\" ex=\"%1\" ey=\"%3\"/>\n")
                    .arg(x).arg(y + 60).arg(y + 105);
        text += QStringLiteral("<element type=\"LABEL\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%2\" text=\"Room %4\" size=\"10\"/>\n")
                    .arg(x + 30).arg(y + 90).arg(x + 120).arg(room);
        // The 20 object ids repeat over the rooms and match the area_id values 1 to 20 of the
        // visits in scenario().
        text += QStringLiteral("<element type=\"AREA\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%4\" objectId=\"%5\"/>\n")
                    .arg(x + 15).arg(y + 15).arg(x + 135).arg(y + 135).arg(room % 20 + 1);
    }
    return text + QStringLiteral("</scene>\n");
}

// Describes a section by its columns, with no rows; a caller that has rows puts them in
// afterwards.
QJsonObject columns(const QStringList &plain, const QStringList &links)
{
    QJsonArray list;
    for (const QString &name : plain)
        list.append(QJsonObject { { "name", name }, { "type", "Std" } });
    for (const QString &name : links)
        list.append(QJsonObject { { "name", name }, { "type", "Persons" } });
    return QJsonObject { { "columns", list }, { "rows", QJsonArray() } };
}

// Door states at 50 a second and access events at 10 a second, spread over
// the doors; each push's "id" counts up, so the states walk over the channels.
QByteArray scenario()
{
    QJsonArray visits;
    // Each of the 20 areas gets 10 of the 200 visits. Every fourth visit has actual 0, which
    // leaves 150 with actual 1.
    for (int i = 1; i <= 200; ++i) {
        visits.append(QJsonObject { { "id", i }, { "actual", i % 4 ? 1 : 0 }, { "area_id", i % 20 + 1 },
            { "person_id", i }, { "person_name", QStringLiteral("Visitor %1").arg(i) }, { "photo", "" },
            { "start", "2026-12-26 08:00:00" } });
    }
    QJsonObject visitsSection = columns({ "id", "actual", "area_id", "photo", "start" }, { "person" });
    // Inserting under an existing key replaces its value, so the empty rows from columns() give
    // way to the visits.
    visitsSection.insert("rows", visits);
    QJsonArray pushes;
    // The streams start 20 ms apart and repeat each second, so 50 of them fill the second evenly:
    // the first is due at 2000 ms, the last at 2980 ms. The starting ids 1, 4, 7 up to 148 lie
    // within the 167 door channels.
    for (int i = 0; i < stateStreams; ++i) {
        const QJsonObject map { { "id", i * 3 + 1 }, { "door_state", i % 3 }, { "lock_state", i % 2 },
            { "door_state_moment", "2026-12-26T09:00:00" } };
        pushes.append(QJsonObject { { "after", 2000 + i * 20 }, { "every", 1000 },
            { "event", QJsonObject { { "section", "SkudChannelsStates" }, { "map", map } } } });
    }
    // Starts 100 ms apart spread the ten streams over the second, each due together with one of
    // the state pushes. Ids begin 100000 apart, so streams that count up do not meet in a run of
    // this length. The channels are 1, 17, 33 up to 145, all of them doors on the plan.
    for (int i = 0; i < accessStreams; ++i) {
        const QJsonObject map { { "operation", "insert" }, { "id", 100000 * (i + 1) }, { "period", "2026-12-26 09:00:00" },
            { "type", 1 }, { "direction", 1 }, { "channel_id", i * 16 + 1 }, { "channel_name", "Door" },
            { "person_id", 1 }, { "person_name", "Ivanov Ivan" }, { "photo", "" } };
        pushes.append(QJsonObject { { "after", 2000 + i * 100 }, { "every", 1000 },
            { "event", QJsonObject { { "section", "EventsQueue" }, { "map", map } } } });
    }
    const QJsonObject sections { { "Visits", visitsSection },
        { "EventsQueue", columns({ "id", "period", "type", "direction", "photo" }, { "channel", "person" }) },
        { "SkudChannelsStates", columns({ "id" }, {}) } };
    return QJsonDocument(QJsonObject { { "sections", sections }, { "pushes", pushes } }).toJson();
}

// Arrival moments in the GUI thread, taken as repainted at the next frame.
struct Latencies
{
    // Has to be started before the first arrival, since all moments are nanoseconds counted from
    // that start.
    QElapsedTimer clock;
    // Arrivals since the last frame, not yet drawn.
    QVector<qint64> pending;
    QVector<qint64> done;
    void arrived() { pending.append(clock.nsecsElapsed()); }
    // One frame settles all the arrivals before it, each with its own wait: arrivals at 3 ms and 9
    // ms with a frame at 12 ms give 9 ms and 3 ms. A frame with nothing pending adds nothing.
    void framed()
    {
        const qint64 now = clock.nsecsElapsed();
        for (qint64 moment : qAsConst(pending))
            done.append(now - moment);
        pending.clear();
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Settings go to a directory that is removed at the end of the run, so the user's own
    // configuration does not affect the figures.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The platform is chosen when the application object is made, so this has to come before it.
    // The basic render loop draws in the GUI thread, which is why that thread's CPU time below
    // includes the drawing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    BenchSupport::installQuietLog();
    initQmlKitResources();
    const int seconds = app.arguments().value(1, QStringLiteral("20")).toInt();
    QTextStream out(stdout);
    if (!TestCertificates::available()) {
        out << "bench_planwatch: no test certificates in " << TestCertificates::directory()
            << " (run the tests first)" << Qt::endl;
        return 1;
    }
    RpcTest::useTestCertificates();
    QTemporaryDir work;
    const QString scenarioFile = work.filePath("plans.json");
    QFile file(scenarioFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(scenario()) < 0)
        return 1;
    // Closing writes out what is still buffered, so the peer finds the whole scenario when it is
    // started.
    file.close();
    QProcess peer;
    const quint16 port = BenchPeer::start(peer, scenarioFile);
    if (!port) {
        out << "bench_planwatch: the peer did not start" << Qt::endl;
        return 1;
    }
    CLightHub *hub = BenchPeer::connect(port);
    if (!hub) {
        out << "bench_planwatch: no session with the peer" << Qt::endl;
        return 1;
    }
    // The light hub reads no rights: the operator may watch devices and events.
    CRpcServer *record = hub->rpcController()->server(1);
    record->rights.insert(QStringLiteral("SkudDevices"), 1);
    record->rights.insert(QStringLiteral("Events"), 1);

    QQuickWindow window;
    window.resize(1280, 800);
    auto *scene = new CGraphicScene(window.contentItem());
    scene->setSize(QSizeF(2000, 2000));
    scene->setViewMode(true);
    scene->setServer(1);
    // The visits are awaited before the document is read, so that their loading stays out of the
    // measured time.
    BenchSupport::waitFor([scene] { return scene->visitsList() && scene->visitsList()->isLoaded(); }, 10000);
    scene->loadXML(planDocument());
    window.show();
    int items = 0;
    for (int type = CGraphics::BACKGROUND; type <= CGraphics::CAMERA; ++type)
        items += scene->items(CGraphics::ItemType(type)).size();

    Latencies states;
    Latencies access;
    states.clock.start();
    access.clock.start();
    // The doors exist only after loadXML, so the connections follow it. Each door reports through
    // the channel its own element names.
    for (CGraphicItem *door : scene->items(CGraphics::DOOR)) {
        const int channel = door->data(QStringLiteral("channelId")).toInt();
        QObject::connect(scene->skudChannel(channel), &CSkudChannelsCollectionItem::updated, &window,
            [&states] { states.arrived(); });
    }
    QObject::connect(scene, &CGraphicScene::eventDetected, &window, [&access] { access.arrived(); });
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        states.framed();
        access.framed();
    });

    // Let the first frames and the pushes start, then measure.
    BenchSupport::waitFor([] { return false; }, 3000);
    // Only the finished waits are dropped. An arrival still pending here is kept and counts with
    // the frame that draws it.
    states.done.clear();
    access.done.clear();
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuStart = BenchSupport::threadCpuNanoseconds();
    // The condition never holds, so this waits out the full time while pushes and frames are
    // handled.
    BenchSupport::waitFor([] { return false; }, seconds * 1000);
    // CPU time of this thread over wall time: 3 s of CPU in a 20 s run is 15 %.
    const double busy = 100.0 * double(BenchSupport::threadCpuNanoseconds() - cpuStart) / double(wall.nsecsElapsed());
    const double span = double(wall.nsecsElapsed()) / 1e9;

    out << "plan of " << items << " items, " << scene->items(CGraphics::DOOR).size() << " doors, in view mode, "
        << span << " s\n";
    // Counts only what a frame has followed: 1000 finished waits in 20 s are 50 a second, the rate
    // the scenario sends. A lower figure means that the waits below describe fewer pushes than
    // were planned.
    out << "door-state changes: " << states.done.size() / span << " /s; access events: " << access.done.size() / span
        << " /s\n";
    out << "GUI thread busy: " << busy << " % (target 30)\n";
    out << "door state -> repaint: p50 " << BenchSupport::percentile(states.done, 0.5) << " ms, p95 "
        << BenchSupport::percentile(states.done, 0.95) << " ms, max " << BenchSupport::percentile(states.done, 1.0)
        << " ms (target 50)\n";
    out << "access event -> bubble repaint: p50 " << BenchSupport::percentile(access.done, 0.5) << " ms, p95 "
        << BenchSupport::percentile(access.done, 0.95) << " ms, max " << BenchSupport::percentile(access.done, 1.0)
        << " ms (target 50)\n";
    out << "peak memory: " << BenchSupport::statusKilobytes("VmHWM:") << " kB\n";
    // The scene goes first, while the hub it watches still exists, then the hub, and last the peer
    // at the other end of the session.
    delete scene;
    RpcTest::releaseHub(hub);
    peer.kill();
    peer.waitForFinished();
    return 0;
}
