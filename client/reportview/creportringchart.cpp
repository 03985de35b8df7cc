/*
 * Draws a chart as rings by painting full pies about one centre and covering the middle with a
 * white disc. After the legend, paintPies either makes one ring with a slice per series, or nests
 * a ring per series from the outside in. Sizes and the centre come from one ReportPies frame
 * worked out for the number of series.
 */
#include "creportringchart.h"

#include "creportchartseries.h"
#include "creportfield.h"
#include "reportpies.h"

#include <QPainter>

namespace {

QRectF centred(const QPointF &centre, double size)
{
    return QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size);
}

void drawDisc(QPainter *painter, const QPointF &centre, double size)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawEllipse(centred(centre, size));
}

} // namespace

CReportRingChart::CReportRingChart()
    : CReportChartIndex(Ring)
{ }

void CReportRingChart::paintChart(QPainter *painter, QRectF *rect)
{
    paintLegend(painter, rect);
    paintPies(painter, rect);
}

void CReportRingChart::paintPies(QPainter *painter, QRectF *rect)
{
    if (m_series.isEmpty())
        return;
    const int n = m_series.size();
    const ReportPies::Frame f = ReportPies::frame(*rect, n);
    const int k = f.k;
    // Placed by the point drawMarker returns, so the marker has to be drawn before the name.
    const auto nameBox = [&](const QPointF &marker) {
        return QRect(int(marker.x() + f.d / 2), int(marker.y()), int(f.d / 2), 10);
    };

    if (m_seriesType == TargetSeries) {
        const QRectF pie = centred(f.centre, f.size);
        QList<ReportPies::Slice> slices;
        double total = 0;
        for (const CReportChartSeries *series : qAsConst(m_series)) {
            const double value = groupValue(series);
            total += value;
            slices.append({ color(series->label()), value, series->format(value) });
        }
        ReportPies::drawSlices(painter, pie, slices, total, 2);
        // Before the marker and the labels, so that the disc cannot paint over them.
        drawDisc(painter, f.centre, f.size - f.ringStep);
        const QPointF marker = ReportPies::drawMarker(painter, pie, k, f.d);
        painter->setFont(seriesLabelFont());
        ReportPies::drawStandingText(painter, nameBox(marker), m_field ? m_field->name() : QString());
        ReportPies::drawValueLabels(painter, pie, k, int(f.size / 2 - k), slices, total);
        return;
    }

    int i = 0;
    for (CReportChartSeries *series : qAsConst(m_series)) {
        // Size 300 with a step of 40 gives pies of 300, 260 and 220. The largest must come first,
        // because each later pie covers the middle of the one before and leaves a band of 20, half
        // the step.
        const double size = f.size - i * f.ringStep;
        const QRectF pie = centred(f.centre, size);
        QList<ReportPies::Slice> slices;
        for (const QString &label : qAsConst(m_labels)) {
            const double value = series->value(label);
            slices.append({ color(label), value, series->format(value) });
        }
        ReportPies::drawSlices(painter, pie, slices, series->sum(), 2);
        const QPointF marker = ReportPies::drawMarker(painter, pie, k, f.d);
        painter->setFont(seriesLabelFont());
        ReportPies::drawStandingText(painter, nameBox(marker), series->label());
        ReportPies::drawValueLabels(painter, pie, k, int(size / 2 - k), slices, series->sum());
        ++i;
    }
    // Cuts the hole once all pies are drawn; in the example above it is 180 across, which leaves
    // the innermost ring the same band of 20.
    drawDisc(painter, f.centre, f.size - n * f.ringStep);
}
