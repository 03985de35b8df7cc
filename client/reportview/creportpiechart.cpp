/*
 * Draws a chart as pies. After the legend, paintPies chooses between one pie whose slices are the
 * series and a grid with a captioned pie for each series. In both forms the slices are collected
 * first with their colour, value and text, and then go with their total to the shared ReportPies
 * helpers, which draw the slices before the value labels.
 */
#include "creportpiechart.h"

#include "creportchartseries.h"
#include "creportfield.h"
#include "reportpies.h"

#include <QPainter>

CReportPieChart::CReportPieChart()
    : CReportChartIndex(Pie)
{ }

void CReportPieChart::paintChart(QPainter *painter, QRectF *rect)
{
    paintLegend(painter, rect);
    paintPies(painter, rect);
}

void CReportPieChart::paintPies(QPainter *painter, QRectF *rect)
{
    if (m_series.isEmpty())
        return;
    if (m_seriesType == TargetSeries) {
        paintVerticalPie(painter, rect);
        return;
    }
    const QList<CReportChartSeries *> all = m_series.values();
    const int n = all.size();
    if (n == 1) {
        paintPie(painter, *rect, all.first());
        return;
    }
    // Up to 3 pies stand in one row, 4 to 8 in two, more in three. The column count is rounded up:
    // 5 pies give 3 columns, 10 give 4.
    const int rows = n < 4 ? 1 : (n < 9 ? 2 : 3);
    const int columns = n < 4 ? n : (n + rows - 1) / rows;
    const double cellHeight = rect->height() / rows;
    int next = 0;
    for (int row = 0; row < rows && next < n; ++row) {
        const int remaining = n - next;
        const int count = qMin(columns, remaining);
        // Divided by the pies in this row, not by the columns, so a short last row still fills the
        // width: 5 pies make a row of 3 and a row of 2 wider cells.
        const double cellWidth = rect->width() / count;
        const double top = rect->y() + row * cellHeight;
        if (row > 0) {
            painter->setPen(secondaryLinePen());
            painter->drawLine(QLineF(rect->left(), top, rect->right(), top));
        }
        for (int column = 0; column < count; ++column, ++next) {
            const double left = rect->x() + column * cellWidth;
            if (column > 0) {
                painter->setPen(secondaryLinePen());
                painter->drawLine(QLineF(left, top, left, top + cellHeight));
            }
            paintPie(painter, QRectF(left, top, cellWidth, cellHeight), all.at(next));
        }
    }
}

void CReportPieChart::paintPie(QPainter *painter, const QRectF &cell, CReportChartSeries *series)
{
    const double x = cell.x() + 3;
    const double y = cell.y() + 3;
    const double w = cell.width() - 6;
    const double h = cell.height() - 6;
    painter->setFont(seriesLabelFont());
    // The caption's real height in the current font, so the font must be set before this.
    const double c = painter->boundingRect(QRectF(0, 0, int(w), 10), Qt::AlignCenter, series->label()).height();
    QRect caption;
    QRect pie;
    if (w >= h) {
        // In a wide cell the height is the limit: the circle takes what the caption leaves and is
        // centred across.
        const double d = h - c;
        caption = QRect(int(x), int(y), int(w), int(c));
        pie = QRect(int(x + (w - d) / 2), int(y + c), int(d), int(d));
    } else {
        // In a tall cell m is the strip left above a circle as wide as the cell. For w 100 and a
        // caption of 15: h 140 gives m 20, so the circle stays centred; h 120 gives m 10, so it
        // moves down to 15 and still fits; h 110 gives m 5, so it is flattened to 100 by 95.
        const double m = (h - w) / 2;
        if (m >= c) {
            caption = QRect(int(x), int(y), int(w), int(m));
            pie = QRect(int(x), int(y + m), int(w), int(w));
        } else if (c <= 2 * m) {
            caption = QRect(int(x), int(y), int(w), int(c));
            pie = QRect(int(x), int(y + c), int(w), int(w));
        } else {
            caption = QRect(int(x), int(y), int(w), int(c));
            pie = QRect(int(x), int(y + c), int(w), int(h - c));
        }
    }
    painter->setPen(primaryLinePen());
    painter->drawText(caption, Qt::AlignCenter, series->label());

    QList<ReportPies::Slice> slices;
    for (const QString &label : qAsConst(m_labels)) {
        QColor fill = color(label);
        fill.setAlpha(200);
        const double value = series->value(label);
        slices.append({ fill, value, series->format(value) });
    }
    const double total = series->sum();
    ReportPies::drawSlices(painter, pie, slices, total, 0);
    // A pie 200 high gives k 20 and a label distance of 80.
    const int k = int(pie.height() / 10.0);
    ReportPies::drawValueLabels(painter, pie, k, int(pie.height() / 2.0 - k), slices, total);
}

void CReportPieChart::paintVerticalPie(QPainter *painter, QRectF *rect)
{
    const ReportPies::Frame f = ReportPies::frame(*rect, m_series.size());
    const QRectF pie(f.left, f.top, f.size, f.size);
    QList<ReportPies::Slice> slices;
    double total = 0;
    for (const CReportChartSeries *series : qAsConst(m_series)) {
        // Each slice comes from another series, so the total is added up here instead of taken
        // from a series' sum().
        const double value = groupValue(series);
        total += value;
        slices.append({ color(series->label()), value, series->format(value) });
    }
    ReportPies::drawSlices(painter, pie, slices, total, 2);

    const int k = f.k;
    // In whole-number division k / 4 and (k / 2) / 2 are equal and cancel out across, so the box
    // starts f.d / 2 right of the pie's centre.
    const QRect box(int(f.left + f.size / 2 - k / 4 + (k / 2) / 2 + f.d / 2), int(f.top + 1.7 * k + (k / 2) / 2),
        int(f.d / 2), 10);
    ReportPies::drawStandingText(painter, box, m_field ? m_field->name() : QString());
    ReportPies::drawValueLabels(painter, pie, k, int(f.size / 2 - k), slices, total);
}
