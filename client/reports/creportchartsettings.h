#pragma once
#include <QJsonArray>
#include <QList>
#include <QMap>

class CReportField;

// One chart of a report document: its type (0 pie, 1 ring, 2 histogram,
// 3 linear, 4 areal, 5 graph, 6 scatter), its series kind (0 the target
// indicator only, other every indicator) and its target indicator.
class CReportChartSettings
{
public:
    CReportChartSettings(int type, int series, CReportField *field);

    // One chart settings per element of "charts", in order.
    static QList<CReportChartSettings *> fromJson(QJsonArray *charts, QMap<int, CReportField *> fields);

    bool visible() const { return m_visible; }
    int type() const { return m_type; }
    int series() const { return m_series; }
    CReportField *field() const { return m_field; }

private:
    bool m_visible = true;
    int m_type = 0;
    int m_series = 0;
    CReportField *m_field = nullptr;
};
