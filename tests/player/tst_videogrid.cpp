/*
 * Checks the video grid without a server or a window: cells are laid out by a template or by JSON
 * text, the grid is driven by synthetic mouse events or direct calls, and layout, selection and
 * pixel boxes are compared with worked values. Layouts are lists of row, column and the two spans,
 * so what applyTemplate() puts in, shown() can give back. A cell covered by a joined one stays in
 * the pool of items() but has no place in the layout. A 3x3 grid of 316 px has cells of exactly
 * 100 px in edit mode, where headers take 16 px.
 */
#include "cvideogrid.h"
#include "cvideogridcellselectorindicator.h"
#include "cvideogridcellsselector.h"
#include "cvideogridhandler.h"
#include "cvideogridheader.h"
#include "cvideogridhorizontalheaders.h"
#include "cvideogriditem.h"
#include "cvideogridverticalheaders.h"
#include "cvideoplayer.h"
#include "qmlkitresources.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Cells = QList<QVector<int>>; // row, column, rows, columns

Cells shown(const CVideoGrid &grid)
{
    Cells cells;
    for (const CVideoGridIndex &index : grid.layoutIndexes())
        cells.append({ index.row, index.column, index.rowCount, index.columnCount });
    return cells;
}

// Searches the whole pool, so it also finds a cell hidden under a joined one, for which
// grid.item() gives null. The cast is unchecked and relies on items() holding CVideoGridItem
// objects only.
CVideoGridItem *poolCell(const CVideoGrid &grid, int row, int column)
{
    for (QObject *object : grid.items()) {
        auto *cell = static_cast<CVideoGridItem *>(object);
        if (cell->index().row == row && cell->index().column == column)
            return cell;
    }
    return nullptr;
}

// The begin call takes the grid's size, then each cell has a call of its own, then the end call
// closes the template. An entry needs all four numbers, as they are read by index.
void applyTemplate(CVideoGrid &grid, int rows, int columns, const Cells &cells)
{
    grid.aplyTemplateBegin(rows, columns);
    for (const QVector<int> &c : cells)
        grid.aplyTemplate(c[0], c[1], c[2], c[3]);
    grid.aplyTemplateEnd();
}

// One 2x2 cell in the top left corner and five single ones. Cells 0,1, 1,0 and 1,1 are covered and
// have no entry. The order is the one shown() has to return.
const Cells big3x3 = { { 0, 0, 2, 2 }, { 0, 2, 1, 1 }, { 1, 2, 1, 1 }, { 2, 0, 1, 1 }, { 2, 1, 1, 1 }, { 2, 2, 1, 1 } };

// Row by row, so cell r,c is entry r * columns + c: in a 3x3 grid cell 1,2 is entry 5 in a list of
// flags.
Cells singles(int rows, int columns)
{
    Cells cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.append({ r, c, 1, 1 });
    return cells;
}

void sendMouse(QQuickItem *item, QEvent::Type type, QPointF at, QPointF screen)
{
    QMouseEvent event(type, at, at, screen, Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item, &event);
}

// Drags a resize handle by `distance` pixels along its strip.
void dragHandle(CVideoGridHandler *handle, double distance, bool horizontal)
{
    // Item and screen positions move by the same step, so the drag has the same length whichever
    // of the two the handle reads.
    const QPointF at(1, 1);
    const QPointF screen(500, 500);
    const QPointF step = horizontal ? QPointF(distance, 0) : QPointF(0, distance);
    sendMouse(handle, QEvent::MouseButtonPress, at, screen);
    sendMouse(handle, QEvent::MouseMove, at + step, screen + step);
    sendMouse(handle, QEvent::MouseButtonRelease, at + step, screen + step);
}

// A press and an optional drag on a cell's player, in player coordinates.
void dragOnPlayer(CVideoGridItem *cell, QPointF from, QPointF to)
{
    CVideoPlayer *player = cell->player();
    sendMouse(player, QEvent::MouseButtonPress, from, from);
    if (to != from)
        sendMouse(player, QEvent::MouseMove, to, to);
    sendMouse(player, QEvent::MouseButtonRelease, to, to);
}

// Goes by layout order and skips covered cells, so a 3x3 grid with a joined 2x2 cell gives six
// flags, not nine.
QList<bool> selectedFlags(const CVideoGrid &grid)
{
    QList<bool> flags;
    for (const CVideoGridIndex &index : grid.layoutIndexes())
        flags.append(grid.item(index.row, index.column)->selected());
    return flags;
}

} // namespace

class TestVideoGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshGridShowsOneEmptyCell();
    void templateHidesCoveredCells();
    void layoutSurvivesJsonRoundTrip();
    void unreadableTextChangesNothing_data();
    void unreadableTextChangesNothing();
    void badMembersFallBack_data();
    void badMembersFallBack();
    void reloadClearsCellsStoredEmpty();
    void smallerTemplateReleasesCells();
    void bandClosesToWholeCells();
    void pressSelectsOneCellOnlyInEditMode();
    void joinThenSplitRestoresCells();
    void hitTestKeepsOutOfHeaders();
    void handlesSitOnBoundaries();
    void handleDragSetsFactors_data();
    void handleDragSetsFactors();
    void rowHandleKeepsSmallestHeight();
    void fullScreenSignals();
};

// QSignalSpy needs the argument types registered to record them, and fullScreenSignals() reads
// both kinds of pointer back from its spies.
void TestVideoGrid::initTestCase()
{
    initQmlKitResources();
    qRegisterMetaType<CVideoPlayer *>();
    qRegisterMetaType<CVideoGridItem *>();
}

void TestVideoGrid::freshGridShowsOneEmptyCell()
{
    CVideoGrid grid;
    QCOMPARE(shown(grid), Cells({ { 0, 0, 1, 1 } }));
    QCOMPARE(grid.items().size(), 1);
    const QJsonObject root = QJsonDocument::fromJson(grid.toJson().toUtf8()).object();
    const QJsonObject items = root.value("items").toObject();
    QCOMPARE(items.keys(), QStringList { "R0C0" });
    const QJsonObject cell = items.value("R0C0").toObject();
    // The default of -1 tells a missing member from a stored 0; the "x" for the channel's name
    // does the same for an empty string.
    QCOMPARE(cell.value("row").toInt(-1), 0);
    QCOMPARE(cell.value("column").toInt(-1), 0);
    QCOMPARE(cell.value("rows_count").toInt(), 1);
    QCOMPARE(cell.value("columns_count").toInt(), 1);
    QCOMPARE(cell.value("channel").toInt(-1), 0);
    QCOMPARE(cell.value("channel_name").toString("x"), QString());
    QCOMPARE(root.value("rows").toObject().keys(), QStringList({ "R0", "count" }));
    QCOMPARE(root.value("rows").toObject().value("count").toInt(), 1);
    QCOMPARE(root.value("columns").toObject().keys(), QStringList({ "C0", "count" }));
    QCOMPARE(root.value("columns").toObject().value("count").toInt(), 1);
}

// The pool keeps nine cells while six are shown. At 300 px without headers a single cell is 100
// px, so the joined one spans 200.
void TestVideoGrid::templateHidesCoveredCells()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(300, 300));
    applyTemplate(grid, 3, 3, big3x3);
    QCOMPARE(shown(grid), big3x3);
    QCOMPARE(grid.items().size(), 9);
    // QPoint serves as a plain pair here: x is the row and y the column.
    for (auto hidden : { QPoint(0, 1), QPoint(1, 0), QPoint(1, 1) }) {
        CVideoGridItem *cell = poolCell(grid, hidden.x(), hidden.y());
        QVERIFY(cell);
        QVERIFY(!cell->isVisible());
        QCOMPARE(grid.item(hidden.x(), hidden.y()), nullptr);
    }
    CVideoGridItem *joined = grid.item(0, 0);
    QCOMPARE(QRectF(joined->x(), joined->y(), joined->width(), joined->height()), QRectF(0, 0, 200, 200));
    // The player leaves 1 px free on each side of its cell: 200 - 2 = 198.
    QCOMPARE(QRectF(joined->player()->x(), joined->player()->y(), joined->player()->width(),
                 joined->player()->height()),
        QRectF(1, 1, 198, 198));
    CVideoGridItem *corner = grid.item(2, 2);
    QCOMPARE(QRectF(corner->x(), corner->y(), corner->width(), corner->height()), QRectF(200, 200, 100, 100));
}

// The copy gets nothing but the text, so spans, channels and names have to come from there.
// Comparing the two texts at the end catches stored members that the single checks pass over.
void TestVideoGrid::layoutSurvivesJsonRoundTrip()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(300, 300));
    applyTemplate(grid, 3, 3, big3x3);
    grid.item(0, 0)->view(7, "Gate");
    grid.item(2, 1)->view(9, "Yard");
    const QString first = grid.toJson();

    CVideoGrid copy;
    copy.setSize(QSizeF(300, 300));
    copy.fromJson(first);
    QCOMPARE(shown(copy), big3x3);
    QCOMPARE(copy.items().size(), 9);
    QCOMPARE(copy.item(0, 0)->channel(), 7);
    QCOMPARE(copy.item(0, 0)->player()->caption(), QString("Gate"));
    QCOMPARE(copy.item(2, 1)->channelName(), QString("Yard"));
    QVERIFY(!copy.item(2, 2)->active());
    QCOMPARE(copy.toJson(), first);
}

void TestVideoGrid::unreadableTextChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty object") << "{}";
    QTest::newRow("empty text") << "";
    QTest::newRow("array") << "[1,2]";
    QTest::newRow("no JSON") << "rows: 2";
    QTest::newRow("cut off") << "{\"items\": {";
}

// Text that holds no layout leaves a filled grid as it was, unlike the texts of
// badMembersFallBack(), which are taken with fallbacks for their bad members.
void TestVideoGrid::unreadableTextChangesNothing()
{
    QFETCH(QString, text);
    CVideoGrid grid;
    grid.setSize(QSizeF(300, 300));
    applyTemplate(grid, 3, 3, big3x3);
    grid.item(1, 2)->view(4, "Hall");
    const QString before = grid.toJson();
    grid.fromJson(text);
    QCOMPARE(grid.toJson(), before);
    QCOMPARE(grid.item(1, 2)->channel(), 4);
}

// Spans are kept as read and only the box on screen is limited, so an expected layout can hold 50
// or -2. The column `firstBox` belongs to the first layout entry in a 200x200 grid and isn't
// looked at when the layout is empty.
void TestVideoGrid::badMembersFallBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QRectF>("firstBox");

    const QString two = R"("rows": {"count": 2}, "columns": {"count": 2})";
    // A count given as text falls back to 1 instead of being converted to 3, so the one cell fills
    // all 200 px.
    QTest::newRow("counts as text") << R"({"items": {"R0C0": {"row": 0, "column": 0, "rows_count": 1,
        "columns_count": 1}}, "rows": {"count": "3"}, "columns": {"count": "3"}})"
                                    << 1 << 1 << Cells { { 0, 0, 1, 1 } } << QRectF(0, 0, 200, 200);
    // Counts below 1 become 1. The pool then has its one cell, but without items the layout is
    // empty.
    QTest::newRow("negative counts") << R"({"items": {}, "rows": {"count": -4}, "columns": {"count": 0}})" << 1
                                     << 1 << Cells {} << QRectF();
    QTest::newRow("missing spans") << QString(R"({"items": {"a": {"row": 1, "column": 1}}, %1})").arg(two) << 2 << 2
                                   << Cells { { 1, 1, 0, 0 } } << QRectF(100, 100, 0, 0);
    QTest::newRow("negative spans")
        << QString(R"({"items": {"a": {"row": 0, "column": 0, "rows_count": -2, "columns_count": -1}}, %1})").arg(two)
        << 2 << 2 << Cells { { 0, 0, -2, -1 } } << QRectF(0, 0, 0, 0);
    // From row 1, column 0 the box ends at the grid's edge despite the spans: 200 px wide and 100
    // px high.
    QTest::newRow("oversized spans")
        << QString(R"({"items": {"a": {"row": 1, "column": 0, "rows_count": 50, "columns_count": 9}}, %1})").arg(two)
        << 2 << 2 << Cells { { 1, 0, 50, 9 } } << QRectF(0, 100, 200, 100);
    // In a 2x2 grid row 2 and column -1 lie outside, so "a" and "b" are dropped and "c" alone
    // stays.
    QTest::newRow("positions outside") << QString(R"({"items": {"a": {"row": 2, "column": 0, "rows_count": 1,
        "columns_count": 1}, "b": {"row": 0, "column": -1, "rows_count": 1, "columns_count": 1}, "c": {"row": 0,
        "column": 1, "rows_count": 1, "columns_count": 1, "channel": "5"}}, %1})")
                                              .arg(two)
                                       << 2 << 2 << Cells { { 0, 1, 1, 1 } } << QRectF(100, 0, 100, 100);
    QTest::newRow("members not objects") << R"({"items": [1], "rows": 3, "columns": null})" << 1 << 1 << Cells {}
                                         << QRectF();
}

void TestVideoGrid::badMembersFallBack()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(Cells, cells);
    QFETCH(QRectF, firstBox);
    CVideoGrid grid;
    grid.setSize(QSizeF(200, 200));
    grid.fromJson(text);
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.columnCount(), columns);
    QCOMPARE(grid.items().size(), rows * columns);
    QCOMPARE(shown(grid), cells);
    if (!cells.isEmpty()) {
        CVideoGridItem *first = grid.item(cells[0][0], cells[0][1]);
        QCOMPARE(QRectF(first->x(), first->y(), first->width(), first->height()), firstBox);
        // A channel given as text is no channel.
        QVERIFY(!first->active());
    }
}

// Loading has to clear cell 0,0, which the text stores without a channel, and not merely write
// over cells that have one. The player is checked as well, since it has a channel and caption of
// its own that could stay behind.
void TestVideoGrid::reloadClearsCellsStoredEmpty()
{
    CVideoGrid grid;
    applyTemplate(grid, 2, 2, singles(2, 2));
    grid.item(0, 0)->view(3, "One");
    grid.item(1, 1)->view(4, "Two");
    CVideoGrid other;
    applyTemplate(other, 2, 2, singles(2, 2));
    other.item(1, 1)->view(8, "Eight");
    grid.fromJson(other.toJson());
    QVERIFY(!grid.item(0, 0)->active());
    QCOMPARE(grid.item(0, 0)->channel(), 0);
    QCOMPARE(grid.item(0, 0)->player()->channel(), 0);
    QCOMPARE(grid.item(0, 0)->player()->caption(), QString("<...>")); // the caption's placeholder
    QCOMPARE(grid.item(0, 0)->player()->state(), CVideoPlayer::Stoping);
    QCOMPARE(grid.item(1, 1)->channel(), 8);
    QCOMPARE(grid.item(1, 1)->player()->channel(), 8);
}

// Shrinking gives up the cells outside the new size, and growing back makes fresh ones: cell 2,2
// returns empty, while 0,0 lies inside both sizes and keeps its channel.
void TestVideoGrid::smallerTemplateReleasesCells()
{
    CVideoGrid grid;
    applyTemplate(grid, 3, 3, singles(3, 3));
    grid.item(2, 2)->view(5, "Five");
    grid.item(0, 0)->view(6, "Six");
    QPointer<CVideoGridItem> gone = grid.item(2, 2);
    QPointer<CVideoPlayer> gonePlayer = gone->player();
    applyTemplate(grid, 2, 2, singles(2, 2));
    QCOMPARE(grid.items().size(), 4);
    // A deferred deletion otherwise waits for the event loop; sending it by hand lets the guarded
    // pointers be checked right here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
    QVERIFY(gonePlayer.isNull());
    applyTemplate(grid, 3, 3, singles(3, 3));
    QVERIFY(!grid.item(2, 2)->active());
    QCOMPARE(grid.item(0, 0)->channel(), 6);
}

// Band coordinates start below and right of the headers, so the joined cell covers 0 to 200 on
// both axes. The first band meets that cell and cell 1,2. The box around both is 0,0 to 300,200,
// which takes in cell 0,2 too: the first three flags.
void TestVideoGrid::bandClosesToWholeCells()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(316, 316));
    grid.setEditMode(true);
    applyTemplate(grid, 3, 3, big3x3);
    // A band across the right column's middle cell and the corner of the
    // joined cell grows over the joined cell and then the cell above.
    grid.onSelected(150, 150, 250, 160);
    QCOMPARE(selectedFlags(grid), QList<bool>({ true, true, true, false, false, false }));
    grid.onSelectBegin();
    QCOMPARE(selectedFlags(grid), QVector<bool>(6, false).toList());
    // Touching edges do not count: a band ending on a boundary stays inside.
    grid.onSelected(200, 200, 300, 300);
    QCOMPARE(selectedFlags(grid), QList<bool>({ false, false, false, false, false, true }));
}

void TestVideoGrid::pressSelectsOneCellOnlyInEditMode()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(316, 316));
    applyTemplate(grid, 3, 3, singles(3, 3));
    dragOnPlayer(grid.item(0, 0), QPointF(10, 10), QPointF(180, 180));
    QCOMPARE(selectedFlags(grid), QVector<bool>(9, false).toList());
    QVERIFY(!grid.selector()->isActive());

    grid.setEditMode(true);
    // The player starts 1 px inside its cell, so the band runs from 11,11 to 151,151 and reaches
    // the second row and column: entries 0, 1, 3 and 4.
    dragOnPlayer(grid.item(0, 0), QPointF(10, 10), QPointF(150, 150));
    QCOMPARE(selectedFlags(grid), QList<bool>({ true, true, false, true, true, false, false, false, false }));
    QVERIFY(!grid.selector()->indicator()->isVisible());
    // A press without a move selects the cell under it and replaces the four selected before.
    dragOnPlayer(grid.item(1, 2), QPointF(50, 50), QPointF(50, 50));
    QCOMPARE(selectedFlags(grid), QList<bool>({ false, false, false, false, false, true, false, false, false }));
    QVERIFY(grid.item(1, 2)->player()->isSelected());
    QVERIFY(!grid.item(0, 0)->player()->isSelected());
}

// Joining covers cells without emptying them: 0,1 and 1,1 keep their channels in the pool, and
// splitting brings them back. The joined cell stays selected, which is why splitItems() needs no
// new drag, and all four parts are selected afterwards.
void TestVideoGrid::joinThenSplitRestoresCells()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(316, 316));
    grid.setEditMode(true);
    applyTemplate(grid, 3, 3, singles(3, 3));
    grid.item(0, 0)->view(1, "A");
    grid.item(0, 1)->view(2, "B");
    grid.item(1, 1)->view(3, "C");
    grid.unionItems(); // nothing selected: nothing happens
    QCOMPARE(shown(grid), singles(3, 3));

    dragOnPlayer(grid.item(0, 0), QPointF(10, 10), QPointF(150, 150));
    grid.unionItems();
    QCOMPARE(shown(grid), Cells({ { 0, 0, 2, 2 }, { 0, 2, 1, 1 }, { 1, 2, 1, 1 }, { 2, 0, 1, 1 }, { 2, 1, 1, 1 },
                              { 2, 2, 1, 1 } }));
    QVERIFY(!poolCell(grid, 1, 1)->isVisible());
    QCOMPARE(grid.item(0, 0)->width(), 200.0);
    QVERIFY(grid.item(0, 0)->selected());

    grid.splitItems();
    QCOMPARE(shown(grid), singles(3, 3));
    QCOMPARE(selectedFlags(grid), QList<bool>({ true, true, false, true, true, false, false, false, false }));
    QCOMPARE(grid.item(0, 1)->channel(), 2);
    QCOMPARE(grid.item(1, 1)->player()->caption(), QString("C"));
    QVERIFY(grid.item(1, 1)->isVisible());
    QCOMPARE(grid.item(1, 1)->x(), 116.0);
    QCOMPARE(grid.item(1, 1)->width(), 100.0);
}

// In edit mode the headers take the pixels before 16 on each axis. Right and bottom edges still
// count as inside: the joined cell runs from 16 to 216, so 216 is its own and 217 belongs to the
// next cell. The grid itself ends at 316 in the same way.
void TestVideoGrid::hitTestKeepsOutOfHeaders()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(316, 316));
    grid.setEditMode(true);
    applyTemplate(grid, 3, 3, big3x3);
    QCOMPARE(grid.item(QPoint(10, 100)), nullptr);
    QCOMPARE(grid.item(QPoint(100, 15)), nullptr);
    QCOMPARE(grid.item(QPoint(16, 16)), grid.item(0, 0));
    QCOMPARE(grid.item(QPoint(216, 100)), grid.item(0, 0));
    QCOMPARE(grid.item(QPoint(217, 100)), grid.item(0, 2));
    QCOMPARE(grid.item(QPoint(316, 316)), grid.item(2, 2));
    QCOMPARE(grid.item(QPoint(317, 100)), nullptr);
    grid.setEditMode(false);
    QCOMPARE(grid.item(QPoint(0, 0)), grid.item(0, 0));
}

void TestVideoGrid::handlesSitOnBoundaries()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(316, 316));
    applyTemplate(grid, 3, 3, singles(3, 3));
    grid.setEditMode(true);
    CVideoGridHorizontalHeaders *columns = grid.horizontalHeaders();
    QVERIFY(columns);
    QCOMPARE(QRectF(columns->x(), columns->y(), columns->width(), columns->height()), QRectF(16, 0, 300, 16));
    // These positions are relative to the strip, which itself starts at 16. The boundaries lie at
    // 100 and 200, and a handle begins 1.5 px before its boundary.
    QList<double> headerX, handleX;
    for (CVideoGridHeader *header : columns->headerItems()) {
        headerX.append(header->x());
        QCOMPARE(header->width(), 100.0);
    }
    for (CVideoGridHandler *handle : columns->handlerItems())
        handleX.append(handle->x());
    QCOMPARE(headerX, QList<double>({ 0, 100, 200 }));
    QCOMPARE(handleX, QList<double>({ 98.5, 198.5 }));
    QCOMPARE(grid.item(0, 0)->x(), 16.0);
    QCOMPARE(grid.item(0, 0)->y(), 16.0);

    // A handle needs a neighbour on both sides: one column has none, two rows have one.
    applyTemplate(grid, 2, 1, singles(2, 1));
    QCOMPARE(grid.horizontalHeaders()->headersCount(), 1);
    QVERIFY(grid.horizontalHeaders()->handlerItems().isEmpty());
    QCOMPARE(grid.verticalHeaders()->handlerItems().size(), 1);

    grid.setEditMode(false);
    QVERIFY(!grid.horizontalHeaders());
    QCOMPARE(grid.item(0, 0)->x(), 0.0);
    QCOMPARE(grid.item(0, 0)->width(), 316.0);
}

// The two columns beside the handle share 200 px. A drag of 20 gives 120 and 80; one of 200 would
// leave the second column nothing and is held at 184 and 16.
void TestVideoGrid::handleDragSetsFactors_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::newRow("20 right") << 20.0 << 120.0 << 80.0;
    QTest::newRow("30 left") << -30.0 << 70.0 << 130.0;
    QTest::newRow("200 right") << 200.0 << 184.0 << 16.0;
    QTest::newRow("200 left") << -200.0 << 16.0 << 184.0;
}

// A factor is the width over the even share of 100 px, so 120 and 80 px are 1.2 and 0.8. The
// pair's sum stays the same, which is why the third column keeps both its width and its place at
// 216.
void TestVideoGrid::handleDragSetsFactors()
{
    QFETCH(double, distance);
    QFETCH(double, first);
    QFETCH(double, second);
    CVideoGrid grid;
    grid.setSize(QSizeF(316, 316));
    grid.setEditMode(true);
    applyTemplate(grid, 3, 3, singles(3, 3));
    dragHandle(grid.horizontalHeaders()->handlerItems().at(0), distance, true);
    QCOMPARE(grid.columnModificator(0), first / 100);
    QCOMPARE(grid.columnModificator(1), second / 100);
    QCOMPARE(grid.columnModificator(2), 1.0);
    QCOMPARE(grid.item(0, 0)->width(), first);
    QCOMPARE(grid.item(0, 1)->x(), 16 + first);
    QCOMPARE(grid.item(0, 1)->width(), second);
    QCOMPARE(grid.item(0, 2)->x(), 216.0);
    QCOMPARE(grid.horizontalHeaders()->handlerItems().at(0)->x(), first - 1.5);
    QCOMPARE(grid.horizontalHeaders()->headerItems().at(1)->width(), second);
}

// The limit of 16 px holds for rows as well: 216 less the header leaves 200 for two rows, and a
// drag of 500 stops at 184 and 16. The second row then starts at 16 + 184 = 200.
void TestVideoGrid::rowHandleKeepsSmallestHeight()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(216, 216));
    grid.setEditMode(true);
    applyTemplate(grid, 2, 2, singles(2, 2));
    dragHandle(grid.verticalHeaders()->handlerItems().at(0), 500, false);
    QCOMPARE(grid.item(0, 0)->height(), 184.0);
    QCOMPARE(grid.item(1, 0)->y(), 200.0);
    QCOMPARE(grid.item(1, 0)->height(), 16.0);
    QVERIFY(grid.rowModificator(1) > 0);
}

// Setting FullScreen only signals; moving the player to another parent is up to the listener, here
// the test with `container`. The player is back under its cell before InFrame is set, and is then
// fitted to that cell again.
void TestVideoGrid::fullScreenSignals()
{
    CVideoGrid grid;
    grid.setSize(QSizeF(200, 200));
    applyTemplate(grid, 2, 2, singles(2, 2));
    QSignalSpy full(&grid, &CVideoGrid::fullscreenViewed);
    QSignalSpy normal(&grid, &CVideoGrid::normalViewed);
    CVideoGridItem *cell = grid.item(1, 0);
    CVideoPlayer *player = cell->player();
    QQuickItem container;
    player->setPosition(CVideoPlayer::FullScreen);
    QCOMPARE(full.size(), 1);
    QCOMPARE(full.at(0).at(0).value<CVideoPlayer *>(), player);
    player->setParentItem(&container);
    player->setSize(QSizeF(640, 480));
    cell->setWidth(50); // a cell resized meanwhile leaves the full-screen player alone
    QCOMPARE(player->width(), 640.0);
    player->setParentItem(cell);
    player->setPosition(CVideoPlayer::InFrame);
    QCOMPARE(normal.size(), 1);
    QCOMPARE(normal.at(0).at(1).value<CVideoGridItem *>(), cell);
    // The width set in the meantime counts now: 50 - 2 = 48, while the height is still 100 - 2 =
    // 98.
    QCOMPARE(QRectF(player->x(), player->y(), player->width(), player->height()), QRectF(1, 1, 48, 98));
}

QTEST_MAIN(TestVideoGrid)
#include "tst_videogrid.moc"
