/*
 * Rebuilds one SQLite database inside another. The builder lists the schema objects of the source,
 * then convert() recreates each one in the target from its stored CREATE text and, for a table,
 * copies the rows before going on to the next object. Rows travel from a forward-only SELECT into
 * multi-row INSERTs with bound values. Both connections must be registered before a converter is
 * constructed and open before convert() runs. The first failing step ends the run with a text in
 * `error`, and what was written until then stays in the target for the caller to discard.
 */
#include "cdatabaseconverter.h"
#include "localdblog.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

int rowsPerInsert(int columns)
{
    // Guards the division below; a table without columns has no rows to split anyway.
    if (columns <= 0)
        return 500;
    // The limit starts to matter at 66 columns: 32766 / 65 gives 504, cut to 500, while 32766 / 66
    // gives 496. With more columns than the limit the quotient is 0 and is raised to 1, so a batch
    // can always fill up.
    return qBound(1, maxBoundValuesPerStatement / columns, 500);
}

// The `false` keeps the lookup from opening a connection. The handles share the registered
// connections, so a converter must be gone before those are removed.
CDatabaseConverter::CDatabaseConverter()
    : source(QSqlDatabase::database(QStringLiteral("SETTINGS_OLD"), false))
    , target(QSqlDatabase::database(QStringLiteral("SETTINGS_NEW"), false))
{
}

bool CDatabaseConverter::convert(QString *error)
{
    if (!builder.build()) {
        *error = QStringLiteral("Error build database scheme");
        return false;
    }

    // Views come before triggers, so that a trigger on a view finds it.
    struct Group
    {
        QList<SchemeItem> items;
        QString failure;
    };
    // Tables are filled before any trigger exists, so copied rows fire none, and the indexes are
    // built over finished tables.
    const QList<Group> groups = {
        {builder.tables(), QStringLiteral("Error prepare table ")},
        {builder.indexes(), QStringLiteral("Error prepare index ")},
        {builder.viewes(), QStringLiteral("Error prepare view ")},
        {builder.triggers(), QStringLiteral("Error prepare trigger ")},
    };
    int total = 0;
    for (const Group &group : groups)
        total += group.items.size();

    // Counts from zero in the log: the first of 12 objects shows as "(0 from 12)".
    int position = 0;
    for (const Group &group : groups) {
        for (const SchemeItem &item : group.items) {
            qCDebug(lcLocalDb).noquote() << "CDatabaseConverter::convert() Processing" << item.type << item.name
                               << QStringLiteral("(%1 from %2)").arg(position).arg(total);
            ++position;
            if (!prepareItem(item)) {
                *error = group.failure + item.name;
                return false;
            }
            // The type is tested rather than the fields, because a view has columns too.
            // copyData() words its own error, so none is added here.
            if (item.type == QLatin1String("table") && !copyData(item, error))
                return false;
        }
    }
    return true;
}

// Drops any object of that name first, then runs the stored CREATE text unchanged. The SQL error
// goes to the log only; convert() reports just the object's name.
bool CDatabaseConverter::prepareItem(const SchemeItem &item)
{
    QSqlQuery query(target);
    // The type doubles as the SQL keyword: "table" and users give DROP TABLE IF EXISTS "users".
    const QString drop = QStringLiteral("DROP %1 IF EXISTS %2").arg(item.type.toUpper(), quotedIdentifier(item.name));
    if (!query.exec(drop)) {
        qCDebug(lcLocalDb).noquote() << "CDatabaseConverter::prepareItem() Drop" << item.type << item.name + ":"
                           << query.lastError().text();
        return false;
    }
    if (!query.exec(item.sql)) {
        qCDebug(lcLocalDb).noquote() << "CDatabaseConverter::prepareItem() Create" << item.type << item.name + ":"
                           << query.lastError().text();
        return false;
    }
    return true;
}

bool CDatabaseConverter::copyData(const SchemeItem &item, QString *error)
{
    if (item.fields.isEmpty())
        return true;

    QStringList columns;
    QVector<bool> textColumns;
    // The map iterates by column id, so position n means the same column in the SELECT, in the
    // INSERT and in `textColumns`.
    for (const Field &field : item.fields) {
        columns.append(quotedIdentifier(field.name));
        textColumns.append(field.isString);
    }
    const QString columnList = columns.join(QStringLiteral(", "));
    const QString table = quotedIdentifier(item.name);

    QSqlQuery select(source);
    // Without this the query would cache every row it has passed, a whole table in memory.
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("SELECT %1 FROM %2").arg(columnList, table))) {
        *error = QStringLiteral("Select data from table ") + item.name + QStringLiteral(" error: ")
            + select.lastError().text();
        return false;
    }

    const int batchRows = rowsPerInsert(columns.size());
    const QString insertHead = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columnList);
    // For three columns "?,?,?," loses its last comma and becomes "(?,?,?)".
    const QString rowPlaceholders = QLatin1Char('(') + QStringLiteral("?,").repeated(columns.size()).chopped(1)
        + QLatin1Char(')');

    QVariantList pending;
    int pendingRows = 0;
    // Writes the collected rows as one INSERT and empties the buffer. The statement is prepared
    // anew each time because its placeholders depend on the number of rows, which is smaller in
    // the last batch.
    auto flush = [&]() {
        QSqlQuery insert(target);
        insert.prepare(insertHead + (rowPlaceholders + QLatin1Char(',')).repeated(pendingRows).chopped(1));
        // Values are bound by position, so they must have been appended row by row in column
        // order.
        for (const QVariant &value : qAsConst(pending))
            insert.addBindValue(value);
        pending.clear();
        pendingRows = 0;
        QString reason;
        if (executeQuery(insert, &reason))
            return true;
        *error = QStringLiteral("Insert data into table ") + item.name + QStringLiteral(" error: ") + reason;
        return false;
    };

    while (select.next()) {
        for (int column = 0; column < columns.size(); ++column) {
            const QVariant value = select.value(column);
            // NULL is tested first, since toString() would turn it into an empty string. After
            // that a 5 in a VARCHAR column is written as the text "5", and an empty string in an
            // INTEGER column becomes NULL, while a 0 there stays 0.
            if (value.isNull())
                pending.append(QVariant());
            else if (value.type() == QVariant::ByteArray)
                pending.append(value); // a blob is never turned into text
            else if (textColumns.at(column))
                pending.append(value.toString());
            else
                pending.append(value.toString().isEmpty() ? QVariant() : value);
        }
        if (++pendingRows == batchRows && !flush())
            return false;
    }
    // The rows end either at the table's end or at a page that cannot be
    // read: the latter fails the copy instead of keeping the rows before it.
    if (select.lastError().isValid()) {
        *error = QStringLiteral("Select data from table ") + item.name + QStringLiteral(" error: ")
            + select.lastError().text();
        return false;
    }
    // Writes the incomplete last batch: of 1200 rows in batches of 500, the loop has written 1000
    // and 200 are left.
    if (pendingRows > 0 && !flush())
        return false;
    return true;
}

bool CDatabaseConverter::executeQuery(QSqlQuery &query, QString *error)
{
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}
