/*
 * A round handle that edits a plan item's geometry by dragging. A press stores the snapped cursor
 * position, each move passes the difference from it to move, and release ends the drag. The
 * handle's kind decides which coordinates of the geometry shift.
 */
#include "cgraphicpoint.h"

#include "cgraphicgeometry.h"
#include "cgraphicitem.h"
#include "cgraphiclayout.h"
#include "cgraphicscene.h"
#include "cgraphicscenegrid.h"

#include <QMouseEvent>
#include <QPainter>

CGraphicPoint::CGraphicPoint(QQuickItem *parent, CGraphicItem *item, CGraphics::PointType type)
    : QQuickPaintedItem(parent), planItem(item), kind(type)
{
    setWidth(9);
    setHeight(9);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
    setFlag(QQuickItem::ItemHasContents, isVisible());
}

int CGraphicPoint::snapped(double value) const
{
    // The fraction is cut off first, so 12.9 becomes 12; without an item, layout, scene or grid
    // that whole number is the result.
    const int whole = int(value);
    CGraphicScene *scene = planItem && planItem->layout() ? planItem->layout()->scene() : nullptr;
    return scene && scene->grid() ? scene->grid()->refinePoint(whole) : whole;
}

void CGraphicPoint::move(int dx, int dy)
{
    CGraphicGeometry *geometry = planItem ? planItem->geometry() : nullptr;
    if (!geometry)
        return;
    // A corner may mix both ends: TOP_RIGHT shifts x1 and y0, BOTTOM_LEFT shifts x0 and y1. Kinds
    // in neither test shift x1 and y1.
    const bool startX = kind == CGraphics::TOP_LEFT || kind == CGraphics::BOTTOM_LEFT || kind == CGraphics::LINE_START;
    const bool startY = kind == CGraphics::TOP_LEFT || kind == CGraphics::TOP_RIGHT || kind == CGraphics::LINE_START;
    if (dx != 0) {
        if (startX)
            geometry->shiftX0(dx);
        else
            geometry->shiftX1(dx);
    }
    if (dy != 0) {
        if (startY)
            geometry->shiftY0(dy);
        else
            geometry->shiftY1(dy);
    }
    // Runs after both shifts, so the angle or rectangle is updated from the final coordinates.
    if (kind == CGraphics::LINE_START || kind == CGraphics::LINE_END)
        geometry->updateAngle();
    else
        geometry->updateRect();
    geometry->fix();
}

void CGraphicPoint::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::white, 1, Qt::SolidLine));
    painter->setBrush(hovered ? QColor(255, 150, 50) : QColor(255, 20, 20));
    painter->drawEllipse(QRectF(0, 0, 9, 9));
}

void CGraphicPoint::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemVisibleHasChanged) {
        // Keeps the contents flag in step with visibility, as the constructor first set it; a
        // point shown again also needs a repaint.
        setFlag(QQuickItem::ItemHasContents, value.boolValue);
        if (value.boolValue)
            update();
    }
    QQuickPaintedItem::itemChange(change, value);
}

void CGraphicPoint::hoverEnterEvent(QHoverEvent *)
{
    hovered = true;
    update();
}

void CGraphicPoint::hoverLeaveEvent(QHoverEvent *)
{
    hovered = false;
    update();
}

void CGraphicPoint::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressed = true;
    // Screen coordinates do not depend on this item's own position, so the measure holds even if
    // the point moves during the drag.
    lastX = snapped(event->screenPos().x());
    lastY = snapped(event->screenPos().y());
}

void CGraphicPoint::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!pressed)
        return;
    const int dx = snapped(event->screenPos().x()) - lastX;
    const int dy = snapped(event->screenPos().y()) - lastY;
    move(dx, dy);
    // Brings the stored position up to the current snapped one, so the next event adds only new
    // movement: from 100, events at 110 and 130 give 10 and 20.
    lastX += dx;
    lastY += dy;
}

void CGraphicPoint::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    pressed = false;
    lastX = lastY = 0;
}
