// The report view over engines built in the test's thread: what the painter
// shows at a display position (painted into images), the gutter's buttons,
// the node buttons, the wheel and the zoom, and the vertical bar's range.
#include "creportbackend.h"
#include "creportmapindex.h"
#include "creportrowindex.h"
#include "creportscrollarea.h"
#include "creportscrollcontent.h"
#include "creportscrollcontentpainter.h"
#include "creportscroller.h"
#include "creportsettings.h"
#include "reportfixture.h"
#include "reportviewtestsupport.h"

#include <QPainter>
#include <QtTest>

using namespace ReportViewTest;

namespace {
// Every {"caption" in the text is replaced, so the pattern relies on caption being the first key
// of its object. With another key order nothing would change, and pinnedHeaderCoversRows would
// stop at its fixHeader() check.
QByteArray pinned(QByteArray document)
{
    return document.replace(R"({"caption")", R"({"fixHeader":true,"caption")");
}

// One record whose note wraps into a row far taller than a 100-unit band.
QByteArray tallRowDocument()
{
    // 16 characters repeated 300 times give 4800 characters for a column only 60 wide.
    const QByteArray note = QByteArray("many words here ").repeated(300);
    // The note is spliced into the JSON unescaped, so it must hold no quotes, backslashes or line
    // breaks. The second record is short and gives an ordinary row after the tall one.
    return R"({"caption":"Tall","fields":[{"field":0,"name":"Note","width":60},{"field":1,"name":"Door","width":90}],
        "indicators":[{"field":2,"name":"Passes","fieldType":1,"valueType":3,"width":80}],"groups":[],
        "results":[{"field":2,"method":1}],"values":[[")"
        + note + R"(","d1",1],["short","d2",2]]})";
}

// A thousand rows make the report far taller than the 300-unit views used here, even at 30 % zoom,
// where such a view spans 1000 units.
QByteArray longDocument(int levels)
{
    ReportFixtureOptions options;
    options.rows = 1000;
    options.levels = levels;
    return ReportFixture::document(options);
}

// The image has the painter's own size, fractions cut off, and no zoom is applied: pixel y shows
// the report at display() + y. Whatever the painter leaves alone stays white, which the tests use
// as proof that nothing was painted there.
QImage grab(CReportScrollContentPainter *painter)
{
    QImage image(int(painter->width()), int(painter->height()), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    painter->paint(&p);
    return image;
}

// Pixels of another colour than the background in a rectangle of the image.
int inkIn(const QImage &image, const QRect &rect, QRgb background)
{
    // Clipping keeps pixel() within the image. A rectangle wholly outside gives an empty
    // intersection, so the loops do not run and the result is 0. Colours are compared exactly, so
    // the faint edge pixels of smoothed text count as ink too.
    int ink = 0;
    const QRect clipped = rect.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (image.pixel(x, y) != background)
                ++ink;
        }
    }
    return ink;
}

// Sends one wheel turn, where a delta of 120 is one notch of an ordinary mouse wheel. The pixel
// delta stays null, so only the angle delta carries the movement. sendEvent() delivers before it
// returns, and the caller can check the effect on its next line.
void wheel(QQuickItem *item, int delta, Qt::KeyboardModifiers modifiers, bool horizontal = false)
{
    QWheelEvent event(QPointF(20, 20), QPointF(20, 20), QPoint(),
        horizontal ? QPoint(delta, 0) : QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(item, &event);
}

// The block type is tested before the cast, because static_cast checks nothing at run time.
// Returns null for a report without group rows.
CReportRowIndex *firstGroupRow(const CReportBackend &engine)
{
    for (CReportMapIndex *block : engine.map()) {
        if (block->type() == CReportMapIndex::GroupRow)
            return static_cast<CReportRowIndex *>(block);
    }
    return nullptr;
}

// An area of a size showing an engine.
struct View
{
    // The engine is only borrowed. The tests declare it before the View, so the View is destroyed
    // first.
    explicit View(CReportBackend *engine, QSizeF size = QSizeF(700, 300))
    {
        area.setSize(size);
        area.content()->setSource(engine);
    }
    CReportScrollContentPainter *painter() const { return area.content()->painter(); }
    // The position is in report units and becomes the view's top edge, whatever the zoom.
    void showAt(double display) { area.content()->moveToPoint(display); }

    CReportScrollArea area;
};
} // namespace

// The class has no fields: each test builds its own objects, so none depends on what another left
// scrolled, zoomed or collapsed. A slot ending in _data fills the table from which the slot of the
// same name runs once per row.
class TestReportView : public QObject
{
    Q_OBJECT
private slots:
    void tallBlockAboveTheViewIsPainted();
    void pinnedHeaderCoversRows();
    void levelStripAndItsButtons();
    void gutterPresses_data();
    void gutterPresses();
    void nodeButtonsCollapseAndExpand();
    void wheelZoomsInNotchesAndClamps();
    void otherModifiersScroll();
    void endIsReachableAtEveryZoom_data();
    void endIsReachableAtEveryZoom();
    void collapsingKeepsThePlace();
    void fittingReportHidesBothHandles();
    void withoutEngineInputChangesNothing();
    void reportWithoutBlocksPaintsNothing();
};

void TestReportView::tallBlockAboveTheViewIsPainted()
{
    const auto engine = build(tallRowDocument());
    const CReportMapIndex *tall = nullptr;
    for (CReportMapIndex *block : engine->map()) {
        if (block->type() == CReportMapIndex::RecordRow) {
            tall = block;
            break;
        }
    }
    QVERIFY(tall);
    // The view is 300 units high and will start 300 units into the row, so a row of more than 600
    // fills it from top to bottom.
    QVERIFY2(tall->height() > 600, "the note must wrap over several bands");
    View view(engine.get());
    // The view's top lies 300 units into the tall row, in bands where no block begins.
    view.showAt(tall->y() + 300);
    QCOMPARE(view.painter()->display(), tall->y() + 300);
    const QImage image = grab(view.painter());
    const int offset = engine->settings()->reportOffset();
    // The rectangle starts below the 23-unit level strip and right of the gutter, inside the
    // 60-unit note column, so the ink counted here can only come from the note.
    QVERIFY2(inkIn(image, QRect(offset + 4, 30, 50, 200), qRgb(255, 255, 255)) > 50,
        "the note's text reaches into the view");
    // The gutter strip is painted over it.
    QCOMPARE(image.pixel(offset - 2, 22), qRgb(250, 250, 250));
    // With an offset of 50 the strip ends at x = 48, and column 49 stays white even though the
    // tall row is painted behind it.
    QCOMPARE(image.pixel(offset - 1, 22), qRgb(255, 255, 255));
}

void TestReportView::pinnedHeaderCoversRows()
{
    const auto engine = build(pinned(gatesDocument(2, false)));
    QVERIFY(engine->fixHeader());
    const CReportMapIndex *header = engine->headerIndex();
    View view(engine.get());
    // A column just inside the header's right edge, well away from the gutter's buttons.
    const int probeX = int(header->width()) - 5;

    // At the top the header stands at its own place below the title.
    QImage image = grab(view.painter());
    QCOMPARE(image.pixel(probeX, int(header->y()) + 5), qRgb(227, 230, 237));
    QVERIFY(image.pixel(probeX, 5) != qRgb(227, 230, 237));

    // Once the display passes its y it is pinned at the top, once.
    const double display = header->y() + header->height() + 20;
    // The header's own place now ends 20 units above the view, so header grey at the top can only
    // come from the pinned copy.
    view.showAt(display);
    image = grab(view.painter());
    QCOMPARE(image.pixel(probeX, 5), qRgb(227, 230, 237));
    // The copy is pinned at its full height: its grey is still there two units above its lower
    // edge.
    QCOMPARE(image.pixel(probeX, int(header->height()) - 2), qRgb(227, 230, 237));

    // Group rows whose button lies under it cannot be clicked; the rest can.
    int covered = 0;
    int open = 0;
    for (CReportMapIndex *block : engine->map()) {
        // Blocks that end above the view or begin below it are left out, since they say nothing
        // about the header covering them.
        if (block->type() != CReportMapIndex::GroupRow || block->y() + block->height() < display
            || block->y() > display + view.painter()->height())
            continue;
        auto *row = static_cast<CReportRowIndex *>(block);
        const bool clickable = view.painter()->clickableRows().contains(row);
        // row->y() - display is the row's place in the view, and 13 units further down lies inside
        // its button, which spans 3 to 15. With a header 40 high, a row at 20 counts as covered
        // (33 < 40) and one at 30 as open (43 > 40).
        if (header->height() > row->y() + 13 - display) {
            QVERIFY(!clickable);
            ++covered;
            // A press on its button (below the level strip) leaves it as it was.
            const QRectF button = row->nodeButton();
            // Level buttons take presses down to y = 13, so a press higher up could change the
            // level and hide what the node button did.
            if (button.center().y() > 13) {
                view.painter()->press(Qt::LeftButton, button.center());
                QVERIFY(!row->collapsed());
            }
        } else {
            QVERIFY(clickable);
            ++open;
        }
    }
    // Both kinds of row must have occurred, or the checks in the loop would have proved nothing.
    QVERIFY(covered > 0);
    QVERIFY(open > 0);
}

void TestReportView::levelStripAndItsButtons()
{
    const auto engine = build(gatesDocument(2, false));
    // The pixel positions below hold for this offset only: the strip is one unit narrower than it.
    QCOMPARE(engine->settings()->reportOffset(), 50);
    View view(engine.get());
    const QImage image = grab(view.painter());
    const QRgb strip = qRgb(250, 250, 250);
    const QRgb border = qRgb(220, 220, 220);
    // 49 x 23.
    QCOMPARE(image.pixel(48, 22), strip);
    QCOMPARE(image.pixel(49, 22), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(48, 23), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(0, 0), strip);
    // Three buttons with their left edges at 1, 13 and 25; the last ends at 37.
    for (int x : { 1, 13, 25, 37 })
        QCOMPARE(image.pixel(x, 7), border);
    // Left of the first border and right of the last one the bare strip shows, so there is no
    // fourth button.
    QCOMPARE(image.pixel(0, 7), strip);
    for (int x = 38; x < 49; ++x)
        QCOMPARE(image.pixel(x, 7), strip);
    // Each holds its number.
    for (int button = 0; button < 3; ++button)
        QVERIFY(inkIn(image, QRect(1 + 12 * button + 2, 3, 9, 9), strip) > 0);
    // The counterpart to the number check: the same kind of rectangle beyond the last button holds
    // no ink.
    QCOMPARE(inkIn(image, QRect(38, 3, 10, 9), strip), 0);
}

// The points sit on the limits. (13, 13) is the left edge of button 2 and the lowest y that still
// counts, (5, 14) is one unit too low, and x = 50 is the first position outside the gutter.
void TestReportView::gutterPresses_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("expectedLevel"); // -2 unchanged, -1 all, n viewLevel(n)

    QTest::newRow("button 1") << int(Qt::LeftButton) << QPointF(5, 5) << 0;
    QTest::newRow("button 2") << int(Qt::LeftButton) << QPointF(13, 13) << 1;
    QTest::newRow("button 3 shows all") << int(Qt::LeftButton) << QPointF(30, 5) << -1;
    QTest::newRow("beyond the buttons") << int(Qt::LeftButton) << QPointF(40, 5) << -2;
    QTest::newRow("below the strip") << int(Qt::LeftButton) << QPointF(5, 14) << -2;
    QTest::newRow("right of the gutter") << int(Qt::LeftButton) << QPointF(50, 5) << -2;
}

// The expected result comes from a second engine with the same document, driven directly through
// viewLevel() and viewAll(). Comparing the two layouts shows that a press does just what that call
// does, or nothing for -2.
void TestReportView::gutterPresses()
{
    QFETCH(int, button);
    QFETCH(QPointF, point);
    QFETCH(int, expectedLevel);
    const auto engine = build(gatesDocument(2, false));
    const auto expected = build(gatesDocument(2, false));
    // Start from level 0 so that "all" shows a change.
    engine->viewLevel(0);
    expected->viewLevel(0);
    if (expectedLevel == -1)
        expected->viewAll();
    else if (expectedLevel >= 0)
        expected->viewLevel(expectedLevel);
    View view(engine.get());
    grab(view.painter());
    view.painter()->press(Qt::MouseButton(button), point);
    QCOMPARE(layout(*engine), layout(*expected));
}

void TestReportView::nodeButtonsCollapseAndExpand()
{
    const auto engine = build(gatesDocument(2, false));
    // The untouched layout is the reference for the right presses, which must not change it, and
    // for the final expand, which must restore it.
    const QStringList full = layout(*engine);
    View view(engine.get());
    grab(view.painter());
    CReportRowIndex *row = firstGroupRow(*engine);
    QVERIFY(view.painter()->clickableRows().contains(row));
    const QRectF button = row->nodeButton();
    QCOMPARE(button, QRectF(1, row->y() + 3, 12, 12));

    QSignalSpy popup(&view.area, &CReportScrollArea::viewLevelsPopup);
    // The popup gets the press position rounded to whole units, 10.5 to 11 and 4.4 to 4. The third
    // argument is 2 for this document.
    view.painter()->press(Qt::RightButton, QPointF(10.5, 4.4));
    QCOMPARE(popup.count(), 1);
    QCOMPARE(popup.at(0).at(0).toDouble(), 11.0);
    QCOMPARE(popup.at(0).at(1).toDouble(), 4.0);
    QCOMPARE(popup.at(0).at(2).toInt(), 2);
    // Outside the gutter a right press asks for no popup, so the count stays at 1.
    view.painter()->press(Qt::RightButton, QPointF(50, 40));
    QCOMPARE(popup.count(), 1);
    QCOMPARE(layout(*engine), full);

    view.painter()->press(Qt::LeftButton, button.center());
    QVERIFY(row->collapsed());
    const QStringList collapsed = layout(*engine);
    QVERIFY(collapsed.size() < full.size());
    // In the collapsed layout the line after group B is the next top group, so everything below B
    // is gone.
    QCOMPARE(collapsed.at(collapsed.indexOf(QStringLiteral("G0 B")) + 1), QStringLiteral("G0 A"));
    // The plus is painted now: a vertical stroke through the button's middle.
    QImage image = grab(view.painter());
    // Column 6 is the middle of the 12-unit button, and y + 4 lies above its centre line. Only the
    // plus's vertical stroke colours this pixel; a minus leaves it blank. The row stays where it
    // is when toggled, so the same point serves both pictures.
    const QPoint middle(int(button.x() + 6), int(button.y() + 4));
    QCOMPARE(image.pixel(middle), qRgb(220, 220, 220));

    view.painter()->press(Qt::LeftButton, row->nodeButton().center());
    QVERIFY(!row->collapsed());
    QCOMPARE(layout(*engine), full);
    image = grab(view.painter());
    QVERIFY(image.pixel(middle) != qRgb(220, 220, 220));
}

void TestReportView::wheelZoomsInNotchesAndClamps()
{
    const auto engine = build(longDocument(2));
    View view(engine.get());
    // One notch adds 10 to the scale. The painter's height shrinks by the same factor, because the
    // view then shows fewer report units: 300 / 1.1, about 273.
    wheel(&view.area, 120, Qt::ControlModifier);
    QCOMPARE(view.area.contentScale(), 110.0);
    QCOMPARE(view.painter()->scale(), 1.1);
    QCOMPARE(view.painter()->height(), 300 / 1.1);
    for (int i = 0; i < 10; ++i)
        wheel(&view.area, 120, Qt::ControlModifier);
    // Ten more notches would lead to 210, but the scale stops at 170. The offset stops with it at
    // 70; had it run on to 110, the next notches back would seem to do nothing.
    QCOMPARE(view.area.contentScale(), 170.0);
    QCOMPARE(view.area.zoomOffset(), 70.0);
    // The first notch back changes the zoom at once.
    wheel(&view.area, -120, Qt::ControlModifier);
    QCOMPARE(view.area.contentScale(), 160.0);
    for (int i = 0; i < 20; ++i)
        wheel(&view.area, -120, Qt::ControlModifier);
    // From 160, twenty notches down would reach -40; the lower limit is 30, an offset of -70.
    QCOMPARE(view.area.contentScale(), 30.0);
    QCOMPARE(view.area.zoomOffset(), -70.0);
    wheel(&view.area, 120, Qt::ControlModifier);
    QCOMPARE(view.area.contentScale(), 40.0);
    // A small delta moves by that delta.
    wheel(&view.area, 3, Qt::ControlModifier);
    QCOMPARE(view.area.contentScale(), 43.0);
}

void TestReportView::otherModifiersScroll()
{
    const auto engine = build(longDocument(2));
    // The view is only 300 wide so that the report overflows sideways as well and both handles
    // show.
    View view(engine.get(), QSizeF(300, 300));
    CReportScroller *vertical = view.area.verticalScroller();
    CReportScroller *horizontal = view.area.horizontalScroller();
    QVERIFY(vertical->handle()->isVisible());
    QVERIFY(horizontal->handle()->isVisible());
    wheel(&view.area, -120, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view.area.contentScale(), 100.0);
    const double down = vertical->handle()->position();
    QVERIFY(down > 1);
    // A handle rests at 1, not 0. relation() turns report units into track units, so one notch
    // moves the handle by 120 times that.
    QCOMPARE(down, 1 + 120 * vertical->relation());
    QVERIFY(view.painter()->display() > 0);
    wheel(&view.area, 120, Qt::NoModifier);
    QCOMPARE(vertical->handle()->position(), 1.0);
    QCOMPARE(view.painter()->display(), 0.0);
    // Ctrl with a sideways wheel scrolls sideways.
    wheel(&view.area, -120, Qt::ControlModifier, true);
    QCOMPARE(view.area.contentScale(), 100.0);
    QVERIFY(horizontal->handle()->position() > 1);
    // Sideways scrolling moves the content item itself to the left, while vertical scrolling
    // changes the painter's display position.
    QVERIFY(view.area.content()->x() < 0);
}

void TestReportView::endIsReachableAtEveryZoom_data()
{
    QTest::addColumn<int>("notches");
    // Seven notches of 10 from 100 reach either limit: 100 - 70 = 30 and 100 + 70 = 170.
    QTest::newRow("30 %") << -7;
    QTest::newRow("100 %") << 0;
    QTest::newRow("170 %") << 7;
}

void TestReportView::endIsReachableAtEveryZoom()
{
    QFETCH(int, notches);
    const auto engine = build(longDocument(2));
    View view(engine.get());
    for (int i = 0; i < qAbs(notches); ++i)
        wheel(&view.area, notches > 0 ? 120 : -120, Qt::ControlModifier);
    const double scale = view.area.contentScale() / 100;
    const double reportHeight = engine->settings()->reportHeight();
    // The furthest position is the report's height less what the view spans in report units: 1000
    // at 30 %, 300 at 100 % and about 176 at 170 %.
    const double end = reportHeight - 300 / scale;
    QVERIFY(end > 0);
    CReportScroller *vertical = view.area.verticalScroller();
    // Far more than any track length, so scrollAt() has to clamp to the end. The -5 further down
    // tests the clamp at the start.
    vertical->scrollAt(1e9);
    QCOMPARE(view.painter()->display(), end);
    // The last block ends exactly at the bottom of the view.
    const CReportMapIndex *last = engine->map().last();
    QCOMPARE(last->y() + last->height() - view.painter()->display(), view.painter()->height());
    // Nothing beyond it: further turns change nothing.
    wheel(&view.area, -120, Qt::NoModifier);
    QCOMPARE(view.painter()->display(), end);
    vertical->scrollAt(-5);
    QCOMPARE(view.painter()->display(), 0.0);
}

void TestReportView::collapsingKeepsThePlace()
{
    const auto engine = build(longDocument(2));
    View view(engine.get());
    CReportScroller *vertical = view.area.verticalScroller();
    // Four fifths down the track.
    vertical->scrollAt(1 + (vertical->height() - 3 - vertical->handle()->height()) * 0.8);
    const double before = view.painter()->display();
    QVERIFY(before > 0);
    // The last group row that begins above the view's bottom.
    CReportRowIndex *row = nullptr;
    for (CReportMapIndex *block : engine->map()) {
        // Later matches overwrite earlier ones, so the loop ends with the lowest such row. At 100
        // % zoom the view spans 300 units.
        if (block->type() == CReportMapIndex::GroupRow && block->y() < before + 300)
            row = static_cast<CReportRowIndex *>(block);
    }
    QVERIFY(row);
    const double heightBefore = engine->settings()->reportHeight();
    // The row's flag is set first and the engine told afterwards; expanding below keeps the same
    // order.
    row->setCollapsed(true);
    engine->collapsed(row);
    const double heightAfter = engine->settings()->reportHeight();
    QVERIFY(heightAfter < heightBefore - 300);
    // The old position must still exist in the shorter report. Otherwise the view would have to
    // move up to the new end and the comparison below would not hold.
    QVERIFY(heightAfter - 300 > before);
    QVERIFY2(qAbs(view.painter()->display() - before) < 1,
        qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(view.painter()->display())));
    // And back.
    row->setCollapsed(false);
    engine->expanded(row);
    QVERIFY(qAbs(view.painter()->display() - before) < 1);
}

void TestReportView::fittingReportHidesBothHandles()
{
    const auto engine = build(gatesDocument(2, false));
    View view(engine.get(), QSizeF(2000, 2000));
    for (CReportScroller *bar : { view.area.verticalScroller(), view.area.horizontalScroller() }) {
        QVERIFY(!bar->handle()->isVisible());
        // A hidden handle must also be back at its resting position of 1, in step with a display
        // position and content offset of 0.
        QCOMPARE(bar->handle()->position(), 1.0);
    }
    QCOMPARE(view.painter()->display(), 0.0);
    QCOMPARE(view.area.content()->x(), 0.0);
}

void TestReportView::withoutEngineInputChangesNothing()
{
    CReportScrollArea area;
    area.setSize(QSizeF(400, 300));
    CReportScrollContentPainter *painter = area.content()->painter();
    QSignalSpy popup(&area, &CReportScrollArea::viewLevelsPopup);
    wheel(&area, 120, Qt::ControlModifier);
    QCOMPARE(area.contentScale(), 100.0);
    QCOMPARE(painter->scale(), 1.0);
    painter->press(Qt::RightButton, QPointF(5, 5));
    painter->press(Qt::LeftButton, QPointF(5, 5));
    QCOMPARE(popup.count(), 0);
    // Without an engine the width is set by hand, so that grab() has an image to paint into.
    painter->setWidth(400);
    QCOMPARE(inkIn(grab(painter), QRect(0, 0, 400, 300), qRgb(255, 255, 255)), 0);

    // An engine that has not built yet has no settings: the same.
    CReportBackend unbuilt;
    area.content()->setSource(&unbuilt);
    wheel(&area, 120, Qt::ControlModifier);
    QCOMPARE(area.contentScale(), 100.0);
    painter->press(Qt::RightButton, QPointF(5, 5));
    QCOMPARE(popup.count(), 0);
    // The area was declared before the engine and outlives it, so the engine is detached before it
    // is destroyed.
    area.content()->setSource(nullptr);
}

void TestReportView::reportWithoutBlocksPaintsNothing()
{
    // The JSON breaks off inside the fields array, so the engine has nothing to build blocks from.
    const auto engine = build(R"({"caption":"Broken","fields":[)");
    QVERIFY(engine->map().isEmpty());
    View view(engine.get());
    view.painter()->setWidth(300);
    const QImage image = grab(view.painter());
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    // The whole picture is compared, so not even the level strip may be painted.
    QCOMPARE(image, white);
}

// Lets a shared main() run these tests; the result is QTest's exit code, 0 when nothing failed.
int runViewTests(int argc, char **argv)
{
    TestReportView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_view.moc"
