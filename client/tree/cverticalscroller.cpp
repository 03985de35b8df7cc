/*
 * Maps between a content position and the place of the handle on the bar, in both directions.
 * Requests go through scrollTo(), which sets the position and then moves the handle; presses and
 * drags go through scrollToHandlePoint(), which derives the position from handlePosition. Both
 * keep the unrounded position in exact and the row-aligned one in shownFrom, and emit scrolled()
 * when shownFrom changes. While the handle is held, pollTimer makes onTimeout() read its y.
 */
#include "cverticalscroller.h"

#include "croundedrectangle.h"
#include "cverticalscrollhandle.h"

#include <QMouseEvent>
#include <QtMath>

namespace {
constexpr double rowHeight = 30;
constexpr double minimumHandleHeight = 7;
constexpr int pollInterval = 250;
} // namespace

double snapToRow(double position)
{
    // For 89.7 the floor is 89, the remainder by 30 is 29, and the result is 60.
    const qint64 whole = qint64(qFloor(position));
    return double(whole - whole % qint64(rowHeight));
}

CVerticalScroller::CVerticalScroller(QQuickItem *parent)
    : QQuickItem(parent)
    , track(new CRoundedRectangle(this))
    , handle(new CVerticalScrollHandle(this))
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);

    pollTimer.setInterval(pollInterval);
    connect(&pollTimer, &QTimer::timeout, this, &CVerticalScroller::onTimeout);

    track->setColor(QColor(0, 0, 0, 7));
    track->setVisible(false);
    handle->setX(0);
    handle->setWidth(7);

    connect(this, &QQuickItem::heightChanged, this, &CVerticalScroller::onHeightChanged);
    connect(this, &QQuickItem::widthChanged, this, &CVerticalScroller::onWidthChanged);
    updateHandle();
}

void CVerticalScroller::setMax(double contentHeight)
{
    // The extra row makes up for rounding down at the end. With a bar of 100 and content of 300
    // the last position is 230, shown from 210 to 310; without it, 200 would snap to 180 and cut
    // the content at 280.
    const double m = contentHeight + rowHeight;
    if (m == maximum)
        return;
    maximum = m;
    updateHandle();
    handle->setVisible(height() < maximum);
}

void CVerticalScroller::updateHandle()
{
    const double barHeight = height();
    double y = 0;
    if (maximum > barHeight) {
        // The handle takes the visible share of the bar: 100 of 400 gives a height of 25. Very
        // long content stops at the minimum.
        const double handleHeight = qMax(minimumHandleHeight, barHeight / maximum * barHeight);
        handle->setHeight(handleHeight);
        y = qMax(0.0, (barHeight - handleHeight) / maximum * shownFrom);
        handle->setVisible(true);
    } else {
        handle->setHeight(minimumHandleHeight);
        handle->setVisible(false);
    }
    handle->setY(y);
    handlePosition = y;
}

void CVerticalScroller::scrollTo(double position)
{
    double p = qMax(0.0, position);
    if (p > maximum - height())
        p = maximum - height();
    // Content shorter than the bar makes the limit above negative.
    if (p < 0)
        p = 0;
    // Stored before the early return so that small steps add up: three calls of scrollOn(10) from
    // 0 reach 30, and only the third changes the row.
    exact = p;
    const double snapped = snapToRow(p);
    if (snapped == shownFrom)
        return;
    shownFrom = snapped;
    scrollToContentPoint();
    emit scrolled(shownFrom);
}

void CVerticalScroller::scrollOn(double delta)
{
    scrollTo(exact + delta);
}

void CVerticalScroller::scrollToContentPoint()
{
    const double barHeight = height();
    double y = 0;
    if (maximum > barHeight) {
        y = qMax(0.0, shownFrom * barHeight / maximum);
        // A handle held at its minimum height is taller than its share and would otherwise run
        // past the end.
        if (y > barHeight - handle->height())
            y = barHeight - handle->height();
    } else {
        shownFrom = 0;
    }
    handle->setY(y);
    handlePosition = y;
}

void CVerticalScroller::scrollToHandlePoint()
{
    const double barHeight = height();
    double p = 0;
    double snapped = 0;
    if (maximum > barHeight) {
        // The inverse of scrollToContentPoint(): handle at 50, bar 100, maximum 400 gives 200,
        // shown from 180. The handle itself is not moved to the row, so it stays under the pointer
        // during a drag.
        p = handlePosition / (barHeight / maximum);
        if (p > maximum - barHeight)
            p = maximum - barHeight;
        snapped = snapToRow(p);
    }
    exact = p;
    if (snapped == shownFrom)
        return;
    shownFrom = snapped;
    emit scrolled(shownFrom);
}

void CVerticalScroller::handlePressed()
{
    handlePosition = handle->y();
    scrollToHandlePoint();
    pollTimer.start();
}

void CVerticalScroller::handleReleased()
{
    // Read once more here, because the handle may have moved since the last tick.
    handlePosition = handle->y();
    pollTimer.stop();
    scrollToHandlePoint();
}

void CVerticalScroller::onTimeout()
{
    if (handle->y() == handlePosition)
        return;
    handlePosition = handle->y();
    scrollToHandlePoint();
}

void CVerticalScroller::onHeightChanged()
{
    track->setHeight(height());
    if (height() >= maximum) {
        handle->setVisible(false);
        return;
    }
    handle->setVisible(true);
    updateHandle();
}

void CVerticalScroller::onWidthChanged()
{
    track->setWidth(width());
    track->setRadius(width() * 0.5);
}

void CVerticalScroller::mousePressEvent(QMouseEvent *event)
{
    pollTimer.stop();
    double y = qRound(event->localPos().y());
    if (y < 0)
        y = 0;
    if (y > height() - handle->height())
        y = height() - handle->height();
    handle->setY(y);
    // Set together with the handle's y, since scrollToHandlePoint() works from this field and not
    // from the item.
    handlePosition = y;
    scrollToHandlePoint();
    event->accept();
}

void CVerticalScroller::hoverEnterEvent(QHoverEvent *event)
{
    if (height() < maximum)
        track->setVisible(true);
    event->accept();
}

void CVerticalScroller::hoverLeaveEvent(QHoverEvent *event)
{
    track->setVisible(false);
    event->accept();
}
