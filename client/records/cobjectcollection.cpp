/*
 * Loads the records of one section with a single select and answers look-ups by record id from
 * memory. A changed filter drops the items and sends the select again; selectReply then stores the
 * headers first and the rows second, and subscribes the collection. From there receivedEvent
 * changes single items in place and reports through the signals. Field list and items belong
 * together: the position of a name in fieldList is the position of its value in an item.
 */
#include "cobjectcollection.h"

#include "cconverter.h"
#include "recordshub.h"
#include "recordreply.h"

CObjectCollection::CObjectCollection(QObject *parent)
    : QObject(parent)
{ }

CObjectCollection::CObjectCollection(QObject *parent, const QString &section, int server)
    : QObject(parent)
    , serverId(server)
    , sectionName(section)
{
    update();
}

CObjectCollection::~CObjectCollection()
{
    clear();
}

void CObjectCollection::setFilter(const QVariantMap &filter)
{
    if (filter == filterMap)
        return;
    filterMap = filter;
    update();
}

QVariant CObjectCollection::value(int id, int column) const
{
    const CObjectCollectionItem *item = items.value(id, nullptr);
    if (!item || column < 0 || column >= item->values.size())
        return QVariant();
    return item->values.at(column);
}

QVariant CObjectCollection::value(int id, const QString &headerName) const
{
    if (headerName.isEmpty())
        return QVariant();
    int column = -1;
    // The walk goes on after a match, so when two headers share a name the one with the highest
    // column wins.
    for (auto it = headerMap.cbegin(); it != headerMap.cend(); ++it) {
        if (it.value().name == headerName)
            column = it.key();
    }
    return column < 0 ? QVariant() : value(id, column);
}

void CObjectCollection::update()
{
    clear();
    const QVariantMap params { { QStringLiteral("section"), sectionName },
        { QStringLiteral("params"), CConverter::array(TParams { filterMap }) } };
    execute(QStringLiteral("selectData(section, params)"), params, &CObjectCollection::selectReply, serverId);
}

void CObjectCollection::clear()
{
    // An empty collection sends no cleared(), so the first load passes without that signal.
    if (items.isEmpty())
        return;
    qDeleteAll(items);
    items.clear();
    emit cleared();
}

int CObjectCollection::keyColumn() const
{
    const int key = fieldList.indexOf(QStringLiteral("id"));
    return key < 0 ? 0 : key;
}

void CObjectCollection::selectReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    auto *collection = dynamic_cast<CObjectCollection *>(provider);
    if (!collection || metadata.isEmpty() || data.isEmpty())
        return;
    if (!success) {
        RecordsHub::showError(server, replyText(data));
        return;
    }
    collection->updateHeaders(metadata);
    collection->updateData(data);
    // The events of the section keep the items current from now on.
    collection->subscribe(collection->sectionName, collection->serverId);
}

void CObjectCollection::updateHeaders(const QByteArray &metadata)
{
    readSelectMetadata(metadata, "CObjectCollection", &headerMap, &fieldList);
}

void CObjectCollection::updateData(const QByteArray &data)
{
    // The field list tells where the id stands: with the fields name, id, age the key is 1, so a
    // row B, 7, 30 is stored under 7, while a row of two cells is skipped as too short.
    const int key = keyColumn();
    clear();
    for (const QVector<QVariant> &values : CConverter::data(data)) {
        if (values.isEmpty() || values.size() < fieldList.size() || values.size() < key)
            continue;
        const int id = key < values.size() ? values.at(key).toInt() : -1;
        if (id == -1)
            continue;
        auto *item = new CObjectCollectionItem { values };
        // When an id comes twice the last row wins; the earlier item is deleted here because
        // insert() replaces just the pointer.
        delete items.value(id, nullptr);
        items.insert(id, item);
    }
    emit updated();
}

void CObjectCollection::receivedEvent(int server, const QString &section, const QVariantMap &params)
{
    if (server != serverId || section != sectionName || params.isEmpty())
        return;
    QVariantMap map = params;
    const QString operation = map.value(QStringLiteral("operation"), QStringLiteral("none")).toString();
    map.remove(QStringLiteral("operation"));
    if (operation == QLatin1String("insert_any")) {
        emit insertedRecords();
        return;
    }
    if (operation == QLatin1String("delete_any")) {
        emit deletedRecords();
        return;
    }
    const int id = map.value(QStringLiteral("id")).toInt();
    // toInt() gives 0 for an absent or non-numeric id, so such an event names no record and is
    // dropped.
    if (id == 0)
        return;
    if (operation == QLatin1String("delete")) {
        CObjectCollectionItem *item = items.take(id);
        if (!item)
            return;
        delete item;
        emit deletedRecord();
        emit updated();
        return;
    }
    CObjectCollectionItem *item = items.value(id, nullptr);
    // An id not held yet gets an item with one invalid value per field, whether the operation is
    // an insert or not, and the loop below then fills it.
    if (!item) {
        item = new CObjectCollectionItem { QVector<QVariant>(fieldList.size()) };
        items.insert(id, item);
    }
    bool changed = false;
    for (const QString &field : qAsConst(fieldList)) {
        const int position = fieldList.indexOf(field);
        if (position >= item->values.size())
            continue;
        const QVariant incoming = map.value(field);
        if (item->values.at(position) != incoming) {
            item->values[position] = incoming;
            changed = true;
        }
    }
    // An event that repeats the held values sends no signal.
    if (!changed)
        return;
    if (operation == QLatin1String("insert"))
        emit insertedRecord();
    emit updated();
}
