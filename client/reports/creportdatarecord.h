#pragma once
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QVector>

class CReportCellCache;
class CReportDataItem;
class CReportField;
class CReportGroup;
class CReportResult;

// One row of a report: a cell per field, keyed by field number. Owns its cells.
class CReportDataRecord
{
public:
    CReportDataRecord() = default;
    CReportDataRecord(const CReportDataRecord &) = delete;
    CReportDataRecord &operator=(const CReportDataRecord &) = delete;
    virtual ~CReportDataRecord();

    CReportDataItem *item(int number) const;
    QList<CReportDataItem *> items() const;
    int count() const { return m_items.size(); }
    // Stores a cell under a field number; the cell it replaces is freed.
    void insertItem(int number, CReportDataItem *item);

    // Reads a row as record number n: places it in the group tree (groups
    // keyed by their group field's number) and feeds every aggregate of the
    // tree and of the totals. Null when the row is too short for a field.
    // With a cache, repeated raw values of a field share one value and text,
    // and the aggregate cells take the values without their texts, which
    // whoever reads the rows makes at the end (CReportDataAggregateItem::updateText).
    static CReportDataRecord *fromJson(int number, QJsonArray *row, QMap<int, CReportField *> *fields,
                                       QMap<int, CReportGroup *> *groups, CReportResult *result,
                                       CReportCellCache *cache = nullptr);

private:
    using Cell = QPair<int, CReportDataItem *>;
    // The cells in ascending field number: a record holds a cell for every
    // field, and a sorted array of them is a fraction of a map's size.
    QVector<Cell> m_items;
};
