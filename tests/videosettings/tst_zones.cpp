/*
 * Checks how the zone shapes (size rectangle, entry area, frontier) read and write JSON, follow
 * mouse drags and paint themselves. The JSON tests build bare items, call setJson() and compare
 * geometry, json() output and signal counts. The drag and drawing tests put items inside a
 * ZoneWindow, show it, then send mouse events or read pixels in window coordinates, which lie 20
 * px right of and below frame coordinates. Each test builds its own objects, so none depends on
 * what another left behind.
 */
#include "celementsarea.h"
#include "celementsentryarea.h"
#include "celementsfrontier.h"
#include "celementsfrontierline.h"
#include "celementsreferencepoint.h"
#include "celementssizerect.h"
#include "schedulegrab.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

QJsonObject object(const char *json)
{
    // Text that doesn't parse gives an empty object here rather than an error, so a typo in a
    // literal shows up later as a failed comparison.
    return QJsonDocument::fromJson(json).object();
}

QJsonArray corners(qreal x, qreal y, qreal w, qreal h)
{
    // The order is left-top, right-top, right-bottom, left-bottom, the same one
    // CElementsSizeRect::json() is compared against. Nothing is normalised: a zero size gives four
    // equal points.
    auto corner = [](qreal cx, qreal cy) { return QJsonObject{{"x", cx}, {"y", cy}}; };
    return QJsonArray{corner(x, y), corner(x + w, y), corner(x + w, y + h), corner(x, y + h)};
}

QRectF geometry(const QQuickItem *item)
{
    // Position is relative to the parent item, and a negative width or height is kept as it is.
    return QRectF(item->x(), item->y(), item->width(), item->height());
}

// The window point of the centre of a handle.
QPoint centreOf(const QQuickItem *handle)
{
    // The result is rounded to whole pixels, because the mouse events take a QPoint.
    return handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
}

// Both points are window coordinates. The stop halfway makes an item handle two successive moves,
// so an error that accumulates between moves would show in the end position.
void drag(QQuickWindow *window, QPoint from, QPoint to)
{
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, from + (to - from) / 2);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
}

// A 480 × 320 frame at (20, 20) of a window, as the detector popups hold the shapes.
struct ZoneWindow
{
    // The window is 40 px larger than the frame each way, leaving a 20 px margin, so a drag can
    // leave the frame and still stay inside the window. The frame is a child of the content item
    // and is deleted with the window.
    ZoneWindow()
    {
        window.resize(520, 360);
        window.setColor(QColor("#202020"));
        frame = new QQuickItem(window.contentItem());
        frame->setPosition(QPointF(20, 20));
        frame->setSize(QSizeF(480, 320));
    }
    // Returns false if the window isn't exposed before the timeout. Tests call it through QVERIFY
    // before sending any mouse events.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QQuickWindow window;
    QQuickItem *frame = nullptr;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Q_OBJECT in a .cpp file is why the .moc file is
// included at the end.
class TestZones : public QObject
{
    Q_OBJECT
private slots:
    void sizeRectRead_data();
    void sizeRectRead();
    void sizeRectWritesWholeCorners();
    void sizeRectNegativeWidthComesBackInPlace();
    void frontierRescales_data();
    void frontierRescales();
    void frontierEmptyObjectPutsEndsAtTheCorner();
    void frontierRoundTrip();
    void frontierPlacesLineAndHandles();
    void entryAreaRoundTrip();
    void areaShortCornerArrayChangesNothing();
    void areaCornerIsClampedToTheEdge();
    void areaBodyDragFlattensAgainstTheEdge();
    void frontierLineDragMovesBothEnds();
    void colourIsStoredOpaque();
    void shapesAreDrawn();
};

void TestZones::sizeRectRead_data()
{
    QTest::addColumn<QJsonArray>("stored");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("plain") << corners(10, 20, 30, 40) << 1.0 << QRectF(10, 20, 30, 40);
    QTest::newRow("halved") << corners(100, 60, 40, 80) << 0.5 << QRectF(50, 30, 20, 40);
    QTest::newRow("zero width and height become 10") << corners(30, 40, 0, 0) << 1.0 << QRectF(30, 40, 10, 10);
    // The width comes from the stored corners, 510 - 480 = 30, and survives the move of x to 0.
    // Compare the row with x at 460, where the left edge stays and the width is cut to 480 - 460 =
    // 20.
    QTest::newRow("x at the maximum width starts at 0") << corners(480, 20, 30, 40) << 1.0 << QRectF(0, 20, 30, 40);
    QTest::newRow("negative y starts at 0") << corners(10, -5, 30, 40) << 1.0 << QRectF(10, 0, 30, 40);
    QTest::newRow("past the right edge is trimmed") << corners(460, 300, 60, 50) << 1.0 << QRectF(460, 300, 20, 20);
    // The first corner is the right-bottom one here. The expected rectangle runs from the smaller
    // to the larger coordinate: x 50 to 90, y 30 to 80.
    QTest::newRow("swapped corners") << QJsonArray{QJsonObject{{"x", 90}, {"y", 80}}, QJsonObject{{"x", 50}, {"y", 80}},
        QJsonObject{{"x", 50}, {"y", 30}}, QJsonObject{{"x", 90}, {"y", 30}}} << 1.0 << QRectF(50, 30, 40, 50);
    // The 25 appears only in the second corner and the 35 only in the third, so reading just the
    // first and third corners would lose the width.
    QTest::newRow("missing members are 0") << QJsonArray{QJsonObject(), QJsonObject{{"x", 25}}, QJsonObject{{"y", 35}},
        QJsonObject()} << 1.0 << QRectF(0, 0, 25, 35);
}

void TestZones::sizeRectRead()
{
    QFETCH(QJsonArray, stored);
    QFETCH(qreal, factor);
    QFETCH(QRectF, expected);
    CElementsSizeRect rect;
    rect.setMaxWidth(480);
    rect.setMaxHeight(320);
    // Attached after the limits are set, so that the count covers setJson() alone: one signal per
    // read, however much the values were corrected.
    QSignalSpy changed(&rect, &CElementsSizeRect::changed);
    rect.setJson(stored, factor, factor);
    QCOMPARE(geometry(&rect), expected);
    QCOMPARE(changed.count(), 1);
}

void TestZones::sizeRectWritesWholeCorners()
{
    CElementsSizeRect rect;
    rect.setPosition(QPointF(10.7, 20.2));
    // Cutting the width by itself would give 10 + 30 = 40 for the right edge, whereas the expected
    // corner is 41, making the stored width 31.
    rect.setSize(QSizeF(30.6, 40.9));
    // x + width = 41.3, y + height = 61.1: each cut towards zero after the addition.
    QCOMPARE(rect.json(), corners(10, 20, 31, 41));
}

void TestZones::sizeRectNegativeWidthComesBackInPlace()
{
    ZoneWindow view;
    auto *rect = new CElementsSizeRect(view.frame);
    rect->setPosition(QPointF(100, 100));
    rect->setSize(QSizeF(40, 30));
    QVERIFY(view.show());
    const auto handles = rect->findChildren<CElementsReferencePoint *>();
    // QCOMPARE leaves the test on a mismatch, so at(0) below is never reached with an empty list.
    QCOMPARE(handles.size(), 4);
    CElementsReferencePoint *leftTop = handles.at(0);
    // The handle is picked by its place among the children. This check proves it is the left-top
    // one: 100 in the frame plus the 20 px offset.
    QCOMPARE(centreOf(leftTop), QPoint(120, 120));
    // The left-top handle pulled 60 px right, past the right edge.
    drag(&view.window, centreOf(leftTop), centreOf(leftTop) + QPoint(60, 0));
    // The right edge stays at 140 while the left one follows the mouse to 160, so the width
    // becomes 140 - 160 = -20. The item keeps the negative width during the drag and json() writes
    // the corners in that crossed order.
    QCOMPARE(rect->x(), 160.0);
    QCOMPARE(rect->width(), -20.0);
    QCOMPARE(centreOf(leftTop), QPoint(180, 120));
    const QJsonArray stored = rect->json();
    QCOMPARE(stored.at(0).toObject().value("x").toDouble(), 160.0);
    QCOMPARE(stored.at(1).toObject().value("x").toDouble(), 140.0);

    CElementsSizeRect reader;
    reader.setJson(stored, 1, 1);
    // Reading sorts the crossed corners: 140 becomes the left edge and 160 - 140 = 20 the width,
    // so the rectangle covers the same place as before.
    QCOMPARE(geometry(&reader), QRectF(140, 100, 20, 30));
}

void TestZones::frontierRescales_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("finish");
    QTest::addColumn<QRectF>("min");
    // The factor is own size over stored size, 480 / 960 = 320 / 640 = 0.5, and it applies to the
    // line ends and the size rectangles alike.
    QTest::newRow("960 x 640 into 480 x 320 halves")
        << object(R"({"line": {"aX": 100, "aY": 60, "bX": 300, "bY": 500},
                      "min": [{"x": 40, "y": 80}, {"x": 100, "y": 80}, {"x": 100, "y": 200}, {"x": 40, "y": 200}],
                      "width": 960, "height": 640})")
        << QPointF(50, 30) << QPointF(150, 250) << QRectF(20, 40, 30, 60);
    // With no "min" in the object the rectangle keeps its default geometry, here and in the rows
    // below.
    QTest::newRow("no size: factor 1")
        << object(R"({"line": {"aX": 100, "aY": 60, "bX": 300, "bY": 200}})")
        << QPointF(100, 60) << QPointF(300, 200) << QRectF(20, 20, 30, 50);
    QTest::newRow("stored size 0: factor 1")
        << object(R"({"line": {"aX": 100, "aY": 60, "bX": 300, "bY": 200}, "width": 0, "height": 0})")
        << QPointF(100, 60) << QPointF(300, 200) << QRectF(20, 20, 30, 50);
    // The factor is chosen per axis. The width is text, so x keeps factor 1, while the numeric
    // height still halves y: 20 becomes 10 and 40 becomes 20. The text in bX reads as 0.
    QTest::newRow("size as text: factor 1")
        << object(R"({"line": {"aX": 10, "aY": 20, "bX": "x", "bY": 40}, "width": "960", "height": 640})")
        << QPointF(10, 10) << QPointF(0, 20) << QRectF(20, 20, 30, 50);
}

void TestZones::frontierRescales()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QPointF, start);
    QFETCH(QPointF, finish);
    QFETCH(QRectF, min);
    CElementsFrontier frontier;
    frontier.setSize(QSizeF(480, 320));
    QSignalSpy json(&frontier, &CElementsFrontier::jsonChanged);
    QSignalSpy startX(&frontier, &CElementsFrontier::startXChanged);
    frontier.setJson(stored);
    QCOMPARE(QPointF(frontier.startX(), frontier.startY()), start);
    QCOMPARE(QPointF(frontier.finishX(), frontier.finishY()), finish);
    QCOMPARE(geometry(frontier.min()), min);
    // A stored size of 0 used as a divisor would end up here as an infinite or NaN length or
    // angle.
    QVERIFY(std::isfinite(frontier.line()->width()) && std::isfinite(frontier.line()->rotation()));
    QCOMPARE(json.count(), 1);
    // Loading reports through jsonChanged alone; code listening to startXChanged hears nothing
    // from setJson().
    QCOMPARE(startX.count(), 0);
}

void TestZones::frontierEmptyObjectPutsEndsAtTheCorner()
{
    CElementsFrontier frontier;
    frontier.setSize(QSizeF(480, 320));
    frontier.setStartX(50);
    frontier.setStartY(50);
    frontier.setFinishX(100);
    frontier.setFinishY(100);
    // A missing "line" resets both ends to 0, unlike missing "min" and "max", which leave the
    // rectangles as they were.
    frontier.setJson(QJsonObject());
    QCOMPARE(QPointF(frontier.startX(), frontier.startY()), QPointF(0, 0));
    QCOMPARE(QPointF(frontier.finishX(), frontier.finishY()), QPointF(0, 0));
    QCOMPARE(geometry(frontier.min()), QRectF(20, 20, 30, 50));
    QCOMPARE(geometry(frontier.max()), QRectF(70, 20, 50, 100));
}

void TestZones::frontierRoundTrip()
{
    CElementsFrontier writer;
    writer.setSize(QSizeF(480, 320));
    writer.setStartX(12.5);
    writer.setStartY(40);
    writer.setFinishX(300);
    writer.setFinishY(210.25);
    writer.min()->setPosition(QPointF(33.7, 44.2));
    const QJsonObject stored = writer.json();
    QCOMPARE(stored.value("width").toDouble(), 480.0);
    QCOMPARE(stored.value("line").toObject(), object(R"({"aX": 12.5, "aY": 40, "bX": 300, "bY": 210.25})"));

    CElementsFrontier reader;
    reader.setSize(QSizeF(480, 320));
    reader.setJson(stored);
    // Both items are 480 × 320, so the factor is 1 and the line's fractions survive. With
    // different sizes the two objects would differ.
    QCOMPARE(reader.json(), stored);
    // The size rectangles come back with their coordinates cut to integers.
    QCOMPARE(geometry(reader.min()), QRectF(33, 44, 30, 50));
}

void TestZones::frontierPlacesLineAndHandles()
{
    CElementsFrontier frontier;
    frontier.setSize(QSizeF(480, 320));
    frontier.setJson(object(R"({"line": {"aX": 100, "aY": 100, "bX": 100, "bY": 160}})"));
    QCOMPARE(frontier.line()->position(), QPointF(100, 100));
    // The line item starts at the first end, its width is the distance between the ends (160 - 100
    // = 60), and it is rotated into place. As y grows downwards, a line pointing straight down has
    // an angle of 90.
    QCOMPARE(frontier.line()->width(), 60.0);
    QCOMPARE(frontier.line()->rotation(), 90.0);
    // Each handle's own position lies 3.5 before its end on both axes: 100 - 3.5 = 96.5 and 160 -
    // 3.5 = 156.5.
    QCOMPARE(frontier.startHandle()->position(), QPointF(96.5, 96.5));
    QCOMPARE(frontier.finishHandle()->position(), QPointF(96.5, 156.5));
    QCOMPARE(frontier.startHandle()->radius(), 3);
}

void TestZones::entryAreaRoundTrip()
{
    CElementsEntryArea writer;
    writer.setSize(QSizeF(480, 320));
    const QJsonObject stored = object(R"({"area": [{"x": 20.5, "y": 30}, {"x": 200, "y": 30},
        {"x": 220, "y": 250}, {"x": 10, "y": 240}],
        "min": [{"x": 40, "y": 40}, {"x": 80, "y": 40}, {"x": 80, "y": 90}, {"x": 40, "y": 90}],
        "max": [{"x": 100, "y": 50}, {"x": 300, "y": 50}, {"x": 300, "y": 250}, {"x": 100, "y": 250}],
        "width": 960, "height": 640})");
    writer.setJson(stored);
    // Everything is halved from 960 × 640. Area corners keep their fractions, 20.5 becoming 10.25,
    // and each corner is stored separately, so the shape need not be a rectangle.
    QCOMPARE(writer.area()->leftTopCorner(), QPointF(10.25, 15));
    QCOMPARE(writer.area()->rightBottomCorner(), QPointF(110, 125));
    QCOMPARE(writer.area()->leftBottomCorner(), QPointF(5, 120));
    QCOMPARE(geometry(writer.max()), QRectF(50, 25, 100, 100));

    CElementsEntryArea reader;
    reader.setSize(QSizeF(480, 320));
    reader.setJson(writer.json());
    QCOMPARE(reader.json(), writer.json());
    // json() writes the item's current size, not the 640 it was loaded with. The corners were
    // already rescaled, so writing the old size would halve them again on the next read.
    QCOMPARE(reader.json().value("height").toDouble(), 320.0);
}

void TestZones::areaShortCornerArrayChangesNothing()
{
    CElementsEntryArea entry;
    entry.setSize(QSizeF(480, 320));
    const QJsonObject before = entry.json();
    QSignalSpy areaChanged(entry.area(), &CElementsArea::changed);
    // Three corners for the area and "min", none for "max": a list that is too short is ignored as
    // a whole, with no partial update and no signal.
    entry.setJson(object(R"({"area": [{"x": 1, "y": 1}, {"x": 2, "y": 2}, {"x": 3, "y": 3}],
        "min": [{"x": 1, "y": 1}, {"x": 2, "y": 2}, {"x": 3, "y": 3}], "max": []})"));
    QCOMPARE(entry.json(), before);
    QCOMPARE(areaChanged.count(), 0);
    QCOMPARE(entry.area()->leftBottomCorner(), QPointF(10, 100));
}

void TestZones::areaCornerIsClampedToTheEdge()
{
    ZoneWindow view;
    auto *entry = new CElementsEntryArea(view.frame);
    entry->setSize(view.frame->size());
    QVERIFY(view.show());
    CElementsArea *area = entry->area();
    QCOMPARE(area->size(), QSizeF(480, 320));
    auto *rightTop = area->findChildren<CElementsReferencePoint *>().at(2);
    // Confirms that index 2 is the right-top handle: corner (70, 10) plus the frame offset.
    QCOMPARE(centreOf(rightTop), QPoint(90, 30));
    // Far past the right edge of the frame, into the window's margin.
    drag(&view.window, centreOf(rightTop), QPoint(512, 40));
    // The release point (512, 40) is (492, 20) in the frame. Only x is over the limit and is cut
    // to 480; y follows the mouse.
    QCOMPARE(area->rightTopCorner(), QPointF(480, 20));
    QCOMPARE(centreOf(rightTop), QPoint(500, 40));
}

void TestZones::areaBodyDragFlattensAgainstTheEdge()
{
    ZoneWindow view;
    auto *entry = new CElementsEntryArea(view.frame);
    entry->setSize(view.frame->size());
    // Keep the size rectangles away from the drag.
    entry->min()->setPosition(QPointF(300, 200));
    entry->max()->setPosition(QPointF(360, 200));
    QVERIFY(view.show());
    CElementsArea *area = entry->area();
    QSignalSpy moved(area, &CElementsArea::moved);
    QSignalSpy changed(area, &CElementsArea::changed);
    // The body (corners x 10..70, y 10..100) pushed 40 px up past the top edge.
    drag(&view.window, QPoint(60, 80), QPoint(60, 40));
    // Corners are limited one by one. The top ones would reach 10 - 40 = -30 and stop at 0, while
    // the bottom ones move the full way to 100 - 40 = 60, so the height shrinks from 90 to 60.
    QCOMPARE(area->leftTopCorner(), QPointF(10, 0));
    QCOMPARE(area->rightTopCorner(), QPointF(70, 0));
    QCOMPARE(area->leftBottomCorner(), QPointF(10, 60));
    QVERIFY(moved.count() >= 1);
    // A body drag is announced by moved, not by changed, so a listener that wants both kinds of
    // edit has to connect to both.
    QCOMPARE(changed.count(), 0);
}

void TestZones::frontierLineDragMovesBothEnds()
{
    ZoneWindow view;
    auto *frontier = new CElementsFrontier(view.frame);
    frontier->setSize(view.frame->size());
    // By default the larger rectangle covers x 70 to 120 and y 20 to 120, which would overlap the
    // start of this line.
    frontier->min()->setPosition(QPointF(300, 200));
    frontier->max()->setPosition(QPointF(360, 200));
    frontier->setStartX(100);
    frontier->setStartY(100);
    frontier->setFinishX(200);
    frontier->setFinishY(100);
    QVERIFY(view.show());
    QSignalSpy startX(frontier, &CElementsFrontier::startXChanged);
    // The press lands at (150, 101) in the frame, one pixel below the line's middle. Both ends
    // move by the mouse's travel of (30, 40), so the line doesn't jump to the pointer.
    drag(&view.window, QPoint(170, 121), QPoint(200, 161));
    QCOMPARE(QPointF(frontier->startX(), frontier->startY()), QPointF(130, 140));
    QCOMPARE(QPointF(frontier->finishX(), frontier->finishY()), QPointF(230, 140));
    QCOMPARE(startX.count(), 0);
    // The finish handle dragged down turns the line about its start.
    drag(&view.window, centreOf(frontier->finishHandle()), centreOf(frontier->finishHandle()) + QPoint(-100, 100));
    QCOMPARE(QPointF(frontier->finishX(), frontier->finishY()), QPointF(130, 240));
    QCOMPARE(frontier->line()->rotation(), 90.0);
}

void TestZones::colourIsStoredOpaque()
{
    CElementsFrontier frontier;
    QSignalSpy colour(&frontier, &CElementsFrontier::colorChanged);
    frontier.setColor(QColor(107, 197, 127, 100));
    QCOMPARE(frontier.color(), QColor(107, 197, 127, 255));
    QCOMPARE(frontier.startHandle()->color(), QColor(107, 197, 127, 255));
    frontier.setColor(QColor(107, 197, 127, 255));
    // The second call sets the colour already stored, so it sends no signal.
    QCOMPARE(colour.count(), 1);
    // The line item alone keeps the alpha it is given.
    CElementsFrontierLine line;
    line.setColor(QColor(10, 20, 30, 40));
    QCOMPARE(line.color().alpha(), 40);
    CElementsEntryArea entry;
    entry.setColor(QColor(10, 20, 30, 40));
    QCOMPARE(entry.area()->color(), QColor(10, 20, 30));
    // The size rectangle keeps its own colour when the entry area's colour is set.
    QCOMPARE(entry.min()->color(), QColor("#EE7E4E"));
}

void TestZones::shapesAreDrawn()
{
    ZoneWindow view;
    auto *entry = new CElementsEntryArea(view.frame);
    entry->setSize(QSizeF(240, 320));
    entry->setColor(QColor("#6BC57F"));
    auto *frontier = new CElementsFrontier(view.frame);
    // The two shapes share the frame side by side, so frontier coordinates are offset by 260 in
    // the window and entry area ones by 20.
    frontier->setPosition(QPointF(240, 0));
    frontier->setSize(QSizeF(240, 320));
    frontier->setColor(QColor("#6BC57F"));
    frontier->setJson(object(R"({"line": {"aX": 20, "aY": 250, "bX": 220, "bY": 250}})"));
    QVERIFY(view.show());
    const QImage shot = grabbed(&view.window, "zones");
    // A null image means the platform can't capture the window, so the test is skipped rather than
    // failed.
    if (shot.isNull())
        QSKIP("this platform grabs no window");
    // The area's outline on its top edge, the line, the size rectangle's outline.
    QVERIFY(TestSupport::closeTo(shot.pixel(60, 30), QColor("#6BC57F"), 40));
    // Frontier point (120, 250), halfway along the line from x 20 to 220.
    QVERIFY(TestSupport::closeTo(shot.pixel(380, 270), QColor("#6BC57F"), 40));
    // Entry area point (35, 20), on the top edge of the smaller size rectangle.
    QVERIFY(TestSupport::closeTo(shot.pixel(55, 40), QColor("#EE7E4E"), 40));
    // The area's inside is tinted, the window outside it is not.
    QVERIFY(!TestSupport::closeTo(shot.pixel(60, 80), QColor("#202020"), 6));
    QVERIFY(TestSupport::closeTo(shot.pixel(200, 300), QColor("#202020"), 6));
}

// Returns 0 when all tests pass, otherwise a non-zero value from qExec. No application object is
// created here, so the caller must already have one for the window tests.
int runZoneTests(int argc, char **argv)
{
    TestZones test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zones.moc"
