/*
 * Builds the totals record in two steps: first a cell without a value for each field of type 0,
 * then an aggregate cell for each usable entry of "results", stored under the number of the field
 * it aggregates. Entries that yield no aggregator are skipped.
 */
#include "creportresult.h"

#include "creportaggregator.h"
#include "creportdataaggregateitem.h"
#include "creportfield.h"
#include "reportjson.h"

CReportResult::~CReportResult()
{
    qDeleteAll(m_aggregators);
}

CReportResult *CReportResult::fromJson(QJsonArray *results, QMap<int, CReportField *> *fields,
                                       QMap<int, CReportGroup *> *)
{
    auto *result = new CReportResult;
    for (auto it = fields->cbegin(); it != fields->cend(); ++it) {
        if (it.value()->fieldType() == 0)
            result->insertItem(it.key(), new CReportDataItem(QVariant(), it.value()));
    }
    for (const QJsonValue &element : *results) {
        CReportAggregator *aggregator = CReportAggregator::fromJson(ReportJson::toObject(element), fields);
        if (!aggregator)
            continue;
        const int number = aggregator->field()->index();
        // When two entries aggregate the same field, the later one wins and the earlier aggregator
        // is freed here; for a first entry this deletes null, which does nothing.
        delete result->m_aggregators.value(number, nullptr);
        result->m_aggregators.insert(number, aggregator);
        result->insertItem(number, new CReportDataAggregateItem(aggregator));
    }
    return result;
}
