/*
 * Picks the icon and text of an event cell by field name, asking the events model for the current
 * row.
 */
#include "ceventiconeddelegate.h"

#include "ceventsmodel.h"

CEventIconedDelegate::CEventIconedDelegate(QQuickItem *parent)
    : CJournalIconedDelegate(parent, CEventsModel::staticMetaObject)
{
}

std::optional<QVariantHash> CEventIconedDelegate::iconParams(const QString &field) const
{
    const CEventsModel *events = modelAs<CEventsModel>();
    if (field == QLatin1String("type"))
        return events->typeParams(row());
    if (field == QLatin1String("direction"))
        return events->directionParams(row());
    // Other fields yield no value, which differs from an empty hash.
    return std::nullopt;
}
