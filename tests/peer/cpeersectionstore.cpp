/*
 * Keeps the records of named sections in memory and answers the calls that read and change them.
 * load() builds the sections from the scenario; answer() decodes the parameter maps with
 * paramsList() and hands them to the operation the function names. Insert, update and remove first
 * turn the keys of a write into field names with writtenFields(), then change the rows and append
 * one event per changed record. Replies pair a text header of columns and fields with a binary
 * table whose cells follow the same field order.
 */
#include "cpeersectionstore.h"

#include <QDataStream>
#include <QDebug>
#include <QJsonArray>

#include <cmath>
#include <limits>

namespace {

const int unknownTarget = 0x1000004;
const int emptyParams = 0x1000006;
const int badParams = 0x1000007;

const QByteArray selectFunction = "selectData(section, params)";
const QByteArray insertFunction = "insertData(section, params)";
const QByteArray updateFunction = "updateData(section, params)";
const QByteArray deleteFunction = "deleteData(section, params)";
const QByteArray archiveFunction = "archivatePersons(params)";
const QByteArray restoreFunction = "returnFromArchive(params)";

// JSON numbers are doubles; whole numbers become integers as a server sends them.
QVariant fromJson(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Below 9e15 a double still holds every whole number exactly. So 5 becomes an int,
        // 3000000000 a qlonglong, and 2.5 stays a double.
        if (std::floor(number) == number && std::fabs(number) < 9e15) {
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return int(number);
            return qlonglong(number);
        }
        return number;
    }
    if (value.isArray()) {
        QVariantList list;
        for (const QJsonValue &item : value.toArray())
            list.append(fromJson(item));
        return list;
    }
    if (value.isObject()) {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), fromJson(it.value()));
        return map;
    }
    // Gives an invalid variant, where toVariant() would give one that holds a nullptr.
    if (value.isNull())
        return QVariant();
    return value.toVariant();
}

// Compares as text because a client may send another type than the scenario gave: the number 5
// equals the text "5". A null also equals an empty text, but true does not equal 1.
bool sameValue(const QVariant &left, const QVariant &right)
{
    return left.toString() == right.toString();
}

// The next id is above every id in use and not below the stored nextId, so the id of a deleted
// record is not given out again after an insert. Rows 3 and 7 with nextId 0 give 8; with nextId
// 100 they give 100.
int nextIdOf(const CPeerSectionStore::Section &section)
{
    int next = qMax(1, section.nextId);
    for (const QVariantMap &row : section.rows)
        next = qMax(next, row.value("id").toInt() + 1);
    return next;
}

} // namespace

// Replaces all sections. A section without an "id" field ends the load with false, and the
// sections read before it stay in the store.
bool CPeerSectionStore::load(const QJsonObject &source, QString *error)
{
    sections.clear();
    refusedKeys.clear();
    for (auto it = source.begin(); it != source.end(); ++it) {
        const QJsonObject object = it.value().toObject();
        Section section;
        for (const QJsonValue &value : object.value("columns").toArray()) {
            const QJsonObject column = value.toObject();
            section.columns.append({ column["name"].toString(), column["type"].toString("Std") });
        }
        for (const QJsonValue &value : object.value("fields").toArray())
            section.fields.append(value.toString());
        const QJsonObject writes = object.value("writes").toObject();
        // Maps the name used in a write to the field that keeps it; writtenFields() looks it up.
        for (auto write = writes.begin(); write != writes.end(); ++write)
            section.writes.insert(write.key(), write.value().toString());
        if (section.fields.isEmpty()) {
            // A plain column is its own field; a link column names two companions.
            for (const Column &column : qAsConst(section.columns)) {
                // A column "id" of type Std and a column "post" of another type give the fields
                // id, post_id and post_name.
                if (column.type == "Std")
                    section.fields.append(column.name);
                else
                    section.fields << column.name + "_id" << column.name + "_name";
            }
        }
        // Updates, deletes and events find a record by its id, so a section cannot do without the
        // field.
        if (!section.fields.contains("id")) {
            if (error)
                *error = QStringLiteral("section %1 has no field id").arg(it.key());
            return false;
        }
        for (const QJsonValue &value : object.value("rows").toArray())
            section.rows.append(fromJson(value).toMap());
        // Fields named in "tables" hold nested tables: their rows of values
        // go out in the codec's table layout, as the servers keep them.
        for (const QJsonValue &value : object.value("tables").toArray()) {
            // The list of lists is replaced by its serialised bytes. A row that lacks the field
            // gets an empty table.
            for (QVariantMap &row : section.rows) {
                TRows cells;
                for (const QVariant &cell : row.value(value.toString()).toList())
                    cells.append(cell.toList().toVector());
                row.insert(value.toString(), table(cells));
            }
        }
        section.nextId = object.value("nextId").toInt();
        sections.insert(it.key(), section);
    }
    return true;
}

bool CPeerSectionStore::handles(const QByteArray &function)
{
    return function == selectFunction || function == insertFunction || function == updateFunction
        || function == deleteFunction || function == archiveFunction || function == restoreFunction;
}

// Expects a function that handles() accepts: whatever is none of the others ends up as a delete.
CPeerSectionStore::Answer CPeerSectionStore::answer(
    const QByteArray &function, const QVariantMap &params, QList<Event> *events)
{
    const TParams maps = paramsList(params.value("params").toByteArray());
    // Archive and restore come before the section check because they do not use the "section"
    // parameter: one works on "Persons", the other names its section inside the map. Without a map
    // they get an empty one.
    if (function == archiveFunction)
        return archive(maps.value(0), events);
    if (function == restoreFunction)
        return restore(maps.value(0), events);
    const QString name = params.value("section").toString();
    // The operations below reach their section through sections[name] and rely on this check.
    if (!sections.contains(name))
        return error(unknownTarget, "Unknown section " + name.toUtf8());
    // A select may come without parameters and then has no filter; a write may not.
    if (function != selectFunction && !params.contains("params"))
        return error(emptyParams);
    if (function == selectFunction)
        return select(name, maps);
    if (function == insertFunction)
        return insert(name, maps, events);
    if (function == updateFunction)
        return update(name, maps, events);
    return remove(name, maps, events);
}

// The names after "&" tell the client which cell is which, so they have to stay in the order in
// which rowsOf() fills the cells.
QByteArray CPeerSectionStore::metadata(const Section &section)
{
    QByteArray text;
    for (const Column &column : section.columns)
        text += column.name.toUtf8() + ':' + column.type.toUtf8() + '\n';
    return text + '&' + section.fields.join('\n').toUtf8();
}

CPeerSectionStore::Answer CPeerSectionStore::reply(const QByteArray &header, const QByteArray &body)
{
    return { "RPL", header, body };
}

// The code travels as bytes in the place of the header, and the text in the place of the body.
CPeerSectionStore::Answer CPeerSectionStore::error(int code, const QByteArray &text)
{
    return { "ERR", CConverter::array(code), text };
}

QByteArray CPeerSectionStore::table(const TRows &rows)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Version and byte order are part of the layout; paramsList() sets the same pair for reading.
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << rows;
    return bytes;
}

// Reads a count and then that many maps. Bytes that end early or do not decode give an empty list,
// not the maps read so far.
TParams CPeerSectionStore::paramsList(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
    quint32 count = 0;
    stream >> count;
    // Even an empty map takes four bytes for its own count, so a larger count cannot be true. With
    // 12 bytes left, a count of 4 needs 16 and is refused before the loop. The 64-bit product
    // cannot overflow.
    if (stream.status() != QDataStream::Ok || qint64(count) * 4 > stream.device()->bytesAvailable())
        return {};
    TParams list;
    for (quint32 i = 0; i < count; ++i) {
        QVariantMap map;
        stream >> map;
        if (stream.status() != QDataStream::Ok)
            return {};
        list.append(map);
    }
    return list;
}

// Puts the cells in the order of section.fields. A field the row does not have becomes a null
// cell, so the rows all have the same width.
TRows CPeerSectionStore::rowsOf(const Section &section, const QVector<QVariantMap> &rows) const
{
    TRows result;
    result.reserve(rows.size());
    for (const QVariantMap &row : rows) {
        QVector<QVariant> values;
        values.reserve(section.fields.size());
        for (const QString &field : section.fields)
            values.append(row.value(field));
        result.append(values);
    }
    return result;
}

// Turns the ":name" keys of a write into stored field names. It returns false for an unknown key
// but goes on to the end, so that each such key is recorded; the callers drop the fields then.
bool CPeerSectionStore::writtenFields(const QString &name, const QVariantMap &map, QVariantMap *fields)
{
    const Section &section = sections[name];
    bool known = true;
    for (auto it = map.begin(); it != map.end(); ++it) {
        // Takes off the colon and applies the section's own naming: if "writes" maps "door" to
        // "channel_id", the key ":door" is stored as channel_id. A name without an entry stands
        // for itself.
        const QString field = section.writes.value(it.key().mid(1), it.key().mid(1));
        if (it.key().startsWith(':') && section.fields.contains(field)) {
            fields->insert(field, it.value());
            continue;
        }
        // A link column is written by its own name and kept as its id field.
        if (it.key().startsWith(':') && section.fields.contains(field + "_id")) {
            fields->insert(field + "_id", it.value());
            continue;
        }
        refusedKeys.append(name + ": " + it.key());
        qWarning().noquote() << "CPeerSectionStore: a write names" << it.key() << "outside the fields of" << name;
        known = false;
    }
    return known;
}

// Only the first map is the filter, and a row has to match all of its keys. A key that fits no
// field is ignored here, whereas a write would be refused.
CPeerSectionStore::Answer CPeerSectionStore::select(const QString &name, const TParams &maps)
{
    const Section &section = sections[name];
    const QVariantMap filter = maps.value(0);
    // Archived records stay out of a list unless the filter names ":archive";
    // a select by id finds them.
    const bool hideArchived
        = section.fields.contains("archive") && !filter.contains(":archive") && !filter.contains(":id");
    QVector<QVariantMap> rows;
    for (const QVariantMap &row : section.rows) {
        bool matches = !(hideArchived && row.value("archive").toBool());
        // The order of the branches matters: an exact field goes before a link's id field, and
        // ":channels" comes last. In that list the "v" and "c," keep ids apart: for channel 1 the
        // text looked for is "v1c,", which "v11c,v21c," does not contain.
        for (auto it = filter.begin(); it != filter.end() && matches; ++it) {
            // A null value leaves a key out of the filter, as the pages send it.
            const QString field = it.key().mid(1);
            if (it.key().startsWith(':') && section.fields.contains(field) && !it.value().isNull())
                matches = sameValue(row.value(field), it.value());
            // A link column is filtered by its id field.
            else if (it.key().startsWith(':') && section.fields.contains(field + "_id") && !it.value().isNull())
                matches = sameValue(row.value(field + "_id"), it.value());
            // The events of the channels named "v<id>c," one after the other;
            // an empty text names none and filters nothing.
            else if (it.key() == QLatin1String(":channels") && section.fields.contains("channel_id")
                && !it.value().toString().isEmpty())
                matches = it.value().toString().contains(QStringLiteral("v%1c,").arg(row.value("channel_id").toInt()));
        }
        if (matches)
            rows.append(row);
    }
    return reply(metadata(section), table(rowsOf(section, rows)));
}

CPeerSectionStore::Answer CPeerSectionStore::insert(const QString &name, const TParams &maps, QList<Event> *events)
{
    // All maps are checked before the first row is added, so an unknown field in one of them
    // leaves the section as it was.
    QVector<QVariantMap> written;
    for (const QVariantMap &values : maps) {
        QVariantMap row;
        if (!writtenFields(name, values, &row))
            return error(badParams, "Unknown field");
        written.append(row);
    }
    Section &section = sections[name];
    int nextId = nextIdOf(section);
    QVector<QVariantMap> inserted;
    for (QVariantMap row : qAsConst(written)) {
        // Set after the sent fields, so an id named by the client is overwritten.
        row.insert("id", nextId++);
        section.rows.append(row);
        inserted.append(row);
        // The operation goes into a copy and does not become a value of the stored row.
        QVariantMap event = row;
        event.insert("operation", "insert");
        if (events)
            events->append({ name, event });
    }
    // Kept even if these records are deleted later, so that their ids stay used up.
    section.nextId = nextId;
    return reply(metadata(section), table(rowsOf(section, inserted)));
}

// Merges the sent fields into existing records; fields that are not sent keep their values. An id
// that no record has is passed over without an error, and its row is simply not in the reply.
CPeerSectionStore::Answer CPeerSectionStore::update(const QString &name, const TParams &maps, QList<Event> *events)
{
    QVector<QVariantMap> written;
    for (const QVariantMap &values : maps) {
        QVariantMap fields;
        if (!writtenFields(name, values, &fields))
            return error(badParams, "Unknown field");
        // A missing, null or non-numeric id converts to 0 and is refused here, before any record
        // is changed.
        if (fields.value("id").toInt() <= 0)
            return error(badParams, "Record without id");
        written.append(fields);
    }
    Section &section = sections[name];
    QVector<QVariantMap> updated;
    for (const QVariantMap &fields : qAsConst(written)) {
        const int id = fields.value("id").toInt();
        for (QVariantMap &row : section.rows) {
            if (row.value("id").toInt() != id)
                continue;
            // The event carries only the sent fields with the id, while the reply carries the
            // whole row.
            QVariantMap event = fields;
            for (auto it = fields.begin(); it != fields.end(); ++it)
                row.insert(it.key(), it.value());
            updated.append(row);
            event.insert("operation", "update");
            if (events)
                events->append({ name, event });
            break;
        }
    }
    return reply(metadata(section), table(rowsOf(section, updated)));
}

// Collects the ids from all maps first and deletes afterwards, so a refused map leaves every row
// in place.
CPeerSectionStore::Answer CPeerSectionStore::remove(const QString &name, const TParams &maps, QList<Event> *events)
{
    QVector<int> ids;
    Section &section = sections[name];
    for (const QVariantMap &values : maps) {
        QVariantMap fields;
        if (!writtenFields(name, values, &fields))
            return error(badParams, "Unknown field");
        // A null or missing id is added as 0, which the delete loop below skips.
        ids.append(fields.value("id").toInt());
        // A null id deletes every row that has the other, non-null fields.
        if (!fields.contains("id") || !fields.value("id").isNull())
            continue;
        fields.remove("id");
        // Null fields are dropped from the condition. A null ":id" with ":person_id" 5 and a null
        // ":note" deletes the rows whose person_id is 5.
        for (auto it = fields.begin(); it != fields.end();)
            it = it.value().isNull() ? fields.erase(it) : std::next(it);
        for (const QVariantMap &row : qAsConst(section.rows)) {
            // If no field is left, no row matches; otherwise an empty condition would delete the
            // whole section.
            bool matches = !fields.isEmpty();
            for (auto it = fields.cbegin(); it != fields.cend() && matches; ++it)
                matches = sameValue(row.value(it.key()), it.value());
            if (matches)
                ids.append(row.value("id").toInt());
        }
    }
    TRows deleted;
    for (int id : qAsConst(ids)) {
        for (int i = 0; i < section.rows.size(); ++i) {
            // An id that is unknown, or was already deleted through an earlier map, finds no row
            // and is not in the reply.
            if (id <= 0 || section.rows.at(i).value("id").toInt() != id)
                continue;
            // The rows behind move up by one, so the loop has to end here instead of going on with
            // the old index.
            section.rows.removeAt(i);
            deleted.append(QVector<QVariant> { id });
            if (events)
                events->append({ name, QVariantMap { { "operation", "delete" }, { "id", id } } });
            break;
        }
    }
    return reply(QByteArray("id:Std\n&id"), table(deleted));
}

// Every person of the district is archived: flagged, and gone from the lists.
CPeerSectionStore::Answer CPeerSectionStore::archive(const QVariantMap &map, QList<Event> *events)
{
    const QString name = QStringLiteral("Persons");
    if (!sections.contains(name) || !sections[name].fields.contains("archive"))
        return error(unknownTarget, "Unknown section " + name.toUtf8());
    // A missing district becomes 0, which matches nobody: the reply is then a count of 0, not an
    // error.
    const int district = map.value("district").toInt();
    int count = 0;
    for (QVariantMap &row : sections[name].rows) {
        // Chosen for each row: one without district_id is matched by its parent_id.
        const QString districtField = row.contains("district_id") ? "district_id" : "parent_id";
        // Persons already archived are passed over, so they are neither counted nor announced
        // again.
        if (district <= 0 || row.value(districtField).toInt() != district || row.value("archive").toBool())
            continue;
        // The row stays in the store for restore(), although the event tells the clients of a
        // delete.
        row.insert("archive", true);
        ++count;
        if (events)
            events->append({ name, QVariantMap { { "operation", "delete" }, { "id", row.value("id") } } });
    }
    return reply(QByteArray("count:Std\n&count"), table({ { count } }));
}

// Takes the section and the id from the map. A record that is not archived is accepted as well and
// announced in the same way.
CPeerSectionStore::Answer CPeerSectionStore::restore(const QVariantMap &map, QList<Event> *events)
{
    const QString name = map.value("section").toString();
    if (!sections.contains(name) || !sections[name].fields.contains("archive"))
        return error(unknownTarget, "Unknown section " + name.toUtf8());
    const int id = map.value("id").toInt();
    for (QVariantMap &row : sections[name].rows) {
        if (id <= 0 || row.value("id").toInt() != id)
            continue;
        row.insert("archive", false);
        // The event names only the record, not its fields.
        if (events)
            events->append({ name, QVariantMap { { "operation", "return_from_archive" }, { "id", id } } });
        return reply(QByteArray("id:Std\n&id"), table({ { id } }));
    }
    // Reached when the id is missing, not positive or unknown in the section.
    return error(badParams, "Record without id");
}
