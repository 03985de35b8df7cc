/*
 * Handles the dragging of an edit frame: a press records the snapped screen position, each move
 * shifts the frame by the difference from it, and a release ends the drag. Derived classes act
 * through the pressed, moving and positionChanged hooks. Visibility combines two flags, one set by
 * hide and view, the other by setOnPlan, and both must be true. The frame takes no mouse buttons
 * until editAccepted is called.
 */
#include "cgraphicframe.h"

#include "cgraphicscene.h"
#include "cgraphicscenegrid.h"

#include <QMouseEvent>
#include <QPainter>

CGraphicFrame::CGraphicFrame(QQuickItem *parent, CGraphics::FrameType type) : QQuickPaintedItem(parent), shape(type)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void CGraphicFrame::setOffset(double x, double y)
{
    originX = x;
    originY = y;
}

void CGraphicFrame::hide()
{
    shown = false;
    // A frame that draws no outline holds no picture.
    setFlag(QQuickItem::ItemHasContents, showing());
    setVisible(onPlan && shown);
    update();
}

void CGraphicFrame::view()
{
    shown = true;
    // Set again because hide may have cleared it, and Qt Quick does not draw an item without this
    // flag.
    setFlag(QQuickItem::ItemHasContents, true);
    setVisible(onPlan && shown);
    update();
}

void CGraphicFrame::setOnPlan(bool flag)
{
    onPlan = flag;
    setVisible(onPlan && shown);
}

void CGraphicFrame::editAccepted()
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

void CGraphicFrame::editRejected()
{
    setAcceptedMouseButtons(Qt::NoButton);
}

int CGraphicFrame::snapped(double value) const
{
    // The fraction is cut before snapping, so 12.9 reaches the grid as 12. Without a scene or grid
    // the whole pixel is used as it is.
    const int whole = int(value);
    return owner && owner->grid() ? owner->grid()->refinePoint(whole) : whole;
}

void CGraphicFrame::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        isPressed = false;
        totalDx = totalDy = lastX = lastY = 0;
        emit popup(QPointF(qRound(event->localPos().x()), qRound(event->localPos().y())));
    }
    isPressed = true;
    // Screen coordinates are used because the frame itself moves during the drag, which would
    // shift positions measured inside it.
    lastX = snapped(event->screenPos().x());
    lastY = snapped(event->screenPos().y());
    totalDx = totalDy = 0;
    pressed(lastX, lastY);
    if (owner)
        owner->forceActiveFocus();
    event->accept();
}

void CGraphicFrame::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!isPressed)
        return;
    const int dx = snapped(event->screenPos().x()) - lastX;
    const int dy = snapped(event->screenPos().y()) - lastY;
    if (dx == 0 && dy == 0)
        return;
    if (dx != 0) {
        setX(x() + dx);
        totalDx += dx;
    }
    if (dy != 0) {
        setY(y() + dy);
        totalDy += dy;
    }
    moving(dx, dy);
    // Brings the reference up to the position just handled: with lastX 100 and a pointer snapped
    // to 110, dx is 10 and lastX becomes 110, so the next move counts from there.
    lastX += dx;
    lastY += dy;
}

void CGraphicFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (totalDx != 0 && totalDy != 0)
        positionChanged(totalDx, totalDy);
    isPressed = false;
    totalDx = totalDy = lastX = lastY = 0;
    event->accept();
    if (owner)
        owner->forceActiveFocus();
}

void CGraphicFrame::paint(QPainter *painter)
{
    if (!showing())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    // White dots over a solid black line keep the outline visible on both light and dark
    // backgrounds.
    for (const QPen &pen : { QPen(Qt::black, 1, Qt::SolidLine), QPen(Qt::white, 1, Qt::DotLine) }) {
        painter->setPen(pen);
        if (shape == CGraphics::RECTANGLE)
            painter->drawRect(QRectF(0, 0, width(), height()));
        else
            painter->drawLine(QPoint(int(originX + 3), int(originY)), QPoint(int(width() - 2 * originX + 3), int(originY)));
    }
}
