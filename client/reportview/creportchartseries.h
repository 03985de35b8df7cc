#pragma once
#include <QMap>
#include <QString>

class CReportChartIndex;

// The values of one series of a chart block, one per category label, with
// their maximum, their sum and the number format of the indicator shown.
class CReportChartSeries
{
public:
    CReportChartSeries(CReportChartIndex *chart, const QString &label);

    // Stores the value under the label and tells the chart about the label.
    void addValue(const QString &label, double value);
    // The value under the label; 0 when there is none.
    double value(const QString &label) const { return m_values.value(label, 0.0); }

    QString label() const { return m_label; }
    double maximum() const { return m_maximum; }
    double sum() const { return m_sum; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    // Type 3: the integer part; type 7: a duration; otherwise six significant digits.
    QString format(double value) const;

    static constexpr double initialMaximum = -999999999999.0;

private:
    CReportChartIndex *m_chart;
    QString m_label;
    double m_maximum = initialMaximum;
    double m_sum = 0;
    QMap<QString, double> m_values;
    int m_type = 3;
};
