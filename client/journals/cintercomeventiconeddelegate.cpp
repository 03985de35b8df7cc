/*
 * Supplies the icon, text and colour for the "type" field of the iconed cell.
 */
#include "cintercomeventiconeddelegate.h"

#include "cintercomeventsmodel.h"

CIntercomEventIconedDelegate::CIntercomEventIconedDelegate(QQuickItem *parent)
    : CJournalIconedDelegate(parent, CIntercomEventsModel::staticMetaObject)
{
}

std::optional<QVariantHash> CIntercomEventIconedDelegate::iconParams(const QString &field) const
{
    // An empty optional says that this class has no icon for the field.
    if (field != QLatin1String("type"))
        return std::nullopt;
    return modelAs<CIntercomEventsModel>()->typeParams(row());
}
