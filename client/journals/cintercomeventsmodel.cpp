/*
 * Narrows the common journal to intercom events: the section name goes to the base class with the
 * server and the filter, the accessors turn a row's fields into what the cells draw, and accepts()
 * tests an event against the filter.
 */
#include "cintercomeventsmodel.h"

#include "journalcodes.h"
#include "personname.h"

CIntercomEventsModel::CIntercomEventsModel(QObject *parent, int server, const QVariantMap &filter)
    : CJournalModel(parent, server, QStringLiteral("IntercomEvents"), filter)
{
}

QVariantHash CIntercomEventsModel::typeParams(int row) const
{
    // A missing or non-numeric type reads as code 0.
    return journalCodeParams(
        intercomEventType(value(row, QStringLiteral("type")).toInt()), "CIntercomEventsModel", "White/");
}

QString CIntercomEventsModel::surname(int row) const
{
    return splitName(view(row, QStringLiteral("abonent"))).first;
}

QString CIntercomEventsModel::name(int row) const
{
    return splitName(view(row, QStringLiteral("abonent"))).second;
}

QString CIntercomEventsModel::info(int row) const
{
    return view(row, QStringLiteral("info"));
}

bool CIntercomEventsModel::accepts(const QVariantMap &event) const
{
    static const QStringList searched { QStringLiteral("period"), QStringLiteral("person_name"),
        QStringLiteral("device_name") };
    // An event must pass all five tests, and the first one that fails ends the check.
    return searchAccepts(event, searched) && periodAccepts(event)
        && listAccepts(event, QStringLiteral("types"), QStringLiteral("type"))
        && listAccepts(event, QStringLiteral("devices"), QStringLiteral("device_id"))
        && listAccepts(event, QStringLiteral("persons"), QStringLiteral("person_id"));
}
