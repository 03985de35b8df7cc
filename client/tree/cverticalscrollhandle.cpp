/*
 * Moves the handle with the pointer and tells the scroller when a drag begins and ends. In between
 * it only sets its own y, which the scroller picks up on its timer.
 */
#include "cverticalscrollhandle.h"

#include "croundedrectangle.h"
#include "cverticalscroller.h"

#include <QMouseEvent>

CVerticalScrollHandle::CVerticalScrollHandle(CVerticalScroller *scroller)
    : QQuickItem(scroller)
    , scroller(scroller)
    , bar(new CRoundedRectangle(this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    bar->setWidth(7);
    bar->setRadius(3.5);
    bar->setColor(QColor(0, 0, 0, 50));
    connect(this, &QQuickItem::heightChanged, this, &CVerticalScrollHandle::onHeightChanged);
}

void CVerticalScrollHandle::onHeightChanged()
{
    bar->setHeight(height());
}

void CVerticalScrollHandle::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    lastPointerY = qRound(event->screenPos().y());
    scroller->handlePressed();
    event->accept();
}

void CVerticalScrollHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    // Screen coordinates are used because local ones shift as the item moves. A pointer going from
    // 200 to 212 moves the top by 12, within the bar.
    const double y = qRound(event->screenPos().y());
    const double top = qBound(0.0, this->y() + (y - lastPointerY), scroller->height() - height());
    setY(top);
    lastPointerY = y;
}

void CVerticalScrollHandle::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    lastPointerY = 0;
    scroller->handleReleased();
    event->accept();
}
