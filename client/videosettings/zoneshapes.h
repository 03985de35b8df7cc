#pragma once
#include <QColor>
#include <QJsonArray>
#include <QPointF>
#include <QRectF>
#include <functional>

class CElementsReferencePoint;
class QMouseEvent;
class QPainter;
class QQuickItem;
class QSGNode;

// Shared pieces of the detector zone shapes: their handles, body drags, colours,
// JSON numbers and painting.

// The colour with its alpha forced to 255 (outlines are always opaque), and the
// fill colour at alpha 80.
QColor opaqueColor(const QColor &color);
QColor fillColor(const QColor &color);

// A drag handle of `owner` in `color`, its radius half its width.
CElementsReferencePoint *makeZoneHandle(QQuickItem *owner, const QColor &color);
// Keeps the handle centred on `point` of its owner.
void placeZoneHandle(CElementsReferencePoint *handle, const QPointF &point);

// One stored coordinate as a number; missing or not numeric is 0.
qreal zoneNumber(const QJsonValue &value);

// The rescale factor from a stored frame size to the current one: a missing,
// non-numeric or zero stored size counts as factor 1.
qreal zoneFactor(qreal current, const QJsonValue &stored);

// A corner array entry {"x": x, "y": y}.
QJsonObject zoneCorner(qreal x, qreal y);

// The left-button body drag of a shape: the screen position of the press, the
// displacement of each move.
class ZoneBodyDrag
{
public:
    // Accepts a left press, sets the size-all cursor on `item`; false for other buttons.
    bool press(QQuickItem *item, QMouseEvent *event);
    // The displacement since the last position while pressed, (0, 0) otherwise.
    QPointF move(QMouseEvent *event);
    void release(QMouseEvent *event);
    bool isPressed() const { return pressed; }

private:
    bool pressed = false;
    QPointF last;
};

// Paints `content` (in item coordinates; `bounds` is the part it covers, which
// may reach outside the item) into one texture node, so the OpenGL and software
// renderers show the same.
QSGNode *paintZoneNode(QQuickItem *item, QSGNode *oldNode, const QRectF &bounds,
    const std::function<void(QPainter &)> &content);
