/*
 * Draws a chart as horizontal bars growing from the left edge of the plot. paintChart passes one
 * rectangle through legend, captions, scale and bars; the captions move its left edge, so they
 * come before the steps that measure by it. Captions and bars both split the height evenly by
 * series, which keeps each upright caption beside its band.
 */
#include "creportlinearchart.h"

#include "creportchartseries.h"

#include <QFontMetricsF>
#include <QPainter>

CReportLinearChart::CReportLinearChart()
    : CReportChartIndex(Linear)
{ }

void CReportLinearChart::paintChart(QPainter *painter, QRectF *rect)
{
    paintLegend(painter, rect);
    paintSeriesCaptions(painter, rect);
    paintHorizontalScale(painter, rect);
    paintLinear(painter, rect);
}

void CReportLinearChart::paintSeriesCaptions(QPainter *painter, QRectF *rect)
{
    if (m_series.size() == 1)
        return;
    rect->setLeft(rect->left() + 5);
    if (m_series.isEmpty())
        return;
    const double k = rect->height() / m_series.size();
    double ty = rect->y();
    const QFont font = seriesLabelFont();
    const QFontMetricsF metrics(font, painter->device());
    painter->setFont(font);
    for (const CReportChartSeries *series : qAsConst(m_series)) {
        if (ty > rect->y()) {
            painter->setPen(secondaryLinePen());
            painter->drawLine(int(rect->x()), int(ty), int(rect->right()), int(ty));
        }
        // The origin and rotation set for one caption must be undone before the next, which is
        // placed in unrotated coordinates.
        painter->save();
        painter->setPen(QColor(100, 100, 100));
        painter->translate(int(rect->x()), int(ty));
        painter->rotate(-90);
        // A caption longer than its band is shortened, so that it never runs into the next band.
        const QString caption = metrics.elidedText(series->label(), Qt::ElideRight, qMax(0.0, k - 4));
        // After the turn x runs up the page, so the band covers -k to 0. With k 100 and a caption
        // 40 long the text starts at -70 and ends at -30, the middle of the band. The -5 puts its
        // baseline on the left edge as it was before the shift.
        painter->drawText(QPointF(int((k - metrics.horizontalAdvance(caption)) / 2 - k), -5), caption);
        painter->restore();
        ty += k;
    }
}

void CReportLinearChart::paintLinear(QPainter *painter, QRectF *rect)
{
    if (m_series.isEmpty())
        return;
    const double unit = this->unit(rect->width());
    const double k = rect->height() / m_series.size();
    const auto bar = [&](double top, double thickness, double value, QColor fill) {
        fill.setAlpha(220);
        painter->setBrush(fill);
        // A negative value gives a negative width, which normalized() turns into a bar to the left
        // of the axis.
        painter->drawRect(QRectF(rect->x(), top, value * unit, thickness).normalized());
    };
    painter->setPen(Qt::NoPen);
    double ty = rect->y();
    int i = 0;
    for (const CReportChartSeries *series : qAsConst(m_series)) {
        if (m_seriesType == IndicatorSeries) {
            const double b = m_labels.isEmpty() ? 0 : (k - 10) / m_labels.size();
            for (int j = 0; j < m_labels.size(); ++j)
                bar(ty + 5 + j * b, b - b / 10, series->value(m_labels.at(j)), color(m_labels.at(j)));
        } else {
            bar(rect->y() + 5 + i * k, k - k / 10, ownValue(series), color(series->label()));
        }
        ty += k;
        ++i;
    }
}
