/*
 * Supplies the event journal's cells with split names, icon tables and information values, and
 * decides which events pass the live filter. The cell methods look fields up by name through the
 * base class: view() for shown text and value() for stored data.
 */
#include "ceventsmodel.h"

#include "journalcodes.h"
#include "personname.h"

CEventsModel::CEventsModel(QObject *parent, int server, const QVariantMap &filter)
    : CJournalModel(parent, server, QStringLiteral("Events"), filter)
{
}

QString CEventsModel::surname(int row) const
{
    return splitName(view(row, QStringLiteral("person"))).first;
}

QString CEventsModel::name(int row) const
{
    return splitName(view(row, QStringLiteral("person"))).second;
}

QVariantHash CEventsModel::typeParams(int row) const
{
    return journalCodeParams(accessEventType(value(row, QStringLiteral("type")).toInt()), "CEventsModel", "White/");
}

QVariantHash CEventsModel::directionParams(int row) const
{
    return journalCodeParams(
        accessDirection(value(row, QStringLiteral("direction")).toInt()), "CEventsModel", "White/");
}

QVariantHash CEventsModel::infoParams(int row) const
{
    // The keys are a contract with the delegates: the information cell reads "body" and
    // "category", the person cell "temperature". A renamed key raises no error there; the cell
    // just finds an invalid value and shows nothing for it.
    return {
        { QStringLiteral("body"), view(row, QStringLiteral("body")) },
        { QStringLiteral("temperature"), value(row, QStringLiteral("temperature")) },
        { QStringLiteral("category"), value(row, QStringLiteral("category")) },
    };
}

bool CEventsModel::accepts(const QVariantMap &event) const
{
    // Built once, on the first call, as this check runs for event after event.
    static const QStringList searched { QStringLiteral("period"), QStringLiteral("person_name"),
        QStringLiteral("post_name"), QStringLiteral("district_name"), QStringLiteral("device_name"),
        QStringLiteral("channel_name"), QStringLiteral("body") };
    // All the conditions must hold, and evaluation stops at the first that fails. In each list
    // check the first name is the filter's list and the second the event's field compared with it.
    return searchAccepts(event, searched) && periodAccepts(event)
        && listAccepts(event, QStringLiteral("types"), QStringLiteral("type"))
        && listAccepts(event, QStringLiteral("directions"), QStringLiteral("direction"))
        && listAccepts(event, QStringLiteral("devices"), QStringLiteral("device_id"))
        && listAccepts(event, QStringLiteral("channels"), QStringLiteral("channel_id"))
        && listAccepts(event, QStringLiteral("persons"), QStringLiteral("person_id"))
        && listAccepts(event, QStringLiteral("posts"), QStringLiteral("post_id"))
        && listAccepts(event, QStringLiteral("districts"), QStringLiteral("district_id"))
        && listAccepts(event, QStringLiteral("categories"), QStringLiteral("category"));
}
