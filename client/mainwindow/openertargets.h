#pragma once
#include "journalfilter.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

// What an object button's name asks to open. The section menu names the
// buttons with parts joined by "_": a prefix, the record id, for the visor
// the rule's icon text, for a report with id 0 or less its form, and the
// server id.
enum class ObjectPage { Vizor, Plan, Observer, Report };

struct SObjectTarget
{
    int id = 0;
    int server = 0;
    QString form; // reports with id 0 or less
};

// The record and server a button name names, or nothing when the name has
// too few parts for its page (a report or an observer opened in a screen
// with an id of 0 or less needs a fourth part for the server). Number parts
// that are no number read as 0.
std::optional<SObjectTarget> objectTarget(ObjectPage page, const QString &name, bool inScreen);

// The journals a section opener opens with today's filter.
using Journal = JournalKind;

// The server filter of a journal for the day of `now`: ":filter" the
// condition on the journal's time column from 00:00:00 to 23:59:59 with both
// bounds as quoted literals, ":finish" the end of the day as text.
QVariantMap journalFilter(Journal journal, const QDateTime &now);
