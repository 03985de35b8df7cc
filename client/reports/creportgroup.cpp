/*
 * Builds one group level from its JSON object and keeps the tree nodes filed under it later. Field
 * numbers are resolved through the map passed in, so the fields must exist first; the group points
 * to its field without owning it. The aggregators are settled once, in fromJson().
 */
#include "creportgroup.h"

#include "creportaggregator.h"
#include "creportfield.h"
#include "creportuniqueindex.h"
#include "reportjson.h"

#include <QJsonArray>

CReportGroup::CReportGroup(int level, CReportField *field)
    : m_level(level)
    , m_field(field)
{
}

CReportGroup::~CReportGroup()
{
    qDeleteAll(m_uniqueList);
    qDeleteAll(m_aggregators);
}

CReportGroup *CReportGroup::fromJson(const QJsonObject &object, const QMap<int, CReportField *> &fields)
{
    using namespace ReportJson;
    // -1 stands for a missing number, so a level or field given as -1 is refused as well.
    const int level = toInt(object.value(QLatin1String("group")), -1);
    const int number = toInt(object.value(QLatin1String("field")), -1);
    if (fields.isEmpty() || level == -1 || number == -1)
        return nullptr;
    CReportField *field = fields.value(number, nullptr);
    if (!field)
        return nullptr;

    auto *group = new CReportGroup(level, field);
    field->setGrouped(true);
    QMap<int, CReportField *> lookup = fields;
    const QJsonArray aggregators = toArray(object.value(QLatin1String("aggregators")));
    for (const QJsonValue &element : aggregators) {
        CReportAggregator *aggregator = CReportAggregator::fromJson(toObject(element), &lookup);
        if (!aggregator)
            continue;
        const int aggregated = aggregator->field()->index();
        // When two aggregators share a field, the later one replaces the earlier, which is freed
        // first.
        delete group->m_aggregators.value(aggregated, nullptr);
        group->m_aggregators.insert(aggregated, aggregator);
    }
    // Taken after the loop so that no replaced aggregator stays in the list.
    group->m_aggregatorList = group->m_aggregators.values();
    return group;
}

void CReportGroup::insertUniqueIndex(CReportUniqueIndex *node)
{
    storeReportNode(m_unique, m_uniqueList, node);
}
