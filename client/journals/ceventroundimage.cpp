/*
 * Draws a prepared event photo inside a coloured ring. Setting the type picks the ring's colour
 * and asks for a repaint.
 */
#include "ceventroundimage.h"

#include <QPainter>

CEventRoundImage::CEventRoundImage(QQuickItem *parent)
    : CEventImage(parent)
{
}

QString CEventRoundImage::ringColorOf(int type)
{
    switch (type) {
    case 1:
    case 5:
    case 10:
        return QStringLiteral("#4DBA77");
    case 2:
    case 3:
    case 4:
    case 6:
        return QStringLiteral("#BA704D");
    case 7:
        return QStringLiteral("#FFDAD9");
    case 8:
    case 9:
        return QStringLiteral("#B34D48");
    default:
        return QStringLiteral("#A5ABBD");
    }
}

void CEventRoundImage::setType(int type)
{
    // There is no test for an equal type, so both signals are emitted at each call.
    eventType = type;
    ringColor = ringColorOf(type);
    update();
    emit colorChanged();
    emit typeChanged();
}

void CEventRoundImage::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(ringColor), 2));
    // Without a prepared photo only the ring is drawn.
    painter->setBrush(prepared.isNull() ? QBrush() : QBrush(prepared));
    const int w = int(width());
    const int h = int(height());
    // The 1-pixel inset keeps the 2-pixel pen, centred on the outline, inside the item.
    painter->drawRoundedRect(QRect(1, 1, w - 2, h - 2), w / 2, h / 2);
}
