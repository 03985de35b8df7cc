#pragma once
#include "creportdatarecord.h"
#include "reportvalue.h"

#include <QHash>
#include <QVariant>
#include <QVector>

class CReportGroup;

// A node of the group tree: one distinct value of its level's group field
// under one node of the level above. Holds a cell of the group field, one
// aggregate cell per aggregator of its level, the numbers of its records and
// its child nodes, which it owns.
class CReportUniqueIndex : public CReportDataRecord
{
public:
    CReportUniqueIndex(const QVariant &value, CReportGroup *group);
    ~CReportUniqueIndex() override;

    CReportGroup *group() const { return m_group; }
    QVariant value() const { return m_value; }
    QList<int> records() const { return m_records; }
    // In the order in which their values first appeared.
    QList<CReportUniqueIndex *> children() const { return m_childList; }

    void appendRecord(int number) { m_records.append(number); }
    CReportUniqueIndex *child(const QVariant &value) const { return m_children.value(value, nullptr); }
    // Stores a child under its value; the node owns it from then on.
    void appendChild(CReportUniqueIndex *child);

    // The current values of the node's sort keys, in position order, and
    // their sort orders (0 ascending, 1 descending).
    QVector<QVariant> sortKeys() const;
    QVector<int> sortOrders() const;

private:
    struct SortKey {
        const CReportDataItem *cell; // an aggregate cell, or null for the group text
        QVariant text;
        int order;
    };

    CReportGroup *m_group = nullptr;
    QVariant m_value;
    QList<int> m_records;
    QHash<QVariant, CReportUniqueIndex *> m_children;
    QList<CReportUniqueIndex *> m_childList;
    QVector<SortKey> m_sortKeys;
};

// Stores a node under its value in a hash and, in order of first appearance,
// in a list; a node it replaces is freed.
void storeReportNode(QHash<QVariant, CReportUniqueIndex *> &hash, QList<CReportUniqueIndex *> &list,
                     CReportUniqueIndex *node);
