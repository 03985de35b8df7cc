/*
 * Turns a size and a corner radius into a list of outline points, and draws that list twice, as
 * fill and as border. Setters and size changes request a repaint through update, after which
 * updatePaintNode rebuilds both nodes under a root that is kept. Mouse handling is separate: a
 * press records the pointer, each move shifts the item by the difference and reports it, and a
 * release ends the drag.
 */
#include "celementsreferencepoint.h"

#include <QCursor>
#include <QMouseEvent>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QtMath>

namespace {

void appendDistinct(QVector<QPointF> &points, const QPointF &point)
{
    // Only the previous point is compared. The 1 is added because qFuzzyCompare does not work
    // against zero, and outline coordinates are often 0.
    if (!points.isEmpty() && qFuzzyCompare(points.last().x() + 1, point.x() + 1)
        && qFuzzyCompare(points.last().y() + 1, point.y() + 1))
        return;
    points.append(point);
}

void appendArc(QVector<QPointF> &points, qreal cx, qreal cy, int r, int from, int to)
{
    // Smaller arcs get fewer points: r = 3 gives steps of 30 degrees, and above 90 the division
    // yields 0, so the step is held at 1. The radius must not be 0.
    const int step = qMax(1, 90 / r);
    // The end angle is left out; the caller adds the joining point itself. With y pointing down,
    // growing angles run clockwise, from -180 at the left to -90 at the top.
    for (int angle = from; angle < to; angle += step) {
        const qreal a = qDegreesToRadians(qreal(angle));
        appendDistinct(points, QPointF(cx + r * qCos(a), cy + r * qSin(a)));
    }
}

QSGGeometryNode *outlineNode(const QVector<QPointF> &outline, const QColor &color, unsigned int mode)
{
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), outline.size());
    geometry->setDrawingMode(mode);
    QSGGeometry::Point2D *vertices = geometry->vertexDataAsPoint2D();
    for (int i = 0; i < outline.size(); ++i)
        vertices[i].set(float(outline.at(i).x()), float(outline.at(i).y()));
    auto *material = new QSGFlatColorMaterial;
    material->setColor(color);
    auto *node = new QSGGeometryNode;
    node->setGeometry(geometry);
    node->setMaterial(material);
    // With these flags, deleting the node frees its geometry and material, and deleting the root
    // frees the node.
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial | QSGNode::OwnedByParent);
    return node;
}

} // namespace

QVector<QPointF> referencePointOutline(qreal width, qreal height, int radius)
{
    QVector<QPointF> points;
    // The radius is cut to half the shorter side: 10 on a 7 by 7 item becomes 3. A negative
    // radius, or a side below 2, leaves nothing to round and gives the plain rectangle.
    const int r = qMin(radius, qFloor(qMin(width, height)) / 2);
    if (radius == 0 || r <= 0) {
        points << QPointF(0, 0) << QPointF(width, 0) << QPointF(width, height) << QPointF(0, height);
        return points;
    }
    appendArc(points, r, r, r, -180, -90);
    // On an item 6 wide with r = 3 the next arc starts at this same point (3, 0), and the repeat
    // is dropped.
    appendDistinct(points, QPointF(r, 0));
    appendArc(points, width - r, r, r, -90, 0);
    appendDistinct(points, QPointF(width, r));
    appendArc(points, width - r, height - r, r, 0, 90);
    appendDistinct(points, QPointF(width - r, height));
    appendArc(points, r, height - r, r, 90, 180);
    // This is where the first arc began, so the line strip ends at its starting point.
    appendDistinct(points, QPointF(0, r));
    return points;
}

void buildReferencePointNodes(QSGNode *root, const QVector<QPointF> &outline, const QColor &color,
    const QColor &borderColor)
{
    while (QSGNode *child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    root->appendChildNode(outlineNode(outline, color, QSGGeometry::DrawTriangleFan));
    // Added after the fill, so the border is drawn over it.
    root->appendChildNode(outlineNode(outline, borderColor, QSGGeometry::DrawLineStrip));
}

CElementsReferencePoint::CElementsReferencePoint(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph would not call updatePaintNode.
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setSize(QSizeF(7, 7));
}

void CElementsReferencePoint::setColor(const QColor &color)
{
    if (fillColor == color)
        return;
    fillColor = color;
    update();
    emit colorChanged();
}

void CElementsReferencePoint::setBorderColor(const QColor &color)
{
    if (outlineColor == color)
        return;
    outlineColor = color;
    emit borderColorChanged();
}

void CElementsReferencePoint::setRadius(int radius)
{
    if (cornerRadius == radius)
        return;
    cornerRadius = radius;
    update();
    emit radiusChanged();
}

void CElementsReferencePoint::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    setCursor(QCursor(Qt::SizeAllCursor));
    pressed = true;
    // Screen coordinates are used because the item moves under the pointer, which would distort
    // differences taken in its own coordinates.
    lastPointer = event->screenPos();
    emit pressedChanged();
}

void CElementsReferencePoint::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const QPointF pointer = event->screenPos();
    const double dx = pointer.x() - lastPointer.x();
    const double dy = pointer.y() - lastPointer.y();
    if (dx == 0 && dy == 0)
        return;
    // Each step counts from the previous pointer position: 100, 104, 103 gives moves of 4 and -1.
    lastPointer = pointer;
    setPosition(QPointF(x() + dx, y() + dy));
    // Sent after the item has moved, so a receiver sees the new position and can correct it.
    emit moved(dx, dy);
}

void CElementsReferencePoint::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    pressed = false;
    lastPointer = QPointF();
    emit pressedChanged();
}

QSGNode *CElementsReferencePoint::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QSGNode *root = oldNode ? oldNode : new QSGNode;
    buildReferencePointNodes(root, referencePointOutline(width(), height(), cornerRadius), fillColor, outlineColor);
    return root;
}

void CElementsReferencePoint::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // A drag changes only the position, so it does not cause the outline to be rebuilt.
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // The outline follows the size.
    if (newGeometry.size() != oldGeometry.size())
        update();
}
