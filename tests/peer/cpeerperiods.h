#pragma once
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>

// The clearing of a schedule's or a duty's periods on the test server: a
// "deleteData" of "ScheduleItems" or "DutyItems" whose map names no ":id" but
// a ":parent" and a date range (":start", ":end") deletes every period of
// that parent whose "period" lies in the range, and pushes one "delete_any"
// event of the section, as the servers do. A "selectData" of those sections
// whose filter holds a ":start" and ":end" reads them as a date range of the
// "period" (as a month grid asks), not as the period's times.
//
// A scenario may date periods (and shifts) "this-month-DD": they are read as day DD of
// the month the peer starts in, so that a demo shows a filled month.
class CPeerPeriods
{
public:
    static void placeInCurrentMonth(CPeerSectionStore &store);
    static bool handlesSelect(const QByteArray &function, const QVariantMap &params, const CPeerSectionStore &store);
    static CPeerSectionStore::Answer select(CPeerSectionStore &store, const QVariantMap &params);
    static bool handles(const QByteArray &function, const QVariantMap &params, const CPeerSectionStore &store);
    static CPeerSectionStore::Answer clear(
        CPeerSectionStore &store, const QVariantMap &params, QList<CPeerSectionStore::Event> *events);
};
