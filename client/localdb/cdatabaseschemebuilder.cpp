/*
 * Reads the tables, indexes, triggers and views of the source database into a list that the
 * converter replays. build() fills the list from sqlite_master and adds the columns that
 * table_info reports; the getters only filter it by type, so they return nothing until build() has
 * run.
 */
#include "cdatabaseschemebuilder.h"
#include "localdblog.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

// An inner quote is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString quotedIdentifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

CDatabaseSchemeBuilder::CDatabaseSchemeBuilder() : source(QSqlDatabase::database(QStringLiteral("SETTINGS_OLD")))
{
}

bool CDatabaseSchemeBuilder::build()
{
    // A repeated build() starts over instead of listing each object twice.
    schemeItems.clear();
    if (!source.isOpen())
        return false;

    QSqlQuery query(source);
    query.setForwardOnly(true);
    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no SQL text and come back
    // with their table. SQLite also creates sqlite_sequence on its own and refuses a CREATE for
    // it.
    if (!query.exec(QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view', "
                                   "'trigger', 'index') AND name != 'sqlite_sequence' AND sql NOT NULL"))) {
        qCDebug(lcLocalDb).noquote() << "CDatabaseSchemeBuilder::build()" << query.lastError().text();
        return false;
    }
    while (query.next()) {
        SchemeItem item;
        item.name = query.value(0).toString();
        item.type = query.value(1).toString();
        item.sql = query.value(2).toString();

        // A second statement on the same connection, so that `query` keeps its place in the outer
        // loop.
        QSqlQuery columns(source);
        columns.setForwardOnly(true);
        if (!columns.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedIdentifier(item.name)))) {
            qCDebug(lcLocalDb).noquote() << "CDatabaseSchemeBuilder::build() columns of" << item.name
                               << columns.lastError().text();
            return false;
        }
        while (columns.next()) {
            Field field;
            field.name = columns.value(QStringLiteral("name")).toString();
            field.type = columns.value(QStringLiteral("type")).toString();
            field.isString = typeIsString(field.type);
            // Keyed by column id, so that iterating over the map gives the columns in table order.
            item.fields.insert(columns.value(QStringLiteral("cid")).toInt(), field);
        }
        schemeItems.append(item);
    }
    return true;
}

QList<SchemeItem> CDatabaseSchemeBuilder::items(const QString &type) const
{
    QList<SchemeItem> found;
    for (const SchemeItem &item : schemeItems) {
        if (item.type == type)
            found.append(item);
    }
    return found;
}

QList<SchemeItem> CDatabaseSchemeBuilder::tables() const
{
    return items(QStringLiteral("table"));
}

QList<SchemeItem> CDatabaseSchemeBuilder::indexes() const
{
    return items(QStringLiteral("index"));
}

QList<SchemeItem> CDatabaseSchemeBuilder::triggers() const
{
    return items(QStringLiteral("trigger"));
}

QList<SchemeItem> CDatabaseSchemeBuilder::viewes() const
{
    return items(QStringLiteral("view"));
}

// Decides whether copyData() writes a column's values as text and keeps its empty strings. The
// comparison is case-sensitive: "VARCHAR(40)" and "NVARCHAR(10)" match by the contained word,
// "TEXT" only as a whole, "text" not at all.
bool CDatabaseSchemeBuilder::typeIsString(const QString &type)
{
    static const QStringList exact = {QStringLiteral("DATE"), QStringLiteral("DATETIME"), QStringLiteral("TEXT"),
                                      QStringLiteral("STRING"), QStringLiteral("TIME")};
    return type.contains(QLatin1String("VARCHAR")) || exact.contains(type);
}
