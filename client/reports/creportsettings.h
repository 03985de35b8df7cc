#pragma once
#include <QList>
#include <QMap>

class CReportChartSettings;
class CReportField;
class CReportParser;
class CReportTableSettings;

// What the layout needs besides the records: the fields split into grouping
// fields, columns and indicators, the report's width and left margin, and
// the chart and table settings, which it takes from the parser and owns.
class CReportSettings
{
public:
    explicit CReportSettings(CReportParser *parser);
    CReportSettings(const CReportSettings &) = delete;
    CReportSettings &operator=(const CReportSettings &) = delete;
    ~CReportSettings();

    int chartsCount() const { return m_charts.size(); }
    bool chartVisible(int chart) const;
    int chartType(int chart) const;
    int chartSeries(int chart) const;
    CReportField *chartField(int chart) const;

    int groupCount() const { return m_groupCount; }
    double groupWidth() const { return m_groupWidth; }
    int reportOffset() const { return int(m_reportOffset); }
    double reportWidth() const { return m_reportWidth; }
    double reportHeight() const { return m_reportHeight; }
    void setReportHeight(double height) { m_reportHeight = height; }

    CReportTableSettings *tableSettings() const { return m_tableSettings; }

    QMap<int, CReportField *> groupments() const { return m_groupments; }
    QMap<int, CReportField *> fields() const { return m_fields; }
    QMap<int, CReportField *> indicators() const { return m_indicators; }

private:
    int m_groupCount = 0;
    double m_groupWidth = 0;
    double m_reportOffset = 0;
    double m_reportWidth = 0;
    double m_reportHeight = 0;
    QList<CReportChartSettings *> m_charts;
    CReportTableSettings *m_tableSettings = nullptr;
    QMap<int, CReportField *> m_groupments;
    QMap<int, CReportField *> m_fields;
    QMap<int, CReportField *> m_indicators;
};
