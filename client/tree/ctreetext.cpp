/*
 * Paints one line of text whose height follows the font while its width is left to the owner. The
 * setters only store a value and call update(); the drawing happens later in paint().
 */
#include "ctreetext.h"

#include <QFontMetricsF>
#include <QPainter>

CTreeText::CTreeText(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    resizeToFont();
}

void CTreeText::setText(const QString &text)
{
    if (shown == text)
        return;
    shown = text;
    update();
}

void CTreeText::setColor(const QColor &color)
{
    if (ink == color)
        return;
    ink = color;
    update();
}

void CTreeText::setPixelSize(int size)
{
    font.setPixelSize(size);
    resizeToFont();
    update();
}

void CTreeText::setWeight(int weight)
{
    if (font.weight() == weight)
        return;
    font.setWeight(weight);
    update();
}

void CTreeText::resizeToFont()
{
    setHeight(QFontMetricsF(font).height());
}

void CTreeText::paint(QPainter *painter)
{
    if (shown.isEmpty())
        return;
    painter->setFont(font);
    painter->setPen(ink);
    // TextSingleLine draws line breaks as spaces, so the text never wraps.
    painter->drawText(QRectF(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}
