/*
 * Edits a line by its two end points, together with two object size rectangles, and converts the
 * whole to and from JSON. The points start and finish are the source: the coordinate setters,
 * setJson() and the drag slots write them and then call placeAll(), which derives the handles and
 * the line item from them. Drags arrive as offsets in moved() signals. The size rectangles keep
 * their own geometry and take only their limits from this item's size.
 */
#include "celementsfrontier.h"

#include "celementsfrontierline.h"
#include "celementsreferencepoint.h"
#include "celementssizerect.h"
#include "zoneshapes.h"

#include <QtMath>

#include <cmath>

CElementsFrontier::CElementsFrontier(QQuickItem *parent)
    : QQuickItem(parent)
{
    lineItem = new CElementsFrontierLine(this);
    lineItem->setColor(shapeColor);
    startPoint = makeZoneHandle(this, shapeColor);
    finishPoint = makeZoneHandle(this, shapeColor);
    minRect = makeObjectSizeRect(this, false);
    maxRect = makeObjectSizeRect(this, true);
    // An item that has no size yet passes limits of 0, which the rectangles treat as no limit.
    limitSizeRects(minRect, maxRect, size());
    connect(lineItem, &CElementsFrontierLine::moved, this, &CElementsFrontier::onLineMoved);
    connect(startPoint, &CElementsReferencePoint::moved, this, &CElementsFrontier::onStartMoved);
    connect(finishPoint, &CElementsReferencePoint::moved, this, &CElementsFrontier::onFinishMoved);
    connect(minRect, &CElementsSizeRect::changed, this, &CElementsFrontier::minChanged);
    connect(maxRect, &CElementsSizeRect::changed, this, &CElementsFrontier::maxChanged);
    connect(this, &QQuickItem::widthChanged, this, &CElementsFrontier::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CElementsFrontier::onHeightChanged);
}

CElementsFrontier::~CElementsFrontier() = default;

void CElementsFrontier::setColor(const QColor &color)
{
    const QColor opaque = opaqueColor(color);
    if (shapeColor == opaque)
        return;
    shapeColor = opaque;
    emit colorChanged();
    startPoint->setColor(opaque);
    finishPoint->setColor(opaque);
    lineItem->setColor(opaque);
    update();
}

void CElementsFrontier::setStartX(qreal value)
{
    if (start.x() == value)
        return;
    start.setX(value);
    // Handles and line are placed before the signal goes out, so a listener finds them at the new
    // point.
    placeAll();
    emit startXChanged();
}

void CElementsFrontier::setStartY(qreal value)
{
    if (start.y() == value)
        return;
    start.setY(value);
    placeAll();
    emit startYChanged();
}

void CElementsFrontier::setFinishX(qreal value)
{
    if (finish.x() == value)
        return;
    finish.setX(value);
    placeAll();
    emit finishXChanged();
}

void CElementsFrontier::setFinishY(qreal value)
{
    if (finish.y() == value)
        return;
    finish.setY(value);
    placeAll();
    emit finishYChanged();
}

QJsonObject CElementsFrontier::json() const
{
    const QJsonObject line{{QStringLiteral("aX"), start.x()}, {QStringLiteral("aY"), start.y()},
        {QStringLiteral("bX"), finish.x()}, {QStringLiteral("bY"), finish.y()}};
    // The item's size is stored with the coordinates because setJson() needs it to rescale them
    // for an item of another size.
    return QJsonObject{{QStringLiteral("line"), line}, {QStringLiteral("min"), minRect->json()},
        {QStringLiteral("max"), maxRect->json()}, {QStringLiteral("width"), width()},
        {QStringLiteral("height"), height()}};
}

void CElementsFrontier::setJson(const QJsonObject &zone)
{
    const qreal factorX = zoneFactor(width(), zone.value(QStringLiteral("width")));
    const qreal factorY = zoneFactor(height(), zone.value(QStringLiteral("height")));
    readSizeRects(minRect, maxRect, zone, size(), factorX, factorY);
    const QJsonObject line = zone.value(QStringLiteral("line")).toObject();
    // With a factorX of 2, a stored aX of 30 gives a start x of 60. If the zone had rectangles,
    // minChanged() and maxChanged() have already fired, with the old line still in place.
    start = QPointF(zoneNumber(line.value(QStringLiteral("aX"))) * factorX,
        zoneNumber(line.value(QStringLiteral("aY"))) * factorY);
    finish = QPointF(zoneNumber(line.value(QStringLiteral("bX"))) * factorX,
        zoneNumber(line.value(QStringLiteral("bY"))) * factorY);
    placeAll();
    emit changed();
    emit jsonChanged();
}

void CElementsFrontier::onLineMoved(double dx, double dy)
{
    // The line item has already shifted itself by this offset. Adding it to both ends keeps length
    // and angle, and placeAll() then brings the handles along.
    start += QPointF(dx, dy);
    finish += QPointF(dx, dy);
    placeAll();
}

void CElementsFrontier::onStartMoved(double dx, double dy)
{
    // Only one end moves, so placeAll() has to work out a new length and angle as well.
    start += QPointF(dx, dy);
    placeAll();
}

void CElementsFrontier::onFinishMoved(double dx, double dy)
{
    finish += QPointF(dx, dy);
    placeAll();
}

void CElementsFrontier::onWidthChanged()
{
    limitSizeRects(minRect, maxRect, size());
}

void CElementsFrontier::onHeightChanged()
{
    limitSizeRects(minRect, maxRect, size());
}

void CElementsFrontier::placeAll()
{
    placeZoneHandle(startPoint, start);
    placeZoneHandle(finishPoint, finish);
    // The line item is drawn along its own x axis and turned about its start. For start (10, 10)
    // and finish (40, 50) the span is (30, 40), which gives a width of 50 and a rotation of about
    // 53.1 degrees, clockwise on screen because y points down. Equal ends give width 0 and
    // rotation 0.
    const QPointF span = finish - start;
    lineItem->setPosition(start);
    lineItem->setWidth(std::hypot(span.x(), span.y()));
    lineItem->setRotation(qRadiansToDegrees(std::atan2(span.y(), span.x())));
}
