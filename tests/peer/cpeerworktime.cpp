/*
 * Accepts a timesheet calculation without computing anything, and hands the caller the change
 * event to push after the reply.
 */
#include "cpeerworktime.h"

namespace {
const int badParams = 0x1000007;
}

bool CPeerWorktime::handles(const QByteArray &function)
{
    return function == "calculateWorktime(params)";
}

CPeerSectionStore::Answer CPeerWorktime::calculate(const QVariantMap &params, QList<CPeerSectionStore::Event> *events)
{
    const QVariantMap map = CPeerSectionStore::paramsList(params.value("params").toByteArray()).value(0);
    // Only the presence of both keys is checked; a month that is no number passes as 0.
    if (!map.contains("month") || !map.contains("year"))
        return CPeerSectionStore::error(badParams, "No month or year");
    // A caller with no use for events may pass null.
    if (events) {
        events->append({ QStringLiteral("WorkAccountingResults"),
            QVariantMap { { "operation", "update_any" }, { "month", map.value("month").toInt() },
                { "year", map.value("year").toInt() } } });
    }
    return CPeerSectionStore::reply("result:Std\n&result", CPeerSectionStore::table({ { QStringLiteral("Success") } }));
}
