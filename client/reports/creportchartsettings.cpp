/*
 * Turns the chart descriptions of a report document into settings objects, matching each chart's
 * target to a field by its definition text. Every array element yields one object, matched or not.
 */
#include "creportchartsettings.h"

#include "creportfield.h"
#include "reportjson.h"

CReportChartSettings::CReportChartSettings(int type, int series, CReportField *field)
    : m_type(type)
    , m_series(series)
    , m_field(field)
{
}

QList<CReportChartSettings *> CReportChartSettings::fromJson(QJsonArray *charts, QMap<int, CReportField *> fields)
{
    using namespace ReportJson;
    QList<CReportChartSettings *> settings;
    for (const QJsonValue &element : *charts) {
        const QJsonObject chart = toObject(element);
        const QString target = toString(chart.value(QLatin1String("field")));
        CReportField *found = nullptr;
        for (CReportField *field : fields) {
            // The search runs on after a match, so among equal definitions the field with the
            // highest key is kept.
            if (field->definition() == target)
                found = field;
        }
        // A match whose field type is not 1 counts as no target.
        settings.append(new CReportChartSettings(toInt(chart.value(QLatin1String("type")), 0),
                                                 toInt(chart.value(QLatin1String("series")), 0),
                                                 found && found->fieldType() == 1 ? found : nullptr));
    }
    return settings;
}
