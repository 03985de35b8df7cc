// The blocks' measuring: title, column header, group and record rows and
// totals, with the font pinned and the expected sizes taken from the font's
// own metrics.
#include "creportbackend.h"
#include "creportdataitem.h"
#include "creportfield.h"
#include "creportheaderindex.h"
#include "creportresultindex.h"
#include "creportrowindex.h"
#include "creportsettings.h"
#include "creporttextcache.h"
#include "creporttitleindex.h"
#include "reportviewtestsupport.h"

#include <QFontMetrics>
#include <QtTest>

using namespace ReportViewTest;

namespace {
// Sizes are set in pixels rather than points, so the expected heights do not depend on the
// screen's resolution. The family stays the application's default, which initTestCase checks once
// for all tests.
QFont pixelFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The yardstick for the expected heights. The 10 high rectangle is no limit: with word wrap the
// bounding rectangle grows to as many lines as the text needs, and only the width decides where it
// breaks.
int measuredHeight(const QString &text, int width, const QFont &font)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 10), Qt::TextWordWrap, text).height();
}

// Returns the first block of the type in map order, or null if there is none. The cast is
// unchecked, so Block has to be the class that belongs to the type number. The block stays the
// engine's and must not be deleted.
template <typename Block> Block *firstBlock(const CReportBackend &engine, int type)
{
    for (CReportMapIndex *block : engine.map()) {
        if (block->type() == type)
            return static_cast<Block *>(block);
    }
    return nullptr;
}

// Three levels (zone 0, site 1, door 2) over a person column with a long
// name in a narrow cell and a note column, and the passes indicator.
QByteArray threeLevelDocument()
{
    // The one value row yields a group row per level (North, Main, Gate 1) and one record row.
    // Only Person and Note are ungrouped, so the plain columns are 60 + 110 = 170 wide; Site can
    // go without a width because it is a group column.
    return R"({"caption":"Doors","fields":[{"field":0,"name":"Zone","width":100},{"field":1,"name":"Site"},
        {"field":2,"name":"Door","width":90},{"field":3,"name":"Person","width":60},{"field":4,"name":"Note",
        "width":110}],"indicators":[{"field":5,"name":"Passes","fieldType":1,"valueType":3,"width":70}],
        "groups":[{"group":0,"field":0,"aggregators":[{"field":5,"method":1}]},{"group":1,"field":1,
        "aggregators":[{"field":5,"method":1}]},{"group":2,"field":2,"aggregators":[{"field":5,"method":1}]}],
        "results":[{"field":5,"method":1},{"field":3,"method":0}],
        "values":[["North","Main","Gate 1","Alexandra Konstantinopolskaya","-",12]]})";
}
} // namespace

// Each slot that needs an engine builds its own, so the slots share no state and can run alone. Qt
// Test calls initTestCase first and feeds title from title_data.
class TestReportBlocks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void title_data();
    void title();
    void headerBandsAndColumns();
    void headerMovesWithoutMeasuring();
    void rowFontsFillsAndCells();
    void totalsLeaveOutGroupColumns();
    void rowWithoutCells();
    void rowsMoveWithTheirCells();
    void clickedNeedsAPaintedGroupButton();
    void factoryMakesNoChartOfItsOwn();
    void textCacheKeepsTextWidthAndFontApart();
};

void TestReportBlocks::initTestCase()
{
    // QFontInfo names the font really in use, not the one asked for. With another family the long
    // names might wrap differently, and the checks that count on wrapping would say nothing about
    // the blocks.
    QCOMPARE(QFontInfo(QFont()).family(), QStringLiteral("DejaVu Sans"));
}

void TestReportBlocks::title_data()
{
    // The longest key is a column of its own because the test measures the shared key column from
    // it; it stays empty when there are no lines.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("longestKey");

    QTest::newRow("no characteristics")
        << "Passes" << QByteArray("{}") << QStringList() << QStringList() << QString();
    // The filter's keys are out of order on purpose and the expected ones are sorted. The number,
    // the flag, the list and the map still take a line each, with an empty value.
    QTest::newRow("keys in order, only strings shown")
        << "Passes"
        << QByteArray(R"({"Zone":"North","Period":"December","Access point of the building":5,"Flag":true,
                      "List":[1],"Map":{"a":1}})")
        << QStringList { "Access point of the building", "Flag", "List", "Map", "Period", "Zone" }
        << QStringList { "", "", "", "", "December", "North" } << "Access point of the building";
    QTest::newRow("a caption wider than the report wraps")
        << "Passes of every person through every door of the northern zone in December"
        << QByteArray(R"({"Door":"Gate 1","Zone":"North"})") << QStringList { "Door", "Zone" }
        << QStringList { "Gate 1", "North" } << "Door";
    QTest::newRow("a key longer than 250 wraps in its line")
        << "Passes"
        << QByteArray(R"({"A very long characteristic name that cannot fit into two hundred and fifty":"x"})")
        << QStringList { "A very long characteristic name that cannot fit into two hundred and fifty" }
        << QStringList { "x" }
        << "A very long characteristic name that cannot fit into two hundred and fifty";
}

void TestReportBlocks::title()
{
    QFETCH(QString, caption);
    QFETCH(QByteArray, filter);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QString, longestKey);

    // Columns 60 + 70 wide and the indicator 80: the report is 211 wide.
    const auto engine = build(R"({"caption":")" + caption.toUtf8() + R"(","filter":)" + filter
        + R"(,"fields":[{"field":0,"name":"A","width":60},{"field":1,"name":"B","width":70}],
        "indicators":[{"field":2,"name":"C","fieldType":1,"width":80}],"values":[]})");
    // firstBlock returns null when the report has no title, so the next check has to come before
    // any use of the pointer.
    const auto *titleBlock = firstBlock<CReportTitleIndex>(*engine, CReportMapIndex::Title);
    QVERIFY(titleBlock);
    // The columns add up to 210 and the report width counts 1 more. The right edges of the caption
    // and of the values are derived from this number.
    const double reportWidth = 211;
    QCOMPARE(engine->settings()->reportWidth(), reportWidth);

    // The caption starts at x 3, which leaves 211 - 3 = 208 to wrap in; the 6 is added to the
    // wrapped text's height.
    const int captionHeight = QFontMetrics(pixelFont(18, true))
                                  .boundingRect(QRect(3, 3, 208, 10), Qt::TextWordWrap, caption)
                                  .height()
        + 6;
    // The caption begins 3 below the top and each line adds a fixed 18, so 10 remain below the
    // last line. Six keys give 13 + captionHeight + 108.
    QCOMPARE(titleBlock->height(), 13.0 + captionHeight + 18 * keys.size());
    QCOMPARE(titleBlock->caption(), caption);
    const QHash<QString, QRectF> rects = titleBlock->rects();
    QCOMPARE(rects.value("caption"), QRectF(3, 3, reportWidth - 3, captionHeight));
    // One rectangle for the caption and two per line, key and value: six keys make 13.
    QCOMPARE(rects.size(), 1 + 2 * keys.size());

    // All lines share one key column, as wide as the longest key wrapped within 250, plus 10.
    const int keyWidth = QFontMetrics(pixelFont(11, false))
                             .boundingRect(QRect(0, 0, 250, 18), Qt::TextWordWrap, longestKey)
                             .width()
        + 10;
    const QList<CReportMapIndex::ReportFilterItem> lines = titleBlock->lines();
    QCOMPARE(lines.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(lines.at(i).key, keys.at(i));
        QCOMPARE(lines.at(i).value, values.at(i));
        // Lines follow the caption at a fixed pitch, so the third one (i = 2) starts at 3 +
        // captionHeight + 36, even where a key wraps.
        const double top = 3 + captionHeight + 18 * i;
        QCOMPARE(rects.value(QStringLiteral("fc_%1").arg(i)), QRectF(3, top, keyWidth, 18));
        QCOMPARE(rects.value(QStringLiteral("fv_%1").arg(i)),
            QRectF(3 + keyWidth, top, reportWidth - 3 - keyWidth, 18));
    }
    // True for the long caption only. It proves that the row really wraps, to more than two lines'
    // height, and does not pass on a caption that happens to fit.
    if (caption.size() > 40)
        QVERIFY(captionHeight > 2 * QFontMetrics(pixelFont(18, true)).height());
    // True for the overlong key only: wrapping at 250 plus the 10 added keeps the key column
    // within 260.
    if (longestKey.size() > 60)
        QVERIFY(keyWidth <= 260);
}

void TestReportBlocks::headerBandsAndColumns()
{
    // Level 0 groups by field 7, level 1 by field 3; plain columns 1 and 5, indicators 9 and 10.
    const auto engine = build(R"({"fields":[{"field":1,"name":"Person","width":70},{"field":3,"name":"Door",
        "width":50},{"field":5,"name":"Card number of the person","width":60},{"field":7,"name":"Zone of the building"}],
        "indicators":[{"field":9,"name":"Passes","fieldType":1,"width":80},{"field":10,"name":"Time","fieldType":1,
        "width":40}],"groups":[{"group":0,"field":7},{"group":1,"field":3}],"values":[]})");
    const CReportMapIndex *header = engine->headerIndex();
    const QFont font = pixelFont(13, true);
    const QMap<int, CReportField *> fields = engine->fields();
    const double offset = 50; // two levels
    // Only the ungrouped columns 1 and 5 count. Zone of the building has no width of its own and
    // still gets a band this wide.
    const double groupWidth = 70 + 60;

    // A group's band is measured over the whole 130 of the plain columns, and 6 is added to the
    // text height.
    const int door = measuredHeight("Door", int(groupWidth), font) + 6;
    const int zone = measuredHeight("Zone of the building", int(groupWidth), font) + 6;
    // The column names share one row, so the tallest of them sets its height. Names are measured
    // in the full column width, unlike record cells, which lose 6 first.
    const int columnRow
        = qMax(measuredHeight("Person", 70, font), measuredHeight("Card number of the person", 60, font)) + 6;
    QVERIFY(columnRow > measuredHeight("Person", 70, font) + 6); // the long name wraps
    const double top = header->y();
    // The bands are stacked with the deeper level on top: level 1 (field 3), then level 0 (field
    // 7), then the row of column names.
    QCOMPARE(fields.value(3)->headerRect(), QRectF(offset, top, groupWidth, door));
    QCOMPARE(fields.value(7)->headerRect(), QRectF(offset, top + door, groupWidth, zone));
    QCOMPARE(fields.value(1)->headerRect(), QRectF(offset, top + door + zone, 70, columnRow));
    QCOMPARE(fields.value(5)->headerRect(), QRectF(offset + 70, top + door + zone, 60, columnRow));
    const double height = door + zone + columnRow;
    QCOMPARE(header->height(), height);
    // Indicators have no group band above them and reach over the header's full height. They start
    // after the plain columns, at 50 + 130, and the second follows 80 further.
    QCOMPARE(fields.value(9)->headerRect(), QRectF(offset + 130, top, 80, height));
    QCOMPARE(fields.value(10)->headerRect(), QRectF(offset + 210, top, 40, height));
    // 50 for the levels, 130 of plain columns and 80 + 40 of indicators make 300.
    QCOMPARE(header->width(), offset + 250);
}

void TestReportBlocks::headerMovesWithoutMeasuring()
{
    const auto engine = build(gatesDocument(2, false));
    CReportMapIndex *header = engine->headerIndex();
    const QMap<int, CReportField *> fields = engine->fields();
    const double top = header->y();
    // The rectangles are kept as copies, because the fields' own ones change with the move that
    // follows.
    QHash<int, QRectF> before;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        before.insert(it.key(), it.value()->headerRect());
    // Setting y has to carry every field's header rectangle along by the same 250, with sizes
    // untouched; a header moved alone would leave its names behind.
    header->setY(top + 250);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        QCOMPARE(it.value()->headerRect(), before.value(it.key()).translated(0, 250));
    QCOMPARE(header->height(), before.value(3).height());
}

void TestReportBlocks::rowFontsFillsAndCells()
{
    const auto engine = build(threeLevelDocument());
    const double groupWidth = 60 + 110;
    QCOMPARE(engine->settings()->groupWidth(), groupWidth);
    const double offset = 70;

    struct Expected
    {
        int level;
        QString first;
        int pixels;
        bool bold;
        int alpha;
    };
    // Each level down makes the font one pixel smaller, and the fill's alpha matches 170 / (level
    // + 1) cut to an integer: 170, 85, 56. Records are not bold and have no visible fill.
    const QList<Expected> rows { { 0, "North", 13, true, 170 }, { 1, "Main", 12, true, 85 },
        { 2, "Gate 1", 11, true, 56 }, { 3, "Alexandra Konstantinopolskaya", 11, false, 0 } };
    for (const Expected &expected : rows) {
        // The row is found by its level and first text; the check after it stops the test before a
        // missing row is used.
        const CReportRowIndex *row = ReportViewTest::row(*engine, expected.level, expected.first);
        QVERIFY2(row, qPrintable(expected.first));
        QCOMPARE(row->font().pixelSize(), expected.pixels);
        QCOMPARE(row->font().bold(), expected.bold);
        QCOMPARE(row->color(), QColor(227, 230, 237, expected.alpha));

        const QList<CReportDataItem *> cells = row->cells();
        const QHash<int, QRectF> rects = row->cellRects();
        QCOMPARE(rects.size(), cells.size());
        double x = offset;
        int tallest = 0;
        for (int i = 0; i < cells.size(); ++i) {
            const CReportField *field = cells.at(i)->field();
            // A grouped field's cell takes the width of all plain columns together instead of its
            // field's own width.
            const double width = field->isGrouped() ? groupWidth : field->width();
            // Text wraps in the cell's width less 6 and gets 6 more in height: the 60 wide Person
            // cell is measured at 54.
            tallest = qMax(tallest, measuredHeight(cells.at(i)->text(), int(width - 6), row->font()) + 6);
            QCOMPARE(rects.value(i).x(), x);
            QCOMPARE(rects.value(i).width(), width);
            QCOMPARE(rects.value(i).y(), row->y());
            x += width;
        }
        QCOMPARE(row->height(), double(tallest));
        for (const QRectF &rect : rects)
            QCOMPARE(rect.height(), double(tallest));
        // The row ends where its last cell ends. For a group row that is 70 + 170 + 70 = 310.
        QCOMPARE(row->width(), x);
    }
    // Group rows: the value spans the plain columns, the sum follows it.
    const CReportRowIndex *zone = row(*engine, 0, "North");
    QCOMPARE(zone->cells().size(), 2);
    QCOMPARE(zone->cellRects().value(1).x(), offset + groupWidth);
    // The long name wraps in its 60 wide cell and makes the record row tall.
    const CReportRowIndex *record = row(*engine, 3, "Alexandra Konstantinopolskaya");
    QVERIFY(record->height() > 2 * QFontMetrics(record->font()).height());
}

void TestReportBlocks::totalsLeaveOutGroupColumns()
{
    const auto engine = build(threeLevelDocument());
    const auto *totals = firstBlock<CReportResultIndex>(*engine, CReportMapIndex::Result);
    QVERIFY(totals);
    QStringList texts;
    QList<int> numbers;
    for (const CReportDataItem *cell : totals->cells()) {
        texts << cell->text();
        numbers << cell->field()->index();
    }
    // The three grouped fields 0 to 2 have no cell. Note has no result defined but keeps an empty
    // cell, so the totals stay under their columns.
    QCOMPARE(numbers, (QList<int> { 3, 4, 5 }));
    QCOMPARE(texts, (QStringList { "1", "", "12" }));

    const QFont font = pixelFont(13, true);
    const QList<int> widths { 60, 110, 70 };
    const QHash<int, QRectF> rects = totals->cellRects();
    double x = 70;
    int tallest = 0;
    for (int i = 0; i < widths.size(); ++i) {
        // Totals are measured in the full column width with 9 added, where group and record rows
        // use the width less 6 and add 6.
        tallest = qMax(tallest, measuredHeight(texts.at(i), widths.at(i), font) + 9);
        QCOMPARE(rects.value(i).x(), x);
        QCOMPARE(rects.value(i).width(), double(widths.at(i)));
        x += widths.at(i);
    }
    QCOMPARE(totals->height(), double(tallest));
    QCOMPARE(totals->width(), x);
}

void TestReportBlocks::rowWithoutCells()
{
    const auto engine = build(threeLevelDocument());
    for (int type : { CReportMapIndex::GroupRow, CReportMapIndex::RecordRow }) {
        // Blocks made straight from the factory belong to the caller, so the loop deletes them.
        // Without cells there is no height, but the width still holds the 70 of the three levels.
        CReportMapIndex *row = type == CReportMapIndex::GroupRow
            ? CReportMapIndex::createGroup({}, engine.get(), 40, 0)
            : CReportMapIndex::createRecord({}, engine.get(), 40, 3);
        QCOMPARE(row->type(), type);
        QCOMPARE(row->y(), 40.0);
        QCOMPARE(row->height(), 0.0);
        QCOMPARE(row->width(), 70.0);
        delete row;
    }
}

void TestReportBlocks::rowsMoveWithTheirCells()
{
    const auto engine = build(threeLevelDocument());
    CReportRowIndex *record = row(*engine, 3, "Alexandra Konstantinopolskaya");
    const QHash<int, QRectF> before = record->cellRects();
    const double height = record->height();
    // A move shifts the cells' rectangles with the row and must leave its height alone.
    record->setY(record->y() + 1000);
    QCOMPARE(record->height(), height);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(record->cellRects().value(it.key()), it.value().translated(0, 1000));
}

void TestReportBlocks::clickedNeedsAPaintedGroupButton()
{
    const auto engine = build(threeLevelDocument());
    CReportRowIndex *zone = row(*engine, 0, "North");
    CReportRowIndex *record = row(*engine, 3, "Alexandra Konstantinopolskaya");
    // Before any paint there is no button to hit.
    for (const QPointF &point : { QPointF(5, zone->y() + 8), QPointF(0, 0), QPointF(100, zone->y() + 5) }) {
        QVERIFY(!zone->clicked(point.x(), point.y()));
        // The point is carried over to the record row at the same distance from that row's top:
        // zone y + 8 becomes record y + 8.
        QVERIFY(!record->clicked(point.x(), point.y() - zone->y() + record->y()));
    }
    // A click that hits nothing must leave the collapsed state as it was.
    QVERIFY(!zone->collapsed());
    QVERIFY(!record->collapsed());
}

void TestReportBlocks::factoryMakesNoChartOfItsOwn()
{
    const auto engine = build(threeLevelDocument());
    // The general factory makes no chart; it returns null for the chart type, as for the number 6
    // below, and so does createChart itself.
    QVERIFY(!CReportMapIndex::createInstance(CReportMapIndex::Chart, engine.get(), 0, 0));
    QVERIFY(!CReportMapIndex::createInstance(6, engine.get(), 0, 0));
    QVERIFY(!CReportMapIndex::createChart(engine.get(), 0, 0));
    // A title can be made on its own and is already measured when it is returned. It belongs to
    // the caller.
    CReportMapIndex *title = CReportMapIndex::createInstance(CReportMapIndex::Title, engine.get(), 0, 0);
    QVERIFY(title->height() > 0);
    delete title;
}

void TestReportBlocks::textCacheKeepsTextWidthAndFontApart()
{
    const QString text = QStringLiteral("Passes through the northern gate");
    // The cases differ from one another in the width alone, in the font, or in the pixel size
    // alone, so a key that left one of these out would return another case's height.
    const QList<QPair<int, QFont>> cases { { 40, pixelFont(11, false) }, { 400, pixelFont(11, false) },
        { 40, pixelFont(13, true) }, { 40, pixelFont(18, true) } };
    CReportTextCache cache;
    // The second round asks for the same texts again. It has to return the same heights without
    // adding entries, which the size check at the end proves.
    for (int round = 0; round < 2; ++round) {
        for (const auto &measure : cases)
            QCOMPARE(cache.textHeight(text, measure.first, measure.second),
                measuredHeight(text, measure.first, measure.second));
        QCOMPARE(cache.textHeight(QString(), 40, pixelFont(11, false)),
            measuredHeight(QString(), 40, pixelFont(11, false)));
    }
    // Four cases and the empty text, which has an entry of its own: 5 after both rounds.
    QCOMPARE(cache.size(), cases.size() + 1);
}

// Runs the class for the test program and returns 0 when no test failed.
int runBlockTests(int argc, char **argv)
{
    TestReportBlocks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_blocks.moc"
