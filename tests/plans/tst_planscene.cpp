/*
 * Exercises a plan scene without any server: its layers and modes, the creation of items,
 * selection, removal, the popup and scaling. Items made from a data map are registered by type and
 * placed in that type's layer, while doors, cameras and areas also get an attached companion that
 * lives in a layer but not in the registry. Each test builds a fresh scene. Removal has two
 * stages: an item leaves the scene at once, and its object is destroyed only when
 * releaseScheduled() runs, so the tests hold guarded pointers across that call.
 */
#include "cgraphicarea.h"
#include "cgraphicclosebutton.h"
#include "cgraphicplaystopbutton.h"
#include "cgraphicareaindicator.h"
#include "cgraphiccamera.h"
#include "cgraphicdoor.h"
#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphiclayout.h"
#include "cgraphicpainteditem.h"
#include "cgraphicpopup.h"
#include "cgraphicscene.h"
#include "cgraphicscenegrid.h"
#include "cgraphicselector.h"
#include "cgraphicvideopopup.h"
#include "cskudchannelscollection.h"
#include "planfixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace PlanFixture;

// The plan scene: layers, modes, item creation with attachments, selection,
// removal, the popup and the scale.
class TestPlanScene : public QObject
{
    Q_OBJECT
private slots:
    void newScene();
    void layersFollowTheScene();
    void modeSignals();
    void viewModeSwitchesTheGrid();
    void doorAndCameraGetTheirCompanions();
    void storedCompanionGeometryIsKept();
    void areaIndicatorFollowsViewMode();
    void badTypesMakeNothing_data();
    void badTypesMakeNothing();
    void selectionMovesTheCurrentItem();
    void removeCurrentLeavesAttachedItems();
    void deletedAttachedItemIsForgotten();
    void removeCurrentReleasesCompanions();
    void clearEmptiesThePlan();
    void popupReplacement();
    void sceneScaleTruncatesTheOrigin();
    void sceneScalesAboutItsTopLeftCorner_data();
    void sceneScalesAboutItsTopLeftCorner();
    void componentsByName();
};

// Fixes the defaults other tests rely on: edit mode on, all other modes off, and server 0, which
// means that none is chosen.
void TestPlanScene::newScene()
{
    auto plan = scene();
    QVERIFY(plan->editMode());
    for (bool mode : { plan->backgroundsMode(), plan->wallsMode(), plan->doorsMode(), plan->windowsMode(),
             plan->areasMode(), plan->labelsMode(), plan->camerasMode(), plan->viewMode() })
        QVERIFY(!mode);
    // The drawing type already has a value although no drawing mode is on.
    QCOMPARE(plan->drawingType(), int(CGraphics::WALL));
    QVERIFY(plan->grid()->viewGrid());
    QCOMPARE(plan->grid()->cellSize(), 15);
    QVERIFY(plan->grid()->cellBinding());
    QVERIFY(!plan->selector()->isVisible());
    QVERIFY(plan->popup());
    QVERIFY(!plan->popup()->isVisible());
    QCOMPARE(plan->popup()->position(), QPointF(15, 15));
    QCOMPARE(plan->server(), 0);
    // The scene is the parent of the channel states, so they are destroyed together with it.
    QCOMPARE(plan->channelStates()->parent(), plan.get());
    QVERIFY(!plan->currentItem());
    QVERIFY(plan->hasFocus());
}

// Each layer's z equals the number of its item type, so the order of the enum is also the painting
// order. The grid, frames and points come directly above at 11, 12 and 13. A new item type past 10
// would collide with them.
void TestPlanScene::layersFollowTheScene()
{
    auto plan = scene(100, 100);
    // This loop, like the others over item types, needs the values up to DOOR_INDICATOR to be
    // contiguous, with a layer for each.
    for (int type = CGraphics::BACKGROUND; type <= CGraphics::DOOR_INDICATOR; ++type) {
        CGraphicLayout *layer = plan->layout(CGraphics::ItemType(type));
        QVERIFY(layer);
        QCOMPARE(layer->z(), qreal(type));
        QCOMPARE(layer->position(), QPointF(0, 0));
        QVERIFY(plan->items(CGraphics::ItemType(type)).isEmpty());
    }
    // 0 and 11 lie just outside the valid types and must give null, not a neighbouring layer.
    QVERIFY(!plan->layout(CGraphics::ItemType(0)));
    QVERIFY(!plan->layout(CGraphics::ItemType(11)));
    QCOMPARE(plan->grid()->z(), 11.0);
    QCOMPARE(plan->frames()->z(), 12.0);
    QCOMPARE(plan->points()->z(), 13.0);
    QCOMPARE(plan->selector()->z(), 1000000.0);

    // Layers and overlays do not size themselves; they have to take over each new size of the
    // scene.
    plan->setSize(QSizeF(800, 600));
    QList<QQuickItem *> followers = { plan->grid(), plan->frames(), plan->points() };
    for (int type = CGraphics::BACKGROUND; type <= CGraphics::DOOR_INDICATOR; ++type)
        followers.append(plan->layout(CGraphics::ItemType(type)));
    for (QQuickItem *follower : followers)
        QCOMPARE(follower->size(), QSizeF(800, 600));
}

// The modes exclude each other, and one ends only when another is turned on. A signal is emitted
// for the mode that starts, not for the one that ends, so listeners must not expect a notice when
// their mode is left.
void TestPlanScene::modeSignals()
{
    auto plan = scene();
    QSignalSpy walls(plan.get(), &CGraphicScene::wallsModeChanged);
    QSignalSpy doors(plan.get(), &CGraphicScene::doorsModeChanged);
    QSignalSpy edit(plan.get(), &CGraphicScene::editModeChanged);
    QSignalSpy rejected(plan.get(), &CGraphicScene::editRejected);
    QSignalSpy accepted(plan.get(), &CGraphicScene::editAccepted);
    QSignalSpy interactive(plan.get(), &CGraphicScene::sceneInteractive);

    plan->setEditMode(true); // already editing
    QCOMPARE(edit.count(), 0);
    plan->setWallsMode(true);
    // Turning on a mode that is already active is silent, so the count below stays at 1.
    plan->setWallsMode(true);
    QCOMPARE(walls.count(), 1);
    QVERIFY(plan->wallsMode());
    QVERIFY(!plan->editMode());
    // Leaving edit mode for a drawing mode counts as rejecting the edit, while the return to edit
    // mode further down counts as accepting it.
    QCOMPARE(rejected.count(), 1);

    plan->setDoorsMode(true);
    QCOMPARE(doors.count(), 1);
    // Walls mode has just ended and its signal count has not moved.
    QCOMPARE(walls.count(), 1);
    QVERIFY(!plan->wallsMode());
    QVERIFY(plan->doorsMode());
    QCOMPARE(plan->drawingType(), int(CGraphics::DOOR));

    // Passing false never ends a mode, neither for the active one nor for the others. Otherwise
    // the scene could be left without any mode.
    plan->setEditMode(false);
    plan->setDoorsMode(false);
    plan->setAreasMode(false);
    QVERIFY(plan->doorsMode());
    QCOMPARE(edit.count(), 0);

    // The earlier switches also emitted this signal. It is cleared so that the 2 below belongs to
    // the single setEditMode(true) call.
    interactive.clear();
    plan->setEditMode(true);
    QVERIFY(plan->editMode());
    QVERIFY(!plan->doorsMode());
    QCOMPARE(edit.count(), 1);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(interactive.count(), 2);
    QCOMPARE(doors.count(), 1);

    // Pairs each setter with its getter and the item type it should select. Walls and doors are
    // left out because the steps above cover them.
    struct Mode { void (CGraphicScene::*set)(bool); bool (CGraphicScene::*get)() const; CGraphics::ItemType type; };
    const Mode modes[] = { { &CGraphicScene::setBackgroundsMode, &CGraphicScene::backgroundsMode, CGraphics::BACKGROUND },
        { &CGraphicScene::setAreasMode, &CGraphicScene::areasMode, CGraphics::AREA },
        { &CGraphicScene::setWindowsMode, &CGraphicScene::windowsMode, CGraphics::WINDOW },
        { &CGraphicScene::setLabelsMode, &CGraphicScene::labelsMode, CGraphics::LABEL },
        { &CGraphicScene::setCamerasMode, &CGraphicScene::camerasMode, CGraphics::CAMERA } };
    // The member pointers are applied to plan.get(), since std::unique_ptr has no ->* operator.
    for (const Mode &mode : modes) {
        (plan.get()->*mode.set)(true);
        QVERIFY((plan.get()->*mode.get)());
        QCOMPARE(plan->drawingType(), int(mode.type));
        // Counting the flags shows that the previous mode was really left, which checking the new
        // flag alone would miss. View mode is not counted, as it is independent of the others.
        int active = 0;
        for (bool flag : { plan->editMode(), plan->backgroundsMode(), plan->wallsMode(), plan->doorsMode(),
                 plan->windowsMode(), plan->areasMode(), plan->labelsMode(), plan->camerasMode() })
            active += flag ? 1 : 0;
        QCOMPARE(active, 1);
    }
}

// View mode hides the grid and leaving it brings the grid back. The repeated call emits nothing,
// so two real changes give a count of 2.
void TestPlanScene::viewModeSwitchesTheGrid()
{
    auto plan = scene();
    QSignalSpy view(plan.get(), &CGraphicScene::viewModeChanged);
    plan->setViewMode(true);
    plan->setViewMode(true);
    QCOMPARE(view.count(), 1);
    QVERIFY(!plan->grid()->viewGrid());
    plan->setViewMode(false);
    QVERIFY(plan->grid()->viewGrid());
    QCOMPARE(view.count(), 2);
}

// Types 4 and 7 are a door and a camera. Without stored geometry a companion is placed 40 to the
// right of and 40 below its owner, and starts hidden.
void TestPlanScene::doorAndCameraGetTheirCompanions()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem({ { "type", 4 }, { "x", 30 }, { "y", 45 } }));
    QVERIFY(door);
    CGraphicDoorIndicator *bubble = door->doorIndicator();
    QVERIFY(bubble);
    QCOMPARE(bubble->type(), CGraphics::DOOR_INDICATOR);
    QCOMPARE(bubble->layout(), plan->layout(CGraphics::DOOR_INDICATOR));
    // The door is at (30, 45), so its bubble starts at (30 + 40, 45 + 40) = (70, 85) with the
    // default size of 140 by 40.
    QCOMPARE(bubble->geometry()->boundingRect(), QRectF(70, 85, 140, 40));
    QVERIFY(!bubble->paintedItem()->isVisible());
    QVERIFY(!bubble->selected());

    auto *camera = qobject_cast<CGraphicCamera *>(
        plan->createItem({ { "type", 7 }, { "x", 30 }, { "y", 45 }, { "channelId", 12 } }));
    QVERIFY(camera);
    CGraphicVideoPopup *player = camera->videoPlayer();
    QVERIFY(player);
    QCOMPARE(player->type(), CGraphics::VIDEO_PLAYER);
    QCOMPARE(player->geometry()->boundingRect(), QRectF(70, 85, 160, 120));
    QVERIFY(!player->paintedItem()->isVisible());
    // The player takes its channel from the camera's own data when it is created.
    QCOMPARE(player->channel(), 12);
    QVERIFY(camera->playStopButton());
    // The button sits 7 up and to the left of the camera's position: 30 - 7 = 23 and 45 - 7 = 38.
    QCOMPARE(camera->playStopButton()->position(), QPointF(23, 38));
    QVERIFY(camera->playStopButton()->z() > 7000);

    // Attached items live in their layers only, never in the registry.
    for (CGraphics::ItemType type : { CGraphics::DOOR_INDICATOR, CGraphics::VIDEO_PLAYER })
        QVERIFY(plan->items(type).isEmpty());
    QCOMPARE(plan->items(CGraphics::DOOR).size(), 1);
    QCOMPARE(plan->items(CGraphics::CAMERA).size(), 1);

    // The button plays and stops the player; the player's own close control
    // hides it and turns the button back.
    QSignalSpy closed(player, &CGraphicVideoPopup::closed);
    QSignalSpy viewed(player, &CGraphicVideoPopup::viewed);
    QSignalSpy hided(player, &CGraphicVideoPopup::hided);
    // Emitting the button's signal stands in for a click, so no mouse events or window are needed.
    emit camera->playStopButton()->play();
    QVERIFY(player->paintedItem()->isVisible());
    QCOMPARE(viewed.count(), 1);
    camera->setIndicatorVisible(false);
    QVERIFY(!player->paintedItem()->isVisible());
    camera->setIndicatorVisible(true);
    QVERIFY(player->closeButton()->isVisible());
    emit player->closeButton()->clicked();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!player->paintedItem()->isVisible());
    QVERIFY(!player->closeButton()->isVisible());
    // Shown by play, hidden and shown again through setIndicatorVisible(), then hidden by the
    // close control: two of each. Only the last of these counts as closed.
    QCOMPARE(viewed.count(), 2);
    QCOMPARE(hided.count(), 2);

    // The companions' geometry is written back into the owners' data.
    bubble->move(10, 5);
    // The move is relative: 70 + 10 = 80 and 85 + 5 = 90. Since the owner's data holds the new
    // place, it can be stored and restored with the door.
    QCOMPARE(door->data("indicatorX").toInt(), 80);
    QCOMPARE(door->data("indicatorY").toInt(), 90);
    player->move(-10, 0);
    // 70 - 10 = 60. The width is written too, although only the position changed.
    QCOMPARE(camera->data("playerX").toInt(), 60);
    QCOMPARE(camera->data("playerWidth").toInt(), 160);
}

// Geometry found in the owner's data wins over the default offset and size. Together with the
// write-back after a move, this is what keeps a companion in place between two readings of a plan.
void TestPlanScene::storedCompanionGeometryIsKept()
{
    auto plan = scene();
    auto *camera = qobject_cast<CGraphicCamera *>(plan->createItem({ { "type", 7 }, { "x", 30 }, { "y", 45 },
        { "playerX", 300 }, { "playerY", 10 }, { "playerWidth", 320 }, { "playerHeight", 240 } }));
    QCOMPARE(camera->videoPlayer()->geometry()->boundingRect(), QRectF(300, 10, 320, 240));
    // This camera has no channelId, so its player falls back to channel 0.
    QCOMPARE(camera->videoPlayer()->channel(), 0);
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem({ { "type", 4 }, { "x", 30 }, { "y", 45 },
        { "indicatorX", 5 }, { "indicatorY", 6 }, { "indicatorWidth", 200 }, { "indicatorHeight", 50 } }));
    QCOMPARE(door->doorIndicator()->geometry()->boundingRect(), QRectF(5, 6, 200, 50));
}

// The mode is set before the area is created, so this checks that a new indicator picks up the
// mode the scene is already in. It must do so with view mode off as well as on.
void TestPlanScene::areaIndicatorFollowsViewMode()
{
    for (bool viewing : { false, true }) {
        auto plan = scene();
        plan->setViewMode(viewing);
        auto *area = qobject_cast<CGraphicArea *>(plan->createItem({ { "type", 2 }, { "x", 10 }, { "y", 10 },
            { "width", 200 }, { "height", 100 }, { "objectId", 12 }, { "indicatorX", 20 }, { "indicatorY", 30 },
            { "indicatorWidth", 80 }, { "indicatorHeight", 16 } }));
        QVERIFY(area);
        CGraphicAreaIndicator *indicator = area->areaIndicator();
        QVERIFY(indicator);
        QCOMPARE(indicator->area(), area);
        // The zone number reaches the indicator under another key: the area's objectId 12 is its
        // "area".
        QCOMPARE(indicator->data("area").toInt(), 12);
        QCOMPARE(indicator->geometry()->boundingRect(), QRectF(20, 30, 80, 16));
        QCOMPARE(indicator->isView(), viewing);
        QCOMPARE(indicator->paintedItem()->isOnPlan(), viewing);
        QVERIFY(plan->items(CGraphics::AREA_INDICATOR).isEmpty());
    }
}

// 0 and 11 are just outside the range. 10 has a layer of its own, but door indicators are made
// only along with their door, so asking for one directly is refused too.
void TestPlanScene::badTypesMakeNothing_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::newRow("zero") << QVariant(0);
    QTest::newRow("eleven") << QVariant(11);
    QTest::newRow("door indicator") << QVariant(10);
    QTest::newRow("text") << QVariant("wall");
    QTest::newRow("negative") << QVariant(-3);
}

void TestPlanScene::badTypesMakeNothing()
{
    QFETCH(QVariant, type);
    auto plan = scene();
    QVERIFY(!plan->createItem({ { "type", type }, { "x", 1 }, { "y", 1 }, { "width", 10 } }));
    // Looks in the layers and not in the registry, because an attached item would not be
    // registered and could otherwise stay behind unnoticed.
    for (int kind = CGraphics::BACKGROUND; kind <= CGraphics::DOOR_INDICATOR; ++kind)
        QVERIFY(plan->layout(CGraphics::ItemType(kind))->items().isEmpty());
    // Without a type the item is a wall.
    CGraphicItem *wall = plan->createItem({ { "x", 1 } });
    QVERIFY(wall);
    QCOMPARE(wall->type(), CGraphics::WALL);
}

// Three select() calls are made and each one is reported, even the repeated one on the first item,
// so both signals end at 3. Listeners must accept being told of the same item twice.
void TestPlanScene::selectionMovesTheCurrentItem()
{
    auto plan = scene();
    CGraphicItem *first = plan->createItem(itemData(CGraphics::WALL, 0, 0, 60, 15));
    CGraphicItem *second = plan->createItem(itemData(CGraphics::AREA, 50, 50, 60, 60));
    QSignalSpy selected(plan.get(), &CGraphicScene::itemSelected);
    QSignalSpy fix(plan.get(), &CGraphicScene::sceneFix);
    first->select();
    QCOMPARE(plan->currentItem(), first);
    plan->selector()->selectItem(first);
    // Selecting the item that is already current leaves the selector's group alone, so its count
    // remains 1. Selecting a different item empties the group.
    first->select();
    QCOMPARE(plan->selector()->selectCount(), 1);
    second->select();
    QCOMPARE(plan->currentItem(), second);
    QVERIFY(!first->selected());
    QVERIFY(second->selected());
    QCOMPARE(plan->selector()->selectCount(), 0);
    QCOMPARE(selected.count(), 3);
    QCOMPARE(selected.last().at(0).value<CGraphics::ItemType>(), CGraphics::AREA);
    QCOMPARE(fix.count(), 3);
    // A drawing mode unselects the current item but keeps it current.
    plan->setLabelsMode(false);
    QVERIFY(!second->selected());
    QCOMPARE(plan->currentItem(), second);
    // Turning the mode on goes further than the call with false: the scene drops its current item
    // altogether, so nothing drawn earlier can be removed by accident.
    plan->setLabelsMode(true);
    QVERIFY(!plan->currentItem());
}

// A companion can be selected and become current, but it cannot be removed on its own this way.
// The door would otherwise lose its bubble while still on the plan.
void TestPlanScene::removeCurrentLeavesAttachedItems()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem({ { "type", 4 }, { "x", 30 }, { "y", 45 } }));
    QPointer<CGraphicDoorIndicator> bubble(door->doorIndicator());
    bubble->select();
    QCOMPARE(plan->currentItem(), bubble.data());
    plan->removeCurrent();
    // Run before the checks, so that a deletion merely scheduled by removeCurrent() would show up
    // here as a null pointer.
    releaseScheduled();
    QVERIFY(bubble);
    QCOMPARE(door->doorIndicator(), bubble.data());
    QCOMPARE(plan->currentItem(), bubble.data());
    QCOMPARE(plan->layout(CGraphics::DOOR_INDICATOR)->items().size(), 1);
}

// Destroys the companions while their owners stay. Both the owners and the scene must drop their
// pointers, and every later call has to work without a companion.
void TestPlanScene::deletedAttachedItemIsForgotten()
{
    auto plan = scene();
    auto *door = qobject_cast<CGraphicDoor *>(plan->createItem({ { "type", 4 }, { "x", 30 }, { "y", 45 } }));
    auto *camera = qobject_cast<CGraphicCamera *>(plan->createItem({ { "type", 7 }, { "x", 30 }, { "y", 45 } }));
    auto *area = qobject_cast<CGraphicArea *>(plan->createItem(itemData(CGraphics::AREA, 0, 0, 100, 100)));
    // The player is made current first, so the scene's own pointer to it is put to the test as
    // well.
    camera->videoPlayer()->select();
    camera->videoPlayer()->deleteThis(true);
    door->doorIndicator()->deleteThis(true);
    area->areaIndicator()->deleteThis(true);
    releaseScheduled();
    QVERIFY(!plan->currentItem());
    QVERIFY(!door->doorIndicator());
    QVERIFY(!camera->videoPlayer());
    QVERIFY(!area->areaIndicator());
    // Nothing is current at this point, so the call must do nothing.
    plan->removeCurrent();
    // Owners without companions ignore what concerns them.
    camera->setIndicatorVisible(true);
    area->setIndicatorVisible(true);
    door->hideIndicator();
    // Removing an owner normally takes its companion along. Here each of the three goes without
    // one, and all layers must still end up empty.
    camera->select();
    plan->removeCurrent();
    area->select();
    plan->removeCurrent();
    door->select();
    plan->removeCurrent();
    releaseScheduled();
    for (int type = CGraphics::BACKGROUND; type <= CGraphics::DOOR_INDICATOR; ++type)
        QVERIFY(plan->layout(CGraphics::ItemType(type))->items().isEmpty());
}

// The camera and its player leave the registry and the layer during removeCurrent(), but both
// objects live on until the scheduled deletions run. Code that still holds a pointer in between
// needs a guarded one.
void TestPlanScene::removeCurrentReleasesCompanions()
{
    auto plan = scene();
    auto *camera = qobject_cast<CGraphicCamera *>(plan->createItem({ { "type", 7 }, { "x", 30 }, { "y", 45 } }));
    QPointer<CGraphicVideoPopup> player(camera->videoPlayer());
    QPointer<CGraphicCamera> watched(camera);
    camera->select();
    plan->removeCurrent();
    QVERIFY(!plan->currentItem());
    QVERIFY(plan->items(CGraphics::CAMERA).isEmpty());
    QVERIFY(plan->layout(CGraphics::VIDEO_PLAYER)->items().isEmpty());
    releaseScheduled();
    QVERIFY(!player);
    QVERIFY(!watched);
}

// Clearing must also reset what points into the plan, that is the current item and the selector's
// group, or these would refer to items about to be deleted.
void TestPlanScene::clearEmptiesThePlan()
{
    auto plan = scene();
    CGraphicItem *wall = plan->createItem(itemData(CGraphics::WALL, 0, 0, 60, 15));
    plan->createItem({ { "type", 4 }, { "x", 30 }, { "y", 45 } });
    QPointer<CGraphicItem> camera(plan->createItem({ { "type", 7 }, { "x", 30 }, { "y", 45 } }));
    QPointer<CGraphicVideoPopup> player(qobject_cast<CGraphicCamera *>(camera.data())->videoPlayer());
    plan->createItem(itemData(CGraphics::AREA, 0, 0, 100, 100));
    wall->select();
    // Puts the wall in the group as well as making it current, so that both have something to lose
    // in clear().
    plan->selector()->selectItem(wall);
    plan->clear();
    QVERIFY(!plan->currentItem());
    QCOMPARE(plan->selector()->selectCount(), 0);
    for (int type = CGraphics::BACKGROUND; type <= CGraphics::DOOR_INDICATOR; ++type) {
        QVERIFY(plan->items(CGraphics::ItemType(type)).isEmpty());
        if (type != CGraphics::VIDEO_PLAYER)
            QVERIFY(plan->layout(CGraphics::ItemType(type))->items().isEmpty());
    }
    // The player's layer is not cleared itself; the player left with its camera.
    QVERIFY(plan->layout(CGraphics::VIDEO_PLAYER)->items().isEmpty());
    // Called twice, before and after the deletions run, since a leftover current item could cause
    // harm at either moment.
    plan->removeCurrent();
    releaseScheduled();
    QVERIFY(!camera);
    QVERIFY(!player);
    plan->removeCurrent();
    // The cleared scene takes new items.
    QVERIFY(plan->createItem(itemData(CGraphics::WALL, 0, 0, 60, 15)));
    QCOMPARE(plan->items(CGraphics::WALL).size(), 1);
}

// The scene takes over a new popup by hiding it and resetting its size, and schedules the former
// one for deletion. Setting null or the same popup again is ignored without a signal.
void TestPlanScene::popupReplacement()
{
    auto plan = scene();
    QPointer<CGraphicPopup> first(plan->popup());
    QSignalSpy changed(plan.get(), &CGraphicScene::popupChanged);
    plan->setPopup(nullptr);
    plan->setPopup(first);
    QCOMPARE(plan->popup(), first.data());
    QCOMPARE(changed.count(), 0);
    first->setColor("#123456");
    // The popup's own changes are passed on by the scene, so a listener needs to connect only to
    // popupChanged.
    QCOMPARE(changed.count(), 1);

    auto *second = new CGraphicPopup(plan.get());
    second->setSize(QSizeF(100, 100));
    plan->setPopup(second);
    QCOMPARE(plan->popup(), second);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!second->isVisible());
    // The size of 100 by 100 set above is discarded, so a popup has to be sized after it is handed
    // to the scene.
    QCOMPARE(second->size(), QSizeF(0, 0));
    releaseScheduled();
    QVERIFY(!first);
    second->setColor("#654321");
    second->setContainer(new QQuickItem(second));
    // Two signals came before, then one for the colour and one for the container, which shows that
    // the new popup is connected just like the first.
    QCOMPARE(changed.count(), 4);
}

// The fraction is cut off towards zero: 10.7 becomes 10 and -3.9 becomes -3. Rounding would give
// 11 and -4, and rounding down would give -4 for the second.
void TestPlanScene::sceneScaleTruncatesTheOrigin()
{
    auto plan = scene();
    plan->sceneScale(2.0, 10.7, -3.9);
    QCOMPARE(plan->transformOriginPoint(), QPointF(10, -3));
    QCOMPARE(plan->scale(), 2.0);
}

// One factor enlarges and one shrinks. The point (100, 50) should appear at (150, 75) for 1.5 and
// at (3, 1.5) for 0.03.
void TestPlanScene::sceneScalesAboutItsTopLeftCorner_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("0.03") << 0.03;
}

// Scaled about (0, 0), a point of the scene shows that many times as far
// from its top-left corner.
void TestPlanScene::sceneScalesAboutItsTopLeftCorner()
{
    QFETCH(double, scale);
    auto plan = scene();
    plan->sceneScale(scale, 0, 0);
    // mapToScene() applies the item's own scale and origin, so this measures the effect of the
    // transform and not just the stored values.
    const QPointF shown = plan->mapToScene(QPointF(100, 50));
    // Compared with a tolerance, because a product such as 50 * 0.03 is not exact in floating
    // point. The message prints the point that was found.
    QVERIFY2(qAbs(shown.x() - 100 * scale) < 1e-6 && qAbs(shown.y() - 50 * scale) < 1e-6,
        qPrintable(QStringLiteral("(%1, %2)").arg(shown.x()).arg(shown.y())));
}

// An unknown name gives null, and a second component under the same name replaces the first. The
// engine is declared before the components, so they are destroyed before it.
void TestPlanScene::componentsByName()
{
    auto plan = scene();
    QVERIFY(!plan->component("Area"));
    QQmlEngine engine;
    QQmlComponent first(&engine);
    QQmlComponent second(&engine);
    plan->appendComponent("Area", &first);
    plan->appendComponent("Area", &second);
    QCOMPARE(plan->component("Area"), &second);
}

// The caller must have created the application object first, because the scenes are built from Qt
// Quick items. Returns the number of failed tests.
int runPlanSceneTests(int argc, char **argv)
{
    TestPlanScene test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planscene.moc"
