/*
 * Paints the selector's band as a translucent fill with an opaque two-pixel outline of the same
 * colour, covering the item's whole rectangle.
 */
#include "cvideogridcellselectorindicator.h"

#include "playerlog.h"

#include <QPainter>

void CVideoGridCellSelectorIndicator::paint(QPainter *painter)
{
    const QColor band(255, 205, 155);
    QColor fill = band;
    fill.setAlpha(30);
    painter->setPen(QPen(band, 2));
    painter->setBrush(fill);
    painter->drawRect(boundingRect());
    qCDebug(lcPlayer) << "CVideoGridCellSelectorIndicator::paint()" << boundingRect();
}
