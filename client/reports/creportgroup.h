#pragma once
#include "reportvalue.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QVariant>

class CReportAggregator;
class CReportField;
class CReportUniqueIndex;

// One group level: the field it groups by, what its rows aggregate, and for
// the outermost level the nodes of the group tree, one per distinct value.
// Owns its aggregators and its nodes.
class CReportGroup
{
public:
    CReportGroup(int level, CReportField *field);
    CReportGroup(const CReportGroup &) = delete;
    CReportGroup &operator=(const CReportGroup &) = delete;
    ~CReportGroup();

    // Null when the object has no level or names no field; marks the field grouped.
    static CReportGroup *fromJson(const QJsonObject &object, const QMap<int, CReportField *> &fields);

    int index() const { return m_level; }
    CReportField *field() const { return m_field; }
    // In ascending aggregated field number.
    QList<CReportAggregator *> aggregators() const { return m_aggregatorList; }

    // The level's nodes in the order in which their values first appeared.
    QList<CReportUniqueIndex *> uniqueIndexes() const { return m_uniqueList; }
    CReportUniqueIndex *uniqueIndex(const QVariant &value) const { return m_unique.value(value, nullptr); }
    // Stores a node under its value; the group owns it from then on.
    void insertUniqueIndex(CReportUniqueIndex *node);

private:
    int m_level = -1;
    CReportField *m_field = nullptr;
    QMap<int, CReportAggregator *> m_aggregators;
    QList<CReportAggregator *> m_aggregatorList;
    QHash<QVariant, CReportUniqueIndex *> m_unique;
    QList<CReportUniqueIndex *> m_uniqueList;
};
