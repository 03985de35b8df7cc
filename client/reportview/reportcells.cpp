/*
 * Places the cells of a report row, paints them, and supplies matching styles for sheet export.
 * layout() measures the texts and finds the row height; rects() rebuilds the same placement from a
 * known height, and moveTo() shifts it. Rectangles are keyed by the cell's position in the list,
 * so paintCells() needs the very list they were made from. Painting and sheet styles read the
 * shared gStyle, which must exist by then.
 */
#include "reportcells.h"

#include "creportdataitem.h"
#include "creportfield.h"
#include "creportsettings.h"
#include "creporttextcache.h"
#include "creportstyle.h"
#include "xlsxstyle.h"

#include <QPainter>

#include <QSizeF>

namespace ReportCells {

// The returned width includes the report offset: with offset 20 and cells 100 and 50 wide, the
// cells start at 20 and 120 and the width is 170. rects may be null when only the size is wanted;
// cache may not.
QSizeF layout(const QList<CReportDataItem *> &cells, const CReportSettings &settings, double y,
    const QFont &font, int widthMargin, int heightMargin, CReportTextCache *cache, QHash<int, QRectF> *rects)
{
    if (rects)
        rects->clear();
    double x = settings.reportOffset();
    double tallest = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const CReportDataItem *cell = cells.at(i);
        const CReportField *field = cell ? cell->field() : nullptr;
        if (!field)
            continue;
        const double width = field->isGrouped() ? settings.groupWidth() : field->width();
        const double height = cache->textHeight(cell->text(), int(width - widthMargin), font) + heightMargin;
        if (rects)
            rects->insert(i, QRectF(x, y, width, height));
        tallest = qMax(tallest, height);
        x += width;
    }
    if (rects) {
        // The tallest cell is known only after the loop, so the heights are evened out in a second
        // pass.
        for (QRectF &rect : *rects)
            rect.setHeight(tallest);
    }
    return QSizeF(x, tallest);
}

QHash<int, QRectF> rects(const QList<CReportDataItem *> &cells, const CReportSettings &settings, double y,
    double height)
{
    QHash<int, QRectF> placed;
    placed.reserve(cells.size());
    double x = settings.reportOffset();
    for (int i = 0; i < cells.size(); ++i) {
        const CReportDataItem *cell = cells.at(i);
        const CReportField *field = cell ? cell->field() : nullptr;
        if (!field)
            continue;
        // Must stay the same width rule as in layout(), or the columns of the two would drift
        // apart.
        const double width = field->isGrouped() ? settings.groupWidth() : field->width();
        placed.insert(i, QRectF(x, y, width, height));
        x += width;
    }
    return placed;
}

void moveTo(QHash<int, QRectF> *rects, double y)
{
    for (QRectF &rect : *rects)
        rect.moveTop(y);
}

void paintBand(QPainter *painter, const QColor &fill, double y, double width, double height, double offset,
    double left)
{
    const double start = offset - left;
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRect(QRect(int(start), int(y), int(width - start), int(height)));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(gStyle->borderColor());
    // One less than the height keeps the line inside the band: y 10 and height 20 draw it at 29.
    painter->drawLine(QPointF(start, y + height - 1), QPointF(width - 1, y + height - 1));
    painter->drawLine(QPointF(width - 1, y), QPointF(width - 1, y + height));
}

void paintCells(QPainter *painter, const QList<CReportDataItem *> &cells, const QHash<int, QRectF> &rects,
    double top, double left, double firstIndent)
{
    const QColor border = gStyle->borderColor();
    const int margin = gStyle->cellMargin();
    for (int i = 0; i < cells.size(); ++i) {
        const auto found = rects.constFind(i);
        // Cells without a field have no rectangle, and this also keeps null cells from being
        // dereferenced below.
        if (found == rects.constEnd())
            continue;
        const QRectF &rect = found.value();
        const double x = rect.x() - left;
        const double y = rect.y() - top;
        painter->setPen(border);
        painter->drawLine(QPointF(x, y), QPointF(x, y + rect.height()));
        const double indent = i == 0 ? firstIndent : margin;
        painter->setPen(QColor(0, 0, 0));
        painter->drawText(QRectF(x + indent, y + margin, rect.width() - margin - indent, rect.height()),
            Qt::TextWordWrap, cells.at(i)->text());
    }
    painter->setPen(border);
}

XlsxKit::Style sheetStyle(bool bold, const QColor &fill)
{
    XlsxKit::Style style;
    style.bold = bold;
    style.thinBorders = true;
    style.borderColor = sheetColor(gStyle->borderColor());
    style.fillColor = sheetColor(fill);
    return style;
}

QString sheetColor(const QColor &color)
{
    // Drops the leading "#": opaque red "#ffff0000" becomes "ffff0000".
    return color.name(QColor::HexArgb).mid(1);
}

} // namespace ReportCells
