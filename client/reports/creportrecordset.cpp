/*
 * Turns JSON rows into records and owns them; fields, groups and totals are passed through to each
 * record and not freed here. Rows arrive as one array through fromJson() or in several through
 * appendJson(), which needs the map from groupsByField().
 */
#include "creportrecordset.h"

#include "creportdatarecord.h"
#include "creportfield.h"
#include "creportgroup.h"

CReportRecordSet::~CReportRecordSet()
{
    qDeleteAll(m_records);
}

CReportRecordSet *CReportRecordSet::fromJson(QJsonArray *values, QMap<int, CReportField *> *fields,
                                             QMap<int, CReportGroup *> *groups, CReportResult *result)
{
    QMap<int, CReportGroup *> byField = groupsByField(*groups);
    auto *recordSet = new CReportRecordSet;
    recordSet->m_records.reserve(values->size());
    recordSet->appendJson(values, fields, &byField, result);
    return recordSet;
}

QMap<int, CReportGroup *> CReportRecordSet::groupsByField(const QMap<int, CReportGroup *> &groups)
{
    // The tree nests the levels in ascending order of their group fields' numbers.
    QMap<int, CReportGroup *> byField;
    // With level 0 on field 7 and level 1 on field 3 the keys run 3, 7, so level 1 comes first. Of
    // two levels on one field the later stays.
    for (CReportGroup *group : groups)
        byField.insert(group->field()->index(), group);
    return byField;
}

void CReportRecordSet::appendJson(QJsonArray *values, QMap<int, CReportField *> *fields,
                                  QMap<int, CReportGroup *> *byField, CReportResult *result,
                                  CReportCellCache *cache)
{
    for (const QJsonValue &element : *values) {
        // A row that is not an array is read as an empty one. Its number is the current record
        // count, so numbering runs on across calls and a refused row leaves no gap.
        QJsonArray row = element.isArray() ? element.toArray() : QJsonArray();
        if (CReportDataRecord *record = CReportDataRecord::fromJson(m_records.size(), &row, fields, byField, result,
                                                                    cache))
            m_records.append(record);
    }
}

CReportDataRecord *CReportRecordSet::record(int number) const
{
    if (number < 0 || number >= m_records.size())
        return nullptr;
    return m_records.at(number);
}
