#pragma once
#include <QJsonArray>
#include <QList>
#include <QMap>

class CReportCellCache;
class CReportDataRecord;
class CReportField;
class CReportGroup;
class CReportResult;

// The records of a report in reading order, numbered from 0 without gaps.
// Owns its records.
class CReportRecordSet
{
public:
    CReportRecordSet() = default;
    CReportRecordSet(const CReportRecordSet &) = delete;
    CReportRecordSet &operator=(const CReportRecordSet &) = delete;
    ~CReportRecordSet();

    // Reads every row of "values" once (groups keyed by level): builds the
    // group tree and feeds every aggregate of the tree and of the totals.
    static CReportRecordSet *fromJson(QJsonArray *values, QMap<int, CReportField *> *fields,
                                      QMap<int, CReportGroup *> *groups, CReportResult *result);

    // The groups keyed by their group fields' numbers, the order in which the tree nests them.
    static QMap<int, CReportGroup *> groupsByField(const QMap<int, CReportGroup *> &groups);
    // Reads further rows after those read so far.
    void appendJson(QJsonArray *values, QMap<int, CReportField *> *fields, QMap<int, CReportGroup *> *byField,
                    CReportResult *result, CReportCellCache *cache = nullptr);

    CReportDataRecord *record(int number) const;
    int count() const { return m_records.size(); }

private:
    QList<CReportDataRecord *> m_records;
};
