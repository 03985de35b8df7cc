/*
 * Draws a scatter chart: paint cuts the plot rectangle out of the block's margins, and paintChart
 * puts the legend, the vertical scale and then the diamonds into it, so the markers end up on top.
 */
#include "creportscatterchart.h"

#include "creportchartseries.h"

#include <QPainter>

CReportScatterChart::CReportScatterChart()
    : CReportChartIndex(Scatter)
{ }

void CReportScatterChart::paint(QPainter *painter, double display)
{
    // The scatter plot leaves the gutter out.
    QRectF rect(m_x + m_leftMargin, m_y + m_topMargin - display, m_width - m_leftMargin - m_rightMargin,
        m_height - m_topMargin - m_bottomMargin);
    paintChart(painter, &rect);
}

void CReportScatterChart::paintChart(QPainter *painter, QRectF *rect)
{
    paintLegend(painter, rect);
    paintVertilalScale(painter, rect);
    paintScatter(painter, rect);
}

void CReportScatterChart::paintScatter(QPainter *painter, QRectF *rect)
{
    if (m_series.isEmpty() || m_labels.isEmpty())
        return;
    const double unit = this->unit(rect->height());
    // Each label gets an equal slot with cx in its middle: a width of 300 and 3 labels give
    // offsets 50, 150 and 250.
    const double s = rect->width() / m_labels.size();
    painter->setPen(Qt::NoPen);
    for (const CReportChartSeries *series : qAsConst(m_series)) {
        painter->setBrush(QBrush(color(series->label()), Qt::SolidPattern));
        for (int j = 0; j < m_labels.size(); ++j) {
            const double cx = rect->x() + s / 2 + j * s;
            const double py = rect->bottom() - series->value(m_labels.at(j)) * unit;
            // Without save and restore the shift and turn would add up from marker to marker.
            // Turned by -45 degrees, the square's centre (-8, -8) comes level with the origin, so
            // the diamond's middle lies at py.
            painter->save();
            painter->translate(cx + 4, py);
            painter->rotate(-45);
            painter->drawRect(QRectF(-12, -12, 8, 8));
            painter->restore();
        }
    }
}
