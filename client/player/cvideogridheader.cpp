/*
 * Paints a header as an outlined box filled with the gradient that the subclass supplies. It
 * starts at 16 by 16 pixels, and its strip then stretches it one way.
 */
#include "cvideogridheader.h"

#include <QLinearGradient>
#include <QPainter>

CVideoGridHeader::CVideoGridHeader(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setSize(QSizeF(16, 16));
}

void CVideoGridHeader::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    painter->setPen(QColor(200, 200, 200));
    painter->setBrush(gradient());
    painter->drawRect(box);
}
