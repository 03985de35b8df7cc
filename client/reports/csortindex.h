#pragma once
#include <QList>
#include <QVariant>
#include <QVector>

class CReportUniqueIndex;

// The place of one node of the group tree among its siblings: the node's
// sort keys and sort orders as they stood when the index was made.
class CSortIndex
{
public:
    explicit CSortIndex(CReportUniqueIndex *node = nullptr);

    CReportUniqueIndex *node() const { return m_node; }

    // Key by key: dates in the form dd.MM.yyyy by date, everything else as
    // the values compare; sort order 0 ascending, 1 descending.
    bool operator<(const CSortIndex &other) const;

    // Orders the indexes by operator< with a merge sort, which stays within
    // the list whatever the keys; indexes that compare equal keep their order.
    static void sort(QList<CSortIndex> &indexes);

private:
    CReportUniqueIndex *m_node = nullptr;
    QVector<QVariant> m_keys;
    QVector<int> m_orders;
};
