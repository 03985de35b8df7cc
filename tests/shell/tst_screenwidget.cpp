/*
 * Checks the overlay that shows a screen's number: when it is visible, how opaque it is and what
 * it paints. Cases that need an overlay build their own on the stack, so no window state passes
 * from one to the next. The fade arithmetic is tested alone, without a window, while the timed
 * cases let the real timer run and record the opacity until the window hides. Their limits are
 * loose: they bound the hold and the fade rather than measure them exactly.
 */
#include "cscreenwidget.h"
#include "fadetrace.h"
#include "testsupport.h"
#include "transientfade.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

namespace {

// Bounding box of the (near) white pixels: the painted number.
QRect whiteBox(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Starts as a null rectangle, so the first white pixel joined to it gives just that pixel.
    // Without white pixels it stays empty, which the caller has to test before it uses the centre.
    QRect box;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = argb.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240 && c.alpha() > 200)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class TestScreenWidget : public QObject
{
    Q_OBJECT
private slots:
    void fadeTakes39Ticks();
    void startsHidden();
    void paintsNumber_data();
    void paintsNumber();
    void beginHideFadesAtNextTick();
    void beginShowDuringFadeRestoresHold();
    void beginHideOnHiddenOverlay();
    void deactivateHidesAtOnce();
};

void TestScreenWidget::fadeTakes39Ticks()
{
    // Each step keeps nine tenths of the opacity: 1, 0.9, 0.81 and so on. 0.9 to the power of 38
    // is about 0.0182, the first value that counts as over.
    double opacity = 1;
    int reductions = 0;
    while (!TransientFade::isOver(opacity)) {
        opacity = TransientFade::next(opacity);
        ++reductions;
    }
    // 38 reductions reach about 0.018; the 39th tick hides the window.
    QCOMPARE(reductions, 38);
    QVERIFY(qAbs(opacity - 0.0182) < 0.0005);
    QCOMPARE(TransientFade::next(0.5), 0.45);
}

void TestScreenWidget::startsHidden()
{
    CScreenWidget overlay(nullptr, 0);
    QVERIFY(!overlay.isVisible());
    QCOMPARE(overlay.windowOpacity(), 0.0);
    QCOMPARE(overlay.size(), QSize(100, 100));
    QVERIFY(overlay.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(overlay.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(overlay.windowType(), Qt::ToolTip);
    QVERIFY(overlay.testAttribute(Qt::WA_TranslucentBackground));
}

void TestScreenWidget::paintsNumber_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("maxWidth");
    // "1" is one glyph, "10" two glyphs of the 70-pixel bold font.
    QTest::newRow("screen 0 shows 1") << 0 << 15 << 45;
    QTest::newRow("screen 9 shows 10") << 9 << 60 << 96;
}

void TestScreenWidget::paintsNumber()
{
    QFETCH(int, screen);
    QFETCH(int, minWidth);
    QFETCH(int, maxWidth);
    // The screen index counts from 0, the painted number from 1, so index 9 gives the two-digit
    // case.
    CScreenWidget overlay(nullptr, screen);
    overlay.beginShow();
    const QImage image = TestSupport::grab(&overlay, "shell", QString("screen-number-%1").arg(screen + 1));

    // Translucent slate square with rounded corners.
    const QColor middleLeft = image.convertToFormat(QImage::Format_ARGB32).pixelColor(3, 50);
    QVERIFY2(qAbs(middleLeft.alpha() - 150) <= 2, qPrintable(QString::number(middleLeft.alpha())));
    QVERIFY(qAbs(middleLeft.red() - 69) <= 2 && qAbs(middleLeft.green() - 90) <= 2 && qAbs(middleLeft.blue() - 100) <= 2);
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32).pixelColor(0, 0).alpha(), 0);

    // The number in white, centred, inside the square.
    const QRect box = whiteBox(image);
    QVERIFY(!box.isEmpty());
    QVERIFY2(box.width() >= minWidth && box.width() <= maxWidth, qPrintable(QString::number(box.width())));
    QVERIFY2(box.height() >= 40 && box.height() <= 60, qPrintable(QString::number(box.height())));
    QVERIFY2(qAbs(box.center().x() - 50) <= 6, qPrintable(QString::number(box.center().x())));
    QVERIFY2(qAbs(box.center().y() - 50) <= 8, qPrintable(QString::number(box.center().y())));
    QVERIFY(QRect(0, 0, 100, 100).contains(box));
}

void TestScreenWidget::beginHideFadesAtNextTick()
{
    CScreenWidget overlay(nullptr, 1);
    overlay.beginShow();
    QVERIFY(overlay.isVisible());
    QCOMPARE(overlay.windowOpacity(), 1.0);

    overlay.beginHide();
    QElapsedTimer fade;
    fade.start();
    // The untouched hold would last 3 seconds. An opacity below 1 within 300 ms shows that
    // beginHide cut it short.
    QTRY_VERIFY_WITH_TIMEOUT(overlay.windowOpacity() < 1, 300);
    OpacityTrace trace;
    traceUntilHidden(&overlay, fade, 4000, trace);
    // A failed check in a called function returns only from that function, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
    // 38 more ticks of 50 ms, about 2 seconds in all.
    QVERIFY2(fade.elapsed() >= 1600, qPrintable(QString::number(fade.elapsed())));
    // Equal neighbours are allowed, because two samples can fall between the same two ticks.
    for (int i = 1; i < trace.samples.size(); ++i)
        QVERIFY(trace.samples.at(i).second <= trace.samples.at(i - 1).second);
    QCOMPARE(overlay.windowOpacity(), 0.0);
}

void TestScreenWidget::beginShowDuringFadeRestoresHold()
{
    CScreenWidget overlay(nullptr, 2);
    overlay.beginShow();
    overlay.beginHide();
    // Seven reductions get there: 0.9 to the power of 7 is about 0.478, so the fade is well under
    // way but the window is not yet hidden.
    QTRY_VERIFY_WITH_TIMEOUT(overlay.windowOpacity() < 0.5, 2000);

    QElapsedTimer shown;
    shown.start();
    overlay.beginShow();
    QCOMPARE(overlay.windowOpacity(), 1.0);
    QVERIFY(overlay.isVisible());

    // Held fully opaque for 3 seconds, then about 2 seconds of fading.
    OpacityTrace trace;
    traceUntilHidden(&overlay, shown, 8000, trace);
    if (QTest::currentTestFailed())
        return;
    // 3000 ms of hold and 39 ticks of 50 ms make about 4950 ms.
    QVERIFY2(trace.hiddenAt >= 4500 && trace.hiddenAt <= 7000, qPrintable(QString::number(trace.hiddenAt)));
    int heldSamples = 0;
    for (const auto &sample : trace.samples) {
        // Stops 100 ms short of the hold's end, so that a sample near the first reduction is not
        // taken for a held one.
        if (sample.first < 2900) {
            QCOMPARE(sample.second, 1.0);
            ++heldSamples;
        }
    }
    // Without enough samples the loop above would prove nothing.
    QVERIFY(heldSamples > 20);
}

void TestScreenWidget::beginHideOnHiddenOverlay()
{
    CScreenWidget overlay(nullptr, 0);
    overlay.beginHide();
    // Calls the tick handler directly, so the case needs neither the timer nor an event loop.
    for (int tick = 0; tick < 5; ++tick)
        overlay.onTimout();
    QVERIFY(!overlay.isVisible());
    QCOMPARE(overlay.windowOpacity(), 0.0);
}

void TestScreenWidget::deactivateHidesAtOnce()
{
    CScreenWidget overlay(nullptr, 0);
    overlay.beginShow();
    overlay.deactivate();
    QVERIFY(!overlay.isVisible());
    QCOMPARE(overlay.windowOpacity(), 0.0);

    // And it can be shown again afterwards.
    overlay.beginShow();
    QVERIFY(overlay.isVisible());
    QCOMPARE(overlay.windowOpacity(), 1.0);
}

// Needs a QApplication made by the caller, since the cases create widgets. The result is 0 when
// all of them pass.
int runScreenWidgetTests(int argc, char **argv)
{
    TestScreenWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenwidget.moc"
