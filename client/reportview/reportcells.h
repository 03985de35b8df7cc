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

// The rectangles of that layout for a row at y of that height, without
// measuring again (layout with no rectangles wanted gives the height).
QHash<int, QRectF> rects(const QList<CReportDataItem *> &cells, const CReportSettings &settings, double y,
    double height);

// Moves every rectangle's top to y; sizes stay.
void moveTo(QHash<int, QRectF> *rects, double y);
} // namespace ReportCells

class QPainter;
class QColor;
namespace XlsxKit {
struct Style;
}

namespace ReportCells {
// A block's band: with no pen, the fill from the gutter's end (report offset
// less left) to the block width; then, in the border colour, the bottom and
// the right line. The right ends stay at the block width on paper too.
void paintBand(QPainter *painter, const QColor &fill, double y, double width, double height, double offset,
    double left);

// Each cell that has a rectangle: its left border and its text word-wrapped
// from 3 below its top, indented by 3, the first cell by firstIndent.
void paintCells(QPainter *painter, const QList<CReportDataItem *> &cells, const QHash<int, QRectF> &rects,
    double top, double left, double firstIndent);

// A sheet style with the four borders thin in the border colour and a solid fill.
XlsxKit::Style sheetStyle(bool bold, const QColor &fill);
// A colour as the sheet takes it: ARGB hexadecimal without "#".
QString sheetColor(const QColor &color);
} // namespace ReportCells
