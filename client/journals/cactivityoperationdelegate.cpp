/*
 * Supplies the operation's icon and text to the iconed cell base.
 */
#include "cactivityoperationdelegate.h"

#include "cactivitymodel.h"

CActivityOperationDelegate::CActivityOperationDelegate(QQuickItem *parent)
    : CJournalIconedDelegate(parent, CActivityModel::staticMetaObject)
{
}

std::optional<QVariantHash> CActivityOperationDelegate::iconParams(const QString &field) const
{
    // No value means the field is not handled here, while an empty hash means an unknown operation
    // code.
    if (field != QLatin1String("operation"))
        return std::nullopt;
    return modelAs<CActivityModel>()->operationParams(row());
}
