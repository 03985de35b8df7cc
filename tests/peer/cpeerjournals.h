#pragma once
#include "cpeerjournalfilter.h"
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

// The journal module of the test server: result maps of the sections
// "Events", "IntercomEvents" and "Activity" built by "createMap(section,
// params)" for a connection and map id, read by "selectPage(section, params)"
// by offset and limit, dropped by "removeMap(section, params)" or with the
// connection. ":filter" and ":search" of the map's filter are parsed into
// conditions and applied to the rows held in memory; a filter outside their
// grammar is refused and listed in refusals(). An event pushed to a journal
// section joins the open maps of that section whose condition it meets.
//
// The scenario's "journals" member gives each section its rows or a count of
// generated rows, and optionally its columns ("name:type"; a type other than
// "Std" makes the fields name_id and name_name):
//   { "Events": { "columns": [...], "rows": [ {...} ] },
//     "Activity": { "count": 500 }, "inheritance": { "10": [10, 11] } }
// A "period" written "today hh:mm:ss" (or "now" in a pushed event) is read
// as that time of the current day.
class CPeerJournals
{
public:
    CPeerJournals();

    bool loadJson(const QByteArray &json, QString *error = nullptr);
    bool load(const QString &fileName, QString *error = nullptr);

    void setColumns(const QString &section, const QStringList &columns);
    void setRows(const QString &section, const QVector<QVariantMap> &rows);
    // Rows made on demand: id 1 to count, spread over the current day.
    void setGenerated(const QString &section, int count);
    void setInheritance(int owner, const QList<int> &districts) { inheritance.insert(owner, districts); }

    QStringList columns(const QString &section) const { return journals.value(section).columns; }
    QStringList fields(const QString &section) const;
    // The map header as the server sends it.
    QByteArray header(const QString &section) const;
    // Row `index` of a section, by field name.
    QVariantMap row(const QString &section, int index) const;

    static bool handles(const QByteArray &function);
    CPeerSectionStore::Answer call(int connection, const QByteArray &function, const QVariantMap &params);
    // The event as it goes out ("period" "now" made the current time), also
    // appended to the open maps of its section; connection -1: every connection's.
    QVariantMap pushed(const QString &section, const QVariantMap &event, int connection);
    void connectionClosed(int connection);

    // Rows of a connection's map, or -1 when there is no such map.
    int mapSize(int connection, const QString &section, const QString &map) const;
    int mapCount() const { return maps.size(); }
    // Filters that were refused, each with the reason.
    QStringList refusals() const { return refused; }

private:
    struct Journal
    {
        QStringList columns;
        QVector<QVariantMap> rows;
        int generated = -1; // rows made on demand when not below 0
    };
    struct Map
    {
        int connection = 0;
        QString section;
        CPeerJournalFilter filter; // ":filter"
        CPeerJournalFilter search; // ":search"
        bool accepts(const QVariantMap &row, const QHash<int, QList<int>> &inheritance) const
        {
            return filter.accepts(row, inheritance) && search.accepts(row, inheritance);
        }
        QVector<int> rows; // indices of the section's rows
        QVector<QVariantMap> appended; // pushed since the map was made
    };

    static QString key(int connection, const QString &section, const QString &map);
    int rowCount(const QString &section) const;
    QVector<QVariant> values(const QStringList &fields, const QVariantMap &row) const;

    QHash<QString, Journal> journals;
    QHash<int, QList<int>> inheritance;
    QMap<QString, Map> maps;
    QStringList refused;
};
