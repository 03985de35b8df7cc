/*
 * Checks the parts of the plan that the operator grabs or sees around the items: frames, handles,
 * selector, grid, popup and buttons. A new window and scene are made before each test function or
 * data row and torn down after it, so settings such as scale or cell binding do not carry over.
 * Mouse tests create items, enter the edit state where frames need it, press at window positions
 * and then read the item's geometry and its frame or handle. Picture tests render a single item
 * through painted() and look at chosen pixels, or ask which items hold contents of their own.
 */
#include "cgraphicborder.h"
#include "cgraphicclosebutton.h"
#include "cgraphicgeometry.h"
#include "cgraphicitem.h"
#include "cgraphicitemframe.h"
#include "cgraphiclayout.h"
#include "cgraphicpainteditem.h"
#include "cgraphicplaystopbutton.h"
#include "cgraphicpoint.h"
#include "cgraphicpopup.h"
#include "cgraphicscene.h"
#include "cgraphicscenegrid.h"
#include "cgraphicselector.h"
#include "planfixture.h"
#include "testsupport.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QSet>
#include <QTest>

#include <QtMath>

#include <limits>

using namespace PlanFixture;

namespace {

// Counts the presses that reach it.
class PressCounter : public QQuickItem
{
public:
    // A QQuickItem accepts no mouse buttons by default, so without this call presses would pass it
    // by and the count would stay at 0.
    explicit PressCounter(QQuickItem *parent) : QQuickItem(parent) { setAcceptedMouseButtons(Qt::LeftButton); }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

bool near(const QColor &pixel, const QColor &colour)
{
    return TestSupport::closeTo(pixel.rgba(), colour, 6);
}

} // namespace

// Edit frames, handles, the selector, the grid, the popup and the buttons,
// driven with the mouse in a window.
class TestPlanHandles : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init() and cleanup() around each test function and, for tests with a table,
    // around each row.
    void init();
    void cleanup();
    void refinePoint_data();
    void refinePoint();
    void refusedCellSizes();
    void frameDragSnaps_data();
    void frameDragSnaps();
    void framePressSelectsAndRightPressAsksForPopup();
    void framesFollowTheEditState();
    void restingFramePressSelectsAndDragMovesTheUppermost();
    void handleTable_data();
    void handleTable();
    void handleDragMovesOneEnd();
    void onlyShownHandlesHoldAPicture();
    void selectorSpansItsItems();
    void gridLines();
    void onlyVisualsInViewArePainted();
    void stillItemsShareTheirLayerPicture();
    void popupColourAndBorder();
    void popupPicture();
    void popupSwallowsClicks();
    void playStopButton();
    void closeButtonFollowsItsParent();

private:
    QPoint local(int screenX, int screenY) const;
    void acceptEdits();

    std::unique_ptr<QQuickWindow> window;
    // Belongs to the running test: made in init(), deleted and set to null in cleanup().
    CGraphicScene *plan = nullptr;
};

void TestPlanHandles::init()
{
    window = std::make_unique<QQuickWindow>();
    window->resize(600, 400);
    // Placing the window at the screen's origin makes screen and window positions agree, which the
    // numbers in the mouse tests count on.
    window->setPosition(0, 0);
    plan = new CGraphicScene(window->contentItem());
    plan->setSize(QSizeF(600, 400));
    window->show();
    // Showing a window is asynchronous, so the tests wait here until it is on screen before
    // sending clicks or expecting frames.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Frames take the mouse once the scene enters its edit state.
void TestPlanHandles::acceptEdits()
{
    // The scene starts in its edit state, but with frames that take no buttons yet. Going through
    // a drawing mode first turns the second call into a real change of state, and it is this
    // change that makes the frames accept the mouse.
    plan->setWallsMode(true);
    plan->setEditMode(true);
}

void TestPlanHandles::cleanup()
{
    // The scene goes first, while the window it lives in still exists.
    delete plan;
    plan = nullptr;
    window.reset();
}

// Turns a screen position into one inside the window. With the window at the origin the numbers
// stay the same, so local(150, 150) is also the point (150, 150) of an unmoved, unscaled plan.
QPoint TestPlanHandles::local(int screenX, int screenY) const
{
    return window->mapFromGlobal(QPoint(screenX, screenY));
}

void TestPlanHandles::refinePoint_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("snapped");
    QTest::newRow("15: 7") << 15 << 7 << 0;
    QTest::newRow("15: 8") << 15 << 8 << 15;
    QTest::newRow("15: 29") << 15 << 29 << 30;
    QTest::newRow("15: -8") << 15 << -8 << -15;
    QTest::newRow("15: -7") << 15 << -7 << 0;
    // A value exactly half way goes up, towards the larger number: 5 becomes 10, but -5 becomes 0
    // and not -10. Only from -6 on does it reach -10.
    QTest::newRow("10: 5") << 10 << 5 << 10;
    QTest::newRow("10: -5") << 10 << -5 << 0;
    QTest::newRow("10: -6") << 10 << -6 << -10;
    QTest::newRow("1: 7") << 1 << 7 << 7;
    // The nearest multiples lie beyond the range of int: the next ones inside it.
    QTest::newRow("15: lowest int") << 15 << std::numeric_limits<int>::min() << -2147483640;
    // The highest int lies 7 above 2147483640, less than half a cell, and goes down to it. The
    // lowest lies 8 below -2147483640, and its nearest multiple, -2147483655, does not fit into an
    // int.
    QTest::newRow("15: highest int") << 15 << std::numeric_limits<int>::max() << 2147483640;
}

void TestPlanHandles::refinePoint()
{
    QFETCH(int, cell);
    QFETCH(int, value);
    QFETCH(int, snapped);
    plan->grid()->setCellSize(cell);
    QCOMPARE(plan->grid()->refinePoint(value), snapped);
    // With binding off the value comes back unchanged, whatever cell size is set.
    plan->grid()->setCellBinding(false);
    QCOMPARE(plan->grid()->refinePoint(value), value);
}

// Zero and negative sizes are ignored without a signal, and the grid keeps snapping with the size
// it had.
void TestPlanHandles::refusedCellSizes()
{
    CGraphicSceneGrid *grid = plan->grid();
    QSignalSpy changed(grid, &CGraphicSceneGrid::cellSizeChanged);
    grid->setCellSize(0);
    grid->setCellSize(-5);
    QCOMPARE(grid->cellSize(), 15);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(grid->refinePoint(8), 15);
    // Setting the size that is already in force still emits the signal, so a handler must not take
    // it as proof of a change.
    grid->setCellSize(15);
    QCOMPARE(changed.count(), 1);
    // A refused size leaves the grid drawable.
    grid->setSize(QSizeF(60, 60));
    QVERIFY(!painted(grid).isNull());
}

// The drag starts at 150, so 157 is 7 away, under half a cell, and 158 is 8 away, over half. The
// area moves by whole cells from where it stood, from 100 to 115, and is not pulled onto a
// multiple of 15.
void TestPlanHandles::frameDragSnaps_data()
{
    QTest::addColumn<bool>("binding");
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("moved");
    QTest::newRow("157 stays") << true << 157 << 0;
    QTest::newRow("158 moves a cell") << true << 158 << 15;
    QTest::newRow("180 moves two cells") << true << 180 << 30;
    QTest::newRow("unsnapped follows the pointer") << false << 157 << 7;
}

void TestPlanHandles::frameDragSnaps()
{
    QFETCH(bool, binding);
    QFETCH(int, toX);
    QFETCH(int, moved);
    plan->grid()->setCellBinding(binding);
    CGraphicItem *area = plan->createItem(itemData(CGraphics::AREA, 100, 100, 100, 100));
    // Unselected first, so that the selection checked at the end can only come from the press.
    area->unselect();
    acceptEdits();
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, local(150, 150));
    QTest::mouseMove(window.get(), local(toX, 150));
    QCOMPARE(area->geometry()->x(), 100 + moved);
    // The frame has to follow the geometry during the drag, not just after the release.
    QCOMPARE(area->frame()->x(), 100.0 + moved);
    QCOMPARE(area->geometry()->y(), 100);
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, local(toX, 150));
    QVERIFY(area->selected());
    QCOMPARE(plan->currentItem(), area);
}

void TestPlanHandles::framePressSelectsAndRightPressAsksForPopup()
{
    CGraphicItem *area = plan->createItem(itemData(CGraphics::AREA, 100, 100, 100, 100));
    area->unselect();
    acceptEdits();
    QSignalSpy selected(area, &CGraphicItem::itemSelected);
    QSignalSpy popup(area->frame(), &CGraphicFrame::popup);
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, local(120, 130));
    QCOMPARE(selected.count(), 1);
    // A second click on an item that is already selected emits nothing more.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, local(120, 130));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(popup.count(), 0);
    QTest::mousePress(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(140, 125));
    QCOMPARE(popup.count(), 1);
    // The popup position is relative to the frame: 140 - 100 = 40 and 125 - 100 = 25.
    QCOMPARE(popup.first().first().toPointF(), QPointF(40, 25));
    // The right press also starts a drag, scaled or not: screen pixels are
    // applied as plan pixels.
    plan->setScale(2);
    // The pointer goes from 140 to 170 at scale 2, and the area still moves by the full 30, from
    // 100 to 130; dividing by the scale would give 115. 30 is two whole cells, so snapping does
    // not alter it.
    QTest::mouseMove(window.get(), QPoint(170, 125), -1);
    QTest::mouseRelease(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(170, 125));
    QCOMPARE(area->geometry()->x(), 130);
}

// Creating an item or switching to a drawing mode leaves its frame deaf to the mouse; entering the
// edit state opens it to the left and right buttons and the selector to the left one.
void TestPlanHandles::framesFollowTheEditState()
{
    CGraphicItem *area = plan->createItem(itemData(CGraphics::AREA, 100, 100, 100, 100));
    QCOMPARE(area->frame()->acceptedMouseButtons(), Qt::NoButton);
    plan->setAreasMode(true);
    QCOMPARE(area->frame()->acceptedMouseButtons(), Qt::NoButton);
    plan->setEditMode(true);
    QCOMPARE(area->frame()->acceptedMouseButtons(), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(plan->selector()->acceptedMouseButtons(), Qt::LeftButton);
    // Frames are stacked by item type in steps of 1000, so a type with a higher number lies above
    // those with lower ones.
    QCOMPARE(area->frame()->z(), 1000.0 * CGraphics::AREA + 0);
}

// An unselected item's frame is out of the window's scene; a press on it
// still selects the uppermost item under it and a drag moves that one. (The
// outline it shows then is grabbed in the plan page test.)
void TestPlanHandles::restingFramePressSelectsAndDragMovesTheUppermost()
{
    // Without snapping the drag below can be checked to the pixel.
    plan->grid()->setCellBinding(false);
    CGraphicItem *lower = plan->createItem(itemData(CGraphics::AREA, 100, 100, 100, 100));
    CGraphicItem *upper = plan->createItem(itemData(CGraphics::AREA, 150, 150, 100, 100));
    lower->unselect();
    upper->unselect();
    acceptEdits();
    QVERIFY(!lower->frame()->isVisible());
    QVERIFY(!upper->frame()->isVisible());

    // The areas overlap from 150 to 200 in both directions, so (170, 170) lies in both, and the
    // one created later counts as uppermost.
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, local(170, 170));
    QVERIFY(upper->selected());
    QVERIFY(!lower->selected());
    QCOMPARE(plan->currentItem(), upper);
    QVERIFY(upper->frame()->isVisible());
    QTest::mouseMove(window.get(), local(190, 180));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, local(190, 180));
    // The drag goes 20 right and 10 down, taking the upper area from (150, 150) to (170, 160).
    QCOMPARE(upper->geometry()->x(), 170);
    QCOMPARE(upper->geometry()->y(), 160);
    QCOMPARE(lower->geometry()->x(), 100);
    QCOMPARE(upper->frame()->position(), QPointF(170, 160));

    // A press beside both frames reaches what lies below them.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, local(40, 40));
    QVERIFY(!lower->selected());
    // (120, 120) lies in the lower area only, so this click selects it and makes it current.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, local(120, 120));
    QVERIFY(lower->selected());
    QCOMPARE(plan->currentItem(), lower);
}

// Each corner handle changes just the two coordinates that meet in it: the bottom left one adds 10
// to x0 and 20 to y1, leaving y0 and x1 alone. The line handles change both coordinates of their
// own end, and the wall starts out level from (100, 100) to (200, 100).
void TestPlanHandles::handleTable_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QVector<int>>("expected"); // x0 y0 x1 y1 after move(10, 20)
    const QVector<int> start { 100, 100, 200, 150 };
    QTest::newRow("top left") << int(CGraphics::TOP_LEFT) << QVector<int> { 110, 120, 200, 150 };
    QTest::newRow("bottom left") << int(CGraphics::BOTTOM_LEFT) << QVector<int> { 110, 100, 200, 170 };
    QTest::newRow("top right") << int(CGraphics::TOP_RIGHT) << QVector<int> { 100, 120, 210, 150 };
    QTest::newRow("bottom right") << int(CGraphics::BOTTOM_RIGHT) << QVector<int> { 100, 100, 210, 170 };
    QTest::newRow("line start") << int(CGraphics::LINE_START) << QVector<int> { 110, 120, 200, 100 };
    QTest::newRow("line end") << int(CGraphics::LINE_END) << QVector<int> { 100, 100, 210, 120 };
}

void TestPlanHandles::handleTable()
{
    QFETCH(int, point);
    QFETCH(QVector<int>, expected);
    // Relies on the enum listing the line handles after the corner handles; a corner value placed
    // behind LINE_START would be tested on a wall.
    const bool line = point >= CGraphics::LINE_START;
    CGraphicItem *item = plan->createItem(
        line ? itemData(CGraphics::WALL, 100, 100, 100, 15) : itemData(CGraphics::AREA, 100, 100, 100, 50));
    CGraphicPoint *handle = nullptr;
    for (CGraphicPoint *candidate : item->points()) {
        if (candidate->type() == point)
            handle = candidate;
    }
    // Stops here when the item has no handle of the wanted type, before the null pointer is used.
    QVERIFY(handle);
    QSignalSpy changed(item, &CGraphicItem::geometryChanged);
    handle->move(10, 20);
    const CGraphicGeometry *g = item->geometry();
    QCOMPARE((QVector<int> { g->x0(), g->y0(), g->x1(), g->y1() }), expected);
    // Two coordinates change, yet geometryChanged comes once for the whole move.
    QCOMPARE(changed.count(), 1);
    // For a line the width is its length cut to a whole number, and the angle is in degrees.
    // Moving the end gives dx = 110 and dy = 20, so the length 111.8 is stored as 111.
    if (line) {
        const double dx = expected[2] - expected[0];
        const double dy = expected[3] - expected[1];
        QCOMPARE(g->width(), int(std::sqrt(dx * dx + dy * dy)));
        QCOMPARE(g->angle(), std::atan2(dy, dx) * 180 / M_PI);
    } else {
        QCOMPARE(g->width(), expected[2] - expected[0]);
        QCOMPARE(g->height(), expected[3] - expected[1]);
    }
    // The handle sits at its new place.
    if (point == CGraphics::LINE_END)
        QCOMPARE(handle->position(), QPointF(expected[2] - 4, expected[3] - 4));
}

// Unlike frames, the handles of a selected item take the mouse without acceptEdits().
void TestPlanHandles::handleDragMovesOneEnd()
{
    CGraphicItem *wall = plan->createItem(itemData(CGraphics::WALL, 90, 90, 120, 15));
    wall->select();
    // For a line, points()[0] is the start handle and points()[1] the end handle.
    CGraphicPoint *end = wall->points()[1];
    CGraphicPoint *start = wall->points()[0];
    const QPointF startPlace = start->position();
    // The wall ends at 90 + 120 = 210. A handle is placed 4 pixels left of and above its point,
    // hence 206 and 86.
    QCOMPARE(end->position(), QPointF(206, 86));
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, local(210, 90));
    // Down by 60, which is four whole cells, so snapping does not change the distance.
    QTest::mouseMove(window.get(), local(210, 150));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, local(210, 150));
    QCOMPARE(wall->geometry()->x1(), 210);
    QCOMPARE(wall->geometry()->y1(), 150);
    QCOMPARE(wall->geometry()->width(), 134); // sqrt(120² + 60²) = 134.16
    QCOMPARE(start->position(), startPlace);
    QCOMPARE(end->position(), QPointF(206, 146));

    // A door dragged by its end keeps its height equal to its width.
    CGraphicItem *door = plan->createItem(itemData(CGraphics::DOOR, 300, 300, 60, 15));
    door->points()[1]->move(30, 0);
    QCOMPARE(door->geometry()->height(), door->geometry()->width());
    QCOMPARE(door->geometry()->width(), 90);
}

void TestPlanHandles::selectorSpansItsItems()
{
    CGraphicSelector *selector = plan->selector();
    // Turned by 180 degrees, this wall runs from x 200 back to x 100.
    CGraphicItem *leftward = plan->createItem(itemData(CGraphics::WALL, 200, 100, 100, 15, 180));
    selector->select({ leftward });
    QVERIFY(selector->isVisible());
    QCOMPARE(selector->x(), 200.0);
    // Selecting the wall alone gives a rectangle that starts at the wall's start and has a
    // negative width; it is not turned round.
    QCOMPARE(selector->width(), -100.0);
    CGraphicItem *area = plan->createItem(itemData(CGraphics::AREA, 50, 20, 30, 200));
    selector->selectItem(area);
    // Selecting the same item twice must not list it twice.
    selector->selectItem(area);
    QCOMPARE(selector->selectCount(), 2);
    // Recomputed by hand after the items change. The starts give min(200, 50) = 50 and min(100,
    // 20) = 20, the ends max(100, 80) = 100 and max(100, 220) = 220, which makes a size of 50 by
    // 200.
    selector->updateRect();
    // Smallest start and largest end, as stored: the leftward wall ends at 100.
    QCOMPARE(QRectF(selector->position(), selector->size()), QRectF(50, 20, 50, 200));
    selector->deselectItem(leftward);
    QCOMPARE(selector->items(), QList<CGraphicItem *> { area });
    selector->deselectAll();
    // With no items left the rectangle falls back to zero instead of keeping its last extent.
    selector->updateRect();
    QCOMPARE(QRectF(selector->position(), selector->size()), QRectF(0, 0, 0, 0));
    QVERIFY(!area->selected());
}

// A plan far larger than its window paints what is in view (and a margin)
// only; the rest is painted when the view reaches it, and the layers that
// draw nothing of their own hold no picture of the plan's size.
void TestPlanHandles::onlyVisualsInViewArePainted()
{
    plan->setViewMode(true);
    CGraphicItem *near = plan->createItem(itemData(CGraphics::CAMERA, 60, 60, 23, 23));
    // The window is 600 wide, so this camera starts 1860 pixels beyond its right edge.
    CGraphicItem *far = plan->createItem(itemData(CGraphics::CAMERA, 2460, 60, 23, 23));
    // The ItemHasContents flag tells whether an item puts a picture of its own into the window.
    const auto hasPicture = [](const QQuickItem *item) { return bool(item->flags() & QQuickItem::ItemHasContents); };
    window->update();
    // Painting follows the window's frames, so the check is repeated until it holds. Once the near
    // camera has its picture, the far one has been passed over, and the next line can test for
    // that.
    QTRY_VERIFY(hasPicture(near->paintedItem()));
    QVERIFY(!hasPicture(far->paintedItem()));
    QVERIFY(!hasPicture(plan->layout(CGraphics::CAMERA)));
    QVERIFY(!hasPicture(plan->grid()));

    // The view moves on to the far camera; back again, the near one kept its
    // picture. (What the operator then sees is grabbed in the plan page test.)
    plan->setX(-2400);
    QTRY_VERIFY(hasPicture(far->paintedItem()));
    plan->setX(0);
    window->update();
    QTRY_VERIFY(hasPicture(near->paintedItem()));
}

// Areas, windows, labels, doors and indicators share one picture of their
// layer, watched and in the editor: it moves with the view and is repainted
// when one of them changes. Areas are drawn into the tiles the background
// and the walls share, labels into the windows': those layers show no
// picture of their own.
void TestPlanHandles::stillItemsShareTheirLayerPicture()
{
    // The area spans 60 to 180 across and 60 to 150 down, so the pixel (120, 105) read below is
    // its centre. Full opacity lets the colour be told by a simple threshold.
    CGraphicItem *area = plan->createItem(itemData(CGraphics::AREA, 60, 60, 120, 90, 0, { { "color", "#00FF00" }, { "opacity", 255 } }));
    plan->createItem(itemData(CGraphics::LABEL, 300, 60, 120, 20));
    CGraphicLayout *layer = plan->layout(CGraphics::AREA);
    const auto hasPicture = [](const QQuickItem *item) { return bool(item->flags() & QQuickItem::ItemHasContents); };
    plan->setViewMode(true);
    QVERIFY(hasPicture(plan->layout(CGraphics::BACKGROUND)));
    QVERIFY(!hasPicture(layer));
    QVERIFY(!hasPicture(plan->layout(CGraphics::WALL)));
    QVERIFY(hasPicture(plan->layout(CGraphics::WINDOW)));
    QVERIFY(!hasPicture(plan->layout(CGraphics::LABEL)));
    // The area is drawn in its layer, so its own painted item must not hold a second picture.
    QVERIFY(!(area->paintedItem()->flags() & QQuickItem::ItemHasContents));
    // Renders the layer directly, which works although the layer shows no picture of its own in
    // the window.
    const QImage first = painted(layer);
    QVERIFY2(first.pixelColor(120, 105).green() > 200, qPrintable(first.pixelColor(120, 105).name()));
    area->setData(QStringLiteral("color"), QStringLiteral("#FF0000"));
    const QImage second = painted(layer);
    QVERIFY2(second.pixelColor(120, 105).red() > 200, qPrintable(second.pixelColor(120, 105).name()));
    // A point right of the area stays transparent, so the repaint has not filled the whole layer.
    QVERIFY(second.pixelColor(300, 105).alpha() == 0);
    // The editor draws them the same way.
    plan->setViewMode(false);
    QVERIFY(hasPicture(plan->layout(CGraphics::BACKGROUND)));
    QVERIFY(!hasPicture(layer));
    QVERIFY(!(area->paintedItem()->flags() & QQuickItem::ItemHasContents));
    QVERIFY(painted(layer).pixelColor(120, 105).red() > 200);
}

// A plan read into the editor holds no handles for its unselected items;
// the selected item's handles (four corners of a rectangle, two ends of a
// line) have a picture while they show, at the item's corners or ends.
void TestPlanHandles::onlyShownHandlesHoldAPicture()
{
    plan->loadXML(QStringLiteral("<scene><element type=\"AREA\" sx=\"300\" sy=\"200\" ex=\"400\" ey=\"300\"/>"
                                 "<element type=\"WALL\" sx=\"20\" sy=\"50\" ex=\"180\" ey=\"50\"/></scene>"));
    QCOMPARE(plan->items(CGraphics::AREA).size(), 1);
    QCOMPARE(plan->items(CGraphics::WALL).size(), 1);
    // Counts the handles that hold a picture, not all that exist, so handles that are kept but no
    // longer shown do not matter.
    const auto withPicture = [this]() {
        int count = 0;
        for (const QQuickItem *handle : plan->points()->childItems())
            count += handle->flags() & QQuickItem::ItemHasContents ? 1 : 0;
        return count;
    };
    // Handles are made on demand: loading a plan creates none until an item is selected.
    QCOMPARE(plan->points()->childItems().size(), 0);
    QCOMPARE(withPicture(), 0);
    CGraphicItem *area = plan->items(CGraphics::AREA).first();
    area->select();
    QCOMPARE(withPicture(), 4);
    // Nine pixels wide, centred on the corner.
    QSet<QPair<qreal, qreal>> corners;
    for (const QQuickItem *handle : plan->points()->childItems())
        corners.insert({ handle->x() + 4, handle->y() + 4 });
    // The set merges equal points, so fewer than four entries would mean that two handles share a
    // corner.
    QCOMPARE(corners.size(), 4);
    // The right and bottom handles sit on the last pixel inside the rectangle, hence right() - 1
    // and bottom() - 1.
    const QRectF shape = area->geometry()->boundingRect();
    QCOMPARE(corners, (QSet<QPair<qreal, qreal>> { { shape.left(), shape.top() }, { shape.left(), shape.bottom() - 1 },
                          { shape.right() - 1, shape.top() }, { shape.right() - 1, shape.bottom() - 1 } }));
    CGraphicItem *wall = plan->items(CGraphics::WALL).first();
    wall->select();
    // The wall's two ends are the only ones left, so selecting it has also taken down the area's
    // four handles.
    QCOMPARE(withPicture(), 2);
    wall->unselect();
    QCOMPARE(withPicture(), 0);
}

void TestPlanHandles::gridLines()
{
    CGraphicSceneGrid grid(nullptr, true);
    grid.setSize(QSizeF(300, 600));
    const QImage image = painted(&grid);
    QVector<int> columns;
    QVector<int> strongColumns;
    for (int x = 0; x < 300; ++x) {
        // Row 7 lies between the top edge and the first horizontal line at 15, so only vertical
        // lines can colour it. Column 7 serves the same purpose for the rows below.
        const QColor pixel = image.pixelColor(x, 7);
        if (pixel.alpha() > 0) {
            columns.append(x);
            QCOMPARE(pixel.blue(), 255);
            // Lines come in two strengths, alpha 25 and alpha 10. Every fifth one is strong: 5 *
            // 15 = 75, then 150 and 225.
            if (pixel.alpha() == 25)
                strongColumns.append(x);
            else
                QCOMPARE(pixel.alpha(), 10);
        }
    }
    QVector<int> expected;
    // No line is drawn on the edges, so a width of 300 has lines from 15 to 285 and none at 0 or
    // 300.
    for (int a = 15; a <= 285; a += 15)
        expected.append(a);
    QCOMPARE(columns, expected);
    QCOMPARE(strongColumns, (QVector<int> { 75, 150, 225 }));
    QVector<int> rows;
    for (int y = 0; y < 600; ++y) {
        if (image.pixelColor(7, y).alpha() > 0)
            rows.append(y);
    }
    QCOMPARE(rows.first(), 15);
    QCOMPARE(rows.last(), 585);
    // One line for each multiple of 15 from 15 to 585: 585 / 15 = 39.
    QCOMPARE(rows.size(), 39);
    grid.setViewGrid(false);
    QCOMPARE(painted(&grid).pixelColor(15, 7).alpha(), 0);
}

void TestPlanHandles::popupColourAndBorder()
{
    CGraphicPopup popup(nullptr);
    QSignalSpy colour(&popup, &CGraphicPopup::colorChanged);
    // This is the colour a popup starts with, so nothing is signalled.
    popup.setColor("#fafafa");
    QCOMPARE(colour.count(), 0);
    // The same colour in capitals counts as a change and is signalled, although color() returns it
    // in small letters as before.
    popup.setColor("#FAFAFA");
    QCOMPARE(colour.count(), 1);
    QCOMPARE(popup.color(), QStringLiteral("#fafafa"));
    // A name that is no colour is dropped silently and the old colour stays.
    popup.setColor("no such colour");
    QCOMPARE(colour.count(), 1);
    QCOMPARE(popup.color(), QStringLiteral("#fafafa"));

    QSignalSpy border(&popup, &CGraphicPopup::borderChanged);
    CGraphicBorder *first = popup.border();
    // Negative widths and radii are refused, and the starting values 1 and 15 remain.
    first->setWidth(-1);
    QCOMPARE(first->width(), 1);
    first->setRadius(-4);
    QCOMPARE(first->radius(), 15);
    first->setWidth(3);
    // Changing the border a popup is born with does not emit borderChanged. One handed over with
    // setBorder() is watched: the call itself and the three changes after it make 4.
    QCOMPARE(border.count(), 0);
    auto *second = new CGraphicBorder(&popup);
    popup.setBorder(second);
    QCOMPARE(border.count(), 1);
    second->setWidth(2);
    second->setColor("#ff0000");
    second->setRadius(10);
    QCOMPARE(border.count(), 4);

    popup.setSize(QSizeF(120, 80));
    QCOMPARE(popup.container()->size(), QSizeF(120, 80));
    popup.hide();
    QCOMPARE(popup.size(), QSizeF(0, 0));
    QVERIFY(!popup.isVisible());
    popup.view();
    QVERIFY(popup.isVisible());
    // hide() also shrinks the popup to nothing, and view() only makes it visible again. A caller
    // has to set the size anew, or an empty popup is shown.
    QCOMPARE(popup.size(), QSizeF(0, 0));
    QSignalSpy side(&popup, &CGraphicPopup::sideChanged);
    popup.setSide(CGraphicPopup::Top);
    popup.setSide(CGraphicPopup::Left);
    // Top is the side the popup starts with, so only the change to Left is signalled.
    QCOMPARE(side.count(), 1);
}

void TestPlanHandles::popupPicture()
{
    CGraphicPopup popup(nullptr);
    popup.setSize(QSizeF(200, 120));
    const QImage image = painted(&popup);
    QVERIFY(near(image.pixelColor(100, 60), QColor(250, 250, 250)));
    // The band above the body is free but for the arrow, whose tip is at (15, 5).
    QCOMPARE(image.pixelColor(100, 8).alpha(), 0);
    QVERIFY(image.pixelColor(15, 9).alpha() > 200);
    QCOMPARE(image.pixelColor(15, 2).alpha(), 0);
    popup.border()->setWidth(3);
    const QImage bordered = painted(&popup);
    // With a width of 3 the outline covers row 14, just above the body. With a width of 0 the same
    // row is transparent, while row 16 still shows the body colour.
    QVERIFY(near(bordered.pixelColor(100, 14), QColor(200, 200, 200)));
    QCOMPARE(bordered.pixelColor(100, 14).alpha(), 255);
    popup.border()->setWidth(0);
    const QImage plain = painted(&popup);
    QCOMPARE(plain.pixelColor(100, 14).alpha(), 0);
    QVERIFY(near(plain.pixelColor(100, 16), QColor(250, 250, 250)));
}

void TestPlanHandles::popupSwallowsClicks()
{
    // Lies over the whole plan but below the popup, at z 100 against 200, so a press that the
    // popup lets through would be counted here.
    auto *below = new PressCounter(plan);
    below->setSize(QSizeF(600, 400));
    below->setZ(100);
    CGraphicPopup *popup = plan->popup();
    popup->setZ(200);
    popup->setSize(QSizeF(200, 150));
    popup->view();
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, local(100, 100));
    QCOMPARE(below->presses, 0);
    // This click falls beside the popup of 200 by 150. It proves that the counter does receive
    // presses, so the 0 above means something.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, local(400, 300));
    QCOMPARE(below->presses, 1);
}

void TestPlanHandles::playStopButton()
{
    auto *button = new CGraphicPlayStopButton(plan);
    button->setPosition(QPointF(300, 300));
    button->setZ(100);
    QCOMPARE(button->size(), QSizeF(14, 14));
    QSignalSpy play(button, &CGraphicPlayStopButton::play);
    QSignalSpy stop(button, &CGraphicPlayStopButton::stop);
    // The button is 14 pixels wide and stands at 300, which puts its centre at 307.
    const QPoint centre = local(307, 307);
    // Green means stopped and a click starts playing; red means playing and a click stops it.
    QCOMPARE(painted(button).pixelColor(7, 7), QColor(0, 155, 0));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(play.count(), 1);
    QCOMPARE(painted(button).pixelColor(7, 7), QColor(155, 0, 0));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(stop.count(), 1);
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(play.count(), 2);
    // Closing from outside puts the button back to stopped without emitting stop: the total stays
    // at two plays and one stop, and the next click plays again.
    button->onClosed();
    QCOMPARE(play.count() + stop.count(), 3);
    QVERIFY(!button->isPlaying());
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(play.count(), 3);
    // Called directly, the slot has no sender to take a position from, so the button must stay
    // where it is.
    button->onGeometryChanged(); // without a sender: nothing
    QCOMPARE(button->position(), QPointF(300, 300));
}

void TestPlanHandles::closeButtonFollowsItsParent()
{
    auto *parent = new QQuickItem(plan);
    parent->setVisible(false);
    auto *button = new CGraphicCloseButton(parent);
    // isVisible() reports the effective state, so the button counts as hidden while its parent is
    // hidden, and shows again with it.
    QVERIFY(!button->isVisible());
    parent->setVisible(true);
    QVERIFY(button->isVisible());
    QSignalSpy clicked(button, &CGraphicCloseButton::clicked);
    button->setPosition(QPointF(400, 50));
    // Seven pixels right of and below the button's corner. The parent has no size of its own, but
    // a child still takes presses outside a parent that does not clip.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, local(407, 57));
    QCOMPARE(clicked.count(), 1);
}

// Runs the tests of this class with the given arguments and hands back QTest's result, 0 when none
// failed.
int runPlanHandleTests(int argc, char **argv)
{
    TestPlanHandles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planhandles.moc"
