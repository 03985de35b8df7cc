/*
 * Shows a zone with four corners over its parent item and lets the user pull single corners or
 * shift the whole shape. The corner points, in the item's pixels, are the shared state: handle
 * drags, body drags and loaded JSON write them, painting and json() read them. After a load or a
 * body drag the handles are placed from the corners, while in a handle drag the corner follows its
 * handle.
 */
#include "celementsarea.h"

#include "celementsreferencepoint.h"

#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

CElementsArea::CElementsArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    leftTopHandle = makeZoneHandle(this, shapeColor);
    leftBottomHandle = makeZoneHandle(this, shapeColor);
    rightTopHandle = makeZoneHandle(this, shapeColor);
    rightBottomHandle = makeZoneHandle(this, shapeColor);
    connect(leftTopHandle, &CElementsReferencePoint::moved, this, &CElementsArea::onLeftTopMoved);
    connect(leftBottomHandle, &CElementsReferencePoint::moved, this, &CElementsArea::onLeftBottomMoved);
    connect(rightTopHandle, &CElementsReferencePoint::moved, this, &CElementsArea::onRightTopMoved);
    connect(rightBottomHandle, &CElementsReferencePoint::moved, this, &CElementsArea::onRightBottomMoved);
    if (parent) {
        connect(parent, &QQuickItem::widthChanged, this, &CElementsArea::onWidthChanged);
        connect(parent, &QQuickItem::heightChanged, this, &CElementsArea::onHeightChanged);
    }
    coverParent();
    placeHandles();
}

CElementsArea::~CElementsArea() = default;

// Resizes the item only; the corners keep their pixel positions and are not scaled with the
// parent.
void CElementsArea::coverParent()
{
    setPosition(QPointF(0, 0));
    if (parentItem())
        setSize(parentItem()->size());
}

void CElementsArea::onWidthChanged()
{
    coverParent();
}

void CElementsArea::onHeightChanged()
{
    coverParent();
}

void CElementsArea::setColor(const QColor &color)
{
    const QColor opaque = opaqueColor(color);
    // The stored colour is the converted one, so the comparison has to use the converted value
    // too.
    if (shapeColor == opaque)
        return;
    shapeColor = opaque;
    emit colorChanged();
    for (CElementsReferencePoint *handle : {leftTopHandle, leftBottomHandle, rightTopHandle, rightBottomHandle})
        handle->setColor(opaque);
    update();
}

QJsonArray CElementsArea::json() const
{
    // The corners run around the outline, and setJson() reads them in the same order; swapping two
    // neighbours would make the polygon cross itself.
    return QJsonArray{zoneCorner(leftTop.x(), leftTop.y()), zoneCorner(rightTop.x(), rightTop.y()),
        zoneCorner(rightBottom.x(), rightBottom.y()), zoneCorner(leftBottom.x(), leftBottom.y())};
}

// The factors turn stored units into item pixels: with factorX = 0.5 an x of 640 becomes 320.
// Fewer than four corners leave the zone as it is, and entries after the fourth are ignored.
void CElementsArea::setJson(const QJsonArray &corners, qreal factorX, qreal factorY)
{
    if (corners.size() < 4)
        return;
    QPointF *targets[] = {&leftTop, &rightTop, &rightBottom, &leftBottom};
    for (int k = 0; k < 4; ++k) {
        const QJsonObject corner = corners.at(k).toObject();
        *targets[k] = QPointF(zoneNumber(corner.value(QStringLiteral("x"))) * factorX,
            zoneNumber(corner.value(QStringLiteral("y"))) * factorY);
    }
    placeHandles();
    emit changed();
    emit jsonChanged();
    update();
}

// Limits the corner to the item and tells whether that moved it: in an item 300 wide, x = 310
// becomes 300 and the result is true.
bool CElementsArea::clamp(QPointF &corner) const
{
    const QPointF before = corner;
    corner.setX(qMin(qMax(corner.x(), 0.0), width()));
    corner.setY(qMin(qMax(corner.y(), 0.0), height()));
    return corner != before;
}

void CElementsArea::cornerMoved(QPointF &corner, CElementsReferencePoint *handle, double dx, double dy)
{
    corner += QPointF(dx, dy);
    // The handle has already made this step itself, so it is placed again only if the limit took
    // the corner elsewhere.
    if (clamp(corner))
        placeZoneHandle(handle, corner);
    emit changed();
    update();
}

void CElementsArea::onLeftTopMoved(double dx, double dy)
{
    cornerMoved(leftTop, leftTopHandle, dx, dy);
}

void CElementsArea::onLeftBottomMoved(double dx, double dy)
{
    cornerMoved(leftBottom, leftBottomHandle, dx, dy);
}

void CElementsArea::onRightTopMoved(double dx, double dy)
{
    cornerMoved(rightTop, rightTopHandle, dx, dy);
}

void CElementsArea::onRightBottomMoved(double dx, double dy)
{
    cornerMoved(rightBottom, rightBottomHandle, dx, dy);
}

void CElementsArea::placeHandles()
{
    placeZoneHandle(leftTopHandle, leftTop);
    placeZoneHandle(leftBottomHandle, leftBottom);
    placeZoneHandle(rightTopHandle, rightTop);
    placeZoneHandle(rightBottomHandle, rightBottom);
}

QSGNode *CElementsArea::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const QPolygonF shape({leftTop, rightTop, rightBottom, leftBottom});
    // The painted area is 2 pixels larger on each side, so that the outline, which straddles the
    // polygon's edge, is not cut off.
    return paintZoneNode(this, oldNode, shape.boundingRect().adjusted(-2, -2, 2, 2), [this, shape](QPainter &painter) {
        // The filling is drawn first and without a pen; drawn second, it would lie over the inner
        // half of the outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(fillColor(shapeColor));
        painter.drawPolygon(shape);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(shapeColor, 2));
        painter.drawPolygon(shape);
    });
}

void CElementsArea::mousePressEvent(QMouseEvent *event)
{
    if (drag.press(this, event))
        emit pressedChanged();
}

void CElementsArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF delta = drag.move(event);
    if (delta.isNull())
        return;
    // Each corner is limited on its own, so a zone pushed against an edge gets narrower: corners
    // at x = 5 and x = 50 moved by -10 end at 0 and 40.
    for (QPointF *corner : {&leftTop, &rightTop, &rightBottom, &leftBottom}) {
        *corner += delta;
        clamp(*corner);
    }
    placeHandles();
    // The signal carries the step of the pointer, not the shorter way a limited corner went.
    emit moved(delta.x(), delta.y());
    update();
}

void CElementsArea::mouseReleaseEvent(QMouseEvent *event)
{
    drag.release(event);
    emit pressedChanged();
}
