/*
 * Judges what the program shows from the colours in screen grabs, at fixed pixel positions that
 * count from the screen's top left corner. Some functions answer a question about one given grab,
 * while others keep grabbing until a condition holds or the time runs out. changedScreen and
 * changedArea compare with a grab taken before the input and return a null image when they give
 * up.
 */
#include "programscreen.h"

#include "testsupport.h"

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace TestSupport {

bool menuShown(const QImage &screen)
{
    // The categories stand 61 pixels apart from 103 down, each an icon over
    // its title.
    for (int category = 0; category < 9; ++category) {
        // Category 0 covers y 88 to 127 and category 8 covers y 576 to 615. One nearly white pixel
        // is enough for a slot, and a slot beyond the grab's edge counts as missing.
        const QRect slot(0, 103 + category * 61 - 15, 76, 40);
        bool white = false;
        for (int y = slot.top(); y <= slot.bottom() && !white && y < screen.height(); ++y) {
            for (int x = slot.left(); x <= slot.right() && !white && x < screen.width(); ++x)
                white = closeTo(screen.pixel(x, y), Qt::white, 12);
        }
        if (!white)
            return false;
    }
    return true;
}

bool textIn(const QImage &screen, const QRect &area, int pixels)
{
    // Clipped so that pixel() stays inside the image; an area wholly outside leaves nothing to
    // count.
    const QRect inside = area & screen.rect();
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            const int spread = qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)))
                - qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel)));
            // Bright yellow (255, 255, 0) is not dark but has a spread of 255, so it is ink; light
            // grey (200, 200, 200) is neither.
            ink += qGray(pixel) < 140 || spread > 60 ? 1 : 0;
        }
    }
    return ink >= pixels;
}

int tabBarEnd(const QImage &screen)
{
    // Only where the slate bar is drawn above the titles (a page fills the
    // window while none is open; the menu's panel covers the left tabs).
    const QColor bar(84, 110, 122);
    // Searched from the right, so the first white pixel found belongs to the last title.
    for (int x = screen.width() - 1; x >= 80; --x) {
        if (screen.height() <= 30 || !closeTo(screen.pixel(x, 3), bar, 12))
            continue;
        for (int y = 8; y <= 30; ++y) {
            if (closeTo(screen.pixel(x, y), Qt::white, 12))
                return x;
        }
    }
    return -1;
}

bool tabCurrent(const QImage &screen, int x)
{
    return screen.width() > x && screen.height() > 36 && closeTo(screen.pixel(x, 36), QColor(236, 239, 241), 6);
}

bool waitForScreen(const std::function<bool(const QImage &)> &condition, int milliseconds, QImage *shown)
{
    QImage grab;
    // The grab is stored before it is judged, so `shown` gets the very image that met the
    // condition, or the last one tried after a timeout.
    const bool held = waitFor([&]() { return condition((grab = screenImage())); }, milliseconds);
    if (shown)
        *shown = grab;
    return held;
}

QImage changedScreen(const QImage &before, const QRect &area, int pixels, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    const QRect part = area.isValid() ? area : before.rect();
    const QImage old = before.copy(part);
    const bool changed = waitFor([&]() { return differingPixels(screenImage().copy(part), old) > pixels; }, milliseconds);
    if (!changed)
        return QImage();
    // Settling gets the time that is left, but at least a second, so a change seen at the last
    // moment can still be confirmed. The call may therefore overrun its limit.
    return settledScreen(int(qMax<qint64>(1000, deadline.remainingTime())));
}

QImage changedArea(const QImage &before, const QRect &area, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    QImage last;
    if (!before.isNull()) {
        const QImage old = before.copy(area);
        // A fiftieth is 2 %: an area of 200 by 100 has to change in more than 400 pixels.
        const int enough = area.width() * area.height() / 50;
        if (!waitFor([&] { return differingPixels(old, (last = screenImage()).copy(area)) > enough; }, milliseconds))
            return QImage();
    } else {
        last = screenImage();
    }
    int still = 1;
    while (still < 3) {
        if (deadline.hasExpired())
            return QImage();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(30);
        const QImage next = screenImage();
        // A larger change sets the count back to 1, not 0, because the new grab is itself the
        // first of the next row.
        still = differingPixels(last.copy(area), next.copy(area)) <= 20 ? still + 1 : 1;
        last = next;
    }
    return last;
}

bool menuClosed(int milliseconds)
{
    // The pop-up's right edge: a line of the menu's slate grey at x 331 down
    // the whole screen, also while the pop-up slides away.
    const QColor edge(84, 110, 122);
    return waitFor(
        [&] {
            const QImage shot = screenImage();
            int onEdge = 0;
            // Takes 60 samples, from y 100 to 690; the pop-up counts as open while at least 30 of
            // them show the edge.
            for (int y = 100; y < 700; y += 10)
                onEdge += closeTo(shot.pixel(331, y), edge, 10) ? 1 : 0;
            return onEdge < 30;
        },
        milliseconds);
}

} // namespace TestSupport
