/*
 * Draws a chart as vertical bars standing on the bottom of the plot. paintChart passes one
 * rectangle through legend, captions, scale and bars in that order; the captions lower its top, so
 * they must come before the scale and the bars that measure by it. The captions and the bars split
 * the width evenly by series, which keeps each caption over its group.
 */
#include "creporthistogramchart.h"

#include "creportchartseries.h"

#include <QPainter>

CReportHistogramChart::CReportHistogramChart()
    : CReportChartIndex(Histogram)
{ }

void CReportHistogramChart::paintChart(QPainter *painter, QRectF *rect)
{
    paintLegend(painter, rect);
    paintSeriesCaptions(painter, rect);
    paintVertilalScale(painter, rect);
    paintHistogram(painter, rect);
}

void CReportHistogramChart::paintSeriesCaptions(QPainter *painter, QRectF *rect)
{
    if (m_series.size() == 1)
        return;
    // With the top moved from 100 to 105, the captions below fill 90 to 100 and end at the old
    // top.
    rect->setTop(rect->top() + 5);
    if (m_series.isEmpty())
        return;
    const double g = rect->width() / m_series.size();
    double gx = rect->x();
    painter->setFont(seriesLabelFont());
    for (const CReportChartSeries *series : qAsConst(m_series)) {
        if (gx > rect->x()) {
            painter->setPen(secondaryLinePen());
            painter->drawLine(int(gx), int(rect->top()), int(gx), int(rect->bottom()));
        }
        painter->setPen(primaryLinePen());
        painter->drawText(QRect(int(gx), int(rect->top() - 15), int(g), 10), Qt::AlignHCenter, series->label());
        gx += g;
    }
}

void CReportHistogramChart::paintHistogram(QPainter *painter, QRectF *rect)
{
    if (m_series.isEmpty())
        return;
    const double unit = this->unit(rect->height());
    const double bottom = rect->bottom();
    const double g = rect->width() / m_series.size();
    const auto bar = [&](double left, double width, double value, QColor fill) {
        fill.setAlpha(220);
        painter->setBrush(fill);
        // A negative value gives a negative height; normalized() turns it into a bar hanging below
        // the baseline.
        painter->drawRect(QRectF(left, bottom - value * unit, width, value * unit).normalized());
    };
    // Set once for all bars, since bar changes only the brush.
    painter->setPen(Qt::NoPen);
    double gx = rect->x();
    int i = 0;
    for (const CReportChartSeries *series : qAsConst(m_series)) {
        if (m_seriesType == IndicatorSeries) {
            // A group keeps 5 free on either side: 110 wide with 4 labels gives steps of 25 and
            // bars of 22.5.
            const double b = m_labels.isEmpty() ? 0 : (g - 10) / m_labels.size();
            for (int j = 0; j < m_labels.size(); ++j)
                bar(gx + 5 + j * b, b - b / 10, series->value(m_labels.at(j)), color(m_labels.at(j)));
        } else {
            bar(rect->x() + 5 + i * g, g - g / 10, ownValue(series), color(series->label()));
        }
        gx += g;
        ++i;
    }
}
