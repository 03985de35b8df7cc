/*
 * Builds a node's cells and sort keys from its group, and keeps child nodes both in a hash, for
 * lookup by value, and in a list, for order. The group field's key comes before those of the
 * aggregators.
 */
#include "creportuniqueindex.h"

#include "creportaggregator.h"
#include "creportdataaggregateitem.h"
#include "creportdataitem.h"
#include "creportfield.h"
#include "creportgroup.h"

CReportUniqueIndex::CReportUniqueIndex(const QVariant &value, CReportGroup *group)
    : m_group(group)
    , m_value(value)
{
    CReportField *groupField = group->field();
    auto *groupCell = new CReportDataItem(value, groupField);
    insertItem(groupField->index(), groupCell);
    if (groupField->isSorted())
        m_sortKeys.append({nullptr, groupCell->text(), groupField->sortOrder()});

    for (CReportAggregator *aggregator : group->aggregators()) {
        auto *cell = new CReportDataAggregateItem(aggregator);
        insertItem(aggregator->field()->index(), cell);
        // The cell is remembered instead of its value, because the aggregate may still change;
        // sortKeys() reads the value at the time of the call.
        if (aggregator->field()->isSorted())
            m_sortKeys.append({cell, QVariant(), aggregator->field()->sortOrder()});
    }
}

CReportUniqueIndex::~CReportUniqueIndex()
{
    // The hash holds the same pointers as the list, so deleting through the list alone frees each
    // child once.
    qDeleteAll(m_childList);
}

void CReportUniqueIndex::appendChild(CReportUniqueIndex *child)
{
    storeReportNode(m_children, m_childList, child);
}

QVector<QVariant> CReportUniqueIndex::sortKeys() const
{
    QVector<QVariant> keys;
    keys.reserve(m_sortKeys.size());
    for (const SortKey &key : m_sortKeys)
        keys.append(key.cell ? key.cell->value() : key.text);
    return keys;
}

QVector<int> CReportUniqueIndex::sortOrders() const
{
    QVector<int> orders;
    orders.reserve(m_sortKeys.size());
    for (const SortKey &key : m_sortKeys)
        orders.append(key.order);
    return orders;
}

void storeReportNode(QHash<QVariant, CReportUniqueIndex *> &hash, QList<CReportUniqueIndex *> &list,
                     CReportUniqueIndex *node)
{
    CReportUniqueIndex *&slot = hash[node->value()];
    // Storing the same node again must stop here, or the code below would delete the node it is
    // about to keep.
    if (slot == node)
        return;
    if (slot) {
        // The replacement goes to the end of the list, not to the place of the node it replaces.
        list.removeOne(slot);
        delete slot;
    }
    slot = node;
    list.append(node);
}
