#include "tst_reporteditor.h"

#include "creporteditorscrollarea.h"
#include "creporteditorscroller.h"
#include "creporteditorscrollhandle.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// Sends a wheel turn to the area and answers whether the area consumed it.
bool turnWheel(CReportEditorScrollArea &area, QPoint delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    event.setAccepted(true);
    QCoreApplication::sendEvent(&area, &event);
    return event.isAccepted();
}

// An area of 400 × 100 with content of the given width inside it.
struct Viewport
{
    explicit Viewport(double contentWidth, QQuickItem *parent = nullptr)
    {
        area.setParentItem(parent);
        area.setSize(QSizeF(400, 100));
        content.setParentItem(&area);
        content.setSize(QSizeF(contentWidth, 300));
        area.setContent(&content);
    }
    CReportEditorScroller *bar() const { return area.horizontalScroller(); }
    double handleX() const { return bar()->handle()->x(); }

    CReportEditorScrollArea area;
    QQuickItem content;
};

} // namespace

void TestReportEditor::scrollAreaWithoutContent()
{
    CReportEditorScrollArea area;
    area.setSize(QSizeF(400, 100));
    QVERIFY(area.clip());
    QVERIFY(!area.horizontalScroller()->isVisible());
    QVERIFY(!area.verticalScroller()->isVisible());
    QCOMPARE(area.horizontalScroller()->orientation(), CReportEditorScroller::Horizontal);
    QCOMPARE(area.verticalScroller()->orientation(), CReportEditorScroller::Vertical);
    // Tracks along the bottom and the right edge, 10 thick.
    QCOMPARE(QRectF(area.horizontalScroller()->position(), area.horizontalScroller()->size()),
             QRectF(0, 90, 400, 10));
    QCOMPARE(QRectF(area.verticalScroller()->position(), area.verticalScroller()->size()), QRectF(390, 0, 10, 100));
    QCOMPARE(area.horizontalScroller()->scrollPosition(), 0.0);
    const double before = area.horizontalScroller()->handle()->x();
    QVERIFY(turnWheel(area, QPoint(-120, 0)));
    QCOMPARE(area.horizontalScroller()->handle()->x(), before - 120 < 1 ? 1.0 : before - 120);
    QVERIFY(turnWheel(area, QPoint(120, 0)));
    QVERIFY(area.horizontalScroller()->handle()->x() > 1);
    QVERIFY(!area.horizontalScroller()->isVisible());
    QCOMPARE(area.horizontalScroller()->scrollPosition(), 0.0);
}

void TestReportEditor::scrollAreaWideContent()
{
    Viewport view(1000);
    QVERIFY(view.bar()->isVisible());
    QVERIFY(!view.area.verticalScroller()->isVisible());
    // relation 400 / 1000: handle 160 − 2 long, 8 thick at y 1.
    QCOMPARE(view.bar()->relation(), 0.4);
    QCOMPARE(view.bar()->handle()->width(), 158.0);
    QCOMPARE(view.bar()->handle()->height(), 8.0);
    QCOMPARE(view.bar()->handle()->y(), 1.0);
    QSignalSpy moves(view.bar(), &CReportEditorScroller::positionChanged);
    QVERIFY(turnWheel(view.area, QPoint(120, 0)));
    QCOMPARE(view.handleX(), 121.0);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(view.content.x(), -120.0 / 398 * 1000);
    QCOMPARE(view.content.y(), 0.0);
    // The limit is the track less 2 less the handle: 240.
    view.bar()->scroll(10000);
    QCOMPARE(view.handleX(), 240.0);
    QCOMPARE(moves.count(), 2);
    view.bar()->scroll(10);
    QCOMPARE(moves.count(), 2);
    view.bar()->scrollAt(-5);
    QCOMPARE(view.handleX(), 1.0);
    QCOMPARE(view.content.x(), 0.0);
    // An unclamped move to where the handle stands still tells.
    view.bar()->scrollAt(1.5);
    view.bar()->scrollAt(1.5);
    QCOMPARE(moves.count(), 5);
    // Dragging the handle moves it along the bar only.
    view.bar()->handleMoved(20, 70);
    QCOMPARE(view.handleX(), 21.5);
    // A wider area after a resize: the track and the handle follow.
    view.area.setWidth(500);
    QCOMPARE(view.bar()->width(), 500.0);
    QCOMPARE(view.bar()->handle()->width(), 248.0);
}

void TestReportEditor::scrollAreaNarrowContent()
{
    Viewport view(100);
    // relation 4: the handle is longer than the track and the limit negative.
    QCOMPARE(view.bar()->handle()->width(), 1598.0);
    const double limit = 400 - 2 - 1598;
    for (const int delta : { 120, -120, 0 }) {
        view.bar()->scroll(delta);
        QCOMPARE(view.handleX(), limit);
        QVERIFY(view.bar()->scrollPosition() < 0);
        QCOMPARE(view.content.x(), 0.0);
    }
}

void TestReportEditor::scrollAreaSameContentTwice()
{
    Viewport view(1000);
    QSignalSpy changes(&view.area, &CReportEditorScrollArea::contentChanged);
    view.area.setContent(&view.content);
    view.area.setContent(nullptr);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(view.area.content(), &view.content);
    QQuickItem other(&view.area);
    other.setSize(QSizeF(2000, 10));
    view.area.setContent(&other);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(view.bar()->handle()->width(), 78.0);
}

void TestReportEditor::scrollAreaVerticalWheelGoesOn()
{
    Viewport view(1000);
    view.content.setHeight(3000);
    QVERIFY(!turnWheel(view.area, QPoint(0, -120)));
    QVERIFY(!turnWheel(view.area, QPoint(10, -120)));
    QCOMPARE(view.content.y(), 0.0);
    QCOMPARE(view.content.x(), 0.0);
    QCOMPARE(view.handleX(), 1.0);
    // Nothing is connected to the vertical bar: asked directly, it moves the content.
    QSignalSpy shown(&view.area, &CReportEditorScrollArea::displaedRect);
    view.area.verticalScroller()->scrollAt(10);
    view.area.onScrolledVertical();
    QCOMPARE(shown.count(), 1);
    QVERIFY(view.content.y() < 0);
    QCOMPARE(shown.first().first().toRectF(), QRectF(0, -view.content.y(), 400, 100));
}

void TestReportEditor::scrollAreaTrackPress()
{
    // The area stands away from the window's corner, so a press compared in
    // window coordinates would land elsewhere along the track.
    QQuickWindow window;
    window.resize(800, 300);
    Viewport view(1000, window.contentItem());
    view.area.setPosition(QPointF(300, 100));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view.bar()->scrollAt(200);
    QCOMPARE(view.handleX(), 200.0);
    const int trackY = 100 + 95;
    // Left of the handle (track x 50, window x 350, which lies on the handle's span in window terms).
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(350, trackY));
    QCOMPARE(view.handleX(), 190.0);
    // Right of the handle (track x 380).
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(680, trackY));
    QCOMPARE(view.handleX(), 200.0);
    // On the handle: a drag by 30 moves it by 30.
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(300 + 250, 100 + 95));
    QTest::mouseMove(&window, QPoint(300 + 280, 100 + 95));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(300 + 280, 100 + 95));
    QCOMPARE(view.handleX(), 230.0);
    QCOMPARE(view.content.x(), -229.0 / 398 * 1000);
}
