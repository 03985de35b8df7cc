#pragma once
#include "creportdatarecord.h"

class CReportAggregator;

// The totals record: an empty cell for every column, and an aggregate cell,
// fed by every record, for each aggregator of the document's "results".
class CReportResult : public CReportDataRecord
{
public:
    CReportResult() = default;
    ~CReportResult() override;

    static CReportResult *fromJson(QJsonArray *results, QMap<int, CReportField *> *fields,
                                   QMap<int, CReportGroup *> *groups);

    // In ascending aggregated field number.
    QList<CReportAggregator *> aggregators() const { return m_aggregators.values(); }

private:
    QMap<int, CReportAggregator *> m_aggregators;
};
