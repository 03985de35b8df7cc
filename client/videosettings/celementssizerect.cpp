/*
 * Draws a captioned rectangle that can be moved by its body or resized by four corner handles, and
 * reads and writes it as an array of corners. The item's position and size are the real geometry:
 * resizeBy(), setJson() and body drags change them, and placeHandles() puts the handles back on
 * the corners. The functions at the end build the smallest and the largest rectangle of a detector
 * shape, pass on the owner's size as limits and load both from a zone object.
 */
#include "celementssizerect.h"

#include "celementsreferencepoint.h"

#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

CElementsSizeRect::CElementsSizeRect(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    QFont font;
    font.setPixelSize(8);
    font.setWeight(75);
    captionLayout.setFont(font);
    // The handles must exist before the geometry slots are connected, because those slots end in
    // placeHandles(), which uses all four.
    leftTop = makeZoneHandle(this, shapeColor);
    leftBottom = makeZoneHandle(this, shapeColor);
    rightTop = makeZoneHandle(this, shapeColor);
    rightBottom = makeZoneHandle(this, shapeColor);
    connect(leftTop, &CElementsReferencePoint::moved, this, &CElementsSizeRect::onLeftTopMoved);
    connect(leftBottom, &CElementsReferencePoint::moved, this, &CElementsSizeRect::onLeftBottomMoved);
    connect(rightTop, &CElementsReferencePoint::moved, this, &CElementsSizeRect::onRightTopMoved);
    connect(rightBottom, &CElementsReferencePoint::moved, this, &CElementsSizeRect::onRightBottomMoved);
    // Through these signals the handles also follow geometry that other code sets on the item
    // directly.
    connect(this, &QQuickItem::xChanged, this, &CElementsSizeRect::onXChanged);
    connect(this, &QQuickItem::yChanged, this, &CElementsSizeRect::onYChanged);
    connect(this, &QQuickItem::widthChanged, this, &CElementsSizeRect::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CElementsSizeRect::onHeightChanged);
    placeHandles();
}

CElementsSizeRect::~CElementsSizeRect() = default;

void CElementsSizeRect::setCaption(const QString &caption)
{
    if (captionText == caption)
        return;
    captionText = caption;
    captionLayout.setText(caption);
    // A line can be created only between beginLayout() and endLayout(). An empty caption may yield
    // no valid line, hence the check.
    captionLayout.beginLayout();
    QTextLine line = captionLayout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    captionLayout.endLayout();
    emit captionChanged();
    update();
}

void CElementsSizeRect::setColor(const QColor &color)
{
    const QColor opaque = opaqueColor(color);
    if (shapeColor == opaque)
        return;
    shapeColor = opaque;
    emit colorChanged();
    for (CElementsReferencePoint *handle : {leftTop, leftBottom, rightTop, rightBottom})
        handle->setColor(opaque);
    update();
}

QJsonArray CElementsSizeRect::json() const
{
    const qreal left = x();
    const qreal top = y();
    const qreal right = x() + width();
    const qreal bottom = y() + height();
    // The edges are cut to whole numbers after they are added up, not the size itself. With x 20.6
    // and width 30.6 the edges become 20 and 51, so the stored width is 31.
    const auto whole = [](qreal value) { return double(std::trunc(value)); };
    return QJsonArray{zoneCorner(whole(left), whole(top)), zoneCorner(whole(right), whole(top)),
        zoneCorner(whole(right), whole(bottom)), zoneCorner(whole(left), whole(bottom))};
}

void CElementsSizeRect::setJson(const QJsonArray &corners, qreal factorX, qreal factorY)
{
    if (corners.size() < 4)
        return;
    // Corners 0 and 1 supply the x values, corners 0 and 2 the y values; the fourth only has to be
    // present. This relies on the corner order that json() writes.
    const QJsonObject first = corners.at(0).toObject();
    const qreal x1 = zoneNumber(first.value(QStringLiteral("x"))) * factorX;
    const qreal x2 = zoneNumber(corners.at(1).toObject().value(QStringLiteral("x"))) * factorX;
    const qreal y1 = zoneNumber(first.value(QStringLiteral("y"))) * factorY;
    const qreal y2 = zoneNumber(corners.at(2).toObject().value(QStringLiteral("y"))) * factorY;
    // Minimum and absolute difference accept corners stored in mirrored order: x values 50 and 20
    // give left 20 and width 30.
    qreal left = qMin(x1, x2);
    qreal w = qAbs(x1 - x2);
    qreal top = qMin(y1, y2);
    qreal h = qAbs(y1 - y2);
    // An origin outside the limits goes back to 0 and keeps its size. This comes before the size
    // is cut, as an origin at or past the limit would leave a width of zero or less. A limit of 0
    // switches the check off.
    if (left < 0 || (limitWidth > 0 && left >= limitWidth))
        left = 0;
    if (top < 0 || (limitHeight > 0 && top >= limitHeight))
        top = 0;
    // With a limit of 100, left 80 and width 50 the width is cut to 20, so the right edge lies on
    // the limit.
    if (limitWidth > 0 && left + w > limitWidth)
        w = limitWidth - left;
    if (limitHeight > 0 && top + h > limitHeight)
        h = limitHeight - top;
    // Equal x values would give a rectangle without width, so it gets 10 instead; the height is
    // treated likewise below.
    if (w == 0)
        w = 10;
    if (h == 0)
        h = 10;
    setPosition(QPointF(left, top));
    setSize(QSizeF(w, h));
    emit changed();
    emit jsonChanged();
    update();
    placeHandles();
}

// Shifts the origin by (dx, dy) and grows the size by (dw, dh). The corner slots choose the signs
// so that the opposite corner stays put.
void CElementsSizeRect::resizeBy(qreal dx, qreal dy, qreal dw, qreal dh)
{
    setPosition(QPointF(x() + dx, y() + dy));
    setSize(QSizeF(width() + dw, height() + dh));
    emit changed();
    update();
    placeHandles();
}

void CElementsSizeRect::onLeftTopMoved(double dx, double dy)
{
    // For a rectangle at (20, 20) of 30 × 50, an offset of (5, 3) gives (25, 23) and 25 × 47; the
    // bottom right corner remains at (55, 70).
    resizeBy(dx, dy, -dx, -dy);
}

void CElementsSizeRect::onLeftBottomMoved(double dx, double dy)
{
    // The bottom left handle moves the left edge and the bottom edge, so x and width change
    // against each other while y stays.
    resizeBy(dx, 0, -dx, dy);
}

void CElementsSizeRect::onRightTopMoved(double dx, double dy)
{
    resizeBy(0, dy, dx, -dy);
}

void CElementsSizeRect::onRightBottomMoved(double dx, double dy)
{
    resizeBy(0, 0, dx, dy);
}

void CElementsSizeRect::onXChanged()
{
    // The copy holds the last x handled here, so a repeated signal with the same value does no
    // work.
    if (copyX == x())
        return;
    copyX = x();
    placeHandles();
}

void CElementsSizeRect::onYChanged()
{
    if (copyY == y())
        return;
    copyY = y();
    placeHandles();
}

void CElementsSizeRect::onWidthChanged()
{
    if (copyWidth == width())
        return;
    copyWidth = width();
    placeHandles();
    update();
}

void CElementsSizeRect::onHeightChanged()
{
    if (copyHeight == height())
        return;
    copyHeight = height();
    placeHandles();
    update();
}

void CElementsSizeRect::placeHandles()
{
    // Handle positions are relative to this item, so the top left one belongs at (0, 0) wherever
    // the rectangle lies.
    placeZoneHandle(leftTop, QPointF(0, 0));
    placeZoneHandle(leftBottom, QPointF(0, height()));
    placeZoneHandle(rightTop, QPointF(width(), 0));
    placeZoneHandle(rightBottom, QPointF(width(), height()));
}

QSGNode *CElementsSizeRect::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // Dragging a handle past the opposite corner can make the size negative; normalized() gives a
    // proper frame for painting and leaves the item as it is.
    const QRectF frame = QRectF(0, 0, width(), height()).normalized();
    // The margins leave room for the border and for the caption above the frame. The union covers
    // a caption that is wider than the rectangle.
    const QRectF bounds = frame.adjusted(-2, -12, 2, 2).united(QRectF(0, -12, captionLayout.boundingRect().width() + 2, 12));
    return paintZoneNode(this, oldNode, bounds, [this, frame](QPainter &painter) {
        painter.fillRect(frame, fillColor(shapeColor));
        painter.setPen(QPen(shapeColor, 2));
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
        painter.drawLine(frame.bottomRight(), frame.bottomLeft());
        painter.drawLine(frame.bottomLeft(), frame.topLeft());
        if (!captionText.isEmpty()) {
            painter.setPen(shapeColor);
            captionLayout.draw(&painter, QPointF(0, -10));
        }
    });
}

void CElementsSizeRect::mousePressEvent(QMouseEvent *event)
{
    if (drag.press(this, event))
        emit pressedChanged();
}

void CElementsSizeRect::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF delta = drag.move(event);
    if (delta.isNull())
        return;
    // Setting the position triggers onXChanged() and onYChanged(), so no explicit call to place
    // the handles is needed.
    setPosition(QPointF(x() + delta.x(), y() + delta.y()));
    emit moved(delta.x(), delta.y());
}

void CElementsSizeRect::mouseReleaseEvent(QMouseEvent *event)
{
    drag.release(event);
    emit pressedChanged();
}

// The result is a child of the owner and is deleted with it.
CElementsSizeRect *makeObjectSizeRect(QQuickItem *owner, bool largest)
{
    auto *rect = new CElementsSizeRect(owner);
    rect->setColor(QColor(largest ? "#B8623D" : "#EE7E4E"));
    rect->setCaption(largest ? QStringLiteral("Max") : QStringLiteral("Min"));
    rect->setPosition(largest ? QPointF(70, 20) : QPointF(20, 20));
    rect->setSize(largest ? QSizeF(50, 100) : QSizeF(30, 50));
    return rect;
}

void limitSizeRects(CElementsSizeRect *min, CElementsSizeRect *max, const QSizeF &owner)
{
    // Setting a limit does not resize or move a rectangle; only setJson() applies it.
    for (CElementsSizeRect *rect : {min, max}) {
        rect->setMaxWidth(owner.width());
        rect->setMaxHeight(owner.height());
    }
}

void readSizeRects(CElementsSizeRect *min, CElementsSizeRect *max, const QJsonObject &zone, const QSizeF &owner,
    qreal factorX, qreal factorY)
{
    // The limits must be set first, because each setJson() below cuts its rectangle to them. A
    // missing "min" or "max" gives an empty array, which leaves that rectangle unchanged.
    limitSizeRects(min, max, owner);
    min->setJson(zone.value(QStringLiteral("min")).toArray(), factorX, factorY);
    max->setJson(zone.value(QStringLiteral("max")).toArray(), factorX, factorY);
}
