/*
 * Fills its whole area with one colour and rounds the corners by a radius in pixels; a changed
 * colour or radius schedules a repaint, an equal one does not.
 */
#include "croundedrectangle.h"

#include <QPainter>

CRoundedRectangle::CRoundedRectangle(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CRoundedRectangle::setColor(const QColor &color)
{
    if (fillColor == color)
        return;
    fillColor = color;
    update();
}

void CRoundedRectangle::setRadius(qreal radius)
{
    if (cornerRadius == radius)
        return;
    cornerRadius = radius;
    update();
}

void CRoundedRectangle::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fillColor);
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), cornerRadius, cornerRadius);
}
