/*
 * Keeps one item list per server and holds it in step with that server. A select request fills the
 * list: sendSelect asks, the static serverReply finds the collection again, and applySelect
 * decodes the body, replaces the items and subscribes to the section. From then on receivedEvent
 * applies single changes or, for bulk changes, starts the selects anew. A connecting server has
 * its list emptied and requested again, a disconnecting one only emptied. Views follow through the
 * updated signal.
 */
#include "cdatacollection.h"

#include "cconverter.h"
#include "cdatacollectionhash.h"
#include "cdatacollectionitem.h"
#include "cdatacollectionitems.h"
#include "recordshub.h"
#include "treelog.h"

#include <QDataStream>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTree, "tessarin.tree", QtInfoMsg)

namespace {

const QString selectFunction = QStringLiteral("selectData(section, params)");
const QString selectionSuffix = QStringLiteral("New");
const QString personsSection = QStringLiteral("Persons");
const int flagCount = 3;

// Both stream levels, the list and each record in it, must be read with these settings; they
// decide how integers, strings and byte arrays are laid out, whatever Qt the program runs with.
void prepare(QDataStream &stream)
{
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
}

// One record's bytes; what the bytes end before keeps its empty value.
CDataCollectionItem *decodeRecord(const QByteArray &bytes)
{
    // The fields are read in a fixed order: id, name, description, parent, flags. Each is set only
    // after its read succeeded, so a record that ends after the name still yields an item with id
    // and name.
    auto *item = new CDataCollectionItem;
    QDataStream stream(bytes);
    prepare(stream);
    qint32 id = 0;
    stream >> id;
    if (stream.status() != QDataStream::Ok)
        return item;
    item->setId(id);
    QString text;
    stream >> text;
    if (stream.status() != QDataStream::Ok)
        return item;
    item->setName(text);
    stream >> text;
    if (stream.status() != QDataStream::Ok)
        return item;
    item->setDescription(text);
    qint32 parent = 0;
    stream >> parent;
    if (stream.status() != QDataStream::Ok)
        return item;
    item->setParent(parent);
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return item;
    QVector<quint8> flags;
    const qint64 available = stream.device()->bytesAvailable();
    // The count comes from the data. Bounding it by the remaining bytes, one per flag, keeps a
    // huge count from reserving memory: with 3 bytes left, at most 3 are reserved.
    flags.reserve(int(std::min<qint64>(count, available)));
    for (quint32 i = 0; i < count; ++i) {
        quint8 flag = 0;
        stream >> flag;
        if (stream.status() != QDataStream::Ok)
            break;
        flags.append(flag);
    }
    item->setFlags(flags);
    return item;
}

} // namespace

// A name ending in "New" splits in two: "PersonsNew" is what the requests name, while "Persons" is
// the section used for subscribing and in isPersons.
CDataCollection::CDataCollection(const QString &name, QObject *parent)
    : QObject(parent)
    , selection(name)
    , sectionName(name.endsWith(selectionSuffix) ? name.left(name.size() - selectionSuffix.size()) : name)
{
    update();
}

CDataCollection::~CDataCollection()
{
    unsubscribe();
    // The table owns its item lists.
    qDeleteAll(table);
    table.clear();
}

bool CDataCollection::isPersons() const
{
    return sectionName == personsSection;
}

// The smallest server id in the table, or 0 when there is none: ids 7 and 3 give 3.
int CDataCollection::server() const
{
    if (table.isEmpty())
        return 0;
    const QList<int> ids = table.keys();
    return *std::min_element(ids.cbegin(), ids.cend());
}

bool CDataCollection::isLoading(int server) const
{
    const CDataCollectionItems *items = entry(server);
    return items && items->isLoading();
}

bool CDataCollection::isEmpty(int server) const
{
    const CDataCollectionItems *items = entry(server);
    // A server without an entry counts as empty, just as isLoading reports it as not loading.
    return !items || items->isEmpty();
}

const CDataCollectionHash *CDataCollection::items(int server) const
{
    const CDataCollectionItems *items = entry(server);
    return items ? items->items() : nullptr;
}

CDataCollectionItem *CDataCollection::item(int server, int id) const
{
    const CDataCollectionItems *items = entry(server);
    return items ? items->item(id) : nullptr;
}

const CDataCollectionHash *CDataCollection::items(int server, int parent) const
{
    const CDataCollectionItems *items = entry(server);
    return items ? items->items(parent) : nullptr;
}

QVector<CDataCollectionItem *> CDataCollection::items(int server, const QString &text) const
{
    const CDataCollectionItems *items = entry(server);
    return items ? items->items(text) : QVector<CDataCollectionItem *>();
}

// Adds lists only for servers that have none yet; existing lists and their items stay until a
// reply replaces them.
void CDataCollection::update()
{
    for (int id : RecordsHub::serversInUse()) {
        if (!table.contains(id))
            table.insert(id, new CDataCollectionItems(id));
    }
    sendSelect(0);
}

// The request names the full selection, "New" included. The outcome arrives in serverReply, for
// success and failure alike.
void CDataCollection::sendSelect(int server)
{
    const QVariantMap params { { QStringLiteral("section"), selection },
        { QStringLiteral("params"), CConverter::array(TParams { QVariantMap() }) } };
    CRpcProvider::execute(selectFunction, params, &CDataCollection::serverReply, server);
}

void CDataCollection::refrash()
{
    // Iterates over a copy of the keys, since onServerConnected writes to the table. Every list is
    // emptied and requested again.
    const QList<int> ids = table.keys();
    for (int id : ids)
        onServerConnected(id);
}

void CDataCollection::onServerConnected(int server)
{
    if (server == 0)
        return;
    qCDebug(lcTree).noquote() << "CDataCollection::onServerConnected " + QString::number(server);
    lostServers.remove(server);
    // A reference into the table: for an unknown server the lookup creates a null slot, and the
    // assignment below stores the new list in it.
    CDataCollectionItems *&items = table[server];
    if (items)
        items->clear();
    else
        items = new CDataCollectionItems(server);
    // A server that is not in use or not active gets no request; its list just stays empty.
    if (RecordsHub::serverInUse(server) && RecordsHub::serverActive(server)) {
        sendSelect(server);
        items->setLoading(true);
    }
    emit updated();
}

void CDataCollection::onServerDisconnected(int server)
{
    // Nothing is on its way from a server that is gone: its items are dropped
    // and nothing is awaited until its session starts again.
    lostServers.insert(server);
    if (CDataCollectionItems *items = entry(server)) {
        items->setLoading(false);
        items->clear();
    }
    emit updated();
}

void CDataCollection::serverReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    // The callback is static, so the collection that asked is recovered from the provider pointer.
    auto *collection = dynamic_cast<CDataCollection *>(provider);
    if (!collection)
        return;
    if (success) {
        collection->applySelect(server, data);
        return;
    }
    // On failure `data` holds the error text instead of records. Items already in the list stay;
    // only the loading state ends.
    qCDebug(lcTree).noquote() << collection->sectionName + " error: " + QString::fromUtf8(data);
    if (CDataCollectionItems *items = collection->entry(server))
        items->setLoading(false);
    emit collection->updated();
}

// The body is a record count followed by that many length-prefixed byte arrays. Because each
// record is decoded from its own bytes, a short or overlong one does not shift those after it. The
// caller takes over the returned items.
QVector<CDataCollectionItem *> CDataCollection::decode(const QByteArray &body)
{
    QVector<CDataCollectionItem *> result;
    QDataStream stream(body);
    prepare(stream);
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return result;
    // Each record takes at least its length: a count beyond the bytes is cut.
    const qint64 available = stream.device()->bytesAvailable();
    // With 40 bytes left, a count of 1000 reserves room for 10 records.
    result.reserve(int(std::min<qint64>(count, available / 4)));
    for (quint32 i = 0; i < count; ++i) {
        QByteArray record;
        stream >> record;
        // A body that breaks off keeps the records read completely before that point.
        if (stream.status() != QDataStream::Ok)
            break;
        result.append(decodeRecord(record));
    }
    return result;
}

void CDataCollection::applySelect(int server, const QByteArray &body)
{
    CDataCollectionItems *items = entry(server);
    if (!items)
        return;
    // The reply is the complete list, so the old items go first; otherwise a repeated select would
    // add to them.
    items->clear();
    for (CDataCollectionItem *item : decode(body))
        items->append(item);
    items->setLoading(false);
    emit updated();
    // Reached only after a successful select, so a failed one does not subscribe.
    subscribe(server);
}

void CDataCollection::subscribe(int server)
{
    qCDebug(lcTree).noquote() << "COLLECTION SUBSCRIBE " + sectionName + " " + QString::number(server);
    // Events are subscribed to under the section name without "New", unlike the selects.
    CRpcProvider::subscribe(sectionName, server);
}

// Always returns three flags, one per character; missing or non-digit characters count as 0. "1"
// gives 1, 0, 0 and "1x1" gives 1, 0, 1.
QVector<quint8> CDataCollection::parseFlags(const QString &text)
{
    QVector<quint8> flags(flagCount, 0);
    for (int i = 0; i < flagCount && i < text.size(); ++i) {
        if (text.at(i).isDigit())
            flags[i] = quint8(text.at(i).digitValue());
    }
    return flags;
}

void CDataCollection::receivedEvent(int server, const QString &, const QVariantMap &map)
{
    CDataCollectionItems *items = entry(server);
    if (!items)
        return;
    const QString operation = map.value(QStringLiteral("operation"), QStringLiteral("none")).toString();
    // Such an event is not applied item by item: every server's list is loaded again, not only the
    // sender's.
    if (operation == QLatin1String("insert_any") || operation == QLatin1String("delete_any")) {
        refrash();
        return;
    }
    const int id = map.value(QStringLiteral("id")).toInt();
    static const QStringList applied { QStringLiteral("delete"), QStringLiteral("update"),
        QStringLiteral("insert"), QStringLiteral("return_from_archive") };
    // toInt gives 0 for a missing or unreadable id, so such events are dropped together with
    // unknown operations.
    if (!applied.contains(operation) || id == 0)
        return;
    qCDebug(lcTree).noquote() << "CDataCollectionItems:: " + operation + ", " + QString::number(id);
    // Emitted only after the checks above. No path below returns early, so each updatedBegin is
    // followed by updated.
    emit updatedBegin();
    CDataCollectionItem *item = items->item(id);
    const QString parentKey = isPersons() ? QStringLiteral("district_id") : QStringLiteral("parent_id");
    if (operation == QLatin1String("delete")) {
        // Deleted persons stay in the list with the archive flag set, which lets
        // return_from_archive find them and clear it; in other sections the item is removed.
        if (!isPersons())
            items->remove(id);
        else if (item)
            item->setFlag(CDataCollectionItem::archiveFlag, 1);
    } else if (operation == QLatin1String("return_from_archive")) {
        if (isPersons() && item)
            item->setFlag(CDataCollectionItem::archiveFlag, 0);
    } else if (operation == QLatin1String("update")) {
        // An update for an id not in the list is ignored rather than treated as an insert.
        if (item) {
            item->setName(map.value(QStringLiteral("name")).toString());
            item->setDescription(map.value(QStringLiteral("descriptor")).toString());
            item->setFlags(parseFlags(map.value(QStringLiteral("flags")).toString()));
            // The parent is changed through the list rather than on the item alone, because the
            // list also answers look-ups by parent.
            items->move(item, map.value(parentKey).toInt());
        }
    } else {
        auto *inserted = new CDataCollectionItem;
        inserted->setId(id);
        inserted->setName(map.value(QStringLiteral("name")).toString());
        inserted->setDescription(map.value(QStringLiteral("descriptor")).toString());
        inserted->setFlags(parseFlags(map.value(QStringLiteral("flags")).toString()));
        inserted->setParent(map.value(parentKey).toInt());
        // Appended last, when id and parent are already set.
        items->append(inserted);
    }
    emit updated();
}

void CDataCollection::execute(int server, const QString &operation, const QVariantMap &parameters)
{
    const QVariantMap params { { QStringLiteral("section"), selection },
        { QStringLiteral("params"), CConverter::array(TParams { parameters }) } };
    // No reply handler is passed, so neither success nor failure is reported back to this
    // collection.
    CRpcProvider::execute(operation, params, nullptr, server);
}
