/*
 * Stores the border look of a bubble and signals a change only when a setter has stored something.
 * Negative widths and radii are ignored, as are texts that name no colour.
 */
#include "cgraphicborder.h"

bool storeColorText(QColor *stored, const QString &text)
{
    // name() gives the #rrggbb form, so with the default colour of 200, 200, 200 the text
    // "#c8c8c8" ends here.
    if (text == stored->name())
        return false;
    const QColor parsed(text);
    if (!parsed.isValid())
        return false;
    *stored = parsed;
    return true;
}

CGraphicBorder::CGraphicBorder(QObject *parent) : QObject(parent)
{
}

void CGraphicBorder::setColor(const QString &color)
{
    if (storeColorText(&borderColor, color))
        emit colorChanged();
}

void CGraphicBorder::setWidth(int width)
{
    if (width < 0 || width == penWidth)
        return;
    penWidth = width;
    emit widthChanged();
}

void CGraphicBorder::setRadius(int radius)
{
    if (radius < 0 || radius == cornerRadius)
        return;
    cornerRadius = radius;
    emit radiusChanged();
}
