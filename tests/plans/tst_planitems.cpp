/*
 * Drives plan items through a scene and checks what comes out: geometry numbers, handle positions,
 * signals, layer contents and painted pixels. Items enter through createItem with a data hash, are
 * then changed by move, setData, select or removal, and the results are read back from the item,
 * its layer or the canvas. The canvas tests look at either rendered pixels or pixmap cache keys.
 * No scene is shared between tests, so the tests do not depend on each other's order; within a
 * test the order of steps matters. runPlanItemTests hands the whole set to Qt Test.
 */
#include "cgraphiccanvas.h"
#include "cgraphicgeometry.h"
#include "cgraphicitem.h"
#include "cgraphicitemframe.h"
#include "cgraphicpainteditem.h"
#include "cgraphicpoint.h"
#include "cgraphicscene.h"
#include "planfixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace PlanFixture;

// Plan items, their geometry and data, the layers and the canvases.
class TestPlanItems : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds tests as private slots and pairs a slot with its _data slot by name: the _data
    // slot fills the table once, then the test runs once per row. Rename both together, or the
    // test loses its rows.
    void geometryFromData_data();
    void geometryFromData();
    void negativeRectangleShowsNormalised();
    void sizesAreNeverClamped();
    void lineWithEqualEndsHasNoLength();
    void setDataSignals_data();
    void setDataSignals();
    void geometryKeysFollowTheGeometry();
    void itemBuiltInViewModeHasNoEditPieces();
    void qmlItemKeepsOnlyItsData();
    void layerAppendReplaceRemoveClear();
    void canvasRebuilds();
    void canvasRebuildTable_data();
    void canvasRebuildTable();
    void canvasRebuildGivesSamePixels();
};

void TestPlanItems::geometryFromData_data()
{
    QTest::addColumn<QVariantHash>("data");
    QTest::addColumn<QVector<int>>("expected"); // x0 y0 x1 y1 width height
    QTest::addColumn<double>("angle");
    QTest::newRow("line straight down")
        << itemData(CGraphics::WALL, 10, 20, 100, 15, 90) << QVector<int> { 10, 20, 10, 120, 100, 15 } << 90.0;
    // The angle is rounded to 46 but the end point is cut, not rounded: 100·cos 46° = 69.47 gives
    // 69 and 100·sin 46° = 71.93 gives 71.
    QTest::newRow("fractional angle taken whole")
        << itemData(CGraphics::WALL, 0, 0, 100, 15, 45.6) << QVector<int> { 0, 0, 69, 71, 100, 15 } << 46.0;
    // The sign of the width survives in the geometry, so x1 lies left of x0: 100 - 40 = 60.
    QTest::newRow("rectangle with negative width")
        << itemData(CGraphics::AREA, 100, 50, -40, 30) << QVector<int> { 100, 50, 60, 80, -40, 30 } << 0.0;
    // The given height of 10 is dropped in favour of the width, 50. The door still ends like a
    // line, with y1 equal to y0.
    QTest::newRow("door height follows width")
        << itemData(CGraphics::DOOR, 0, 0, 50, 10) << QVector<int> { 0, 0, 50, 0, 50, 50 } << 0.0;
    QTest::newRow("background 3000 px kept")
        << itemData(CGraphics::BACKGROUND, 0, 0, 3000, 2000) << QVector<int> { 0, 0, 3000, 2000, 3000, 2000 } << 0.0;
    // The extra entries take the place of the zeros, and a number held as a string counts too.
    // 10.6 becomes 11, "20.4" becomes 20 and 30.5 becomes 31; x1 is built from the rounded values,
    // 11 + 31 = 42.
    QTest::newRow("real numbers go to the nearest whole")
        << itemData(CGraphics::AREA, 0, 0, 0, 0, 0, { { "x", 10.6 }, { "y", "20.4" }, { "width", 30.5 } })
        << QVector<int> { 11, 20, 42, 20, 31, 0 } << 0.0;
}

void TestPlanItems::geometryFromData()
{
    QFETCH(QVariantHash, data);
    QFETCH(QVector<int>, expected);
    QFETCH(double, angle);
    auto plan = scene();
    CGraphicItem *item = plan->createItem(data);
    QVERIFY(item);
    const CGraphicGeometry *g = item->geometry();
    // The outer parentheses are needed: the preprocessor would otherwise split the braced list at
    // its commas into extra macro arguments.
    QCOMPARE((QVector<int> { g->x0(), g->y0(), g->x1(), g->y1(), g->width(), g->height() }), expected);
    QCOMPARE(g->angle(), angle);
}

void TestPlanItems::negativeRectangleShowsNormalised()
{
    auto plan = scene();
    CGraphicItem *item = plan->createItem(itemData(CGraphics::AREA, 100, 50, -40, -20));
    // The corners (100, 50) and (60, 30) are put in order for display only: the visual starts at
    // the smaller pair and gets the positive size 40 by 20, while the geometry keeps its negative
    // width.
    QCOMPARE(item->paintedItem()->position(), QPointF(60, 30));
    QCOMPARE(item->paintedItem()->size(), QSizeF(40, 20));
    QCOMPARE(item->frame()->position(), QPointF(60, 30));
    // Handles at the normalised corners; the top-left one still moves x0, y0.
    const QVector<CGraphicPoint *> points = item->points();
    QCOMPARE(points.size(), 4);
    QCOMPARE(points[0]->type(), CGraphics::TOP_LEFT);
    // The handle sits 4 px left of and above the shown corner (60, 30).
    QCOMPARE(points[0]->position(), QPointF(56, 26));
    QCOMPARE(points[3]->position(), QPointF(95, 45));
    points[0]->move(5, 0);
    // The handle drawn at x 60 shifts x0 from 100 to 105. x1 stays at 60, so the width becomes 60
    // - 105 = -45. Handles are thus bound to the stored ends, not to the corner where they appear.
    QCOMPARE(item->geometry()->x0(), 105);
    QCOMPARE(item->geometry()->width(), -45);
}

void TestPlanItems::sizesAreNeverClamped()
{
    auto plan = scene();
    CGraphicItem *background = plan->createItem(itemData(CGraphics::BACKGROUND, 0, 0, 3000, 2000));
    // A corner handle changes the size by its own shift: 3000 + 100 and 2000 + 50.
    background->points()[3]->move(100, 50); // bottom right
    QCOMPARE(background->geometry()->width(), 3100);
    QCOMPARE(background->geometry()->height(), 2050);
    // Moving the whole item shifts both ends alike, so the enlarged width must come through
    // unchanged.
    background->move(10, 0);
    QCOMPARE(background->geometry()->width(), 3100);
    CGraphicItem *wall = plan->createItem(itemData(CGraphics::WALL, 0, 0, 1500, 15));
    QCOMPARE(wall->geometry()->width(), 1500);
    // For a line, point 1 is the end handle; pulling it 500 along the wall lengthens it from 1500
    // to 2000.
    wall->points()[1]->move(500, 0);
    QCOMPARE(wall->geometry()->width(), 2000);
}

void TestPlanItems::lineWithEqualEndsHasNoLength()
{
    auto plan = scene();
    CGraphicItem *wall = plan->createItem(itemData(CGraphics::WALL, 40, 40, 60, 15));
    // The end goes from x 100 back onto the start at x 40. Two equal ends have no direction, so
    // the angle is expected to be exactly 0.
    wall->points()[1]->move(-60, 0);
    QCOMPARE(wall->geometry()->width(), 0);
    QCOMPARE(wall->geometry()->angle(), 0.0);
    QCOMPARE(wall->geometry()->x1(), 40);
}

void TestPlanItems::setDataSignals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("dataSignals");
    QTest::addColumn<int>("geometrySignals");
    // The counts are for two calls with the same value. A colour is announced on both calls, while
    // other keys are silent when the value has not changed.
    QTest::newRow("color always") << int(CGraphics::AREA) << "color" << QVariant("#ff0000") << 2 << 0;
    QTest::newRow("other key once") << int(CGraphics::AREA) << "objectName" << QVariant("Hall") << 1 << 0;
    // A new picture also raises geometryChanged, but just for a background; the next row shows
    // that an area with the same key does not.
    QTest::newRow("src of a background") << int(CGraphics::BACKGROUND) << "src" << QVariant("plan.png") << 1 << 1;
    QTest::newRow("src of an area") << int(CGraphics::AREA) << "src" << QVariant("plan.png") << 1 << 0;
}

void TestPlanItems::setDataSignals()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(int, dataSignals);
    QFETCH(int, geometrySignals);
    auto plan = scene();
    CGraphicItem *item = plan->createItem(itemData(CGraphics::ItemType(type), 10, 10, 50, 50));
    // The spies are attached after createItem, so signals sent while the item is built do not
    // count.
    QSignalSpy data(item, &CGraphicItem::dataChanged);
    QSignalSpy geometry(item, &CGraphicItem::geometryChanged);
    item->setData(key, value);
    item->setData(key, value);
    // This count has to be checked before first() is read below: QCOMPARE leaves the test on a
    // mismatch, so an empty spy is not accessed.
    QCOMPARE(data.count(), dataSignals);
    QCOMPARE(data.first().first().toString(), key);
    QCOMPARE(geometry.count(), geometrySignals);
    QCOMPARE(item->data(key), value);
}

void TestPlanItems::geometryKeysFollowTheGeometry()
{
    auto plan = scene();
    CGraphicItem *item = plan->createItem(itemData(CGraphics::WALL, 100, 20, 60, 15));
    QSignalSpy data(item, &CGraphicItem::dataChanged);
    item->setData("x", 500);
    QCOMPARE(data.count(), 1);
    // Setting a geometry key stores the value without moving the item. Reading the single key
    // gives the stored 500, but the visual stays at 92.5, which is the start 100 less half the
    // height of 15, and the full hash reports the geometry's 100.
    QCOMPARE(item->data("x").toInt(), 500);
    QCOMPARE(item->paintedItem()->x(), 100 - 7.5);
    QCOMPARE(item->data().value("x").toInt(), 100);
    item->move(5, -5);
    const QVariantHash all = item->data();
    // The full hash follows a real move: 100 + 5 and 20 - 5. The 500 set earlier leaves no trace
    // in it.
    QCOMPARE(all.value("x").toInt(), 105);
    QCOMPARE(all.value("y").toInt(), 15);
    QCOMPARE(all.value("width").toInt(), 60);
}

void TestPlanItems::itemBuiltInViewModeHasNoEditPieces()
{
    auto plan = scene();
    // View mode is set before the item is created, since the test is about what gets built: no
    // frame and no handles. Selecting must still work without them and signal once.
    plan->setViewMode(true);
    CGraphicItem *item = plan->createItem(itemData(CGraphics::WALL, 0, 0, 60, 15));
    QVERIFY(!item->frame());
    QVERIFY(item->points().isEmpty());
    QSignalSpy selected(item, &CGraphicItem::itemSelected);
    item->select();
    QVERIFY(item->selected());
    QCOMPARE(selected.count(), 1);
}

void TestPlanItems::qmlItemKeepsOnlyItsData()
{
    QQmlEngine engine;
    qmlRegisterType<CGraphicItem>("Tessarin.GraphicElements", 1, 0, "GraphicItem");
    QQmlComponent component(&engine);
    component.setData("import Tessarin.GraphicElements 1.0\nGraphicItem {}", QUrl());
    // create() hands ownership to the caller. The object is declared after the engine and the
    // component, so it is destroyed before them.
    std::unique_ptr<QObject> object(component.create());
    auto *item = qobject_cast<CGraphicItem *>(object.get());
    QVERIFY2(item, qPrintable(component.errorString()));
    QVERIFY(!item->layout());
    QVERIFY(!item->paintedItem());
    QVERIFY(!item->geometry());
    item->setData("color", "#102030");
    // With no geometry, layout or visual these calls have nothing to act on. They must pass
    // without a crash and add nothing to the data, which still holds just the colour.
    item->move(5, 5);
    item->select();
    item->unselect();
    QCOMPARE(item->data().value("color").toString(), QStringLiteral("#102030"));
    QCOMPARE(item->data().size(), 1);
    // A visual without an item draws nothing.
    CGraphicPaintedItem visual(nullptr);
    visual.setSize(QSizeF(20, 20));
    const QImage image = painted(&visual);
    QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
}

void TestPlanItems::layerAppendReplaceRemoveClear()
{
    auto plan = scene();
    CGraphicLayout *labels = plan->layout(CGraphics::LABEL);
    CGraphicItem *first = plan->createItem(itemData(CGraphics::LABEL, 0, 0, 60, 15));
    QCOMPARE(labels->items().size(), 1);
    QCOMPARE(labels->item(first->uid()), first);
    // Null is ignored in both calls, so the size stays at 1.
    labels->append(nullptr);
    labels->remove(nullptr);
    QCOMPARE(labels->items().size(), 1);

    // A second item with the same uid replaces the entry.
    CGraphicItem *twin = plan->createItem(itemData(CGraphics::LABEL, 30, 30, 60, 15), first->uid());
    QCOMPARE(labels->items().size(), 1);
    QCOMPARE(labels->item(first->uid()), twin);
    // The lookup of the visual must switch to the twin along with the item, or the layer would
    // pair one item with the other's visual.
    QCOMPARE(labels->paintedItem(first->uid()), twin->paintedItem());

    CGraphicItem *other = plan->createItem(itemData(CGraphics::LABEL, 50, 50, 60, 15));
    // Removal by visual instead of by item. The item itself is still read afterwards for its uid,
    // so it must outlive its removal from the layer.
    labels->remove(other->paintedItem());
    QVERIFY(!labels->containsItem(other->uid()));
    QVERIFY(!plan->items(CGraphics::LABEL).contains(other->uid()));
    QVERIFY(!labels->item(other->uid()));

    // Sends the item's own signal directly, to check that the layer listens to it and drops the
    // entry. The twin is the last entry left here, so the layer ends up empty.
    emit twin->removed(twin->uid());
    QVERIFY(labels->items().isEmpty());

    CGraphicItem *kept = plan->createItem(itemData(CGraphics::LABEL, 0, 0, 60, 15));
    QPointer<CGraphicItem> watched(kept);
    labels->clear();
    QVERIFY(labels->items().isEmpty());
    // clear() hides the visual at once but deletes the item later, so kept may still be used here.
    // After releaseScheduled() it is gone, which the QPointer shows by turning null.
    QVERIFY(!kept->paintedItem()->isVisible());
    releaseScheduled();
    QVERIFY(!watched);
}

namespace {

QImage canvasImage(CGraphicCanvas *canvas)
{
    return painted(canvas);
}

} // namespace

// What the canvases show after each step that rebuilds them: a wall and a
// background under a door, the door removed, the plan cleared.
void TestPlanItems::canvasRebuilds()
{
    auto plan = scene(200, 100);
    auto *walls = qobject_cast<CGraphicCanvas *>(plan->layout(CGraphics::WALL));
    auto *backgrounds = qobject_cast<CGraphicCanvas *>(plan->layout(CGraphics::BACKGROUND));
    QVERIFY(walls && backgrounds);
    QCOMPARE(walls->passes(), 2);
    QCOMPARE(backgrounds->passes(), 1);
    // The point (100, 50) is the probe for the whole test: it lies on the wall, on the background
    // and under the door. Alpha 0 means that nothing is drawn there.
    QCOMPARE(canvasImage(walls).pixelColor(100, 50).alpha(), 0);

    plan->createItem(itemData(CGraphics::BACKGROUND, 0, 0, 200, 100, 0,
        { { "src", QString::fromLatin1(pngHex(200, 100, QColor("#00ff00"))) } }));
    plan->createItem(itemData(CGraphics::WALL, 20, 50, 160, 10, 0, { { "color", "#0000ff" } }));
    QCOMPARE(canvasImage(walls).pixelColor(100, 50), QColor("#0000ff"));
    QCOMPARE(canvasImage(backgrounds).pixelColor(100, 50), QColor("#00ff00"));

    CGraphicItem *door = plan->createItem(itemData(CGraphics::DOOR, 90, 45, 20, 0));
    // Creating the door does not cut the masks yet, so the wall still shows through.
    QCOMPARE(canvasImage(walls).pixelColor(100, 50), QColor("#0000ff"));
    // Moving the door cuts both masks at its place.
    door->move(5, 0);
    QCOMPARE(canvasImage(walls).pixelColor(100, 50).alpha(), 0);
    QCOMPARE(canvasImage(backgrounds).pixelColor(100, 50).alpha(), 0);
    // The door now spans x 95 to 115, so the wall at x 40 must be untouched; the cut is local.
    QCOMPARE(canvasImage(walls).pixelColor(40, 50), QColor("#0000ff"));

    // removeCurrent() acts on the current item, so the door has to be selected first. Once it is
    // gone, both masks must close again.
    door->select();
    QCOMPARE(plan->currentItem(), door);
    plan->removeCurrent();
    QVERIFY(plan->items(CGraphics::DOOR).isEmpty());
    QCOMPARE(canvasImage(walls).pixelColor(100, 50), QColor("#0000ff"));
    QCOMPARE(canvasImage(backgrounds).pixelColor(100, 50), QColor("#00ff00"));

    // The move by 1 px is what gets the window into the masks, as with the door above. The window
    // spans x 30 to 50, so the probe at x 40 falls inside it.
    plan->createItem(itemData(CGraphics::WINDOW, 30, 45, 20, 10))->move(0, 1);
    QCOMPARE(canvasImage(backgrounds).pixelColor(40, 42).alpha(), 0);
    plan->clear();
    for (CGraphicCanvas *canvas : { walls, backgrounds }) {
        const QImage shown = canvasImage(canvas);
        QCOMPARE(shown.pixelColor(100, 50).alpha(), 0);
        QCOMPARE(shown.pixelColor(5, 5).alpha(), 0);
        const QImage mask = canvas->mask().toImage();
        // After clearing, the place of the former window must have the same mask value as the
        // corner, where nothing was ever cut. pixelIndex is defined only for images with a colour
        // table, so the mask has to stay of that kind.
        QCOMPARE(mask.pixelIndex(40, 42), mask.pixelIndex(0, 0));
    }
}

// Stored in the test table as int and cast back in the test, so the enum needs no metatype
// registration. A new step needs a value here, a row in the table and a case in the switch.
enum RebuildStep { AppendWall, MoveWall, BackgroundSource, Resize, MoveDoor, RemoveWall, RemoveBackground, RemoveDoor,
    RemoveWindow, Clear };

// Which step rebuilds which picture and which mask of the two canvases.
void TestPlanItems::canvasRebuildTable_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QVector<bool>>("rebuilt"); // wall picture, wall mask, background picture, background mask
    // Walls and backgrounds touch only the picture of their own canvas. Doors and windows touch no
    // picture but both masks, because they cut through both canvases. A resize or a clear renews
    // all four.
    QTest::newRow("wall appended") << int(AppendWall) << QVector<bool> { true, false, false, false };
    QTest::newRow("wall moved") << int(MoveWall) << QVector<bool> { true, false, false, false };
    QTest::newRow("background picture changed") << int(BackgroundSource) << QVector<bool> { false, false, true, false };
    QTest::newRow("scene resized") << int(Resize) << QVector<bool> { true, true, true, true };
    QTest::newRow("door moved") << int(MoveDoor) << QVector<bool> { false, true, false, true };
    QTest::newRow("wall removed") << int(RemoveWall) << QVector<bool> { true, false, false, false };
    QTest::newRow("background removed") << int(RemoveBackground) << QVector<bool> { false, false, true, false };
    QTest::newRow("door removed") << int(RemoveDoor) << QVector<bool> { false, true, false, true };
    QTest::newRow("window removed") << int(RemoveWindow) << QVector<bool> { false, true, false, true };
    QTest::newRow("plan cleared") << int(Clear) << QVector<bool> { true, true, true, true };
}

void TestPlanItems::canvasRebuildTable()
{
    QFETCH(int, step);
    QFETCH(QVector<bool>, rebuilt);
    auto plan = scene(200, 100);
    auto *walls = qobject_cast<CGraphicCanvas *>(plan->layout(CGraphics::WALL));
    auto *backgrounds = qobject_cast<CGraphicCanvas *>(plan->layout(CGraphics::BACKGROUND));
    CGraphicItem *background = plan->createItem(itemData(CGraphics::BACKGROUND, 0, 0, 200, 100));
    CGraphicItem *wall = plan->createItem(itemData(CGraphics::WALL, 20, 50, 160, 10));
    CGraphicItem *door = plan->createItem(itemData(CGraphics::DOOR, 90, 45, 20, 0));
    CGraphicItem *window = plan->createItem(itemData(CGraphics::WINDOW, 30, 45, 20, 10));
    // cacheKey() changes when a pixmap is replaced or painted on, so a rebuild is noticed even if
    // it yields the same pixels. The keys are taken after all four items exist, so creating them
    // does not count as a rebuild.
    const QVector<qint64> before { walls->picture().cacheKey(), walls->mask().cacheKey(),
        backgrounds->picture().cacheKey(), backgrounds->mask().cacheKey() };
    const auto removeCurrent = [&plan](CGraphicItem *item) {
        item->select();
        plan->removeCurrent();
    };
    switch (RebuildStep(step)) {
    case AppendWall:
        plan->createItem(itemData(CGraphics::WALL, 20, 20, 60, 10));
        break;
    case MoveWall:
        wall->move(15, 0);
        break;
    case BackgroundSource:
        background->setData("src", "plan.png");
        break;
    case Resize:
        plan->setSize(QSizeF(300, 200));
        break;
    case MoveDoor:
        door->move(15, 0);
        break;
    case RemoveWall:
        removeCurrent(wall);
        break;
    case RemoveBackground:
        removeCurrent(background);
        break;
    case RemoveDoor:
        removeCurrent(door);
        break;
    case RemoveWindow:
        removeCurrent(window);
        break;
    case Clear:
        plan->clear();
        break;
    }
    const QVector<qint64> after { walls->picture().cacheKey(), walls->mask().cacheKey(),
        backgrounds->picture().cacheKey(), backgrounds->mask().cacheKey() };
    // Compares slot by slot, so before, after and the table's column must keep the same order:
    // wall picture, wall mask, background picture, background mask.
    QVector<bool> changed;
    for (int i = 0; i < before.size(); ++i)
        changed.append(before[i] != after[i]);
    QCOMPARE(changed, rebuilt);
}

// Walls of two colours crossing: a rebuild after a resize draws them in the
// same order and gives the same pixels.
void TestPlanItems::canvasRebuildGivesSamePixels()
{
    auto plan = scene(200, 200);
    auto *walls = qobject_cast<CGraphicCanvas *>(plan->layout(CGraphics::WALL));
    const QStringList colours = { "#ff0000", "#00aa00", "#0000ff", "#aaaa00", "#00aaaa", "#aa00aa" };
    // Starts move right by 20 while the angles grow from 45 to 95 degrees, so the walls cross.
    // Where they overlap, the colour on top depends on the drawing order, which makes a changed
    // order visible.
    for (int i = 0; i < colours.size(); ++i)
        plan->createItem(itemData(CGraphics::WALL, 10 + 20 * i, 10, 150, 12, 45 + 10 * i, { { "color", colours[i] } }));
    const QImage before = canvasImage(walls);
    for (int round = 0; round < 5; ++round) {
        // Going to 201 and back forces rebuilds yet ends at the first size, so the images can be
        // compared. Repeating it gives an unstable order several chances to show.
        plan->setWidth(201);
        plan->setWidth(200);
        QCOMPARE(canvasImage(walls), before);
    }
}

// Returns Qt Test's result, which is 0 when no test failed. The caller must have created the GUI
// application object first, as pixmaps need one.
int runPlanItemTests(int argc, char **argv)
{
    TestPlanItems test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planitems.moc"
