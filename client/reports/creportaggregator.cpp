/*
 * Ties one report field to a way of summing it up, and falls back to counting when the method code
 * lies outside 0 to 4.
 */
#include "creportaggregator.h"

#include "reportjson.h"

CReportAggregator::CReportAggregator(CReportField *field, int method)
    : m_field(field)
    , m_method(method >= Count && method <= Maximum ? method : Count)
{
}

CReportAggregator *CReportAggregator::fromJson(const QJsonObject &object, QMap<int, CReportField *> *fields)
{
    const int number = ReportJson::toInt(object.value(QLatin1String("field")), -1);
    // The fallback -1 is outside the constructor's range, so it ends as Count.
    const int method = ReportJson::toInt(object.value(QLatin1String("method")), -1);
    if (fields->isEmpty() || number == -1)
        return nullptr;
    CReportField *field = fields->value(number, nullptr);
    if (!field)
        return nullptr;
    return new CReportAggregator(field, method);
}
