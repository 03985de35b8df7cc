/*
 * Binds scenes to the server records of one hub and checks which lists they get and what those
 * lists watch. The hub and its two servers are made once for all tests, while the rights are reset
 * before each test because one of them changes them. A scene in view mode gets its visits list
 * from setServer and its events list when a plan is then read, so the tests keep to that order.
 * Replaced objects are deleted later, which is why the checks that they are gone follow
 * releaseScheduled.
 */
#include "cgraphicarea.h"
#include "cgraphicareaindicator.h"
#include "cgraphicdoor.h"
#include "cgraphicscene.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "planfixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace PlanFixture;

namespace {

// Each arg call fills the lowest marker left, so the order of the two calls decides which channel
// goes where. A 0 stands for no channel.
QString planWithDoor(int channel, int channel2)
{
    return QStringLiteral("<!DOCTYPE plan>\n<scene>\n"
                          "<element type=\"DOOR\" sx=\"30\" sy=\"45\" ex=\"90\" ey=\"45\" channelId=\"%1\" channelId2=\"%2\"/>\n"
                          "</scene>\n")
        .arg(channel)
        .arg(channel2);
}

// Gives null unless the plan holds exactly one door, so the caller's QVERIFY also catches a door
// read twice.
CGraphicDoor *onlyDoor(CGraphicScene *plan)
{
    const auto doors = plan->items(CGraphics::DOOR);
    return doors.size() == 1 ? qobject_cast<CGraphicDoor *>(doors.first()) : nullptr;
}

} // namespace

// The scene bound to a server: the rights that decide its lists, the events
// list made while a watched plan is read, and door channels changed while it
// is watched.
class TestPlanMonitoring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void watchedPlanGetsTheEventsList();
    void doorChannelIsWatchedOnce();
    void channelsOutsideViewModeChangeNothing();
    void noEventsRightNoLists();
    void laterServerKeepsTheEventsList();
    void anotherServerReleasesTheVisitModels();

private:
    // A plan read without an events list keeps its channels when a door's changes.
    void verifyUnwatchedPlan(CGraphicScene *plan);

    CLightHub *hub = nullptr;
    CRpcServer *first = nullptr;
    CRpcServer *second = nullptr;
};

void TestPlanMonitoring::initTestCase()
{
    hub = new CLightHub;
    // The scenes are given no more than a server number, so the hub is put into this global before
    // the first of them is made.
    g_DATAPROVIDER = hub;
    first = hub->rpcController()->createServer(1);
    second = hub->rpcController()->createServer(2);
}

void TestPlanMonitoring::cleanupTestCase()
{
    delete hub;
    hub = nullptr;
}

void TestPlanMonitoring::init()
{
    for (CRpcServer *record : { first, second }) {
        // Starting from empty also removes the zero right that noEventsRightNoLists leaves behind.
        record->rights.clear();
        record->rights.insert(QStringLiteral("Events"), 1);
        record->rights.insert(QStringLiteral("SkudDevices"), 2);
    }
}

void TestPlanMonitoring::watchedPlanGetsTheEventsList()
{
    auto plan = scene();
    plan->setViewMode(true);
    QVERIFY(!plan->eventsList());
    plan->setServer(1);
    QVERIFY(plan->visitsList());
    QCOMPARE(plan->visitsList()->section(), QStringLiteral("Visits"));
    QVERIFY(plan->visitsList()->filter().isEmpty());
    plan->loadXML(planWithDoor(12, 15));
    CObjectList *events = plan->eventsList();
    QVERIFY(events);
    QCOMPARE(events->section(), QStringLiteral("EventsQueue"));
    // The scene is the parent, so the list is deleted with it at the latest.
    QCOMPARE(events->parent(), plan.get());
    // Each channel is written as v, number, c and a comma, and both channels of the door are
    // taken.
    QCOMPARE(events->filter(), QVariantMap({ { ":channels", "v12c,v15c," } }));

    // Reading the plan again replaces the list.
    QPointer<CObjectList> former = events;
    plan->loadXML(planWithDoor(20, 0));
    QVERIFY(plan->eventsList());
    QVERIFY(plan->eventsList() != former.data());
    // Channels 12 and 15 of the former plan are gone, and the second channel, 0, adds no entry.
    QCOMPARE(plan->eventsList()->filter(), QVariantMap({ { ":channels", "v20c," } }));
    releaseScheduled();
    QVERIFY(!former);
}

void TestPlanMonitoring::doorChannelIsWatchedOnce()
{
    auto plan = scene();
    plan->setViewMode(true);
    plan->setServer(1);
    plan->loadXML(planWithDoor(12, 0));
    CGraphicDoor *door = onlyDoor(plan.get());
    QVERIFY(door);
    QSignalSpy changes(door, &CGraphicItem::dataChanged);
    door->setData(QStringLiteral("channelId"), 7);
    door->setData(QStringLiteral("channelId"), 7);
    // Setting the value it already has sends no second signal.
    QCOMPARE(changes.count(), 1);
    // The new channel is appended and the old one stays, although no door uses 12 any more.
    QCOMPARE(plan->watchedChannels(), QStringLiteral("v12c,v7c,"));
    QCOMPARE(plan->eventsList()->filter(), QVariantMap({ { ":channels", "v12c,v7c," } }));

    // A channel already watched, and keys other than the channels, add nothing.
    door->setData(QStringLiteral("channelId2"), 12);
    door->setData(QStringLiteral("channelName"), QStringLiteral("Entrance"));
    QCOMPARE(plan->watchedChannels(), QStringLiteral("v12c,v7c,"));
    door->setData(QStringLiteral("channelId2"), 70);
    // The letters around the number keep 7 and 70 apart: v7c is not part of v70c, while a search
    // for a bare 7 would find it there and in 70 alike.
    QCOMPARE(plan->watchedChannels(), QStringLiteral("v12c,v7c,v70c,"));
    QCOMPARE(plan->eventsList()->filter().value(":channels").toString(), QStringLiteral("v12c,v7c,v70c,"));
}

// Both callers use this as their last step: a QVERIFY that fails in here returns to the caller
// without ending the test.
void TestPlanMonitoring::verifyUnwatchedPlan(CGraphicScene *plan)
{
    plan->loadXML(planWithDoor(12, 0));
    QVERIFY(!plan->eventsList());
    CGraphicDoor *door = onlyDoor(plan);
    QVERIFY(door);
    door->setData(QStringLiteral("channelId"), 7);
    QCOMPARE(plan->watchedChannels(), QStringLiteral("v12c,"));
}

void TestPlanMonitoring::channelsOutsideViewModeChangeNothing()
{
    auto plan = scene();
    plan->setServer(1);
    // The server and its rights are in place here, so the missing view mode alone keeps the list
    // away.
    verifyUnwatchedPlan(plan.get());
}

void TestPlanMonitoring::noEventsRightNoLists()
{
    first->rights.remove(QStringLiteral("Events"));
    // The right is present with the value 0, so the value has to be looked at and not just the
    // key.
    first->rights.insert(QStringLiteral("Events"), 0);
    auto plan = scene();
    plan->setViewMode(true);
    plan->setServer(1);
    QVERIFY(!plan->visitsList());
    verifyUnwatchedPlan(plan.get());
}

void TestPlanMonitoring::laterServerKeepsTheEventsList()
{
    auto plan = scene();
    plan->setViewMode(true);
    plan->setServer(1);
    QPointer<CObjectList> visits = plan->visitsList();
    plan->setServer(1);
    // Setting the same server again keeps the list, while server 2 below brings a new one.
    QCOMPARE(plan->visitsList(), visits.data());
    plan->loadXML(planWithDoor(12, 0));
    CObjectList *events = plan->eventsList();
    QVERIFY(events);

    plan->setServer(2);
    QCOMPARE(plan->server(), 2);
    QVERIFY(plan->visitsList());
    QVERIFY(plan->visitsList() != visits.data());
    releaseScheduled();
    QVERIFY(!visits);
    // The visits list belongs to the server, but the events list made when the plan was read
    // outlives the switch.
    QCOMPARE(plan->eventsList(), events);
}

void TestPlanMonitoring::anotherServerReleasesTheVisitModels()
{
    auto plan = scene();
    plan->setViewMode(true);
    plan->setServer(1);
    plan->loadXML(QStringLiteral("<!DOCTYPE plan>\n<scene>\n"
                                 "<element type=\"AREA\" sx=\"30\" sy=\"30\" ex=\"180\" ey=\"120\" objectId=\"3\"/>\n"
                                 "<element type=\"AREA\" sx=\"210\" sy=\"30\" ex=\"360\" ey=\"120\" objectId=\"3\"/>\n"
                                 "<element type=\"AREA\" sx=\"30\" sy=\"150\" ex=\"180\" ey=\"240\" objectId=\"0\"/>\n"
                                 "</scene>\n"));
    QPointer<CVisitsModel> model = plan->visitModel(3);
    QVERIFY(model);
    // As a child of the visits list the model is deleted with it when the server changes.
    QCOMPARE(static_cast<QObject *>(model.data())->parent(), plan->visitsList());
    QCOMPARE(plan->visitModel(0), nullptr);
    // Both areas of zone 3 share its model.
    QList<CGraphicAreaIndicator *> indicators;
    for (CGraphicItem *item : plan->items(CGraphics::AREA))
        indicators.append(qobject_cast<CGraphicArea *>(item)->areaIndicator());
    // Two of the three areas: the one with objectId 0 has no model.
    QCOMPARE(std::count_if(indicators.begin(), indicators.end(),
                 [&](CGraphicAreaIndicator *indicator) { return indicator->model() == model; }),
        2);

    plan->setServer(2);
    QCOMPARE(plan->visitModel(3), nullptr);
    // The indicators must let go of the model at the switch itself, before the deferred deletion
    // runs.
    for (CGraphicAreaIndicator *indicator : qAsConst(indicators))
        QCOMPARE(indicator->model(), nullptr);
    releaseScheduled();
    QVERIFY(!model);
    // Nothing of the released models is touched again.
    plan->search(QStringLiteral("a"));
    for (CGraphicAreaIndicator *indicator : qAsConst(indicators)) {
        QCOMPARE(indicator->visitorsCount(), 0);
        QVERIFY(!indicator->flashTimer()->isActive());
    }
    // Destroys the scene within the test, when its former models no longer exist, so a late use of
    // them would show here.
    plan.reset();
}

int runPlanMonitoringTests(int argc, char **argv)
{
    TestPlanMonitoring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planmonitoring.moc"
