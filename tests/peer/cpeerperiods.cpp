/*
 * Deletes and selects schedule and duty periods by date range, on rows that belong to the store
 * passed in; nothing is kept here between calls. Each operation has its own test, handles for
 * clear and handlesSelect for select, which is to be asked first with the same parameters.
 * placeInCurrentMonth rewrites relative dates to ISO dates, the form in which the other methods
 * can compare them.
 */
#include "cpeerperiods.h"

#include <QDate>

namespace {

const QByteArray deleteFunction = "deleteData(section, params)";
const QByteArray selectFunction = "selectData(section, params)";

bool isPeriodSection(const QString &section)
{
    return section == QLatin1String("ScheduleItems") || section == QLatin1String("DutyItems");
}

// Text that is no ISO date gives an invalid date, which clear and select treat differently: clear
// leaves such a period alone, select sends it.
QDate dateOf(const QVariant &value)
{
    return value.type() == QVariant::String ? QDate::fromString(value.toString(), Qt::ISODate) : value.toDate();
}

} // namespace

bool CPeerPeriods::handles(const QByteArray &function, const QVariantMap &params, const CPeerSectionStore &store)
{
    const QString section = params.value("section").toString();
    if (function != deleteFunction || !isPeriodSection(section) || !store.hasSection(section))
        return false;
    const TParams maps = CPeerSectionStore::paramsList(params.value("params").toByteArray());
    if (maps.size() != 1)
        return false;
    const QVariantMap &map = maps.first();
    // A missing ":id" reads as 0 and so passes; a positive one means a single record, which is not
    // for clear.
    return map.value(":id").toInt() <= 0 && map.contains(":parent") && map.contains(":start")
        && map.contains(":end");
}

CPeerSectionStore::Answer CPeerPeriods::clear(
    CPeerSectionStore &store, const QVariantMap &params, QList<CPeerSectionStore::Event> *events)
{
    const QString name = params.value("section").toString();
    // first() needs a map in the list, which handles has made sure of.
    const QVariantMap map = CPeerSectionStore::paramsList(params.value("params").toByteArray()).first();
    const int parent = map.value(":parent").toInt();
    const QDate start = dateOf(map.value(":start"));
    const QDate end = dateOf(map.value(":end"));
    CPeerSectionStore::Section section = store.section(name);
    TRows deleted;
    // Runs from the end so that removeAt does not shift rows still to be visited, and prepends so
    // that the reply keeps the section's order: with rows 1 and 3 deleted, 3 is put in first and 1
    // before it. The id is read before the removal, as row refers into the list.
    for (int i = section.rows.size() - 1; i >= 0; --i) {
        const QVariantMap &row = section.rows.at(i);
        const QDate period = dateOf(row.value("period"));
        if (row.value("parent").toInt() != parent || !period.isValid() || period < start || period > end)
            continue;
        deleted.prepend(QVector<QVariant> { row.value("id") });
        section.rows.removeAt(i);
    }
    store.setSection(name, section);
    // One event stands for the whole range, even when no row matched.
    if (events)
        events->append({ name, QVariantMap { { "operation", "delete_any" } } });
    return CPeerSectionStore::reply(QByteArray("id:Std\n&id"), CPeerSectionStore::table(deleted));
}

bool CPeerPeriods::handlesSelect(const QByteArray &function, const QVariantMap &params, const CPeerSectionStore &store)
{
    const QString section = params.value("section").toString();
    if (function != selectFunction || !isPeriodSection(section) || !store.hasSection(section))
        return false;
    const QVariantMap filter = CPeerSectionStore::paramsList(params.value("params").toByteArray()).value(0);
    return filter.contains(":start") && filter.contains(":end");
}

CPeerSectionStore::Answer CPeerPeriods::select(CPeerSectionStore &store, const QVariantMap &params)
{
    const QString name = params.value("section").toString();
    QVariantMap filter = CPeerSectionStore::paramsList(params.value("params").toByteArray()).value(0);
    // take removes both dates from the filter, so that the store does not match them against the
    // fields of a period.
    const QDate start = dateOf(filter.take(":start"));
    const QDate end = dateOf(filter.take(":end"));
    const CPeerSectionStore::Section whole = store.sections.value(name);
    CPeerSectionStore::Section inRange = whole;
    inRange.rows.clear();
    for (const QVariantMap &row : whole.rows) {
        const QDate period = dateOf(row.value("period"));
        // A period that is no date is sent as it stands, for the client to cope with.
        if (!period.isValid() || (period >= start && period <= end))
            inRange.rows.append(row);
    }
    // The store's own select applies the rest of the filter to the periods in range.
    store.sections.insert(name, inRange);
    // The store holds just the rows in range during this call. The whole section must go back
    // afterwards on every path, or the other periods would be lost.
    const CPeerSectionStore::Answer answer = store.select(name, { filter });
    store.sections.insert(name, whole);
    return answer;
}

void CPeerPeriods::placeInCurrentMonth(CPeerSectionStore &store)
{
    const QString prefix = QStringLiteral("this-month-");
    const QDate today = QDate::currentDate();
    for (const QString &name : { QStringLiteral("ScheduleItems"), QStringLiteral("DutyItems") }) {
        if (!store.hasSection(name))
            continue;
        CPeerSectionStore::Section section = store.section(name);
        for (QVariantMap &row : section.rows) {
            for (const char *field : { "period", "shift" }) {
                const QString value = row.value(field).toString();
                if (!value.startsWith(prefix))
                    continue;
                // With "this-month-05" the day is 5. Text that is no number gives day 0, which is
                // no date either and leaves the field empty.
                const QDate date(today.year(), today.month(), value.mid(prefix.size()).toInt());
                // A day the month lacks (the 31st of a short month) keeps no date.
                row.insert(field, date.isValid() ? date.toString(Qt::ISODate) : QString());
            }
        }
        store.setSection(name, section);
    }
}
