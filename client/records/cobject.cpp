/*
 * Keeps the rows of several servers in one list and finds them by server and id. Select replies
 * enter through updateHeaders and updateData, pushed events through execInsert, execUpdate and
 * execDelete. A row's values are matched to fieldList by position alone, so the headers must be
 * read before the data they describe. The per-server index is only a hint: its rows are checked
 * against the records before use. Paths that emit signals raise the revision count first. The
 * column accessors turn a column into a field name and read that field.
 */
#include "cobject.h"

#include "cconverter.h"
#include "recordreply.h"
#include "recordslog.h"

#include <QDebug>
#include <QJsonValue>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const QString idField = QStringLiteral("id");

// The rows of a nested table, each row a JSON array of its values.
QJsonArray tableArray(const QByteArray &bytes)
{
    QJsonArray result;
    if (bytes.isEmpty())
        return result;
    for (const QVector<QVariant> &row : CConverter::data(bytes)) {
        QJsonArray cells;
        for (const QVariant &cell : row)
            cells.append(QJsonValue::fromVariant(cell));
        result.append(cells);
    }
    return result;
}

} // namespace

CObject::CObject(QObject *parent, const QString &section)
    : QObject(parent)
    , sectionName(section)
{
    // Lets the type travel in queued signals; registering it again for each object is harmless.
    qRegisterMetaType<CArrayMap>("CArrayMap");
}

CObject::~CObject()
{
    alive = false;
}

SRecord CObject::record(int row) const
{
    return row >= 0 && row < recordList.size() ? recordList.at(row) : SRecord();
}

SHeader CObject::header(int column) const
{
    return headerMap.value(column);
}

SHeader CObject::header(const QString &name) const
{
    return headerMap.value(headerIndex(name));
}

// The loop runs to the end, so of two columns with the same name the higher one wins, while
// fieldIndex returns the first match.
int CObject::headerIndex(const QString &name) const
{
    int found = -1;
    for (auto it = headerMap.cbegin(); it != headerMap.cend(); ++it) {
        if (it.value().name == name)
            found = it.key();
    }
    return found;
}

int CObject::fieldIndex(const QString &name) const
{
    return fieldList.indexOf(name);
}

int CObject::keyColumn() const
{
    const int key = fieldList.indexOf(idField);
    return key < 0 ? 0 : key;
}

// The filter is stored before update, so the subclass's request can already read it. An unchanged
// filter asks again too.
void CObject::setFilter(const QVariantMap &filter)
{
    filterMap = filter;
    update();
}

// Rows already held are not rearranged to a new field order, and no signal is sent; that is left
// to the data that follows.
void CObject::updateHeaders(const QByteArray &headers)
{
    readSelectMetadata(headers, "CObject", &headerMap, &fieldList);
    ++changes;
}

// Rows with an id below 1 stay out of the index. With from = 3 and five records, rows 3 and 4 are
// entered anew and the entries of rows 0 to 2 stay.
void CObject::updateIndexes(
    QMap<int, CRowIndex> &indexes, const QVector<SRecord> &records, int server, int from)
{
    CRowIndex &index = indexes[server];
    index.dropFrom(from);
    for (int row = qMax(0, from); row < records.size(); ++row) {
        const SRecord &record = records.at(row);
        if (record.server == server && record.id >= 1)
            index.set(row, record.id);
    }
}

void CObject::reindexAll(int from)
{
    const QList<int> known = indexes.keys();
    for (int server : known)
        updateIndexes(indexes, recordList, server, from);
}

int CObject::findRow(int server, int id)
{
    const auto index = indexes.constFind(server);
    if (index != indexes.constEnd()) {
        for (int row : index->rows(id)) {
            if (row < recordList.size() && recordList.at(row).id == id && recordList.at(row).server == server)
                return row;
        }
    }
    // The index missed, so the whole list is searched, and re-indexing on a hit spares the next
    // lookup this scan. Id 0 ends here, as updateIndexes leaves it out.
    for (int row = 0; row < recordList.size(); ++row) {
        if (recordList.at(row).id == id && recordList.at(row).server == server) {
            updateIndexes(indexes, recordList, server, 0);
            return row;
        }
    }
    return -1;
}

void CObject::requestUpdate()
{
    constexpr qint64 interval = 1000;
    if (!updateTimer) {
        updateTimer = new QTimer(this);
        updateTimer->setSingleShot(true);
        updateTimer->setTimerType(Qt::PreciseTimer);
        connect(updateTimer, &QTimer::timeout, this, [this]() {
            // Started before the request, so the interval counts from one request to the next.
            // Direct calls of update do not restart it.
            lastRequested.start();
            update();
        });
    }
    if (updateTimer->isActive())
        return;
    // With the last request 300 ms ago the wait is 700 ms; after 1500 ms the difference of -500 is
    // raised to 0. Without an earlier request the wait is 0 as well.
    const qint64 since = lastRequested.isValid() ? lastRequested.elapsed() : interval;
    updateTimer->start(int(qBound<qint64>(0, interval - since, interval)));
}

// Queues the body and merges the server's queue in order, with one updated signal for the whole
// batch. Empty data queues nothing: if the queue is empty too, the rows stay, even with
// clearIndexes, and no signal goes out.
void CObject::updateData(const QByteArray &data, int server, bool clearIndexes)
{
    QVector<QByteArray> &queue = pendingData[server];
    if (!data.isEmpty())
        queue.append(data);
    // A merge is already running and has taken the records out, so a nested call may only leave
    // its body in the queue.
    if (updating)
        return;
    bool clearing = clearIndexes;
    bool merged = false;
    for (;;) {
        auto queue = pendingData.find(server);
        if (queue == pendingData.end() || queue->isEmpty())
            break;
        const QByteArray body = queue->first();
        updating = true;
        mergeBody(body, server, clearing);
        // Only the first body replaces the server's rows; clearing again would drop what that body
        // has just brought.
        clearing = false;
        queue = pendingData.find(server);
        if (queue != pendingData.end() && !queue->isEmpty())
            queue->removeFirst();
        updating = false;
        merged = true;
    }
    updating = false;
    if (merged) {
        ++changes;
        emit updated();
    }
}

void CObject::mergeBody(const QByteArray &body, int server, bool clearing)
{
    // The records and the index are taken out, worked on and put back: no
    // signal runs in between, so nobody sees them half merged.
    const int key = keyColumn();
    QVector<SRecord> copy = std::move(recordList);
    QMap<int, CRowIndex> index = std::move(indexes);
    // The first dropped row. Rows before it keep their places, so the other servers are re-indexed
    // only from here: with rows of servers 1, 2, 1, 2 and server 2 cleared, it is 1, and old row 2
    // becomes row 1.
    int moved = -1;
    if (clearing && index.contains(server)) {
        index[server].clear();
        QVector<SRecord> kept;
        kept.reserve(copy.size());
        for (int row = 0; row < copy.size(); ++row) {
            if (copy.at(row).server == server) {
                if (moved < 0)
                    moved = row;
            } else {
                kept.append(copy.at(row));
            }
        }
        copy = kept;
        // The rows of the other servers behind the first dropped one moved up.
        if (moved >= 0) {
            const QList<int> known = index.keys();
            for (int other : known) {
                if (other != server)
                    updateIndexes(index, copy, other, moved);
            }
        }
    }

    const TRows rows = CConverter::data(body);
    if (!rows.isEmpty() && !serverList.contains(server))
        serverList.append(server);
    if (!rows.isEmpty()) {
        // The rows are matched through the index below, so existing entries are refreshed against
        // the current list first.
        if (!copy.isEmpty() && !index.value(server).isEmpty())
            updateIndexes(index, copy, server, 0);
        CRowIndex &own = index[server];
        bool stale = false;
        copy.reserve(copy.size() + rows.size());
        for (const QVector<QVariant> &values : rows) {
            if (values.isEmpty() || values.size() < key)
                continue;
            // A row that ends just before the key column passes the size check above and is
            // skipped here through -1.
            const int id = key < values.size() ? values.at(key).toInt() : -1;
            if (id == -1)
                continue;
            // Rows with id 0 have no identity to match: they are appended each time and never
            // indexed, so a repeated reply without clearing adds them again.
            if (id == 0) {
                copy.append(SRecord(id, server, values));
                continue;
            }
            bool found = false;
            for (int row : own.rows(id)) {
                if (row >= copy.size())
                    continue;
                SRecord &held = copy[row];
                if (held.id == id && held.server == server) {
                    held.values = values;
                    found = true;
                } else {
                    stale = true;
                }
            }
            // Once a wrong entry has been seen, a missing id no longer proves a new record. The
            // list is searched before appending, for the later rows of this body too, or a record
            // could appear twice.
            if (!found && stale) {
                for (SRecord &held : copy) {
                    if (held.id == id && held.server == server) {
                        held.values = values;
                        found = true;
                    }
                }
            }
            if (!found) {
                copy.append(SRecord(id, server, values));
                // Indexed at once, so if id 7 comes twice in one body, the second row replaces the
                // first one's values.
                own.set(copy.size() - 1, id);
            }
        }
        if (stale)
            updateIndexes(index, copy, server, 0);
    }
    recordList = std::move(copy);
    indexes = std::move(index);
    std::sort(serverList.begin(), serverList.end());
}

// Works as insert or update: a record the index finds is changed in place, otherwise a new row is
// appended. A missing, zero or non-numeric id is ignored.
void CObject::execInsert(int server, const QVariantMap &map)
{
    try {
        const int id = map.value(idField).toInt();
        if (id == 0)
            return;
        bool stale = false;
        for (int row : indexes.value(server).rows(id)) {
            if (row >= recordList.size()) {
                stale = true;
                break;
            }
            SRecord &held = recordList[row];
            if (held.id == 0)
                continue;
            if (held.id != id || held.server != server) {
                stale = true;
                continue;
            }
            // Only the fields present in the map are overwritten. The two skipped keys are never
            // written to a held row, even if a field bears such a name.
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                if (it.key() == QLatin1String("operation") || it.key() == QLatin1String("operator"))
                    continue;
                const int position = fieldList.indexOf(it.key());
                if (position >= 0 && position < held.values.size())
                    held.values[position] = it.value();
            }
            ++changes;
            emit rowChanged(row);
            emit updated();
            return;
        }
        QVector<QVariant> values;
        values.reserve(fieldList.size());
        // One value per field in field order, invalid where the map lacks the field, so that
        // positions stay aligned with fieldList.
        for (const QString &field : qAsConst(fieldList))
            values.append(map.value(field));
        recordList.append(SRecord(id, server, values));
        ++changes;
        // This also creates the server's entry when it is new, which reindexAll below needs
        // because it visits only servers already in the index.
        indexes[server].set(recordList.size() - 1, id);
        bool shifted = false;
        // A limit of -1 means none. With a limit of 100 the 101st row pushes out row 0, and the
        // new record ends at row 99.
        if (recordLimit != -1 && recordList.size() > recordLimit) {
            // Every row moved up by one: every server is indexed anew.
            recordList.removeFirst();
            reindexAll(0);
            stale = false;
            shifted = true;
        }
        if (!serverList.contains(server)) {
            serverList.append(server);
            std::sort(serverList.begin(), serverList.end());
        }
        // Done after the append, so the rebuilt index includes the new row.
        if (stale)
            updateIndexes(indexes, recordList, server, 0);
        if (!shifted)
            emit rowInserted(recordList.size() - 1);
        emit insertedRecord();
    } catch (const std::exception &) {
        qCDebug(lcRecords).noquote() << "Object error...";
    }
}

void CObject::execUpdate(int row, const QVariantMap &map)
{
    try {
        if (row < 0 || row >= recordList.size())
            return;
        SRecord &held = recordList[row];
        for (int position = 0; position < fieldList.size(); ++position) {
            const QString &field = fieldList.at(position);
            // When a field name occurs twice, only its first position is written, the one that
            // read looks up.
            if (!map.contains(field) || fieldList.indexOf(field) != position)
                continue;
            // A row shorter than the field list is not extended; its missing fields stay missing.
            if (position < held.values.size())
                held.values[position] = map.value(field);
        }
        ++changes;
        emit rowChanged(row);
        emit updated();
    } catch (const std::exception &) {
        qCDebug(lcRecords).noquote() << "Object error...";
    }
}

void CObject::execDelete(int row)
{
    try {
        if (row < 0 || row >= recordList.size())
            return;
        recordList.removeAt(row);
        ++changes;
        // Every server's rows behind the removed one moved up.
        for (CRowIndex &index : indexes)
            index.removeRow(row);
        // Sent once records and index agree again, so a slot can look rows up by their new
        // positions.
        emit rowRemoved(row);
        emit deletedRecord();
        emit updated();
    } catch (const std::exception &) {
        qCDebug(lcRecords).noquote() << "Object error...";
    }
}

// Sets a value locally and adds the field as a new last column when it is unknown. No signal is
// sent; only the revision count shows the change.
void CObject::setCustomData(int row, const QString &field, const QVariant &value)
{
    if (row < 0 || row >= recordList.size())
        return;
    if (!fieldList.contains(field)) {
        fieldList.append(field);
        headerMap.insert(headerMap.size(), SHeader(field, field, QStringLiteral("Std")));
    }
    const int position = fieldList.indexOf(field);
    ++changes;
    QVector<QVariant> &values = recordList[row].values;
    if (position < values.size())
        values[position] = value;
    else
        values.append(value);
}

// Picks the field an accessor reads. For a link column named "group", View gives "group_name" and
// Parent "group_parent"; for a plain column "title", Value gives "title" but Name gives the row's
// own "name".
QString CObject::fieldOf(Accessor accessor, int column) const
{
    static const char *const ownFields[] = { "id", "name", "flags", "descriptor", "parent_id", "id", "id",
        "name", "" };
    static const char *const linkSuffixes[] = { "_id", "_name", "_flags", "_descriptor", "_parent", "_id",
        "_id", "_name", "" };
    // The accessor's number indexes both tables, so their entries must keep the order of the enum.
    const int which = int(accessor);
    if (column < 0)
        return QString::fromLatin1(ownFields[which]);
    const auto found = headerMap.constFind(column);
    const SHeader header = found == headerMap.constEnd() ? SHeader() : found.value();
    const bool plain = found != headerMap.constEnd() && header.isPlain();
    if (plain) {
        switch (accessor) {
        case Accessor::Value:
        case Accessor::Link:
        case Accessor::View:
        case Accessor::Array:
            return header.name;
        default:
            return QString::fromLatin1(ownFields[which]);
        }
    }
    if (accessor == Accessor::Array)
        return QString();
    return header.name + QString::fromLatin1(linkSuffixes[which]);
}

// An unknown name gives -1 just as an empty one does, so the accessors by name then read the row's
// own fields: name(row, "missing") returns the row's "name".
int CObject::columnOf(const QString &name) const
{
    return name.isEmpty() ? -1 : headerIndex(name);
}

// The accessors by column end here. A bad row, an unknown field or a short row gives an invalid
// value, which they turn into 0, an empty string or an empty array.
QVariant CObject::read(int row, const QString &field) const
{
    if (row < 0 || row >= recordList.size())
        return QVariant();
    const int position = fieldList.indexOf(field);
    const QVector<QVariant> &values = recordList.at(row).values;
    return position < 0 || position >= values.size() ? QVariant() : values.at(position);
}

QVariant CObject::read(Accessor accessor, int row, int column) const
{
    return read(row, fieldOf(accessor, column));
}

int CObject::id(int row, int column) const
{
    return read(Accessor::Id, row, column).toInt();
}

int CObject::id(int row, const QString &name) const
{
    return id(row, columnOf(name));
}

QString CObject::name(int row, int column) const
{
    return read(Accessor::Name, row, column).toString();
}

QString CObject::name(int row, const QString &columnName) const
{
    return name(row, columnOf(columnName));
}

QString CObject::flags(int row, int column) const
{
    return read(Accessor::Flags, row, column).toString();
}

QString CObject::flags(int row, const QString &name) const
{
    return flags(row, columnOf(name));
}

QString CObject::descriptor(int row, int column) const
{
    return read(Accessor::Descriptor, row, column).toString();
}

QString CObject::descriptor(int row, const QString &name) const
{
    return descriptor(row, columnOf(name));
}

int CObject::parent(int row, int column) const
{
    return read(Accessor::Parent, row, column).toInt();
}

int CObject::parent(int row, const QString &name) const
{
    return parent(row, columnOf(name));
}

QVariant CObject::value(int row, int column) const
{
    return read(Accessor::Value, row, column);
}

QVariant CObject::value(int row, const QString &name) const
{
    return value(row, columnOf(name));
}

int CObject::link(int row, int column) const
{
    return read(Accessor::Link, row, column).toInt();
}

int CObject::link(int row, const QString &name) const
{
    return link(row, columnOf(name));
}

QString CObject::view(int row, int column) const
{
    return read(Accessor::View, row, column).toString();
}

QString CObject::view(int row, const QString &name) const
{
    // An id is shown by the record's name where the section has a "name" column; without one the
    // id column itself is viewed.
    if (name == idField && headerIndex(QStringLiteral("name")) >= 0)
        return view(row, columnOf(QStringLiteral("name")));
    return view(row, columnOf(name));
}

QJsonArray CObject::array(int row, int column) const
{
    if (column >= 0) {
        const auto found = headerMap.constFind(column);
        // Only a plain column can hold a nested table, so link columns and unknown columns give an
        // empty array.
        if (found == headerMap.constEnd() || !found.value().isPlain())
            return QJsonArray();
    }
    return tableArray(read(Accessor::Array, row, column).toByteArray());
}

QJsonArray CObject::array(int row, const QString &name) const
{
    // These two fields are never decoded as nested tables, whatever bytes they hold.
    if (name == idField || name == QLatin1String("name"))
        return QJsonArray();
    return array(row, columnOf(name));
}
