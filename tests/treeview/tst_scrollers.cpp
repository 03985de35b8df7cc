/*
 * Checks two kinds of scroll bar: CVerticalScroller, which reports positions in whole rows of 30,
 * and CElementsScroller, which moves the content of a CElementsScrollArea without snapping to
 * rows. For the first, the content height sets a maximum, the position is clamped to it, and the
 * handle and the scrolled signal follow. For the second, the handle position leads, and the area
 * shifts its content by the ratio of visible to full size. Much is checked on items without a
 * window; tests that need mouse delivery show one.
 */
#include "celementsscrollarea.h"
#include "celementsscroller.h"
#include "celementsscrollhandle.h"
#include "croundedrectangle.h"
#include "cverticalscroller.h"
#include "cverticalscrollhandle.h"
#include "testsupport.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// The tree's scroll bar and the scroller area.
class TestScrollers : public QObject
{
    Q_OBJECT
private slots:
    void snapsToRows_data();
    void snapsToRows();
    void handleFollowsContent();
    void scrollToClampsAndReportsWholeRows();
    void contentThatFitsKeepsPositionZero();
    void handleDragReportsOnlyRowCrossings();
    void trackPressMovesHandle_data();
    void trackPressMovesHandle();
    void minimumHandleHeight();
    void hoverShowsTrackOnlyWhenScrollable();
    void handleIsPaintedHalfTransparent();

    void areaFollowsDraggedHandle();
    void areaWithSmallContentDoesNotMove();
    void areaWithoutContentIgnoresWheel();
    void areaWheelScrollsByRelation();
    void trackClickStepsTenPixels();
};

namespace {
// A bar of the tree view: 7 wide, `height` high.
struct Bar {
    QQuickItem root;
    // Owned by root through the parent item, so the pointer is valid as long as the struct is.
    CVerticalScroller *bar;
    explicit Bar(double height)
        : bar(new CVerticalScroller(&root))
    {
        bar->setSize(QSizeF(7, height));
    }
};
} // namespace

void TestScrollers::snapsToRows_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("shown");
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("29.9") << 29.9 << 0.0;
    // Positions are cut down to a row, not rounded: 45 is half way through the second row and
    // still gives 30.
    QTest::newRow("45") << 45.0 << 30.0;
    QTest::newRow("59.9") << 59.9 << 30.0;
    QTest::newRow("60") << 60.0 << 60.0;
    QTest::newRow("3000015") << 3000015.0 << 3000000.0;
}

void TestScrollers::snapsToRows()
{
    QFETCH(double, position);
    QFETCH(double, shown);
    QCOMPARE(snapToRow(position), shown);
}

void TestScrollers::handleFollowsContent()
{
    Bar b(300);
    b.bar->setMax(600);
    // One spare row of 30 is added to the content height, so a position snapped down at the end
    // still has the last row in view. The handle takes the visible share of the bar: 300 / 630 ×
    // 300, about 142.9.
    QCOMPARE(b.bar->max(), 630.0);
    QVERIFY(b.bar->handleItem()->isVisible());
    QCOMPARE(b.bar->handleItem()->height(), 300.0 / 630.0 * 300.0);
    QCOMPARE(b.bar->handleItem()->barItem()->height(), b.bar->handleItem()->height());
    QCOMPARE(b.bar->handleItem()->width(), 7.0);
    // 330 is the furthest position, 630 − 300, so the handle's lower edge meets the end of the
    // bar: 157.1 + 142.9 = 300.
    b.bar->scrollTo(330);
    // The handle's top: 330 × 300 / 630.
    QCOMPARE(b.bar->handleItem()->y(), 330.0 * 300.0 / 630.0);
}

void TestScrollers::scrollToClampsAndReportsWholeRows()
{
    Bar b(300);
    b.bar->setMax(600);
    QSignalSpy scrolled(b.bar, &CVerticalScroller::scrolled);
    // The bar keeps the exact 45 but reports and shows the snapped 30, so displayTo() is 30 + 300.
    b.bar->scrollTo(45);
    QCOMPARE(scrolled.takeFirst().at(0).toDouble(), 30.0);
    QCOMPARE(b.bar->exactPosition(), 45.0);
    QCOMPARE(b.bar->displayTo(), 330.0);
    b.bar->scrollOn(-120);
    QCOMPARE(scrolled.takeFirst().at(0).toDouble(), 0.0);
    b.bar->scrollTo(10000);
    QCOMPARE(scrolled.takeFirst().at(0).toDouble(), 330.0);
    QCOMPARE(b.bar->exactPosition(), 330.0);
    b.bar->scrollTo(10000);
    // The bar was already at its end, so the shown row didn't change and no signal came.
    QCOMPARE(scrolled.count(), 0);
}

void TestScrollers::contentThatFitsKeepsPositionZero()
{
    Bar b(300);
    // 100 + 30 is less than the bar's 300, so there is nothing to scroll and the request for 50
    // has no effect.
    b.bar->setMax(100);
    QVERIFY(!b.bar->handleItem()->isVisible());
    QSignalSpy scrolled(b.bar, &CVerticalScroller::scrolled);
    b.bar->scrollTo(50);
    QCOMPARE(b.bar->displayFrom(), 0.0);
    QCOMPARE(scrolled.count(), 0);
    // Exactly one row lower than the bar: maximum 300 is not above it, still hidden.
    b.bar->setMax(270);
    QVERIFY(!b.bar->handleItem()->isVisible());
    b.bar->setMax(271);
    QVERIFY(b.bar->handleItem()->isVisible());
}

void TestScrollers::handleDragReportsOnlyRowCrossings()
{
    QQuickWindow window;
    window.resize(100, 300);
    auto *bar = new CVerticalScroller(window.contentItem());
    bar->setSize(QSizeF(7, 300));
    bar->setMax(600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy scrolled(bar, &CVerticalScroller::scrolled);
    // The grip lies on the handle, which is about 142.9 high at the top of the bar, so the press
    // starts a drag.
    const QPoint grip(3, 20);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, grip);
    QVERIFY(bar->isPolling());
    QVector<double> expected;
    double last = 0;
    for (int step = 1; step <= 40; ++step) {
        QTest::mouseMove(&window, grip + QPoint(0, step));
        QCOMPARE(bar->handleItem()->y(), double(step));
        // Called by hand so that every step is polled, whatever the real timer does.
        bar->onTimeout(); // the poll timer's tick
        // One pixel of the handle is 630 / 300 = 2.1 of content: step 14 gives 29.4 and still row
        // position 0, step 15 gives 31.5 and so 30, step 29 gives 60.9 and so 60. Forty steps
        // therefore report just 30 and 60.
        const double shown = snapToRow(step / (300.0 / 630.0));
        if (shown != last)
            expected << shown;
        last = shown;
    }
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 40));
    QVERIFY(!bar->isPolling());
    QVector<double> reported;
    for (const QList<QVariant> &call : scrolled)
        reported << call.at(0).toDouble();
    QCOMPARE(reported, expected);
    QVERIFY(reported.size() < 40);
    for (double value : reported)
        QCOMPARE(std::fmod(value, 30.0), 0.0);
}

void TestScrollers::trackPressMovesHandle_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<double>("handleY");
    QTest::newRow("above the bar") << -3 << 0.0;
    // The handle's top goes to the pressed y, kept between 0 and 300 − 142.9; a press at 290
    // therefore leaves it at about 157.1.
    QTest::newRow("near the end") << 290 << 300.0 - 300.0 / 630.0 * 300.0;
    QTest::newRow("middle") << 100 << 100.0;
}

void TestScrollers::trackPressMovesHandle()
{
    QFETCH(int, pressY);
    QFETCH(double, handleY);
    QQuickWindow window;
    window.resize(100, 400);
    auto *bar = new CVerticalScroller(window.contentItem());
    bar->setPosition(QPointF(0, 50));
    bar->setSize(QSizeF(7, 300));
    bar->setMax(600);
    // The handle away from the pressed point.
    if (pressY < 0)
        bar->scrollTo(330);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A press above the bar is delivered to it only while it grabs; feed it directly.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, pressY), QPointF(3, pressY + 50),
        QPointF(3, pressY + 50), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent to the bar itself, the press counts as one on the track even where the handle covers
    // it, as at y 100. The case above the bar starts from the far end, so that its move to 0 can
    // be seen.
    QCoreApplication::sendEvent(bar, &press);
    QCOMPARE(bar->handleItem()->y(), handleY);
    QCOMPARE(bar->exactPosition(), qMin(handleY / (300.0 / 630.0), 330.0));
}

void TestScrollers::minimumHandleHeight()
{
    Bar b(300);
    b.bar->setMax(3000000);
    // The visible share would be about 0.03 pixels, so the handle is held at a minimum of 7. Its
    // travel then ends at 300 − 7 = 293.
    QCOMPARE(b.bar->handleItem()->height(), 7.0);
    b.bar->scrollTo(1e9);
    QCOMPARE(b.bar->handleItem()->y(), 293.0);
}

void TestScrollers::hoverShowsTrackOnlyWhenScrollable()
{
    QQuickWindow window;
    window.resize(100, 300);
    auto *bar = new CVerticalScroller(window.contentItem());
    bar->setSize(QSizeF(7, 300));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->trackItem()->radius(), 3.5);
    QCOMPARE(bar->trackItem()->color(), QColor(0, 0, 0, 7));
    QTest::mouseMove(&window, QPoint(3, 100));
    QVERIFY(!bar->trackItem()->isVisible());
    // The pointer leaves first, so that the later move enters the bar anew, this time with
    // something to scroll.
    QTest::mouseMove(&window, QPoint(60, 100));
    bar->setMax(600);
    QTest::mouseMove(&window, QPoint(3, 100));
    QTRY_VERIFY(bar->trackItem()->isVisible());
    QTest::mouseMove(&window, QPoint(60, 100));
    QTRY_VERIFY(!bar->trackItem()->isVisible());
}

void TestScrollers::handleIsPaintedHalfTransparent()
{
    QQuickItem root;
    CElementsScrollHandle handle(&root);
    handle.setSize(QSizeF(8, 100));
    QImage image(8, 100, QImage::Format_ARGB32);
    // A transparent ground leaves the handle's own alpha in the pixel, with nothing blended in.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    handle.paint(&painter);
    painter.end();
    QCOMPARE(qAlpha(image.pixel(4, 50)), 30);
    // Corners of radius 5 stay clear.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

namespace {
struct Area {
    // root owns the area and the area owns the content, so both raw pointers are valid as long as
    // the struct is.
    QQuickItem root;
    CElementsScrollArea *area;
    QQuickItem *content;
    Area(QSizeF areaSize, QSizeF contentSize)
        : area(new CElementsScrollArea(&root))
        , content(new QQuickItem(area))
    {
        area->setSize(areaSize);
        content->setSize(contentSize);
        area->setContent(content);
    }
};
} // namespace

void TestScrollers::areaFollowsDraggedHandle()
{
    Area a(QSizeF(200, 300), QSizeF(200, 900));
    CElementsScroller *bar = a.area->verticalScroller();
    QCOMPARE(bar->orientation(), CElementsScroller::Vertical);
    QCOMPARE(bar->position(), QPointF(190, 0));
    QCOMPARE(bar->size(), QSizeF(10, 300));
    QCOMPARE(a.area->horizontalScroller()->position(), QPointF(0, 290));
    // 300 of 900 are visible, so a third of the bar's length, 100, becomes the handle.
    QCOMPARE(bar->relation(), 1.0 / 3.0);
    QCOMPARE(bar->handleLength(), 100.0);
    QSignalSpy shown(a.area, &CElementsScrollArea::displaedRect);
    // handleMoved() takes a distance, hence the subtraction. The content offset counts from handle
    // position 1, so at 101 the handle has gone 100 of 300 and the content moves by 100 / 300 ×
    // 900 = 300.
    bar->handleMoved(0, 101 - bar->handlePosition());
    QCOMPARE(bar->handlePosition(), 101.0);
    QCOMPARE(a.content->y(), -300.0);
    QCOMPARE(shown.last().at(0).toRectF(), QRectF(0, 300, 200, 300));
    // The far end: L − 2 − k = 198.
    bar->handleMoved(0, 1000);
    QCOMPARE(bar->handlePosition(), 198.0);
    QCOMPARE(a.content->y(), -(197.0 / 300.0 * 900.0));
}

void TestScrollers::areaWithSmallContentDoesNotMove()
{
    Area a(QSizeF(200, 300), QSizeF(200, 100));
    CElementsScroller *bar = a.area->verticalScroller();
    QVERIFY(bar->relation() > 1);
    // 300 / 100 gives a relation of 3 and a handle three times as long as the bar. The end limit
    // is then −602 and wins over the requested 1, but the area keeps the content at 0 for this
    // negative position.
    QCOMPARE(bar->handleLength(), 900.0);
    bar->scrollAt(1);
    QCOMPARE(bar->handlePosition(), 300.0 - 2 - 900.0);
    QVERIFY(bar->scrollPosition() < 0);
    QCOMPARE(a.content->y(), 0.0);
}

void TestScrollers::areaWithoutContentIgnoresWheel()
{
    QQuickWindow window;
    window.resize(200, 300);
    auto *area = new CElementsScrollArea(window.contentItem());
    area->setSize(QSizeF(200, 300));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPointF before = area->verticalScroller()->handleItem()->position();
    QCOMPARE(area->verticalScroller()->relation(), 0.0);
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area, &wheel);
    QCOMPARE(area->verticalScroller()->handleItem()->position(), before);
}

void TestScrollers::areaWheelScrollsByRelation()
{
    Area a(QSizeF(200, 300), QSizeF(600, 900));
    a.area->verticalScroller()->scrollAt(1);
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(a.area, &wheel);
    // One notch: the handle moves 120/3 = 40 px, the content 120 px.
    QCOMPARE(a.area->verticalScroller()->handlePosition(), 41.0);
    QCOMPARE(a.content->y(), -120.0);
    QWheelEvent sideways(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    a.area->horizontalScroller()->scrollAt(1);
    QCoreApplication::sendEvent(a.area, &sideways);
    // Horizontal: relation 1/3, the content moves (41 − 1) / 198 × 600.
    QCOMPARE(a.area->horizontalScroller()->handlePosition(), 41.0);
    QCOMPARE(a.content->x(), -(40.0 / 198.0 * 600.0));
    QCOMPARE(a.content->y(), -120.0);
}

void TestScrollers::trackClickStepsTenPixels()
{
    QQuickWindow window;
    window.resize(200, 300);
    auto *area = new CElementsScrollArea(window.contentItem());
    area->setSize(QSizeF(200, 300));
    auto *content = new QQuickItem(area);
    content->setSize(QSizeF(200, 900));
    area->setContent(content);
    area->verticalScroller()->scrollAt(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CElementsScroller *bar = area->verticalScroller();
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(195, 280));
    QCOMPARE(bar->handlePosition(), 11.0);
    // The bar's lowest pixels lie under the horizontal bar; press them directly.
    for (int i = 0; i < 30; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 299), QPointF(195, 299), QPointF(195, 299),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Nineteen presses bring the handle from 11 to its limit of 198 and the rest change
        // nothing. At the limit the handle ends at 298, so y 299 is still on the track.
        QCoreApplication::sendEvent(bar, &press);
    }
    QCOMPARE(bar->handlePosition(), 198.0);
    // y 5 is above the handle, which steps back to 188 and then covers 188 to 288; the last click,
    // at 230, lies on it.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(195, 5));
    QCOMPARE(bar->handlePosition(), 188.0);
    // On the handle nothing happens.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(195, 230));
    QCOMPARE(bar->handlePosition(), 188.0);
}

int runScrollerTests(int argc, char **argv)
{
    TestScrollers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scrollers.moc"
