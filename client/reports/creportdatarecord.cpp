/*
 * Reads one JSON row into a sorted array of cells and spreads it over the report. The row's number
 * goes into a chain of nested group nodes, one per group, and its values are fed to the aggregate
 * cells of those nodes and of the totals. Lookups are binary searches, so the cells must stay in
 * ascending field number.
 */
#include "creportdatarecord.h"

#include "creportaggregator.h"
#include "creportcellcache.h"
#include "creportdataaggregateitem.h"
#include "creportdataitem.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportresult.h"
#include "creportuniqueindex.h"
#include "reportjson.h"

#include <algorithm>
#include <memory>

namespace {
// Appends the record's value of every aggregated field to the aggregate cell
// that the target holds for it.
void feedAggregates(const CReportDataRecord &record, const QList<CReportAggregator *> &aggregators,
                    CReportDataRecord *target, bool textsLater)
{
    for (CReportAggregator *aggregator : aggregators) {
        const int number = aggregator->field()->index();
        // The cast gives null for a missing cell or one of another kind, and such a cell is passed
        // over.
        auto *cell = dynamic_cast<CReportDataAggregateItem *>(target->item(number));
        const CReportDataItem *source = record.item(number);
        if (cell && source) {
            if (textsLater)
                cell->appendValueLater(source->value());
            else
                cell->appendValue(source->value());
        }
    }
}
} // namespace

CReportDataRecord::~CReportDataRecord()
{
    for (const Cell &cell : qAsConst(m_items))
        delete cell.second;
}

CReportDataItem *CReportDataRecord::item(int number) const
{
    const auto found = std::lower_bound(m_items.cbegin(), m_items.cend(), number,
                                        [](const Cell &cell, int wanted) { return cell.first < wanted; });
    // The search stops at the first number not below the wanted one, so equality must still be
    // checked: with cells 1 and 4, asking for 3 lands on 4 and gives null.
    return found != m_items.cend() && found->first == number ? found->second : nullptr;
}

QList<CReportDataItem *> CReportDataRecord::items() const
{
    QList<CReportDataItem *> cells;
    cells.reserve(m_items.size());
    for (const Cell &cell : m_items)
        cells.append(cell.second);
    return cells;
}

void CReportDataRecord::insertItem(int number, CReportDataItem *item)
{
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), number,
                                     [](const Cell &cell, int wanted) { return cell.first < wanted; });
    if (at != m_items.end() && at->first == number) {
        // Storing the same cell again must not free it.
        if (at->second != item)
            delete at->second;
        at->second = item;
        return;
    }
    m_items.insert(at, Cell(number, item));
}

CReportDataRecord *CReportDataRecord::fromJson(int number, QJsonArray *row, QMap<int, CReportField *> *fields,
                                               QMap<int, CReportGroup *> *groups, CReportResult *result,
                                               CReportCellCache *cache)
{
    auto record = std::make_unique<CReportDataRecord>();
    const int length = row->size();
    record->m_items.reserve(fields->size());
    // The slot is the field's position in the map, so the map must stay the same for all rows that
    // share a cache.
    int slot = 0;
    for (auto it = fields->cbegin(); it != fields->cend(); ++it, ++slot) {
        // The field number is also the column in the row. A short row is refused here, before any
        // group or total has been touched, and the unique_ptr frees the cells made so far.
        if (it.key() < 0 || it.key() >= length)
            return nullptr;
        const QVariant raw = ReportJson::toRawValue(row->at(it.key()));
        // Fields come in ascending number: each cell goes to the end.
        record->m_items.append(
            Cell(it.key(), cache ? cache->makeItem(slot, raw, it.value()) : new CReportDataItem(raw, it.value())));
    }

    CReportUniqueIndex *parent = nullptr;
    for (CReportGroup *group : *groups) {
        const CReportDataItem *groupCell = record->item(group->field()->index());
        const QVariant value = groupCell ? groupCell->value() : QVariant();
        // The first group searches its own nodes, and a deeper one only below the node just found.
        // The same value under two parents therefore has two nodes, each with its own aggregates.
        CReportUniqueIndex *node = parent ? parent->child(value) : group->uniqueIndex(value);
        if (!node) {
            node = new CReportUniqueIndex(value, group);
            if (parent)
                parent->appendChild(node);
            else
                group->insertUniqueIndex(node);
        }
        node->appendRecord(number);
        feedAggregates(*record, group->aggregators(), node, cache != nullptr);
        parent = node;
    }

    if (result)
        feedAggregates(*record, result->aggregators(), result, cache != nullptr);
    return record.release();
}
