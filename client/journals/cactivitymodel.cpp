/*
 * Adapts the common journal model to operator activity: it filters pushed events, turns them into
 * rows and exposes cached rows by field name. Events and rows name the operation differently, so
 * accepts reads the code from "type" while liveRow copies it into the "operation" column.
 */
#include "cactivitymodel.h"

#include "journalcodes.h"

CActivityModel::CActivityModel(QObject *parent, int server, const QVariantMap &filter)
    : CJournalModel(parent, server, QStringLiteral("Activity"), filter)
{
}

QVariantMap CActivityModel::values(int row) const
{
    QVariantMap result;
    const QVector<QVariant> values = cachedRow(row);
    if (values.isEmpty())
        return result;
    // The keys of fields are column indices, and a row too short for one gives an invalid
    // QVariant.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        result.insert(it.value(), values.value(it.key()));
    return result;
}

QVariantHash CActivityModel::operationParams(int row) const
{
    // A value that is not a number becomes 0 before the lookup.
    const SJournalCode *operation = activityOperationCode(value(row, QStringLiteral("operation")).toInt());
    return operation ? journalCodeParams(*operation, "CActivityModel", "") : QVariantHash();
}

bool CActivityModel::accepts(const QVariantMap &event) const
{
    static const QStringList searched { QStringLiteral("period"), QStringLiteral("user_name") };
    return searchAccepts(event, searched) && periodAccepts(event)
        && listAccepts(event, QStringLiteral("types"), QStringLiteral("type"))
        && listAccepts(event, QStringLiteral("users"), QStringLiteral("user_id"));
}

QVector<QVariant> CActivityModel::liveRow(const QVariantMap &event) const
{
    QVector<QVariant> row = CJournalModel::liveRow(event);
    const int operation = fieldIndex(QStringLiteral("operation"));
    // Without a valid column the base's row passes through unchanged.
    if (operation >= 0 && operation < row.size())
        row[operation] = event.value(QStringLiteral("type"));
    return row;
}
