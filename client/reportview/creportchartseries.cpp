/*
 * Collects one series' numbers by label, passing each label on to the chart, keeps a running
 * maximum and sum, and turns values into text according to the series' type.
 */
#include "creportchartseries.h"

#include "creportchartindex.h"
#include "creportfield.h"

#include <cmath>

CReportChartSeries::CReportChartSeries(CReportChartIndex *chart, const QString &label)
    : m_chart(chart)
    , m_label(label)
{ }

void CReportChartSeries::addValue(const QString &label, double value)
{
    m_values.insert(label, value);
    if (m_chart)
        m_chart->addLabel(label);
    if (value > m_maximum)
        m_maximum = value;
    m_sum += value;
}

// Types 3 and 7 cut toward zero, so -2.7 is shown as -2 for type 3.
QString CReportChartSeries::format(double value) const
{
    // Values beyond the 64-bit range keep the general format.
    const bool integral = std::isfinite(value) && std::fabs(value) < 9.2e18;
    if (m_type == 3 && integral)
        return QString::number(qint64(std::trunc(value)));
    if (m_type == 7 && integral)
        return CReportField::durationText(qint64(std::trunc(value)));
    return QString::number(value, 'g', 6);
}
