/*
 * Turns drags of the handle and presses on the bar into a handle position, and that position into
 * an offset in the content. The constructor ties the bar's place and size to the area's width and
 * height. Drags, presses and outside callers meet in scrollAt, which limits the position and emits
 * positionChanged; a listener can then read scrollPosition. Nothing here listens to the content's
 * size, so whoever changes it has to call updateHandleRect or updateGeometry.
 */
#include "celementsscroller.h"

#include "celementsscrollarea.h"
#include "celementsscrollhandle.h"

#include <QMouseEvent>

namespace {
constexpr double barThickness = 10;
constexpr double handleThickness = 8;
constexpr double minimumHandleLength = 8;
constexpr double trackStep = 10;
} // namespace

CElementsScroller::CElementsScroller(CElementsScrollArea *area, ScrollerOrientation orientation)
    : QQuickItem(area)
    , handle(new CElementsScrollHandle(this))
    , area(area)
    , direction(orientation)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // With a thickness of 8 in a bar of 10, the offset of 1 centres the handle across the bar;
    // along it, 1 is the place that scrollPosition counts as 0.
    handle->setPosition(QPointF(1, 1));
    if (direction == Vertical)
        handle->setWidth(handleThickness);
    else
        handle->setHeight(handleThickness);
    connect(handle, &CElementsScrollHandle::moved, this, &CElementsScroller::handleMoved);
    connect(area, &QQuickItem::widthChanged, this, &CElementsScroller::parentGeometryChanged);
    connect(area, &QQuickItem::heightChanged, this, &CElementsScroller::parentGeometryChanged);
    // The bar and the handle need their lengths first, as scrollAt takes its upper limit from
    // both.
    parentGeometryChanged();
    scrollAt(1);
}

double CElementsScroller::barLength() const
{
    return direction == Vertical ? height() : width();
}

double CElementsScroller::handlePosition() const
{
    return direction == Vertical ? handle->y() : handle->x();
}

double CElementsScroller::handleLength() const
{
    return direction == Vertical ? handle->height() : handle->width();
}

void CElementsScroller::setHandlePosition(double position)
{
    if (direction == Vertical)
        handle->setY(position);
    else
        handle->setX(position);
}

void CElementsScroller::parentGeometryChanged()
{
    const QRectF bounds = area->boundingRect();
    if (direction == Vertical) {
        setPosition(QPointF(bounds.width() - barThickness, 0));
        setSize(QSizeF(barThickness, bounds.height()));
    } else {
        setPosition(QPointF(0, bounds.height() - barThickness));
        setSize(QSizeF(bounds.width(), barThickness));
    }
    updateHandleRect();
}

void CElementsScroller::updateGeometry()
{
    parentGeometryChanged();
}

void CElementsScroller::updateHandleRect()
{
    QQuickItem *content = area->content();
    if (!content)
        return;
    contentExtent = direction == Vertical ? content->height() : content->width();
    viewExtent = direction == Vertical ? area->height() : area->width();
    ratio = contentExtent > 0 ? viewExtent / contentExtent : 0;
    // A view of 200 over content of 1000 gives 40; over 10000 it gives 4, raised to 8 so that the
    // handle can still be grabbed.
    const double length = qMax(minimumHandleLength, viewExtent * ratio);
    if (direction == Vertical)
        handle->setHeight(length);
    else
        handle->setWidth(length);
}

// Scales the handle's travel to the content: y = 51 in an area 200 high with content of 1000 gives
// 50 / 200 * 1000 = 250.
double CElementsScroller::scrollPosition() const
{
    QQuickItem *content = area->content();
    if (!content)
        return 0;
    if (direction == Vertical)
        return area->height() > 0 ? (handle->y() - 1) / area->height() * content->height() : 0;
    const double track = area->width() - 2;
    return track > 0 ? (handle->x() - 1) / track * content->width() : 0;
}

void CElementsScroller::scrollAt(double position)
{
    // For a bar of 100 and a handle of 20 this is 78. A handle already at the end it is sent to
    // emits nothing.
    const double last = barLength() - 2 - handleLength();
    if (position < 1) {
        if (handlePosition() == 1)
            return;
        setHandlePosition(1);
    } else if (position >= last) {
        if (handlePosition() == last)
            return;
        setHandlePosition(last);
    } else {
        setHandlePosition(position);
    }
    emit positionChanged();
}

void CElementsScroller::scroll(double delta)
{
    scrollAt(handlePosition() + delta);
}

void CElementsScroller::handleMoved(double dx, double dy)
{
    scroll(direction == Vertical ? dy : dx);
}

void CElementsScroller::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressPosition = direction == Vertical ? event->localPos().y() : event->localPos().x();
    const double start = handlePosition();
    // A press beside the handle moves it one step towards the pointer, not to it: from 1 with
    // length 40, a press at 100 leads to 11.
    if (pressPosition > start + handleLength())
        scrollAt(start + trackStep);
    else if (pressPosition < start)
        scrollAt(start - trackStep);
}
