/*
 * Draws a chart's series as lines that start on the baseline, pass through round markers and
 * return to the baseline. paintChart hands one rectangle by pointer through the legend, the scale
 * and the graph, so whatever a step takes off it is gone for the next. paintGraph has two forms: a
 * line per series over the labels, or a single line whose points are the series themselves.
 */
#include "creportgraphchart.h"

#include "creportchartseries.h"

#include <QPainter>

CReportGraphChart::CReportGraphChart()
    : CReportChartIndex(Graph)
{ }

void CReportGraphChart::paint(QPainter *painter, double display)
{
    // As wide as the other kinds' plot plus the left margin.
    QRectF rect = paintRect(display);
    rect.setWidth(rect.width() + m_leftMargin);
    paintChart(painter, &rect);
}

void CReportGraphChart::paintChart(QPainter *painter, QRectF *rect)
{
    paintLegend(painter, rect);
    paintVertilalScale(painter, rect);
    paintGraph(painter, rect);
}

void CReportGraphChart::paintGraph(QPainter *painter, QRectF *rect)
{
    if (m_series.isEmpty())
        return;
    const double unit = this->unit(rect->height());
    const double x = rect->x();
    const double bottom = rect->bottom();
    const double right = rect->right();
    const auto line = [&](const QColor &color, const QPointF &from, const QPointF &to) {
        painter->setPen(QPen(color, 1));
        painter->drawLine(from, to);
    };
    // left is the circle's edge but py its middle. The pen is cleared here, so line has to set its
    // own on every call.
    const auto marker = [&](const QColor &color, double left, double py) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(QRect(int(left), int(py - 4), 8, 8));
    };

    if (m_seriesType == IndicatorSeries) {
        const double s = m_labels.isEmpty() ? 0 : rect->width() / m_labels.size();
        for (const CReportChartSeries *series : qAsConst(m_series)) {
            const QColor c = color(series->label());
            QPointF previous(x, bottom);
            // Each label has a slot of width s with its point in the middle: 300 wide with 3
            // labels gives points 50, 150 and 250 from the left.
            for (int j = 0; j < m_labels.size(); ++j) {
                const QPointF point(x + s / 2 + j * s, bottom - series->value(m_labels.at(j)) * unit);
                marker(c, point.x(), point.y());
                // The marker's left edge sits on the point, so its centre, and with it the line,
                // lies 4 further right.
                line(c, previous + QPointF(4, 0), point + QPointF(4, 0));
                previous = point;
            }
            line(c, previous + QPointF(4, 0), QPointF(right + 4, bottom));
        }
        return;
    }

    const double s = rect->width() / m_series.size();
    QList<QPointF> points;
    QList<QColor> colors;
    for (const CReportChartSeries *series : qAsConst(m_series)) {
        // points.size() is read before the append, so it is the index of this series.
        points.append(QPointF(x + s / 2 + points.size() * s, bottom - ownValue(series) * unit));
        colors.append(color(series->label()));
    }
    QPointF previous(x, bottom);
    for (int i = 0; i < points.size(); ++i) {
        line(colors.at(i), previous, points.at(i));
        previous = points.at(i);
    }
    line(colors.last(), previous, QPointF(right, bottom));
    // Drawn after all the segments so that the markers lie on top; the -4 centres them on their
    // points.
    for (int i = 0; i < points.size(); ++i)
        marker(colors.at(i), points.at(i).x() - 4, points.at(i).y());
}
