#pragma once
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>

class CReportDataItem;
class CReportSettings;
class CReportTextCache;

namespace ReportCells {
// Lays a row of cells out left to right from the report offset at y: a cell
// without a field gets no rectangle; a grouped cell is groupWidth wide, any
// other its field's width; a cell is as high as its text measured with the
// font in its width less widthMargin (through the build's cache), plus
// heightMargin. Every rectangle
// then takes the height of the tallest. Returns the row's size: the width
// ends after the last cell, the height is 0 for a row without cells.
QSizeF layout(const QList<CReportDataItem *> &cells, const CReportSettings &settings, double y,
    const QFont &font, int widthMargin, int heightMargin, CReportTextCache *cache, QHash<int, QRectF> *rects);

// Moves every rectangle's top to y; sizes stay.
void moveTo(QHash<int, QRectF> *rects, double y);
} // namespace ReportCells
