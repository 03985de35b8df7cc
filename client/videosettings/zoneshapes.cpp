/*
 * Gives the zone shapes common helpers for handles, drags, stored numbers and painting. A drag
 * runs through press, move and release, with each move returning just the step since the last one.
 * Painting goes through an image that becomes the texture of a single reused node.
 */
#include "zoneshapes.h"

#include "celementsreferencepoint.h"

#include <QCursor>
#include <QImage>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>

#include <cmath>

QColor opaqueColor(const QColor &color)
{
    QColor opaque = color;
    opaque.setAlpha(255);
    return opaque;
}

QColor fillColor(const QColor &color)
{
    QColor fill = color;
    fill.setAlpha(80);
    return fill;
}

CElementsReferencePoint *makeZoneHandle(QQuickItem *owner, const QColor &color)
{
    auto *handle = new CElementsReferencePoint(owner);
    handle->setRadius(int(handle->width() / 2));
    handle->setColor(color);
    return handle;
}

void placeZoneHandle(CElementsReferencePoint *handle, const QPointF &point)
{
    // An item's position is its top left corner: a handle 10 wide and high for point (50, 30) goes
    // to (45, 25).
    handle->setPosition(QPointF(point.x() - handle->width() / 2, point.y() - handle->height() / 2));
}

qreal zoneNumber(const QJsonValue &value)
{
    const double number = value.toDouble(0.0);
    return std::isfinite(number) ? number : 0.0;
}

qreal zoneFactor(qreal current, const QJsonValue &stored)
{
    if (!stored.isDouble())
        return 1.0;
    const double size = stored.toDouble();
    if (size == 0.0 || !std::isfinite(size))
        return 1.0;
    // A zone stored for a width of 400 and shown at 800 gets factor 2. Zero was ruled out above,
    // so the division stays finite for ordinary sizes.
    return current / size;
}

QJsonObject zoneCorner(qreal x, qreal y)
{
    return QJsonObject{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}};
}

bool ZoneBodyDrag::press(QQuickItem *item, QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // An ignored press is offered to the items below.
        event->ignore();
        return false;
    }
    event->accept();
    item->setCursor(QCursor(Qt::SizeAllCursor));
    pressed = true;
    // Screen coordinates stay steady while the shape moves under the pointer; item coordinates
    // would shift along with it.
    last = event->screenPos();
    return true;
}

QPointF ZoneBodyDrag::move(QMouseEvent *event)
{
    event->accept();
    if (!pressed || event->screenPos() == last)
        return QPointF();
    const QPointF delta = event->screenPos() - last;
    // Moving the reference point on makes the returned steps add up to the whole drag.
    last = event->screenPos();
    return delta;
}

void ZoneBodyDrag::release(QMouseEvent *event)
{
    event->accept();
    pressed = false;
    last = QPointF();
}

QSGNode *paintZoneNode(QQuickItem *item, QSGNode *oldNode, const QRectF &bounds,
    const std::function<void(QPainter &)> &content)
{
    // Rounds outwards to whole pixels: 0.5 to 10.5 becomes 0 to 11, so no edge is cut off.
    const QRect area = bounds.normalized().toAlignedRect();
    if (!item->window() || area.isEmpty() || area.width() > 8192 || area.height() > 8192) {
        // Returning null drops the node from the scene, so the old one has to be deleted here.
        delete oldNode;
        return nullptr;
    }
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the area's top left corner to the image's origin, so `content` can draw in item
        // coordinates.
        painter.translate(-area.topLeft());
        content(painter);
    }
    // The cast relies on `oldNode` being a node that this function returned earlier.
    auto *node = static_cast<QSGSimpleTextureNode *>(oldNode);
    if (!node) {
        node = new QSGSimpleTextureNode;
        node->setOwnsTexture(true);
    }
    // As the node owns its texture, setting a new one frees the previous one.
    node->setTexture(item->window()->createTextureFromImage(image));
    node->setRect(QRectF(area));
    return node;
}
