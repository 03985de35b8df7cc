#pragma once
#include "cdatabaseschemebuilder.h"

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

// Most values SQLite binds to one statement; a multi-row INSERT stays below it.
constexpr int maxBoundValuesPerStatement = 32766;

// Rows of a table with `columns` columns written by one INSERT: up to 500,
// fewer when 500 rows would bind more values than one statement takes.
int rowsPerInsert(int columns);

// Copies the schema and rows of the connection "SETTINGS_OLD" into the
// connection "SETTINGS_NEW".
class CDatabaseConverter
{
public:
    CDatabaseConverter();

    bool convert(QString *error);
    bool prepareItem(const SchemeItem &item);
    bool copyData(const SchemeItem &item, QString *error);
    bool executeQuery(QSqlQuery &query, QString *error);

private:
    CDatabaseSchemeBuilder builder;
    QSqlDatabase source;
    QSqlDatabase target;
};
