/*
 * Holds an item's geometry in two linked forms: an anchor with width, height and angle, and a pair
 * of start and end points. init derives the points from the anchored form, while updateAngle for
 * lines and updateRect for rectangles derive the anchored form from the points after these have
 * moved. Setters and shifts only note that something changed, and the caller finishes with fix.
 * updateData writes the anchored form into the item's data.
 */
#include "cgraphicgeometry.h"

#include "cgraphicitem.h"

#include <QtMath>

namespace {

// A data value as a whole number: a real number goes to the nearest one.
int wholeValue(const QVariant &value)
{
    // A missing key gives 0 and 12.6 gives 13. The angle read from the data passes through here
    // too, so it starts as whole degrees.
    return value.isValid() ? qRound(value.toDouble()) : 0;
}

} // namespace

CGraphicGeometry::CGraphicGeometry(CGraphicItem *item, const QVariantHash &data)
    : QObject(item)
    , owner(item)
    , anchorX(wholeValue(data.value(QStringLiteral("x"))))
    , anchorY(wholeValue(data.value(QStringLiteral("y"))))
    , sizeWidth(wholeValue(data.value(QStringLiteral("width"))))
    , sizeHeight(wholeValue(data.value(QStringLiteral("height"))))
    , direction(wholeValue(data.value(QStringLiteral("angle"))))
{
    init();
}

CGraphicGeometry::CGraphicGeometry(CGraphicItem *item, int x, int y, int width, int height, double angle)
    : QObject(item), owner(item), anchorX(x), anchorY(y), sizeWidth(width), sizeHeight(height), direction(angle)
{
    init();
}

// Fractions are cut here, not rounded as they are for values read from the data.
CGraphicGeometry::CGraphicGeometry(CGraphicItem *item, const QRectF &rect, double angle)
    : CGraphicGeometry(item, int(rect.x()), int(rect.y()), int(rect.width()), int(rect.height()), angle)
{
}

bool CGraphicGeometry::isLine() const
{
    return !owner || CGraphicItem::frameType(owner->type()) == CGraphics::LINE;
}

void CGraphicGeometry::store(int *field, int value)
{
    // Storing an equal value marks no change, so a following fix stays silent unless another field
    // has changed.
    if (*field != value) {
        *field = value;
        modified = true;
    }
}

void CGraphicGeometry::shift(int *field, int amount)
{
    if (amount != 0) {
        *field += amount;
        modified = true;
    }
}

void CGraphicGeometry::setX(int value) { store(&anchorX, value); }
void CGraphicGeometry::setY(int value) { store(&anchorY, value); }
void CGraphicGeometry::setX0(int value) { store(&startX, value); }
void CGraphicGeometry::setY0(int value) { store(&startY, value); }
void CGraphicGeometry::setX1(int value) { store(&endX, value); }
void CGraphicGeometry::setY1(int value) { store(&endY, value); }
void CGraphicGeometry::setWidth(int value) { store(&sizeWidth, value); }
void CGraphicGeometry::setHeight(int value) { store(&sizeHeight, value); }
void CGraphicGeometry::shiftX(int amount) { shift(&anchorX, amount); }
void CGraphicGeometry::shiftY(int amount) { shift(&anchorY, amount); }
void CGraphicGeometry::shiftX0(int amount) { shift(&startX, amount); }
void CGraphicGeometry::shiftY0(int amount) { shift(&startY, amount); }
void CGraphicGeometry::shiftX1(int amount) { shift(&endX, amount); }
void CGraphicGeometry::shiftY1(int amount) { shift(&endY, amount); }

QRectF CGraphicGeometry::rect() const
{
    // The size is negative when the end lies left of or above the start. boundingRect uses the
    // anchored form instead, which follows moved points only after updateAngle or updateRect.
    return QRectF(startX, startY, endX - startX, endY - startY);
}

QRectF CGraphicGeometry::boundingRect() const
{
    return QRectF(anchorX, anchorY, sizeWidth, sizeHeight);
}

void CGraphicGeometry::fix()
{
    const bool announce = modified;
    // Cleared before the signal goes out, so a change made by a slot is marked anew and not wiped
    // afterwards.
    modified = false;
    if (announce)
        emit changed();
}

void CGraphicGeometry::init()
{
    startX = anchorX;
    startY = anchorY;
    if (!isLine()) {
        endX = startX + sizeWidth;
        endY = startY + sizeHeight;
    } else if (sizeWidth > 0) {
        // For a line, width is its length. From (0, 0) with width 100 and 45 degrees both offsets
        // are 70.7, so the end is cut to (70, 70); y grows downwards, so positive angles turn
        // clockwise.
        const double radians = qDegreesToRadians(direction);
        endX = int(startX + sizeWidth * std::cos(radians));
        endY = int(startY + sizeWidth * std::sin(radians));
    } else {
        endX = startX;
        endY = startY;
    }
    modified = false;
}

void CGraphicGeometry::updateAngle()
{
    // The anchored fields are written directly and mark no change, so fix announces the result
    // only if the points were changed through setters or shifts.
    anchorX = startX;
    anchorY = startY;
    const double dx = endX - startX;
    const double dy = endY - startY;
    // The result lies between -180 and 180: from (10, 10) to (10, 60) dx is 0 and dy is 50, which
    // gives 90 degrees and width 50.
    direction = std::atan2(dy, dx) * 180.0 / M_PI;
    sizeWidth = int(std::sqrt(dx * dx + dy * dy));
}

// The limits refuse a size only when it is below the minimum and above the
// maximum at once, which no kind's limits allow: sizes are never clamped.
void CGraphicGeometry::updateRect()
{
    anchorX = startX;
    anchorY = startY;
    const int minWidth = owner ? owner->minWidth() : -1000;
    const int maxWidth = owner ? owner->maxWidth() : 1000;
    const int minHeight = owner ? owner->minHeight() : -1000;
    const int maxHeight = owner ? owner->maxHeight() : 1000;
    // The size keeps its sign: with the start at 30 and the end dragged to 20 the width is -10,
    // and CGraphicItem::onGeometryChanged flips it for display.
    const int newWidth = endX - startX;
    if (newWidth < minWidth && newWidth > maxWidth)
        endX = startX + sizeWidth;
    else
        sizeWidth = newWidth;
    const int newHeight = endY - startY;
    if (newHeight < minHeight && newHeight > maxHeight)
        endY = startY + sizeHeight;
    else
        sizeHeight = newHeight;
}

void CGraphicGeometry::updateData(QVariantHash *data) const
{
    const std::pair<const char *, int> values[] = {
        { "x", anchorX }, { "y", anchorY }, { "width", sizeWidth }, { "height", sizeHeight }
    };
    for (const auto &value : values) {
        const QString key = QLatin1String(value.first);
        // A value that already matches is left alone and so keeps the type it was stored with.
        if (!data->contains(key) || data->value(key).toInt() != value.second)
            data->insert(key, value.second);
    }
    const QString angleKey = QStringLiteral("angle");
    if (!data->contains(angleKey) || direction != data->value(angleKey).toInt())
        data->insert(angleKey, direction);
}
