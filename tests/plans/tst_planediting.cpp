/*
 * Drives the plan scene through synthetic mouse and key events and checks what its editing leaves
 * behind. ShownScene puts a 400 by 300 scene in a window; mouse events go to the window and are
 * delivered from there, while key events go straight to the scene. In a drawing mode a press
 * starts an item on the grid, moves shift its end point and a release finishes it, whereas in the
 * edit state the same gestures stretch the rubber band. The tests build a ShownScene of their own
 * for each run, so no state passes from one to the next.
 */
#include "cgraphiccanvas.h"
#include "cgraphicgeometry.h"
#include "cgraphicitem.h"
#include "cgraphicscene.h"
#include "cgraphicscenegrid.h"
#include "cgraphicselector.h"
#include "planfixture.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace PlanFixture;

namespace {

// A scene shown in a window, so that mouse events reach it the way the
// operator's pointer does.
struct ShownScene
{
    QQuickWindow window;
    // Created in the constructor with the window's content item as its parent; nothing here
    // deletes it by hand.
    CGraphicScene *plan = nullptr;

    ShownScene()
    {
        window.resize(400, 300);
        plan = new CGraphicScene(window.contentItem());
        plan->setSize(QSizeF(400, 300));
        window.show();
    }

    // Builds one mouse event and delivers it synchronously, so a test can check the scene on the
    // next line without waiting. The same point serves as local, window and global position, which
    // means a drag measured in any of the three gives equal distances.
    void send(QEvent::Type type, const QPointF &position, Qt::MouseButton button = Qt::LeftButton)
    {
        // A release reports the buttons still down after it, hence none. Presses and moves both
        // report the left button as held, even a move that no press came before.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, position, position, position, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    void press(const QPointF &position) { send(QEvent::MouseButtonPress, position); }
    // A move is caused by no button, so it passes NoButton here, while send() still marks the left
    // one as held.
    void move(const QPointF &position) { send(QEvent::MouseMove, position, Qt::NoButton); }
    void release(const QPointF &position) { send(QEvent::MouseButtonRelease, position); }
    void drag(const QPointF &from, const QPointF &to)
    {
        press(from);
        move(to);
        release(to);
    }
    // Bypasses the window and its focus handling, so the key tests do not depend on which item or
    // window is active.
    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(plan, &event);
    }
    // Yields null when the layout of that type is not a canvas, so it suits only types such as
    // WALL and BACKGROUND, whose layouts are canvases.
    CGraphicCanvas *canvas(CGraphics::ItemType type) const
    {
        return qobject_cast<CGraphicCanvas *>(plan->layout(type));
    }
};

// What a canvas last rendered: its picture and its mask change identity on each redraw.
QPair<qint64, qint64> canvasState(CGraphicCanvas *canvas)
{
    // Comparing keys instead of pixels means that a redraw giving the very same picture still
    // counts as a redraw.
    return { canvas->picture().cacheKey(), canvas->mask().cacheKey() };
}

} // namespace

// The scene's own editing: drawing on the grid, the rubber band, items
// drawn without extent, and the editor's keys.
class TestPlanEditing : public QObject
{
    Q_OBJECT
private slots:
    void pressSnapsTheNewWall();
    void dragMovesOnlyTheEndPointOnTheGrid();
    // QTest pairs a slot with the one of the same name ending in _data: the table is built first,
    // then the test runs once for each row.
    void itemWithoutExtentIsDeleted_data();
    void itemWithoutExtentIsDeleted();
    void twoDragsMakeTwoWalls();
    void rubberBandUpAndLeft();
    void emptyRubberBandHides();
    void moveWithoutPressDoesNothing();
    void keys_data();
    void keys();
    void deleteKeys_data();
    void deleteKeys();
    void keysWorkInViewMode();
};

// Checks the first half of drawing: the press alone creates the wall, makes it current and gives
// the scene the focus.
void TestPlanEditing::pressSnapsTheNewWall()
{
    ShownScene shown;
    shown.plan->setWallsMode(true);
    QSignalSpy clicked(shown.plan, &CGraphicScene::clicked);
    QSignalSpy fixed(shown.plan, &CGraphicScene::sceneFix);
    QSignalSpy selected(shown.plan, &CGraphicScene::itemSelected);
    // Both coordinates lie just past the middle of a cell of 15: 37.6 is above 37.5 and goes to
    // 45, 8.2 is above 7.5 and goes to 15. Cutting 37.6 down to 37 before snapping would give 30
    // instead.
    shown.press(QPointF(37.6, 8.2));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(fixed.count(), 1);
    // A wall still being drawn becomes the current item without itemSelected being emitted, so
    // listeners must not expect that signal for new items.
    QCOMPARE(selected.count(), 0);
    CGraphicItem *wall = shown.plan->currentItem();
    QVERIFY(wall);
    QCOMPARE(wall->type(), CGraphics::WALL);
    QCOMPARE(wall->geometry()->x0(), 45);
    QCOMPARE(wall->geometry()->y0(), 15);
    // Height and colour come from the scene's defaults, since the press supplies only a position.
    QCOMPARE(wall->data("height").toInt(), 15);
    QCOMPARE(wall->data("color").toString(), QStringLiteral("#E6E6E6"));
    QCOMPARE(shown.plan->items(CGraphics::WALL).size(), 1);
    QVERIFY(shown.plan->hasActiveFocus());
}

// Follows one wall through several moves to show that the start point stays where the press put
// it, while the end is computed anew from each pointer position.
void TestPlanEditing::dragMovesOnlyTheEndPointOnTheGrid()
{
    ShownScene shown;
    shown.plan->setWallsMode(true);
    shown.press(QPointF(37.6, 8.2));
    CGraphicItem *wall = shown.plan->currentItem();
    QVERIFY(wall);
    // Each pointer position snaps to the nearest cell of 15.
    for (const auto &step : { qMakePair(80.0, 75), qMakePair(97.0, 90), qMakePair(151.4, 150) }) {
        // The y of 10 snaps to 15, the row of the start point, so the wall stays level and only x1
        // changes. For x, 97 is 6.47 cells and goes down to 90.
        shown.move(QPointF(step.first, 10));
        QCOMPARE(wall->geometry()->x0(), 45);
        QCOMPARE(wall->geometry()->y0(), 15);
        QCOMPARE(wall->geometry()->x1(), step.second);
        QCOMPARE(wall->geometry()->y1(), 15);
    }
    // The length runs between the snapped ends: 150 - 45 = 105.
    QCOMPARE(wall->geometry()->width(), 105);
    shown.release(QPointF(151.4, 10));
    // The release lets go of the item but keeps the mode, so the next press draws another wall.
    QVERIFY(!shown.plan->currentItem());
    QCOMPARE(shown.plan->items(CGraphics::WALL).size(), 1);
    QVERIFY(shown.plan->wallsMode());
}

// Each row names a type to draw and says whether dropping it must redraw the wall canvas and the
// background canvas. Areas and labels must leave both untouched.
void TestPlanEditing::itemWithoutExtentIsDeleted_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("wallsRedrawn");
    QTest::addColumn<bool>("backgroundsRedrawn");
    QTest::newRow("door") << int(CGraphics::DOOR) << true << true;
    QTest::newRow("window") << int(CGraphics::WINDOW) << true << true;
    // A wall or background also redraws its own canvas when it leaves.
    QTest::newRow("wall") << int(CGraphics::WALL) << true << true;
    QTest::newRow("background") << int(CGraphics::BACKGROUND) << true << true;
    QTest::newRow("area") << int(CGraphics::AREA) << false << false;
    QTest::newRow("label") << int(CGraphics::LABEL) << false << false;
}

// Draws an item whose end snaps back onto its start, and checks that the release removes it and
// redraws just the canvases its row names.
void TestPlanEditing::itemWithoutExtentIsDeleted()
{
    QFETCH(int, type);
    QFETCH(bool, wallsRedrawn);
    QFETCH(bool, backgroundsRedrawn);
    ShownScene shown;
    // Maps a type to the setter of its drawing mode. A type without an entry would yield a null
    // member pointer, and calling through that is undefined, so a new data row needs an entry here
    // as well.
    const QMap<int, void (CGraphicScene::*)(bool)> setters {
        { CGraphics::DOOR, &CGraphicScene::setDoorsMode }, { CGraphics::WINDOW, &CGraphicScene::setWindowsMode },
        { CGraphics::WALL, &CGraphicScene::setWallsMode }, { CGraphics::BACKGROUND, &CGraphicScene::setBackgroundsMode },
        { CGraphics::AREA, &CGraphicScene::setAreasMode }, { CGraphics::LABEL, &CGraphicScene::setLabelsMode } };
    (shown.plan->*setters.value(type))(true);
    CGraphicCanvas *walls = shown.canvas(CGraphics::WALL);
    CGraphicCanvas *backgrounds = shown.canvas(CGraphics::BACKGROUND);
    // Pictures and masks are brought up to date before their keys are stored. Otherwise a redraw
    // still due from the set-up could be mistaken for one caused by the deleted item.
    walls->refrash();
    walls->refrashMask();
    backgrounds->refrash();
    backgrounds->refrashMask();
    const auto wallsBefore = canvasState(walls);
    const auto backgroundsBefore = canvasState(backgrounds);

    // 100 snaps to 105, and so do 103 and 98 in the move below, which leaves start and end on the
    // same grid point.
    shown.press(QPointF(100, 100));
    QVERIFY(shown.plan->currentItem());
    shown.move(QPointF(103, 98));  // snaps back to the same cell
    shown.release(QPointF(103, 98));
    QVERIFY(!shown.plan->currentItem());
    QVERIFY(shown.plan->items(CGraphics::ItemType(type)).isEmpty());
    releaseScheduled();
    QCOMPARE(canvasState(walls) != wallsBefore, wallsRedrawn);
    QCOMPARE(canvasState(backgrounds) != backgroundsBefore, backgroundsRedrawn);
}

// Shows that a finished wall leaves the scene ready for the next one, without choosing the mode
// again.
void TestPlanEditing::twoDragsMakeTwoWalls()
{
    ShownScene shown;
    shown.plan->setWallsMode(true);
    QSignalSpy interactive(shown.plan, &CGraphicScene::sceneInteractive);
    // All coordinates of both drags are multiples of 15, so snapping leaves them alone and they
    // can be compared directly.
    shown.drag(QPointF(30, 30), QPointF(120, 30));
    QVERIFY(!shown.plan->currentItem());
    QVERIFY(shown.plan->wallsMode());
    // A whole drag of press, move and release emits the signal once, not once per event.
    QCOMPARE(interactive.count(), 1);
    shown.drag(QPointF(30, 60), QPointF(30, 150));
    QCOMPARE(shown.plan->items(CGraphics::WALL).size(), 2);
    QVERIFY(shown.plan->wallsMode());
    // The end points are gathered and searched, so the test does not depend on the order in which
    // items() returns the walls.
    QList<QPair<QPoint, QPoint>> ends;
    for (CGraphicItem *wall : shown.plan->items(CGraphics::WALL))
        ends.append({ QPoint(wall->geometry()->x0(), wall->geometry()->y0()),
            QPoint(wall->geometry()->x1(), wall->geometry()->y1()) });
    QVERIFY(ends.contains(qMakePair(QPoint(30, 30), QPoint(120, 30))));
    QVERIFY(ends.contains(qMakePair(QPoint(30, 60), QPoint(30, 150))));
}

// No mode is set here: a new scene starts in its edit state, where a press on empty ground opens
// the rubber band instead of drawing.
void TestPlanEditing::rubberBandUpAndLeft()
{
    ShownScene shown;
    QSignalSpy interactive(shown.plan, &CGraphicScene::sceneInteractive);
    shown.press(QPointF(100, 100));
    QCOMPARE(interactive.count(), 1);
    CGraphicSelector *band = shown.plan->selector();
    QVERIFY(band->isVisible());
    QCOMPARE(band->size(), QSizeF(0, 0));
    // The pointer goes up and left of the press, so it becomes the band's top left corner: 40.4
    // and 69.5 round to 40 and 70. The size is measured back to the press and stays positive: 100
    // - 40 = 60 and 100 - 70 = 30.
    shown.move(QPointF(40.4, 69.5));  // whole pixels, no snapping
    QCOMPARE(band->position(), QPointF(40, 70));
    QCOMPARE(band->size(), QSizeF(60, 30));
    QVERIFY(shown.plan->items(CGraphics::WALL).isEmpty());
}

// A band that caught no items is hidden on release, and its place and size go back to zero as
// well, so no old rectangle is left for the next press.
void TestPlanEditing::emptyRubberBandHides()
{
    ShownScene shown;
    shown.drag(QPointF(100, 100), QPointF(200, 180));
    CGraphicSelector *band = shown.plan->selector();
    QVERIFY(!band->isVisible());
    QCOMPARE(band->position(), QPointF(0, 0));
    QCOMPARE(band->size(), QSizeF(0, 0));
}

void TestPlanEditing::moveWithoutPressDoesNothing()
{
    ShownScene shown;
    // The event says that the left button is held although no press came before. The scene has to
    // go by the presses it has seen, not by the button state of a move.
    shown.move(QPointF(50, 50));
    QVERIFY(!shown.plan->selector()->isVisible());
    shown.plan->setWallsMode(true);
    shown.move(QPointF(90, 90));
    QVERIFY(!shown.plan->currentItem());
    QVERIFY(shown.plan->items(CGraphics::WALL).isEmpty());
}

// The shortcuts need Ctrl and no other modifier: adding Shift or Alt, or leaving Ctrl out, must
// keep the scene in its edit state, which the last column gives as -1.
void TestPlanEditing::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("drawing");  // -1: edit state
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("ctrl+1 walls") << int(Qt::Key_1) << ctrl << int(CGraphics::WALL);
    QTest::newRow("ctrl+2 doors") << int(Qt::Key_2) << ctrl << int(CGraphics::DOOR);
    QTest::newRow("ctrl+3 windows") << int(Qt::Key_3) << ctrl << int(CGraphics::WINDOW);
    QTest::newRow("ctrl+4 areas") << int(Qt::Key_4) << ctrl << int(CGraphics::AREA);
    QTest::newRow("ctrl+5 labels") << int(Qt::Key_5) << ctrl << int(CGraphics::LABEL);
    QTest::newRow("ctrl+6 cameras") << int(Qt::Key_6) << ctrl << int(CGraphics::CAMERA);
    QTest::newRow("ctrl+7 backgrounds") << int(Qt::Key_7) << ctrl << int(CGraphics::BACKGROUND);
    QTest::newRow("ctrl+shift+1 nothing") << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1;
    QTest::newRow("ctrl+alt+2 nothing") << int(Qt::Key_2) << int(Qt::ControlModifier | Qt::AltModifier) << -1;
    QTest::newRow("plain 1 nothing") << int(Qt::Key_1) << 0 << -1;
    QTest::newRow("ctrl+z nothing") << int(Qt::Key_Z) << ctrl << -1;
    QTest::newRow("ctrl+y nothing") << int(Qt::Key_Y) << ctrl << -1;
}

void TestPlanEditing::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, drawing);
    ShownScene shown;
    // The wall is there to show that changing the mode neither removes nor replaces existing
    // items; it is looked up again by its uid.
    CGraphicItem *wall = shown.plan->createItem(itemData(CGraphics::WALL, 15, 15, 60, 15));
    shown.key(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(shown.plan->editMode(), drawing < 0);
    // In the edit state no drawing type is expected, so it is compared for the drawing rows only.
    if (drawing >= 0)
        QCOMPARE(shown.plan->drawingType(), drawing);
    QCOMPARE(shown.plan->items(CGraphics::WALL).size(), 1);
    QVERIFY(shown.plan->items(CGraphics::WALL).contains(wall->uid()));

    // Ctrl+E goes back to editing.
    shown.key(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(shown.plan->editMode());
}

// Delete and Backspace work whatever modifiers are held, whereas X deletes with Ctrl alone.
void TestPlanEditing::deleteKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << true;
    QTest::newRow("shift+delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << true;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << true;
    QTest::newRow("ctrl+alt+backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier | Qt::AltModifier) << true;
    QTest::newRow("ctrl+x") << int(Qt::Key_X) << int(Qt::ControlModifier) << true;
    QTest::newRow("ctrl+shift+x") << int(Qt::Key_X) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("x") << int(Qt::Key_X) << 0 << false;
}

void TestPlanEditing::deleteKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, deleted);
    ShownScene shown;
    // Nothing current: nothing happens.
    shown.key(key, Qt::KeyboardModifiers(modifiers));
    CGraphicItem *wall = shown.plan->createItem(itemData(CGraphics::WALL, 15, 15, 60, 15));
    CGraphicItem *label = shown.plan->createItem(itemData(CGraphics::LABEL, 30, 90, 60, 15));
    // Selecting the wall makes it the current item although the label was created later; the key
    // acts on the current item, so the label has to survive.
    wall->select();
    QCOMPARE(shown.plan->currentItem(), wall);
    shown.key(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(shown.plan->items(CGraphics::WALL).isEmpty(), deleted);
    QCOMPARE(shown.plan->items(CGraphics::LABEL).size(), 1);
    QVERIFY(shown.plan->items(CGraphics::LABEL).contains(label->uid()));
    releaseScheduled();
}

// Switching to view mode does not turn the keys off: Delete still removes the current item, and
// Ctrl+2 goes from viewing straight to drawing doors.
void TestPlanEditing::keysWorkInViewMode()
{
    ShownScene shown;
    shown.plan->setViewMode(true);
    CGraphicItem *wall = shown.plan->createItem(itemData(CGraphics::WALL, 15, 15, 60, 15));
    wall->select();
    shown.key(Qt::Key_Delete, Qt::NoModifier);
    QVERIFY(shown.plan->items(CGraphics::WALL).isEmpty());
    shown.key(Qt::Key_2, Qt::ControlModifier);
    QVERIFY(shown.plan->doorsMode());
    releaseScheduled();
}

// Passes the arguments on to QTest and returns its result, which is 0 when no test failed.
int runPlanEditingTests(int argc, char **argv)
{
    TestPlanEditing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planediting.moc"
