/*
 * Reads the table settings; a missing or non-boolean "visible" counts as true.
 */
#include "creporttablesettings.h"

#include "reportjson.h"

CReportTableSettings::CReportTableSettings(bool visible)
    : m_visible(visible)
{
}

CReportTableSettings *CReportTableSettings::fromJson(QJsonObject *table)
{
    return new CReportTableSettings(ReportJson::toBool(table->value(QLatin1String("visible")), true));
}
