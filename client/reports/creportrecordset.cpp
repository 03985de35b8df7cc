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
    // The tree nests the levels in ascending order of their group fields' numbers.
    QMap<int, CReportGroup *> byField;
    for (CReportGroup *group : *groups)
        byField.insert(group->field()->index(), group);

    auto *recordSet = new CReportRecordSet;
    recordSet->m_records.reserve(values->size());
    for (const QJsonValue &element : *values) {
        QJsonArray row = element.isArray() ? element.toArray() : QJsonArray();
        if (CReportDataRecord *record = CReportDataRecord::fromJson(recordSet->m_records.size(), &row, fields,
                                                                    &byField, result))
            recordSet->m_records.append(record);
    }
    return recordSet;
}

CReportDataRecord *CReportRecordSet::record(int number) const
{
    if (number < 0 || number >= m_records.size())
        return nullptr;
    return m_records.at(number);
}
