#pragma once
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

// One column of a schema object.
struct Field
{
    QString name;
    QString type;          // declared type as table_info reports it, possibly empty
    bool isString = false; // CDatabaseSchemeBuilder::typeIsString(type)
};

// One schema object of a database: a table, index, trigger or view.
struct SchemeItem
{
    QString name;
    QString type; // "table", "index", "trigger" or "view"
    QString sql;  // its CREATE text as stored
    QMap<int, Field> fields; // by column id; empty for indexes and triggers
};

// `name` written as an SQL identifier in double quotes.
QString quotedIdentifier(const QString &name);

// Reads the schema of the connection "SETTINGS_OLD".
class CDatabaseSchemeBuilder
{
public:
    CDatabaseSchemeBuilder();

    bool build();
    QList<SchemeItem> items(const QString &type) const;
    QList<SchemeItem> tables() const;
    QList<SchemeItem> indexes() const;
    QList<SchemeItem> triggers() const;
    QList<SchemeItem> viewes() const;

    static bool typeIsString(const QString &type);

private:
    QSqlDatabase source;
    QList<SchemeItem> schemeItems;
};
