/*
 * Paints a single line along the longer side of the item, taking its thickness from the shorter
 * side at each paint. The setters signal only real changes.
 */
#include "celementsline.h"

#include <QPainter>
#include <QtMath>

CElementsLine::CElementsLine(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CElementsLine::setColor(const QColor &color)
{
    if (lineColor == color)
        return;
    lineColor = color;
    emit colorChanged();
}

void CElementsLine::setStyle(Qt::PenStyle style)
{
    if (lineStyle == style)
        return;
    lineStyle = style;
    emit styleChanged();
}

void CElementsLine::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    QPen pen(lineColor);
    pen.setStyle(lineStyle);
    // A 100 by 3 item gets a pen 3 wide at y = 1, the floor of 1.5. A side below one pixel gives
    // width 0, which QPen draws as a one-pixel line.
    if (h < w) {
        pen.setWidth(qFloor(h));
        painter->setPen(pen);
        const int y = qFloor(h * 0.5);
        painter->drawLine(0, y, qFloor(w), y);
    } else {
        pen.setWidth(qFloor(w));
        painter->setPen(pen);
        const int x = qFloor(w * 0.5);
        painter->drawLine(x, 0, x, qFloor(h));
    }
}
