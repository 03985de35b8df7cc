/*
 * Plays the journal side of a server from memory. A section's journal either stores its rows or
 * generates them on demand, and row() hides the difference. createMap filters a journal into a map
 * of row indexes, selectPage reads pages from that map and removeMap drops it, so a map must be
 * created before it can be paged. Maps are kept per connection, section and name; pushed() adds
 * new events to the matching ones, and connectionClosed() discards those of a finished connection.
 */
#include "cpeerjournals.h"

#include "cconverter.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Sent for a section without a journal as well as for a page of a map that doesn't exist.
const int unknownMap = 0x1000004;
const int refusedFilter = 0x1000005;

// generated() picks by index % 5, in step with the "_id" fields, so person_id 1 goes with the
// first name in each row. A change in the number of names needs the same change there.
const char *const personNames[] = { "Ivanov Ivan Ivanovich", "Petrova Anna Sergeevna", "Sidorov Oleg",
    "Kuznetsova Maria Petrovna", "Smirnov Pavel Andreevich" };

// Each entry is "name:kind". "Std" stands for one plain field, while another kind makes fields()
// split the column in two. An unlisted section gets no columns.
QStringList defaultColumns(const QString &section)
{
    if (section == QLatin1String("Events"))
        return { "id:Std", "period:Std", "type:Std", "direction:Std", "person:Persons", "post:Posts",
            "district:Districts", "device:SkudDevices", "channel:SkudChannels", "body:Std", "temperature:Std",
            "category:Std", "entry_camera:Std", "exit_camera:Std" };
    if (section == QLatin1String("IntercomEvents"))
        return { "id:Std", "period:Std", "type:Std", "abonent:Abonents", "abonent_number:Std", "abonent_host:Std",
            "device:IntercomDevices", "device_host:Std", "person:Persons", "info:Std" };
    if (section == QLatin1String("Activity"))
        return { "id:Std", "period:Std", "operation:Std", "user:Users", "section:Std", "object_id:Std",
            "object_name:Std" };
    return {};
}

QDateTime today(const QTime &time)
{
    return QDateTime(QDate::currentDate(), time);
}

// JSON to what a server sends: whole numbers as integers, "today hh:mm:ss"
// and date-time texts of the period as date-times.
QVariantMap rowOf(const QJsonObject &object)
{
    QVariantMap row;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isDouble() && std::floor(value.toDouble()) == value.toDouble())
            row.insert(it.key(), int(value.toDouble()));
        else
            row.insert(it.key(), value.toVariant());
    }
    // In "today 08:30:00" the first six characters are skipped and the rest is read as the time.
    // The date is settled at loading, and a row without a period stays without one.
    const QString period = row.value(QStringLiteral("period")).toString();
    if (period.startsWith(QLatin1String("today ")))
        row.insert(QStringLiteral("period"), today(QTime::fromString(period.mid(6), QStringLiteral("hh:mm:ss"))));
    else if (!period.isEmpty())
        row.insert(QStringLiteral("period"), QDateTime::fromString(period, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return row;
}

// Computes a value from its position alone, apart from the current date, so large journals need no
// storage and a row reads the same on each page. The exact names are tested before the endings:
// "person_name" must not reach the general "_name" case.
QVariant generated(const QString &section, const QString &field, int index, int count)
{
    if (field == QLatin1String("id"))
        return index + 1;
    if (field == QLatin1String("period")) {
        // Spreads the rows evenly over the day: three rows fall on seconds 0, 43199 and 86399. The
        // product is taken in 64 bits because it outgrows an int from index 24856 on, and a single
        // row is set to 0 to avoid dividing by zero.
        const qint64 seconds = count > 1 ? qint64(index) * 86399 / (count - 1) : 0;
        return today(QTime(0, 0)).addSecs(seconds);
    }
    // Codes start at 1 and repeat, so index 41 of "Events" has type 1 again.
    if (field == QLatin1String("type"))
        return section == QLatin1String("IntercomEvents") ? index % 10 + 1 : index % 41 + 1;
    if (field == QLatin1String("operation"))
        return index % 11 + 1;
    if (field == QLatin1String("direction"))
        return index % 2;
    if (field == QLatin1String("category"))
        return index % 3 + 1;
    if (field == QLatin1String("person_name") || field == QLatin1String("abonent_name"))
        return QString::fromLatin1(personNames[index % 5]);
    if (field.endsWith(QLatin1String("_id")))
        return index % 5 + 1;
    if (field.endsWith(QLatin1String("_name"))) {
        // Cuts off the five characters of "_name": "district_name" at index 2 gives "District 3",
        // matching district_id 3.
        const QString base = field.left(field.size() - 5);
        return base.left(1).toUpper() + base.mid(1) + QLatin1Char(' ') + QString::number(index % 5 + 1);
    }
    if (field == QLatin1String("temperature"))
        return 0.0;
    if (field.endsWith(QLatin1String("_camera")))
        return 0;
    return QString();
}

} // namespace

CPeerJournals::CPeerJournals()
{
    // The -1 marks a journal with stored rows, here none yet. These three sections can thus be
    // selected before anything is loaded and give empty maps.
    for (const char *section : { "Events", "IntercomEvents", "Activity" })
        journals.insert(QLatin1String(section), Journal { defaultColumns(QLatin1String(section)), {}, -1 });
}

bool CPeerJournals::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return loadJson(file.readAll(), error);
}

// Reads the object under "journals", whose keys are section names beside the special key
// "inheritance". Sections that aren't mentioned keep their state, and a document without
// "journals" changes nothing yet counts as success.
bool CPeerJournals::loadJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject()) {
        if (error)
            *error = parseError.errorString();
        return false;
    }
    const QJsonObject root = document.object().value(QStringLiteral("journals")).toObject();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject source = it.value().toObject();
        // An entry such as "7": [8, 9] lets owner 7 stand for districts 8 and 9. JSON keys are
        // text, hence the conversion.
        if (it.key() == QLatin1String("inheritance")) {
            for (auto owner = source.begin(); owner != source.end(); ++owner) {
                QList<int> districts;
                for (const QJsonValue &district : owner.value().toArray())
                    districts.append(district.toInt());
                setInheritance(owner.key().toInt(), districts);
            }
            continue;
        }
        if (source.contains(QStringLiteral("columns"))) {
            QStringList columns;
            for (const QJsonValue &column : source.value(QStringLiteral("columns")).toArray())
                columns.append(column.toString());
            setColumns(it.key(), columns);
        }
        // A "count" takes precedence over "rows"; with neither, the section ends up with no rows.
        if (source.contains(QStringLiteral("count"))) {
            setGenerated(it.key(), source.value(QStringLiteral("count")).toInt());
        } else {
            QVector<QVariantMap> rows;
            for (const QJsonValue &row : source.value(QStringLiteral("rows")).toArray())
                rows.append(rowOf(row.toObject()));
            setRows(it.key(), rows);
        }
    }
    return true;
}

void CPeerJournals::setColumns(const QString &section, const QStringList &columns)
{
    journals[section].columns = columns;
}

// Maps hold row indexes and not copies, so set the rows before clients create maps; an older map
// would read the new rows at its old positions.
void CPeerJournals::setRows(const QString &section, const QVector<QVariantMap> &rows)
{
    Journal &journal = journals[section];
    if (journal.columns.isEmpty())
        journal.columns = defaultColumns(section);
    journal.rows = rows;
    journal.generated = -1;
}

void CPeerJournals::setGenerated(const QString &section, int count)
{
    Journal &journal = journals[section];
    if (journal.columns.isEmpty())
        journal.columns = defaultColumns(section);
    journal.rows.clear();
    // A negative count becomes 0, since a value below zero would mean stored rows.
    journal.generated = qMax(0, count);
}

// The order is binding: header() announces these names and selectPage sends the cells in the same
// sequence. "type:Std" and "person:Persons" give type, person_id and person_name.
QStringList CPeerJournals::fields(const QString &section) const
{
    QStringList result;
    for (const QString &column : columns(section)) {
        const QString name = column.section(QLatin1Char(':'), 0, 0);
        if (column.section(QLatin1Char(':'), 1) == QLatin1String("Std"))
            result << name;
        else
            result << name + QStringLiteral("_id") << name + QStringLiteral("_name");
    }
    return result;
}

// Two lists with one entry per line, the columns and then the fields. The "&" stands directly
// before the first field name and marks where the second list starts.
QByteArray CPeerJournals::header(const QString &section) const
{
    return (columns(section).join(QLatin1Char('\n')) + QStringLiteral("\n&") + fields(section).join(QLatin1Char('\n')))
        .toUtf8();
}

int CPeerJournals::rowCount(const QString &section) const
{
    const Journal journal = journals.value(section);
    return journal.generated >= 0 ? journal.generated : journal.rows.size();
}

// A stored index out of range gives an empty row. Generated rows are built anew on each call.
QVariantMap CPeerJournals::row(const QString &section, int index) const
{
    const Journal journal = journals.value(section);
    if (journal.generated < 0)
        return journal.rows.value(index);
    QVariantMap result;
    for (const QString &field : fields(section))
        result.insert(field, generated(section, field, index, journal.generated));
    return result;
}

// A name the row lacks still takes a cell, with an invalid value, so later cells stay under their
// columns.
QVector<QVariant> CPeerJournals::values(const QStringList &names, const QVariantMap &row) const
{
    QVector<QVariant> result;
    result.reserve(names.size());
    for (const QString &name : names)
        result.append(row.value(name));
    return result;
}

// call() treats whatever isn't removeMap or createMap as selectPage, so ask here first.
bool CPeerJournals::handles(const QByteArray &function)
{
    return function == "createMap(section, params)" || function == "selectPage(section, params)"
        || function == "removeMap(section, params)";
}

// Connection 3 with map "main" of "Events" gives "3/Events/main"; two connections can use the same
// map name without meeting.
QString CPeerJournals::key(int connection, const QString &section, const QString &map)
{
    return QString::number(connection) + QLatin1Char('/') + section + QLatin1Char('/') + map;
}

CPeerSectionStore::Answer CPeerJournals::call(int connection, const QByteArray &function, const QVariantMap &params)
{
    const QString section = params.value(QStringLiteral("section")).toString();
    const QString id = key(connection, section, params.value(QStringLiteral("map")).toString());
    // With no parameters this is an empty map, and both conditions then read as empty.
    const QVariantMap arguments
        = CPeerSectionStore::paramsList(params.value(QStringLiteral("params")).toByteArray()).value(0);
    if (function == "removeMap(section, params)") {
        // Removing an unknown map gets the same empty reply.
        maps.remove(id);
        return CPeerSectionStore::reply({}, {});
    }
    if (function == "createMap(section, params)") {
        if (!journals.contains(section))
            return CPeerSectionStore::error(unknownMap, "Unknown journal " + section.toUtf8());
        const QStringList names = fields(section);
        Map map;
        map.connection = connection;
        map.section = section;
        QString problem;
        const CPeerJournalFilter filter
            = CPeerJournalFilter::parse(arguments.value(QStringLiteral(":filter")).toString(), names, &problem);
        // Parsed just when the filter was accepted, so that the filter's reason isn't overwritten.
        const CPeerJournalFilter search = problem.isEmpty()
            ? CPeerJournalFilter::parse(arguments.value(QStringLiteral(":search")).toString(), names, &problem)
            : CPeerJournalFilter();
        if (!problem.isEmpty()) {
            const QString text = arguments.value(QStringLiteral(":filter")).toString() + QStringLiteral(" / ")
                + arguments.value(QStringLiteral(":search")).toString();
            // The refusal is recorded with both texts, and the return below leaves the stored maps
            // as they were.
            refused.append(text + QStringLiteral(": ") + problem);
            qWarning().noquote() << "CPeerJournals::call() filter refused:" << refused.last();
            return CPeerSectionStore::error(refusedFilter, "Filter refused: " + problem.toUtf8());
        }
        map.filter = filter;
        map.search = search;
        const int total = rowCount(section);
        // Without conditions the rows needn't be built at all; their indexes are simply counted
        // off.
        const bool all = filter.isEmpty() && search.isEmpty();
        map.rows.reserve(all ? total : 0);
        for (int i = 0; i < total; ++i) {
            if (all || map.accepts(row(section, i), inheritance))
                map.rows.append(i);
        }
        maps.insert(id, map);
        return CPeerSectionStore::reply(header(section), CConverter::array(map.rows.size()));
    }
    // selectPage
    const auto found = maps.constFind(id);
    if (found == maps.constEnd())
        return CPeerSectionStore::error(unknownMap, "Unknown map");
    const int offset = arguments.value(QStringLiteral("offset")).toInt();
    const int limit = arguments.value(QStringLiteral("limit")).toInt();
    const QStringList names = fields(section);
    TRows rows;
    const int size = found->rows.size() + found->appended.size();
    // Accepted journal rows come first, appended events after them. With 10 rows, 2 events, offset
    // 8 and limit 5, i runs from 8 to 11: rows 8 and 9, then events 0 and 1. The end is computed
    // in 64 bits so that a huge limit can't overflow, and a limit of 0 or less gives an empty
    // page.
    for (int i = qMax(0, offset); limit > 0 && i < size && i < qint64(offset) + limit; ++i) {
        rows.append(values(names,
            i < found->rows.size() ? row(section, found->rows.at(i)) : found->appended.at(i - found->rows.size())));
    }
    const QVariantMap page { { QStringLiteral("data"), CPeerSectionStore::table(rows) },
        { QStringLiteral("offset"), offset }, { QStringLiteral("limit"), limit } };
    return CPeerSectionStore::reply({}, CConverter::array(page));
}

// Returns the event to send and, for an insert, also adds it to the section's maps that accept it.
// A negative connection addresses the maps of all connections.
QVariantMap CPeerJournals::pushed(const QString &section, const QVariantMap &event, int connection)
{
    if (!journals.contains(section))
        return event;
    QVariantMap completed = event;
    if (completed.value(QStringLiteral("period")).toString() == QLatin1String("now"))
        completed.insert(QStringLiteral("period"), QDateTime::currentDateTime());
    // Other operations go out completed but leave the maps untouched.
    if (completed.value(QStringLiteral("operation")).toString() != QLatin1String("insert"))
        return completed;
    // A copy, so that the change for "Activity" reaches the stored row and not the event being
    // returned.
    QVariantMap row = completed;
    // An activity event carries its operation code under "type".
    if (section == QLatin1String("Activity"))
        row.insert(QStringLiteral("operation"), completed.value(QStringLiteral("type")));
    for (Map &map : maps) {
        if (map.section == section && (connection < 0 || map.connection == connection)
            && map.accepts(row, inheritance))
            map.appended.append(row);
    }
    return completed;
}

void CPeerJournals::connectionClosed(int connection)
{
    // erase() already returns the next entry, so the iterator moves on just when nothing was
    // removed.
    for (auto it = maps.begin(); it != maps.end();) {
        if (it->connection == connection)
            it = maps.erase(it);
        else
            ++it;
    }
}

// Counts appended events too; -1 tells a missing map from an empty one.
int CPeerJournals::mapSize(int connection, const QString &section, const QString &map) const
{
    const auto found = maps.constFind(key(connection, section, map));
    return found == maps.constEnd() ? -1 : found->rows.size() + found->appended.size();
}
