/*
 * Shades a column header from faint black at the bottom to fully transparent at the top.
 */
#include "cvideogridhorizontalheader.h"

#include <QLinearGradient>

QLinearGradient CVideoGridHorizontalHeader::gradient() const
{
    QLinearGradient shade(0, height(), 0, 0);
    shade.setColorAt(0, QColor(0, 0, 0, 10));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    return shade;
}
