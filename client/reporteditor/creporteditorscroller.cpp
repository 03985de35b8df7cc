/*
 * Translates between a handle's place on the track and the content's shift. Wheel turns, drags and
 * presses on the track all end in scrollAt(), which clamps the handle and emits positionChanged;
 * the listener then asks scrollPosition() for the shift. Changes in the area's size go through
 * parentGeometryChanged(), which places the bar and then resizes the handle.
 */
#include "creporteditorscroller.h"

#include "creporteditorscrollarea.h"
#include "creporteditorscrollhandle.h"

#include <QtMath>

CReportEditorScroller::CReportEditorScroller(CReportEditorScrollArea *area, ScrollerOrientation orientation)
    : QQuickItem(area)
    , area(area)
    , scrollerOrientation(orientation)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    scrollHandle = new CReportEditorScrollHandle(this, vertical());
    connect(scrollHandle, &CReportEditorScrollHandle::moved, this, &CReportEditorScroller::handleMoved);
    connect(scrollHandle, &CReportEditorScrollHandle::hovered, this, &CReportEditorScroller::handleHovered);
    if (area) {
        connect(area, &QQuickItem::widthChanged, this, &CReportEditorScroller::parentGeometryChanged);
        connect(area, &QQuickItem::heightChanged, this, &CReportEditorScroller::parentGeometryChanged);
    }
    parentGeometryChanged();
    scrollAt(1);
}

double CReportEditorScroller::areaLength() const
{
    if (!area)
        return 0;
    return vertical() ? area->height() : area->width();
}

double CReportEditorScroller::contentLengthNow() const
{
    const QQuickItem *content = area ? area->content() : nullptr;
    if (!content)
        return 0;
    return vertical() ? content->height() : content->width();
}

void CReportEditorScroller::parentGeometryChanged()
{
    if (!area)
        return;
    const double w = area->width();
    const double h = area->height();
    // The bar is 10 thick and lies along the right or the bottom edge of the area.
    if (vertical()) {
        setX(w - 10);
        setY(0);
        setWidth(10);
        setHeight(h);
    } else {
        setX(0);
        setY(h - 10);
        setWidth(w);
        setHeight(10);
    }
    updateHandleRect();
}

void CReportEditorScroller::updateHandleRect()
{
    if (!area || !area->content())
        return;
    lastContentLength = contentLengthNow();
    lastViewLength = areaLength();
    // An empty content item fits the view whatever its width.
    viewRelation = lastContentLength > 0 ? lastViewLength / lastContentLength : 1;
    // A view of 400 over content of 1600 gives a relation of 0.25 and a handle of 98. The lower
    // bound of 10 leaves at least 8 to grab.
    scrollHandle->setLength(qMax(10.0, lastViewLength * viewRelation) - 2);
}

double CReportEditorScroller::scrollPosition() const
{
    if (!area || !area->content())
        return 0;
    // The handle starts at 1, which maps to shift 0. With view 400 and content 1600, a handle at
    // 101 gives 100 / 398 * 1600, about 402. An area length of exactly 2 would divide by zero.
    const double view = areaLength() - 2;
    if (view == 0)
        return 0;
    return (scrollHandle->along() - 1) / view * contentLengthNow();
}

void CReportEditorScroller::scrollAt(double position)
{
    // For a track of 400 and a handle of 98 the limit is 300. It is applied last, so it wins over
    // the minimum of 1.
    const double limit = trackLength() - 2 - scrollHandle->length();
    bool clamped = false;
    if (position < 1) {
        position = 1;
        clamped = true;
    }
    if (position >= limit) {
        position = limit;
        clamped = true;
    }
    // Pushing on against an end emits nothing more.
    if (clamped && scrollHandle->along() == position)
        return;
    scrollHandle->setAlong(position);
    emit positionChanged();
}

void CReportEditorScroller::scroll(double delta)
{
    scrollAt(scrollHandle->along() + delta);
}

void CReportEditorScroller::handleMoved(double dx, double dy)
{
    scrollAt(scrollHandle->along() + (vertical() ? dy : dx));
}

void CReportEditorScroller::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // In the track's own coordinates, as the handle's position and length are.
    lastClick = vertical() ? event->localPos().y() : event->localPos().x();
    const double position = scrollHandle->along();
    // A press beside the handle moves it 10 track units toward the pointer, and one on it changes
    // nothing: with the handle at 100 and 98 long, a press at 250 moves it to 110.
    if (lastClick > position + scrollHandle->length())
        scrollAt(position + 10);
    else if (lastClick < position)
        scrollAt(position - 10);
    event->accept();
}
