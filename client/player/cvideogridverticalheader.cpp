/*
 * Shades a row header from fully transparent at the left to faint black at the right.
 */
#include "cvideogridverticalheader.h"

#include <QLinearGradient>

QLinearGradient CVideoGridVerticalHeader::gradient() const
{
    QLinearGradient shade(0, 0, width(), 0);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 10));
    return shade;
}
