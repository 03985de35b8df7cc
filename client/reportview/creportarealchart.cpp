/*
 * Draws a chart's data as translucent filled polygons, after its legend and value scale. The
 * painting steps get the same rectangle pointer in turn, so whatever an earlier step changes in it
 * holds for the later ones.
 */
#include "creportarealchart.h"

#include "creportchartseries.h"

#include <QPainter>
#include <QPolygonF>

CReportArealChart::CReportArealChart()
    : CReportChartIndex(Areal)
{ }

void CReportArealChart::paintChart(QPainter *painter, QRectF *rect)
{
    paintLegend(painter, rect);
    paintVertilalScale(painter, rect);
    paintAreals(painter, rect);
}

void CReportArealChart::paintAreals(QPainter *painter, QRectF *rect)
{
    if (m_series.isEmpty())
        return;
    const double unit = this->unit(rect->height());
    const double x = rect->x();
    const double bottom = rect->bottom();
    // Each label gets an equal slot with its point in the middle: 4 labels over a width of 400
    // give slots of 100 and points 50, 150, 250 and 350 from the left edge.
    const double s = m_labels.isEmpty() ? 0 : rect->width() / m_labels.size();
    const auto area = [&](const QList<double> &values, QColor fill) {
        QPolygonF polygon;
        polygon << QPointF(x, bottom);
        for (int j = 0; j < values.size(); ++j)
            polygon << QPointF(x + s / 2 + j * s, bottom - values.at(j) * unit);
        polygon << QPointF(rect->right(), bottom) << QPointF(x, bottom);
        fill.setAlpha(220);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawPolygon(polygon);
    };
    if (m_seriesType == IndicatorSeries) {
        for (const CReportChartSeries *series : qAsConst(m_series)) {
            QList<double> values;
            for (const QString &label : qAsConst(m_labels))
                values.append(series->value(label));
            area(values, color(series->label()));
        }
        return;
    }
    QList<double> values;
    for (const CReportChartSeries *series : qAsConst(m_series))
        values.append(ownValue(series));
    // firstKey() needs a non-empty map, which the check at the top ensures.
    area(values, color(m_series.firstKey()));
}
