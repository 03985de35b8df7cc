#include "cgraphicpainter.h"

#include "cgraphicgeometry.h"
#include "cgraphicitem.h"
#include "cgraphicpainteditem.h"

#include <QBitmap>
#include <QPainter>

namespace {

QColor itemColor(const CGraphicItem *item, const QColor &fallback)
{
    const QColor color(item->data(QStringLiteral("color")).toString());
    return color.isValid() ? color : fallback;
}

// The item's shape in scene coordinates: a line item as a bar turned about its start.
void drawShape(const CGraphicItem *item, QPainter *painter, const QBrush &brush, int grow)
{
    const CGraphicGeometry *geometry = item->geometry();
    if (!geometry)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    if (CGraphicItem::frameType(item->type()) == CGraphics::RECTANGLE) {
        painter->drawRect(geometry->rect().normalized().adjusted(-grow, -grow, grow, grow));
    } else {
        const double ox = CGraphicPainter::offsetX(item);
        const double oy = CGraphicPainter::offsetY(item);
        painter->translate(geometry->x0(), geometry->y0());
        painter->rotate(geometry->angle());
        painter->drawRect(QRectF(-ox - grow, -oy - grow, geometry->width() + 2 * ox + 2 * grow,
            qMax(1, geometry->height()) + 2 * grow));
    }
    painter->restore();
}

} // namespace

double CGraphicPainter::offsetX(const CGraphicItem *item)
{
    switch (item->type()) {
    case CGraphics::WALL:
        return 7.5;
    case CGraphics::CAMERA:
        return 11.5;
    default:
        return 0;
    }
}

double CGraphicPainter::offsetY(const CGraphicItem *item)
{
    switch (item->type()) {
    case CGraphics::WALL:
    case CGraphics::DOOR:
    case CGraphics::WINDOW:
        return 7.5;
    case CGraphics::CAMERA:
        return 11.5;
    default:
        return 0;
    }
}

void CGraphicPainter::paint(CGraphicItem *item, QPainter *painter)
{
    // Backgrounds and walls are shown by their canvas.
    if (!item->geometry() || item->type() == CGraphics::BACKGROUND || item->type() == CGraphics::WALL)
        return;
    const CGraphicPaintedItem *visual = item->paintedItem();
    painter->setPen(Qt::NoPen);
    painter->setBrush(itemColor(item, QColor(120, 120, 120, 160)));
    painter->drawRect(QRectF(0, 0, visual->width(), qMax(1.0, visual->height())));
}

void CGraphicPainter::render(CGraphicItem *item, QPainter *painter, int pass)
{
    if (painter->device() && painter->device()->depth() == 1) {
        if (item->type() == CGraphics::DOOR || item->type() == CGraphics::WINDOW)
            drawShape(item, painter, QBrush(Qt::color0), 0);
        return;
    }
    const QColor color = itemColor(item, QColor(90, 90, 90));
    if (item->type() == CGraphics::WALL && pass == 0)
        drawShape(item, painter, color.darker(150), 1);
    else
        drawShape(item, painter, color, 0);
}
