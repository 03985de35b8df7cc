#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantMap>

// The three journals whose pages narrow their maps with a filter column.
enum class JournalKind { Events, IntercomEvents, Activity };

// What a journal page sends to its model: the server filter (":filter",
// ":search", ":search_str", ":finish") and the events filter that decides
// which pushed events join the open journal ("start", "end" and one list of
// accepted codes or ids per choice).
struct SJournalFilter
{
    QVariantMap server;
    QVariantMap events;
};

// The condition on the journal's time column from `start` to `end`, both
// written "yyyy-MM-dd hh:mm:ss" as quoted literals.
QString journalPeriodCondition(JournalKind kind, const QDateTime &start, const QDateTime &end);

// The events filter lists of a journal, in the order their conditions are
// joined: Events "types", "directions", "channels", "devices", "persons",
// "posts", "districts", "categories"; IntercomEvents "types", "devices",
// "persons"; Activity "types", "users".
QStringList journalChoiceLists(JournalKind kind);

// Both filters of a journal page. `choices` maps an events filter list name
// to the chosen values of its control: an object whose keys are the chosen
// codes or record ids; keys that are no whole number are left out. Every
// value enters the server's condition as a literal: dates formatted here,
// keys as decimal integers, the search text upper-cased inside a quoted
// literal with its quotes doubled ("%" and "_" keep their LIKE meaning).
// An invalid start gives an empty result: there is nothing to ask for.
SJournalFilter buildJournalFilter(JournalKind kind, const QDateTime &start, const QDateTime &end,
    const QString &search, const QVariantMap &choices);
