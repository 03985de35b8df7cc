/*
 * Drives the live items of a plan through a scene and checks how they blink, expire, flash and
 * answer presses. Nothing waits for real time: the bubble reads a clock that the tests set by
 * hand, and timer slots are invoked directly through tick. Tests that need only data and state
 * take a bare scene from the fixture, while those that press the mouse put one into a real window
 * and send it events. The clock is installed before each test and taken out after it, so a test
 * can move time without affecting the next.
 */
#include "cgraphicarea.h"
#include "cgraphicareaindicator.h"
#include "cgraphiccamera.h"
#include "cgraphicdoor.h"
#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphicpainteditem.h"
#include "cgraphicplaystopbutton.h"
#include "cgraphicscene.h"
#include "cgraphicvideopopup.h"
#include "cvisitsmodel.h"
#include "planfixture.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace PlanFixture;

namespace {

// The time testClock reports. Tests move it by plain assignment, and the new value counts from the
// next read.
QDateTime testNow;

QDateTime testClock()
{
    return testNow;
}

// Runs a private or protected slot the way its timer would.
void tick(QObject *item, const char *slot)
{
    // The slot is looked up by name at run time, so a renamed slot fails here and not at compile
    // time. QVERIFY leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    QVERIFY(QMetaObject::invokeMethod(item, slot));
}

double opacityOf(CGraphicItem *item)
{
    return item->paintedItem()->opacity();
}

bool shown(CGraphicItem *item)
{
    return item->paintedItem()->isVisible();
}

// Sends a full click. sendEvent delivers synchronously, so the handlers have run on return and a
// signal spy can be read at once. It does not take ownership either, which is why both events may
// live on the stack.
void pressAt(QQuickWindow *window, const QPointF &position, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, position, position, position, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    // At a release the button is no longer held, so it is named as the cause but left out of the
    // pressed buttons.
    QMouseEvent release(QEvent::MouseButtonRelease, position, position, position, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

// The indicator shows zone 3 of visits that hold one visitor there.
VisitsSource *oneVisitor(CGraphicAreaIndicator *indicator, QObject *owner, const QString &person)
{
    // Returned to the caller so that a test can delete the list while the indicator still uses its
    // model.
    auto *visits = new VisitsSource(owner);
    Visit visit;
    visit.id = 1;
    visit.area = 3;
    visit.person = person;
    visits->setVisits({ visit });
    // The model's 3 has to equal visit.area above, otherwise the indicator would count nobody.
    indicator->setModel(new CVisitsModel(visits, 1, 3));
    return visits;
}

// A watched scene in a window, so that presses reach its items as the pointer's do.
struct ShownPlan
{
    QQuickWindow window;
    CGraphicScene *plan = nullptr;
    ShownPlan()
    {
        window.resize(400, 300);
        plan = new CGraphicScene(window.contentItem());
        plan->setSize(QSizeF(400, 300));
        plan->setViewMode(true);
        window.show();
    }
    // The destructor body runs before the members are destroyed, so the scene goes while the
    // window and the content item it was created in still exist.
    ~ShownPlan() { delete plan; }
};

} // namespace

// The live items of a plan: doors that blink and show their events, areas
// that place and flash their visitors indicator, cameras with their player.
class TestPlanLive : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void alarmBlinks();
    void alarmRestartsOnEachSwitch();
    void bubbleHidesEightSecondsAfterTheLatestEvent();
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row.
    void bubbleShowsEventsOfItsChannels_data();
    void bubbleShowsEventsOfItsChannels();
    void editorHoldNeverExpires();
    void flipVerticalSwapsThePoints();
    void openPreviewNeedsTheCurrentDoor();
    void areaIndicatorCentredUntilShownAndMoved();
    void searchFlashesUntilNoMatch();
    void indicatorWithoutModelCountsNobody();
    void indicatorClickAsksForTheAreaPopup();
    void doorPressAsksForItsManager();
    void cameraButtonPlaysAndStopsThePlayer();
    void cameraPlayerPlacement();
};

void TestPlanLive::init()
{
    testNow = QDateTime(QDate(2026, 3, 1), QTime(12, 0, 0));
    // The clock is set for the class and not for one bubble, so it also holds for the bubbles of
    // doors created later in the test.
    CGraphicDoorIndicator::setClock(testClock);
}

void TestPlanLive::cleanup()
{
    CGraphicDoorIndicator::setClock(nullptr);
    // Lets objects whose deletion was put off go now, so they do not live on into the next test.
    releaseScheduled();
}

// Checks that the blink starts from full opacity, alternates with each tick and always ends at
// full opacity, even when switched off in the dimmed half.
void TestPlanLive::alarmBlinks()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem(itemData(CGraphics::DOOR, 30, 45, 60, 15)));
    QVERIFY(door);
    QVERIFY(!door->blinkTimer()->isActive());
    door->viewAlarm(true);
    QVERIFY(door->blinkTimer()->isActive());
    QCOMPARE(door->blinkTimer()->interval(), 500);
    // Switching on does not dim by itself; the first change comes with the first tick.
    QCOMPARE(opacityOf(door), 1.0);
    // The first tick dims, the next restores, and so on.
    for (double expected : { 0.5, 1.0, 0.5 }) {
        tick(door, "onTimeout");
        QCOMPARE(opacityOf(door), expected);
    }
    // Off while dimmed: opacity 1.0 at once and the timer stops.
    door->viewAlarm(false);
    QVERIFY(!door->blinkTimer()->isActive());
    QCOMPARE(opacityOf(door), 1.0);
    // A tick that still comes changes nothing while off.
    tick(door, "onTimeout");
    // A door left dimmed here would stay so, as no further tick would restore it.
    QCOMPARE(opacityOf(door), 1.0);
}

// Separates a repeated "on", which must not disturb a running blink, from a real off and on, which
// must start it anew.
void TestPlanLive::alarmRestartsOnEachSwitch()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem(itemData(CGraphics::DOOR, 30, 45, 60, 15)));
    door->viewAlarm(true);
    tick(door, "onTimeout");
    // Phase 1 is the dimmed half, as the opacity of 0.5 below confirms.
    QCOMPARE(door->blinkPhase(), 1);
    // The same value again changes nothing.
    door->viewAlarm(true);
    // A restart would have put the phase back to 0 and the opacity to 1.0.
    QCOMPARE(door->blinkPhase(), 1);
    QCOMPARE(opacityOf(door), 0.5);
    // Off and on within one period: phase 0, and the next tick dims again.
    door->viewAlarm(false);
    door->viewAlarm(true);
    QCOMPARE(door->blinkPhase(), 0);
    QVERIFY(door->blinkTimer()->isActive());
    tick(door, "onTimeout");
    QCOMPARE(opacityOf(door), 0.5);
}

// The eight seconds count from the latest event. With events at 0 s and 5 s the bubble has to last
// through 13 s, and the check at 13.5 s takes it away.
void TestPlanLive::bubbleHidesEightSecondsAfterTheLatestEvent()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(
        plan->createItem(itemData(CGraphics::DOOR, 30, 45, 60, 15, 0, { { "channelId", 12 } })));
    CGraphicDoorIndicator *bubble = door->doorIndicator();
    QVERIFY(bubble);
    // The check timer already runs before any event has come.
    QVERIFY(bubble->checkTimer()->isActive());
    QCOMPARE(bubble->checkTimer()->interval(), 1000);
    QVERIFY(!shown(bubble));

    // Kept as a copy, because testNow moves on and all later times are counted from here.
    const QDateTime first = testNow;
    const QVariantHash firstEvent { { "type", 1 }, { "person", QStringLiteral("Первый") } };
    const QVariantHash secondEvent { { "type", 0 }, { "person", QStringLiteral("Второй") } };
    emit plan->eventDetected(12, firstEvent);
    QVERIFY(shown(bubble));
    QCOMPARE(bubble->params(), firstEvent);
    testNow = first.addSecs(5);
    emit plan->eventDetected(12, secondEvent);
    // The later event replaces the data of the earlier one; nothing is merged or queued.
    QCOMPARE(bubble->params(), secondEvent);

    // Checks once a second: still there at 8 s after the first and at 13 s,
    // gone at the check after 13 s.
    for (int ms : { 8000, 12000, 13000 }) {
        // At 13000 ms exactly 8 s have passed since the second event and the bubble is still
        // there, so it goes only when more than 8 s have passed.
        testNow = first.addMSecs(ms);
        tick(bubble, "timeout");
        QVERIFY2(shown(bubble), qPrintable(QString::number(ms)));
    }
    // Created after the loop, so the one signal counted below belongs to the check that hides the
    // bubble.
    QSignalSpy hided(bubble, &CGraphicDoorIndicator::hided);
    testNow = first.addMSecs(13500);
    tick(bubble, "timeout");
    QVERIFY(!shown(bubble));
    // Hiding also drops the event's data, so an empty hash goes with a bubble that has nothing to
    // tell.
    QVERIFY(bubble->params().isEmpty());
    QCOMPARE(hided.count(), 1);
}

void TestPlanLive::bubbleShowsEventsOfItsChannels_data()
{
    // The values streamed into each row must follow the order and types of these columns; the test
    // then fetches them by name.
    QTest::addColumn<int>("channel1");
    QTest::addColumn<int>("channel2");
    QTest::addColumn<int>("eventChannel");
    QTest::addColumn<bool>("showsBubble");
    QTest::newRow("first channel") << 7 << 0 << 7 << true;
    QTest::newRow("second channel alone") << 0 << 7 << 7 << true;
    QTest::newRow("second of two") << 3 << 7 << 7 << true;
    QTest::newRow("another channel") << 3 << 7 << 8 << false;
    // Here the event's channel equals the door's, yet nothing may show: 0 stands for no channel.
    QTest::newRow("channel 0 of a door without channels") << 0 << 0 << 0 << false;
    // Equal numbers again, and again no bubble, so a plain comparison of channels is not enough.
    QTest::newRow("negative channel") << -2 << 0 << -2 << false;
}

void TestPlanLive::bubbleShowsEventsOfItsChannels()
{
    QFETCH(int, channel1);
    QFETCH(int, channel2);
    QFETCH(int, eventChannel);
    QFETCH(bool, showsBubble);
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem(
        itemData(CGraphics::DOOR, 30, 45, 60, 15, 0, { { "channelId", channel1 }, { "channelId2", channel2 } })));
    emit plan->eventDetected(eventChannel, { { "type", 1 } });
    QCOMPARE(shown(door->doorIndicator()), showsBubble);
}

// Besides events, a bubble can be shown by a hold from setIndicatorVisible. Held, it has no event
// data and ignores the clock until the hold is released.
void TestPlanLive::editorHoldNeverExpires()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem(itemData(CGraphics::DOOR, 30, 45, 60, 15)));
    CGraphicDoorIndicator *bubble = door->doorIndicator();
    door->setIndicatorVisible(true);
    QVERIFY(shown(bubble));
    QVERIFY(bubble->params().isEmpty());
    // Far beyond the eight seconds, so an expiry applied to a held bubble would show at the next
    // tick.
    testNow = testNow.addDays(2);
    tick(bubble, "timeout");
    QVERIFY(shown(bubble));
    door->setIndicatorVisible(false);
    QVERIFY(!shown(bubble));
    // Released from the hold, an event expires again.
    door->setData(QStringLiteral("channelId"), 4);
    emit plan->eventDetected(4, { { "type", 1 } });
    // One second past the limit, counted from the event just sent and not from the start of the
    // hold.
    testNow = testNow.addSecs(9);
    tick(bubble, "timeout");
    QVERIFY(!shown(bubble));
}

// A flip exchanges the two end points of the door's line. It acts on a change of the value, so
// setting the same value twice must not swap back.
void TestPlanLive::flipVerticalSwapsThePoints()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem(itemData(CGraphics::DOOR, 30, 45, 60, 15)));
    CGraphicGeometry *shape = door->geometry();
    // Copied out as points, since shape is the door's live geometry and changes with the flip.
    const QPoint start(shape->x0(), shape->y0());
    const QPoint end(shape->x1(), shape->y1());
    // With equal ends a swap could not be told from no swap, and the comparisons below would prove
    // nothing.
    QVERIFY(start != end);
    QSignalSpy moved(door, &CGraphicItem::geometryChanged);
    door->setData(QStringLiteral("flipVertical"), true);
    QCOMPARE(QPoint(shape->x0(), shape->y0()), end);
    QCOMPARE(QPoint(shape->x1(), shape->y1()), start);
    // Two points change, but listeners hear of one change of geometry.
    QCOMPARE(moved.count(), 1);
    // The same value again: no swap.
    door->setData(QStringLiteral("flipVertical"), true);
    QCOMPARE(QPoint(shape->x0(), shape->y0()), end);
    door->setData(QStringLiteral("flipVertical"), false);
    QCOMPARE(QPoint(shape->x0(), shape->y0()), start);
    QCOMPARE(QPoint(shape->x1(), shape->y1()), end);
    // A value read with the data swaps nothing.
    auto *read = qobject_cast<CGraphicDoor *>(
        plan->createItem(itemData(CGraphics::DOOR, 30, 45, 60, 15, 0, { { "flipVertical", true } })));
    // Both doors come from the same numbers, so the first door's original start is the right
    // expectation. A swap on reading would turn the door round each time a plan is loaded.
    QCOMPARE(QPoint(read->geometry()->x0(), read->geometry()->y0()), start);
}

// The preview opens only when the current item is a door; with no door selected or a wall selected
// the call does nothing.
void TestPlanLive::openPreviewNeedsTheCurrentDoor()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem(itemData(CGraphics::DOOR, 30, 45, 60, 15)));
    CGraphicItem *wall = plan->createItem(itemData(CGraphics::WALL, 30, 90, 60, 15));
    plan->openCurrentDoor();
    QVERIFY(!door->isViewOpen());
    wall->select();
    plan->openCurrentDoor();
    QVERIFY(!door->isViewOpen());
    door->select();
    QCOMPARE(plan->currentItem(), door);
    plan->openCurrentDoor();
    QVERIFY(door->isViewOpen());
    plan->openCurrentDoor();
    // Opening is not a toggle: a second call leaves the door open.
    QVERIFY(door->isViewOpen());
    plan->closeCurrentDoor();
    QVERIFY(!door->isViewOpen());
}

void TestPlanLive::areaIndicatorCentredUntilShownAndMoved()
{
    auto plan = scene();
    // Odd sizes on purpose: 201 / 2 gives 100 and 101 / 2 gives 50, so rounding up would miss the
    // expected place.
    auto *area = qobject_cast<CGraphicArea *>(plan->createItem(itemData(CGraphics::AREA, 10, 20, 201, 101)));
    QVERIFY(area);
    CGraphicAreaIndicator *indicator = area->areaIndicator();
    QVERIFY(!indicator->isView());
    // Moved while hidden: centred, 80 x 16, halves truncated.
    area->move(30, 0);
    CGraphicGeometry *shape = indicator->geometry();
    // The area now starts at 40, 20. Half its size less half the indicator's gives x = 40 + 100 -
    // 40 = 100 and y = 20 + 50 - 8 = 62.
    QCOMPARE(QRect(shape->x(), shape->y(), shape->width(), shape->height()), QRect(40 + 100 - 40, 20 + 50 - 8, 80, 16));
    QCOMPARE(area->data(QStringLiteral("indicatorX")).toInt(), 100);
    QCOMPARE(area->data(QStringLiteral("indicatorY")).toInt(), 62);
    QCOMPARE(area->data(QStringLiteral("indicatorWidth")).toInt(), 80);
    // Placing by the centring rule must not count as a move by hand, or the indicator would stop
    // following its area.
    QVERIFY(area->data(QStringLiteral("indicatorMoved")).toInt() != 1);

    // Shown and moved by hand: marked, and the area's moves leave it there.
    area->setIndicatorVisible(true);
    // move takes an offset: 100 + 15 = 115 and 62 + 15 = 77.
    indicator->move(15, 15);
    QCOMPARE(area->data(QStringLiteral("indicatorMoved")).toString(), QStringLiteral("1"));
    QCOMPARE(area->data(QStringLiteral("indicatorX")).toInt(), 115);
    area->move(60, 60);
    // Centring again would have given 160, 122, since the area has moved on to 100, 80.
    QCOMPARE(shape->x(), 115);
    QCOMPARE(shape->y(), 77);
    area->setIndicatorVisible(false);
    QVERIFY(!shown(indicator));
}

// A search matches part of a name without regard to case: "анна" finds "АННА" and "смир" finds the
// surname. Each match starts the flash from step 0, and a search without a match ends it.
void TestPlanLive::searchFlashesUntilNoMatch()
{
    auto plan = scene();
    auto *area = qobject_cast<CGraphicArea *>(
        plan->createItem(itemData(CGraphics::AREA, 0, 0, 200, 100, 0, { { "objectId", 3 } })));
    CGraphicAreaIndicator *indicator = area->areaIndicator();
    oneVisitor(indicator, plan.get(), QStringLiteral("АННА Смирнова"));
    QCOMPARE(indicator->visitorsCount(), 1);
    QCOMPARE(indicator->visitorName(0), QStringLiteral("АННА Смирнова"));

    plan->search(QStringLiteral("анна"));
    QTimer *flash = indicator->flashTimer();
    QVERIFY(flash->isActive());
    QCOMPARE(flash->interval(), 500);
    QCOMPARE(indicator->step(), 0);
    tick(indicator, "onTimeout");
    QCOMPARE(indicator->step(), 1);
    tick(indicator, "onTimeout");
    QCOMPARE(indicator->step(), 0);
    tick(indicator, "onTimeout");
    QCOMPARE(indicator->step(), 1);
    // Another match keeps the timer and starts the steps again.
    plan->search(QStringLiteral("смир"));
    QVERIFY(flash->isActive());
    // The step was 1 just before, so 0 shows that the new match reset it.
    QCOMPARE(indicator->step(), 0);
    // Brings the step to 1 first; otherwise the 0 expected after the stop would hold without any
    // reset.
    tick(indicator, "onTimeout");
    // Nobody matches: stopped and drawn normal at once.
    plan->search(QStringLiteral("Пётр"));
    QVERIFY(!flash->isActive());
    QCOMPARE(indicator->step(), 0);
    plan->search(QStringLiteral("анна"));
    tick(indicator, "onTimeout");
    plan->search(QString());
    QVERIFY(!flash->isActive());
    // An empty text is contained in every name, yet it has to end the flash like a search that
    // finds nobody.
    QCOMPARE(indicator->step(), 0);
}

void TestPlanLive::indicatorWithoutModelCountsNobody()
{
    auto plan = scene();
    auto *area = qobject_cast<CGraphicArea *>(
        plan->createItem(itemData(CGraphics::AREA, 0, 0, 200, 100, 0, { { "objectId", 3 } })));
    CGraphicAreaIndicator *indicator = area->areaIndicator();
    VisitsSource *visits = oneVisitor(indicator, plan.get(), QStringLiteral("Анна"));
    QCOMPARE(indicator->visitorsCount(), 1);
    // The model goes with its list: the guarded indicator counts nobody.
    delete visits;
    QCOMPARE(indicator->model(), nullptr);
    QCOMPARE(indicator->visitorsCount(), 0);
    // Index 0 was valid a moment ago. Without a model the indicator answers with empty values
    // instead of reaching into the deleted list.
    QCOMPARE(indicator->visitorName(0), QString());
    QVERIFY(indicator->visitorPhoto(0).isEmpty());
    indicator->search(QStringLiteral("Анна"));
    // The same name would have matched while the model existed.
    QVERIFY(!indicator->flashTimer()->isActive());
}

void TestPlanLive::indicatorClickAsksForTheAreaPopup()
{
    ShownPlan watched;
    CGraphicScene *plan = watched.plan;
    auto *area = qobject_cast<CGraphicArea *>(
        plan->createItem(itemData(CGraphics::AREA, 100, 100, 200, 100, 0,
            { { "objectId", 5 }, { "indicatorX", 150 }, { "indicatorY", 140 }, { "indicatorWidth", 80 },
                { "indicatorHeight", 16 } })));
    QVERIFY(area);
    CGraphicAreaIndicator *indicator = area->areaIndicator();
    // The area was created with a stored place for its indicator, and the indicator is shown
    // without a call to setIndicatorVisible.
    QVERIFY(indicator->isView());
    QSignalSpy popup(plan, &CGraphicScene::needViewAreaPopup);
    // Fractions on purpose, one to be rounded down and one up: 10.4, 5.6 is expected to be
    // reported as 10, 6.
    const QPointF inside = indicator->paintedItem()->mapToScene(QPointF(10.4, 5.6));

    pressAt(&watched.window, inside, Qt::RightButton);
    QCOMPARE(popup.count(), 0);
    pressAt(&watched.window, inside, Qt::LeftButton);
    QCOMPARE(popup.count(), 1);
    const QPointF expected = indicator->paintedItem()->mapToItem(plan, QPointF(10, 6));
    // The signal carries the area's objectId and the press in the scene's coordinates, rounded
    // inside the indicator before it is mapped.
    QCOMPARE(popup.first(), QVariantList({ 5, int(expected.x()), int(expected.y()) }));

    area->setData(QStringLiteral("objectId"), 0);
    pressAt(&watched.window, inside, Qt::LeftButton);
    // An area with objectId 0 has no zone to show, so the same press asks for nothing.
    QCOMPARE(popup.count(), 1);
}

// A door drawn by its layer takes the presses on it, the upper of two
// doors one above the other first; a press beside it reaches no door.
void TestPlanLive::doorPressAsksForItsManager()
{
    ShownPlan watched;
    CGraphicScene *plan = watched.plan;
    CGraphicItem *lower = plan->createItem(itemData(CGraphics::DOOR, 100, 100, 60, 15, 0, { { "channelId", 7 } }));
    CGraphicItem *upper = plan->createItem(itemData(CGraphics::DOOR, 130, 100, 60, 15, 0, { { "channelId", 8 } }));
    QVERIFY(lower && upper);
    // The presses below have to work for a door in this state, not just for one drawn by its own
    // item.
    QVERIFY(lower->paintedItem()->isResting());
    QSignalSpy manager(plan, &CGraphicScene::needViewDoorManager);
    const auto pressIn = [&watched](CGraphicItem *door, const QPointF &local) {
        pressAt(&watched.window, door->paintedItem()->mapToScene(local), Qt::LeftButton);
    };
    // By their data the doors span x 100 to 160 and 130 to 190. This press falls near 105, in the
    // lower door alone; the next falls near 135, where both lie.
    pressIn(lower, QPointF(5, 5));
    QCOMPARE(manager.count(), 1);
    QCOMPARE(manager.last().first().toInt(), 7);
    // Where both lie, the one read later is above.
    pressIn(upper, QPointF(5, 5));
    QCOMPARE(manager.count(), 2);
    QCOMPARE(manager.last().first().toInt(), 8);
    // Right of both doors and below them, so the count must stay at 2.
    pressAt(&watched.window, QPointF(350, 250), Qt::LeftButton);
    QCOMPARE(manager.count(), 2);
}

void TestPlanLive::cameraButtonPlaysAndStopsThePlayer()
{
    ShownPlan watched;
    CGraphicScene *plan = watched.plan;
    auto *camera = qobject_cast<CGraphicCamera *>(
        plan->createItem(itemData(CGraphics::CAMERA, 50, 50, 23, 23, 0, { { "channelId", 9 } })));
    QVERIFY(camera);
    CGraphicVideoPopup *player = camera->videoPlayer();
    CGraphicPlayStopButton *button = camera->playStopButton();
    QVERIFY(player && button);
    // Hidden when attached, and given its channel.
    QCOMPARE(player->channel(), 9);
    QVERIFY(!player->paintedItem()->isVisible());
    QSignalSpy viewed(player, &CGraphicVideoPopup::viewed);
    QSignalSpy hided(player, &CGraphicVideoPopup::hided);

    // Taken once and used for all three presses, so the button must stay in place and reachable
    // while the player is shown.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    pressAt(&watched.window, centre, Qt::LeftButton);
    QVERIFY(button->isPlaying());
    QCOMPARE(viewed.count(), 1);
    QVERIFY(player->paintedItem()->isVisible());
    pressAt(&watched.window, centre, Qt::LeftButton);
    QVERIFY(!button->isPlaying());
    QCOMPARE(hided.count(), 1);
    QVERIFY(!player->paintedItem()->isVisible());

    // Closed by its own control: the button goes back to stopped.
    pressAt(&watched.window, centre, Qt::LeftButton);
    QVERIFY(button->isPlaying());
    // Emitted by the test in place of a press on the player's own control. The button has to
    // follow this signal, or its next press would try to stop a closed player.
    emit player->closed();
    QVERIFY(!button->isPlaying());
}

void TestPlanLive::cameraPlayerPlacement()
{
    auto plan = scene();
    auto *fresh = qobject_cast<CGraphicCamera *>(plan->createItem(itemData(CGraphics::CAMERA, 50, 60, 23, 23)));
    CGraphicGeometry *player = fresh->videoPlayer()->geometry();
    // Without stored values the player is placed 40 to the right of the camera's corner and 40
    // below it: 50 + 40 = 90 and 60 + 40 = 100.
    QCOMPARE(QRect(player->x(), player->y(), player->width(), player->height()), QRect(90, 100, 160, 120));
    QCOMPARE(fresh->videoPlayer()->channel(), 0);
    auto *stored = qobject_cast<CGraphicCamera *>(plan->createItem(itemData(CGraphics::CAMERA, 50, 60, 23, 23, 0,
        { { "playerX", 5 }, { "playerY", 6 }, { "playerWidth", 200 }, { "playerHeight", 150 } })));
    player = stored->videoPlayer()->geometry();
    // Stored values win over the place derived from the camera.
    QCOMPARE(QRect(player->x(), player->y(), player->width(), player->height()), QRect(5, 6, 200, 150));
    // Moved: the camera keeps the player's place.
    stored->videoPlayer()->move(10, 20);
    // The offset is added to the stored place: 5 + 10 = 15, and 6 + 20 = 26 below.
    QCOMPARE(stored->data(QStringLiteral("playerX")).toInt(), 15);
    QCOMPARE(stored->data(QStringLiteral("playerY")).toInt(), 26);
}

int runPlanLiveTests(int argc, char **argv)
{
    TestPlanLive test;
    // qExec returns the number of failed tests, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planlive.moc"
