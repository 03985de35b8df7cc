/*
 * Drives a plan scene through real RPC sessions with test peers and checks what reaches the doors
 * and areas. Scenario JSON gives each peer its rights and first rows; later rows are pushed during
 * a test and travel through the hub's lists to the scene. Servers 1 and 2 are connected once and
 * shared by the tests, while each test builds its own plan. A plan needs its server before its XML
 * is read, because the events list is made at that read. Results arrive asynchronously, so the
 * tests wait on signals or counts, and prove that nothing happened by sending a later good event.
 */
#include "cgraphicarea.h"
#include "cgraphicareaindicator.h"
#include "cgraphicdoor.h"
#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "cskudchannelscollection.h"
#include "cvisitsmodel.h"
#include "peercallprobe.h"
#include "planfixture.h"
#include "rpctestsupport.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace PlanFixture;

namespace {

// Three visits for two zones. Rows 1 and 3 both name area 3, but row 3 has actual 0, so zone 3
// must show one visitor and zone 4 one. The text ends with a comma because scenario() puts another
// section after it.
const char visitsSection[] = R"(
    "Visits": {
        "columns": [
            {"name": "id", "type": "Std"}, {"name": "actual", "type": "Std"}, {"name": "area_id", "type": "Std"},
            {"name": "person", "type": "Persons"}, {"name": "post", "type": "Posts"},
            {"name": "district", "type": "Districts"}, {"name": "photo", "type": "Std"}, {"name": "start", "type": "Std"}
        ],
        "rows": [
            {"id": 1, "actual": 1, "area_id": 3, "person_id": 5, "person_name": "Смирнова Анна", "post_id": 1,
             "post_name": "Инженер", "district_id": 1, "district_name": "Отдел 5", "photo": "", "start": "2026-03-01 08:00:00"},
            {"id": 2, "actual": 1, "area_id": 4, "person_id": 6, "person_name": "Петров Пётр", "post_id": 2,
             "post_name": "Охранник", "district_id": 1, "district_name": "Отдел 5", "photo": "zz", "start": "2026-03-01 08:10:00"},
            {"id": 3, "actual": 0, "area_id": 3, "person_id": 7, "person_name": "Ушедший", "post_id": 2,
             "post_name": "", "district_id": 1, "district_name": "", "photo": "", "start": "2026-03-01 07:00:00"}
        ]
    },)";

// The second event is on channel 99, which no door of the plan has. A watched plan must therefore
// hold one row after its first select, not two.
const char eventsSection[] = R"(
    "EventsQueue": {
        "columns": [
            {"name": "id", "type": "Std"}, {"name": "period", "type": "Std"}, {"name": "type", "type": "Std"},
            {"name": "direction", "type": "Std"}, {"name": "channel", "type": "SkudChannels"},
            {"name": "person", "type": "Persons"}, {"name": "post", "type": "Posts"},
            {"name": "district", "type": "Districts"}, {"name": "photo", "type": "Std"}
        ],
        "rows": [
            {"id": 1, "period": "2026-03-01 08:00:00", "type": 1, "direction": 1, "channel_id": 7, "channel_name": "Вход",
             "person_id": 5, "person_name": "Смирнова Анна"},
            {"id": 2, "period": "2026-03-01 08:01:00", "type": 1, "direction": 1, "channel_id": 99, "channel_name": "Чужой"}
        ]
    },)";

// The rights argument is the inside of a JSON object, without its braces. The channel states
// section comes last and has no comma after it, which closes the list left open by the two
// sections before it.
QByteArray scenario(const QByteArray &rights)
{
    return QByteArray("{ \"rights\": {") + rights + "}, \"sections\": {" + visitsSection + eventsSection
        + R"( "SkudChannelsStates": { "columns": [{"name": "id", "type": "Std"}], "rows": [] } } })";
}

// Doors on channels 7, 8 and (second channel only) 9, areas of zones 3 and 4.
const char plan[] = "<!DOCTYPE plan>\n<scene>\n"
                    "<element type=\"DOOR\" sx=\"30\" sy=\"30\" ex=\"90\" ey=\"30\" channelId=\"7\"/>\n"
                    "<element type=\"DOOR\" sx=\"30\" sy=\"90\" ex=\"90\" ey=\"90\" channelId=\"8\"/>\n"
                    "<element type=\"DOOR\" sx=\"150\" sy=\"90\" ex=\"210\" ey=\"90\" channelId=\"0\" channelId2=\"9\"/>\n"
                    "<element type=\"AREA\" sx=\"30\" sy=\"150\" ex=\"180\" ey=\"240\" objectId=\"3\"/>\n"
                    "<element type=\"AREA\" sx=\"210\" sy=\"150\" ex=\"360\" ey=\"240\" objectId=\"4\"/>\n"
                    "</scene>\n";

// Builds a complete insert, from which a test can remove a field to spoil it. Direction is fixed
// at 2, unlike the 1 of the preloaded rows. Callers pick ids from 100 up, so that no pushed row
// collides with ids 1 and 2.
QVariantMap eventMap(int id, int channel, int type)
{
    return { { "operation", "insert" }, { "id", id }, { "period", "2026-03-01 09:00:00" }, { "type", type },
        { "direction", 2 }, { "channel_id", channel }, { "channel_name", "К" }, { "person_id", 5 },
        { "person_name", "Смирнова Анна" }, { "post_id", 1 }, { "post_name", "Инженер" }, { "district_id", 1 },
        { "district_name", "Отдел 5" }, { "photo", "" } };
}

// Looks at both channels of a door, so 9 finds the third door although its first channel is 0. For
// the same reason 0 is no useful argument. Returns null when no door matches, and the callers use
// the result unchecked with channels the plan does contain.
CGraphicDoor *doorOn(CGraphicScene *scene, int channel)
{
    for (CGraphicItem *item : scene->items(CGraphics::DOOR)) {
        if (item->data(QStringLiteral("channelId")).toInt() == channel
            || item->data(QStringLiteral("channelId2")).toInt() == channel)
            return qobject_cast<CGraphicDoor *>(item);
    }
    return nullptr;
}

// Finds the area by its zone number, which the plan stores as objectId. The cast result is used
// directly, so everything registered under AREA has to be a CGraphicArea. An unknown zone gives
// null.
CGraphicAreaIndicator *indicatorOf(CGraphicScene *scene, int zone)
{
    for (CGraphicItem *item : scene->items(CGraphics::AREA)) {
        if (item->data(QStringLiteral("objectId")).toInt() == zone)
            return qobject_cast<CGraphicArea *>(item)->areaIndicator();
    }
    return nullptr;
}

// Visibility belongs to the painted item, not to the indicator around it, so that is the one to
// ask. The door must still have its indicator.
bool bubbleShown(CGraphicDoor *door)
{
    return door->doorIndicator()->paintedItem()->isVisible();
}

// Both rights texts are fragments without braces, because scenario() and takeRights() each add
// their own. The same text can then feed the peer and the server record, which keeps the two in
// step.
const char fullRights[] = R"("Events": 1, "SkudDevices": 1)";
const char devicesOnly[] = R"("SkudDevices": 1)";

// The light hub reads no rights at session start: the server record takes
// the ones its peer's scenario holds.
void takeRights(CRpcServer *record, const QByteArray &rights)
{
    // Emptied first, so a right absent from the new text is gone afterwards instead of keeping its
    // former value.
    record->rights.clear();
    // Text that does not parse gives an empty object, and the record then ends up with no rights
    // at all.
    const QJsonObject granted = QJsonDocument::fromJson("{" + rights + "}").object();
    for (auto it = granted.begin(); it != granted.end(); ++it)
        record->rights.insert(it.key(), it.value().toInt());
}

} // namespace

// A watched plan against a test server: its events reach the doors' bubbles,
// its visits the areas' indicators, and the rights on each server decide
// which of them the plan gets.
class TestPlanPeer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pushedEventsShowInBubbles_data();
    void pushedEventsShowInBubbles();
    void twoDoorsGetBothBubbles();
    void badEventsRaiseNothing_data();
    void badEventsRaiseNothing();
    void visitorsPerZoneAndSearch();
    void visitsWithoutKeyFieldsGiveEmptyModels();
    void serverWithoutRightsGivesNoLists();
    void doorClicksAskForTheManagers();

private:
    // A watched plan bound to a server, read once its visits came.
    std::unique_ptr<CGraphicScene> watchedPlan(int server);

    // Holds the hub and the peer behind server 1. All tests share them, so rows pushed in one test
    // must not disturb the expectations of the next.
    PeerCallProbe probe;
    // The peer behind server 2, started in initTestCase() with the device right only.
    CTestPeer *secondPeer = nullptr;
};

// Server 1 comes up with the probe, then server 2 gets its scenario before it is connected, so
// that the session starts with the data already in place. Rights are written into both records
// last, once the second session is active.
void TestPlanPeer::initTestCase()
{
    RpcTest::startScenarioPeer(probe, scenario(fullRights));
    // The second server grants the access devices but not the events.
    secondPeer = RpcTest::startPeer(this);
    QVERIFY(secondPeer);
    QString error;
    QVERIFY2(secondPeer->scenario().loadJson(scenario(devicesOnly), &error), qPrintable(error));
    CRpcServer *second = RpcTest::connectServer(probe.hub->rpcController(), 2, *secondPeer);
    QVERIFY(QTest::qWaitFor([second]() { return second->isActive(); }, 10000));
    takeRights(second, devicesOnly);
    takeRights(probe.hub->rpcController()->server(1), fullRights);
    // Guards the fixture itself: had the rights text failed to parse, the value would be 0 and
    // later tests would fail for a misleading reason.
    QCOMPARE(second->rights.value(QStringLiteral("SkudDevices")), 1);
}

// The probe outlives this call, so its pointer is cleared to keep it from naming a hub that has
// been released.
void TestPlanPeer::cleanupTestCase()
{
    RpcTest::releaseHub(probe.hub);
    probe.hub = nullptr;
}

// Runs before each data row as well as each plain test, so frames recorded for one row are not
// carried into the next.
void TestPlanPeer::init()
{
    probe.peer->clearFrames();
}

// By now the test function has returned and its plan is destroyed, so deletions scheduled during
// that destruction are carried out here and not in the middle of the next test.
void TestPlanPeer::cleanup()
{
    releaseScheduled();
}

// The order matters. The server is set first, then the visits are awaited, then the XML is read,
// which gives the plan its doors and its events list. Lists are null when the server's rights do
// not grant them, and the wait is then skipped. A timeout is not reported here.
std::unique_ptr<CGraphicScene> TestPlanPeer::watchedPlan(int server)
{
    auto made = scene(400, 300);
    made->setViewMode(true);
    made->setServer(server);
    // The callers check what came; a list that never loads shows there.
    if (CObjectList *visits = made->visitsList())
        (void)QTest::qWaitFor([visits]() { return visits->isLoaded(); }, 5000);
    made->loadXML(QString::fromUtf8(plan));
    if (CObjectList *events = made->eventsList())
        (void)QTest::qWaitFor([events]() { return events->isLoaded(); }, 5000);
    return made;
}

// The rows fall into three groups: 35 and 36 never become rows of the list, 10 and 28 become rows
// but raise no bubble, and the others do both. 0 and 41 check that types at the edges of the known
// range still show.
void TestPlanPeer::pushedEventsShowInBubbles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shows");
    QTest::newRow("35 door open") << 35 << false;
    QTest::newRow("36 door closed") << 36 << false;
    QTest::newRow("10 script work") << 10 << false;
    QTest::newRow("28 device online") << 28 << false;
    QTest::newRow("1 pass") << 1 << true;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("41 above the table") << 41 << true;
}

void TestPlanPeer::pushedEventsShowInBubbles()
{
    QFETCH(int, type);
    QFETCH(bool, shows);
    auto plan = watchedPlan(1);
    CObjectList *events = plan->eventsList();
    QVERIFY(events);
    // The first select holds channel 7's event only, and raises no bubble.
    QCOMPARE(events->rowCount(), 1);
    CGraphicDoor *door = doorOn(plan.get(), 7);
    QVERIFY(!bubbleShown(door));

    QSignalSpy detected(plan.get(), &CGraphicScene::eventDetected);
    QSignalSpy inserted(events, &CObject::insertedRecord);
    // Adding the type to 100 gives each data row its own id, for example 135 for type 35 and 101
    // for type 1.
    probe.peer->pushEvent(QStringLiteral("EventsQueue"), eventMap(100 + type, 7, type));
    // No insertion can be awaited for these types, so waiting on insertedRecord would only time
    // out. The event for channel 8 follows on the same connection; if the refused one had been
    // raised, the first detected channel would be 7.
    if (type >= 31 && type <= 36) {
        // Refused by the list itself: wait for a later event to know the first was handled.
        probe.peer->pushEvent(QStringLiteral("EventsQueue"), eventMap(200, 8, 1));
        QTRY_COMPARE(detected.count(), 1);
        QCOMPARE(detected.first().at(0).toInt(), 8);
        QVERIFY(!bubbleShown(door));
        return;
    }
    // The insertion is the thing to wait for, because it also happens for types that show nothing.
    // The detected count is then read without waiting, so the scene has to react to a row no later
    // than that.
    QTRY_COMPARE(inserted.count(), 1);
    QCOMPARE(detected.count(), shows ? 1 : 0);
    QCOMPARE(bubbleShown(door), shows);
    if (shows) {
        const QVariantHash shown = door->doorIndicator()->params();
        QCOMPARE(shown.value("type").toInt(), type);
        QCOMPARE(shown.value("direction").toInt(), 2);
        QCOMPARE(shown.value("person").toString(), QStringLiteral("Смирнова Анна"));
        QCOMPARE(shown.value("post").toString(), QStringLiteral("Инженер"));
        QCOMPARE(shown.value("district").toString(), QStringLiteral("Отдел 5"));
        QVERIFY(shown.contains("period") && shown.contains("photo"));
        // The bubble belongs to the door of the event's channel only; its neighbour on channel 8
        // must stay hidden.
        QVERIFY(!bubbleShown(doorOn(plan.get(), 8)));
    }
}

// The event on channel 9 has to reach a door that carries the number as its second channel, while
// the door on channel 8, which gets no event, shows that bubbles are not raised for the whole
// plan.
void TestPlanPeer::twoDoorsGetBothBubbles()
{
    auto plan = watchedPlan(1);
    QSignalSpy detected(plan.get(), &CGraphicScene::eventDetected);
    probe.peer->pushEvent(QStringLiteral("EventsQueue"), eventMap(300, 7, 1));
    probe.peer->pushEvent(QStringLiteral("EventsQueue"), eventMap(301, 9, 2));
    QTRY_COMPARE(detected.count(), 2);
    QVERIFY(bubbleShown(doorOn(plan.get(), 7)));
    QVERIFY(bubbleShown(doorOn(plan.get(), 9)));
    QVERIFY(!bubbleShown(doorOn(plan.get(), 8)));
    QCOMPARE(doorOn(plan.get(), 9)->doorIndicator()->params().value("type").toInt(), 2);
    // A second event for one door replaces the first.
    probe.peer->pushEvent(QStringLiteral("EventsQueue"), eventMap(302, 7, 3));
    QTRY_COMPARE(detected.count(), 3);
    QCOMPARE(doorOn(plan.get(), 7)->doorIndicator()->params().value("type").toInt(), 3);
}

// The first row is a whole event on channel 55, which no door has. The other two name a watched
// channel, but lack the field that says where the event belongs or what kind it is.
void TestPlanPeer::badEventsRaiseNothing_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<int>("channel");
    QTest::newRow("unwatched channel") << QString() << 55;
    QTest::newRow("no channel") << QStringLiteral("channel_id") << 7;
    QTest::newRow("no type") << QStringLiteral("type") << 7;
}

void TestPlanPeer::badEventsRaiseNothing()
{
    QFETCH(QString, dropped);
    QFETCH(int, channel);
    auto plan = watchedPlan(1);
    QSignalSpy detected(plan.get(), &CGraphicScene::eventDetected);
    QVariantMap bad = eventMap(400, channel, 1);
    bad.remove(dropped);
    probe.peer->pushEvent(QStringLiteral("EventsQueue"), bad);
    // A good event after it shows that the bad one was handled first.
    probe.peer->pushEvent(QStringLiteral("EventsQueue"), eventMap(401, 8, 1));
    QTRY_COMPARE(detected.count(), 1);
    // The count alone would not tell which event was raised. Channel 8 does, since none of the bad
    // events uses it.
    QCOMPARE(detected.first().at(0).toInt(), 8);
    QVERIFY(!bubbleShown(doorOn(plan.get(), 7)));
}

// Follows one plan from its first visits through a search and live changes to a change of server.
// The steps build on each other: zone 4 has two visitors and zone 3 none by the time the server
// changes.
void TestPlanPeer::visitorsPerZoneAndSearch()
{
    auto plan = watchedPlan(1);
    QVERIFY(plan->visitsList());
    CVisitsModel *third = plan->visitModel(3);
    CVisitsModel *fourth = plan->visitModel(4);
    QVERIFY(third && fourth);
    // Models exist for the zones that have an area on the plan, so 9 gives null just as zero and
    // negative numbers do.
    QCOMPARE(plan->visitModel(0), nullptr);
    QCOMPARE(plan->visitModel(-3), nullptr);
    QCOMPARE(plan->visitModel(9), nullptr);
    CGraphicAreaIndicator *indicator3 = indicatorOf(plan.get(), 3);
    CGraphicAreaIndicator *indicator4 = indicatorOf(plan.get(), 4);
    QCOMPARE(indicator3->model(), third);
    QCOMPARE(indicator3->visitorsCount(), 1);
    QCOMPARE(indicator3->visitorName(0), QStringLiteral("Смирнова Анна"));
    QCOMPARE(indicator4->visitorsCount(), 1);
    QCOMPARE(indicator4->visitorPhoto(0), QByteArray("zz"));
    QCOMPARE(third->server(), 1);

    // The search text is lower case and only part of the name "Смирнова Анна", so matching ignores
    // case and accepts a fragment. The running flash timer marks the zone where the person was
    // found.
    plan->search(QStringLiteral("анна"));
    QVERIFY(indicator3->flashTimer()->isActive());
    QVERIFY(!indicator4->flashTimer()->isActive());
    // An empty search matches nobody and also stops the flashing that is still going on.
    plan->search(QString());
    QVERIFY(!indicator3->flashTimer()->isActive());

    // A visitor arrives in zone 4, and the one of zone 3 leaves.
    QSignalSpy updated(third, &CVisitsModel::updated);
    probe.peer->pushEvent(QStringLiteral("Visits"),
        { { "operation", "insert" }, { "id", 10 }, { "actual", 1 }, { "area_id", 4 }, { "person_id", 8 },
            { "person_name", "Гость" }, { "start", "2026-03-01 09:00:00" } });
    QTRY_COMPARE(indicator4->visitorsCount(), 2);
    // The update carries only the id and the changed field. The zone must come from the stored
    // row: visit 1 is in area 3, so that zone goes from 1 to 0.
    probe.peer->pushEvent(QStringLiteral("Visits"), { { "operation", "update" }, { "id", 1 }, { "actual", 0 } });
    QTRY_COMPARE(indicator3->visitorsCount(), 0);
    QVERIFY(updated.count() >= 2);

    // Another server: the models go with the former visits list.
    QPointer<CVisitsModel> guarded = third;
    // The scene lets go of the models at once, but the objects are deleted later. That is why
    // visitModel() is already null here, while the guarded pointer is checked only after
    // releaseScheduled().
    plan->setServer(2);
    QCOMPARE(plan->visitModel(3), nullptr);
    QCOMPARE(indicator3->visitorsCount(), 0);
    QCOMPARE(indicator4->visitorsCount(), 0);
    releaseScheduled();
    QVERIFY(!guarded);
    QCOMPARE(indicator4->model(), nullptr);
    // The events list stays on the former server until the plan is read again.
    QVERIFY(plan->eventsList());
    QCOMPARE(plan->eventsList()->server(0), 1);
}

// The Visits section has no actual or area_id column, so its row loads but cannot be assigned to a
// zone. A model for zone 3 must still exist and be empty, which lets the indicator show 0 instead
// of failing.
void TestPlanPeer::visitsWithoutKeyFieldsGiveEmptyModels()
{
    CTestPeer *bare = RpcTest::startPeer(this);
    QVERIFY(bare);
    QString error;
    const QByteArray rights = R"("Events": 1)";
    const QByteArray broken = R"({ "rights": {"Events": 1}, "sections": {
        "Visits": { "columns": [{"name": "id", "type": "Std"}, {"name": "person", "type": "Persons"},
                                {"name": "start", "type": "Std"}],
                    "rows": [{"id": 1, "person_id": 5, "person_name": "Анна", "start": "2026-03-01 08:00:00"}] },
        "EventsQueue": { "columns": [{"name": "id", "type": "Std"}], "rows": [] } } })";
    QVERIFY2(bare->scenario().loadJson(broken, &error), qPrintable(error));
    CRpcServer *record = RpcTest::connectServer(probe.hub->rpcController(), 3, *bare);
    QVERIFY(QTest::qWaitFor([record]() { return record->isActive(); }, 10000));
    takeRights(record, rights);
    auto plan = watchedPlan(3);
    QVERIFY(plan->visitsList());
    QCOMPARE(plan->visitsList()->rowCount(), 1);
    QVERIFY(plan->visitModel(3));
    QCOMPARE(plan->visitModel(3)->rowCount(), 0);
    QCOMPARE(indicatorOf(plan.get(), 3)->visitorsCount(), 0);
}

// Server 2 grants the devices but not the events, and both the visits and the events list depend
// on that right. Areas must cope with the missing model and show 0 visitors.
void TestPlanPeer::serverWithoutRightsGivesNoLists()
{
    auto plan = watchedPlan(2);
    // The access devices are granted: the channel states follow server 2.
    QCOMPARE(plan->skudChannels()->server(), 2);
    QCOMPARE(plan->visitsList(), nullptr);
    QCOMPARE(plan->eventsList(), nullptr);
    QCOMPARE(plan->visitModel(3), nullptr);
    QCOMPARE(indicatorOf(plan.get(), 3)->visitorsCount(), 0);

    // Server 1 grants both.
    plan->setServer(1);
    QCOMPARE(plan->skudChannels()->server(), 1);
    QVERIFY(plan->visitsList());
    // Changing the server gives the visits at once, but the events list appears only when the
    // plan's XML is read again.
    QCOMPARE(plan->eventsList(), nullptr);
}

// The door with a second channel asks for the two-door manager and passes both numbers, 0 and 9,
// even though the first is unset. The door on channel 7 alone asks for the single one.
void TestPlanPeer::doorClicksAskForTheManagers()
{
    auto plan = watchedPlan(1);
    QSignalSpy one(plan.get(), &CGraphicScene::needViewDoorManager);
    QSignalSpy two(plan.get(), &CGraphicScene::needViewDoorsManager);
    CGraphicDoor *second = doorOn(plan.get(), 9);
    second->openManager();
    QCOMPARE(two.count(), 1);
    QCOMPARE(two.first(), QVariantList({ 0, 9, second->geometry()->x(), second->geometry()->y() }));
    doorOn(plan.get(), 7)->openManager();
    QCOMPARE(one.count(), 1);
    QCOMPARE(one.first().at(0).toInt(), 7);
    // Channels of the doors are in the channel states, never null.
    QVERIFY(plan->skudChannel(7));
    // No door has 12345, and the lookup still returns an object.
    QVERIFY(plan->skudChannel(12345));
}

// The result is the number of failed tests, so main() passes it on as the exit code and 0 means
// success.
int runPlanPeerTests(int argc, char **argv)
{
    TestPlanPeer test;
    return QTest::qExec(&test, argc, argv);
}

int main(int argc, char **argv)
{
    // Set before the application object exists, so that Qt Quick finds it when it chooses its
    // render loop. The basic loop renders on the GUI thread, which keeps the tests to one thread.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    return runPlanPeerTests(argc, argv);
}

#include "tst_planpeer.moc"
