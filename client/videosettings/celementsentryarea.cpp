/*
 * Holds one corner area and two object size rectangles as child items and turns them into a single
 * JSON object and back. Changes in a child come out as areaChanged(), minChanged() or
 * maxChanged(), while the pointers behind those properties stay the same. Reading rescales the
 * parts from the stored size to the item's present size, so the item needs its size before
 * setJson() runs.
 */
#include "celementsentryarea.h"

#include "celementsarea.h"
#include "celementssizerect.h"
#include "zoneshapes.h"

CElementsEntryArea::CElementsEntryArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    areaItem = new CElementsArea(this);
    areaItem->setColor(shapeColor);
    minRect = makeObjectSizeRect(this, false);
    maxRect = makeObjectSizeRect(this, true);
    limitSizeRects(minRect, maxRect, size());
    connect(areaItem, &CElementsArea::changed, this, &CElementsEntryArea::areaChanged);
    connect(minRect, &CElementsSizeRect::changed, this, &CElementsEntryArea::minChanged);
    connect(maxRect, &CElementsSizeRect::changed, this, &CElementsEntryArea::maxChanged);
    connect(this, &QQuickItem::widthChanged, this, &CElementsEntryArea::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CElementsEntryArea::onHeightChanged);
}

CElementsEntryArea::~CElementsEntryArea() = default;

void CElementsEntryArea::setColor(const QColor &color)
{
    const QColor opaque = opaqueColor(color);
    // Compared after conversion, so a colour that converts to the present one emits nothing.
    if (shapeColor == opaque)
        return;
    shapeColor = opaque;
    emit colorChanged();
    areaItem->setColor(opaque);
    update();
}

QJsonObject CElementsEntryArea::json() const
{
    return QJsonObject{{QStringLiteral("area"), areaItem->json()}, {QStringLiteral("min"), minRect->json()},
        {QStringLiteral("max"), maxRect->json()}, {QStringLiteral("width"), width()},
        {QStringLiteral("height"), height()}};
}

void CElementsEntryArea::setJson(const QJsonObject &zone)
{
    const qreal factorX = zoneFactor(width(), zone.value(QStringLiteral("width")));
    const qreal factorY = zoneFactor(height(), zone.value(QStringLiteral("height")));
    // minChanged() and maxChanged() can fire in here, while the area still has its old corners;
    // changed() and jsonChanged() wait until all parts are read.
    readSizeRects(minRect, maxRect, zone, size(), factorX, factorY);
    areaItem->setJson(zone.value(QStringLiteral("area")).toArray(), factorX, factorY);
    emit changed();
    emit jsonChanged();
}

void CElementsEntryArea::onWidthChanged()
{
    // Only the limits change; the rectangles keep their geometry, and the next setJson() applies
    // the new limits.
    limitSizeRects(minRect, maxRect, size());
}

void CElementsEntryArea::onHeightChanged()
{
    limitSizeRects(minRect, maxRect, size());
}
