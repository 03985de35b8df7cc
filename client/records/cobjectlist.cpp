/*
 * Keeps the records of one section as rows, each known by the pair of server and id, with a cursor
 * for walking through them. update() empties the list, sends the select and subscribes; each
 * server's reply adds its rows through selectReply. A list with serverId 0 may hold rows of
 * several servers, so its writes are first sorted by the server that holds the record. Write
 * replies and pushed events both end in the same inherited steps, execInsert, execUpdate and
 * execDelete, so the rows change the same way whoever made the change.
 */
#include "cobjectlist.h"

#include "cobjectitem.h"
#include "recordreply.h"
#include "recordshub.h"
#include "recordslog.h"

#include <QDateTime>
#include <QDebug>
#include <QSet>

namespace {

// The names in the brackets are the keys of the map that send() builds, so the two must be changed
// together.
const QString selectFunction = QStringLiteral("selectData(section, params)");
const QString insertFunction = QStringLiteral("insertData(section, params)");
const QString updateFunction = QStringLiteral("updateData(section, params)");
const QString deleteFunction = QStringLiteral("deleteData(section, params)");
const QString accessDenied = QStringLiteral("Access denied");

// The key under which an archive operation names a record of the list; an
// empty key for every other operation.
QString recordKey(const QString &operation)
{
    if (operation == QLatin1String("archivatePersons(params)"))
        return QStringLiteral("district");
    if (operation == QLatin1String("returnFromArchive(params)"))
        return QStringLiteral("id");
    return QString();
}



} // namespace

CObjectList::CObjectList(QObject *parent)
    : CObjectList(parent, QString(), QVariantMap(), 0)
{ }

CObjectList::CObjectList(QObject *parent, const QString &section, const QVariantMap &filter, int server)
    : CObject(parent, section)
    , serverId(server)
{
    // Must be set before update(), which sends it with the select.
    filterMap = filter;
    update();
    connect(this, &CObjectList::needChanging, this, &CObjectList::onNeedChanging);
    connect(this, &CObjectList::eventReceiving, this, &CObjectList::onEventReceiving);
    qCDebug(lcRecords).noquote() << "CObjectList " + sectionName << uid().toString();
}

CObjectList::~CObjectList()
{
    qCDebug(lcRecords).noquote() << "~CObjectList " + sectionName;
    // selectReply checks this flag and drops a reply for a list that is on its way out.
    alive = false;
    unsubscribe();
    recordList.clear();
    indexes.clear();
    pendingData.clear();
    eventQueue.clear();
}

int CObjectList::server(int row)
{
    return record(row).server;
}

int CObjectList::server()
{
    return server(pos);
}

int CObjectList::id(int row)
{
    return record(row).id;
}

int CObjectList::id()
{
    return id(pos);
}

int CObjectList::row(int server, int id)
{
    return findRow(server, id);
}

CObjectItem *CObjectList::item(int row)
{
    if (row < 0 || row >= recordList.size())
        return nullptr;
    const SRecord &held = recordList.at(row);
    // Each call makes a new item, which sends its own select. It gets the list's parent and not
    // the list as its parent, so it can outlive the list; when that parent is null, the caller has
    // to delete it.
    auto *result = new CObjectItem(QObject::parent(), sectionName, held.id, held.server);
    RecordsHub::followServers(result);
    return result;
}

bool CObjectList::serverActive(int server) const
{
    return RecordsHub::serverActive(server);
}

bool CObjectList::validCursor()
{
    if (!recordList.isEmpty() && pos >= 0 && pos < recordList.size())
        return true;
    // Every invalid position becomes -1, so next() after the end starts over: with three rows and
    // pos 2, next() moves to 3, resets to -1 and returns false, and the call after it lands on row
    // 0.
    pos = -1;
    return false;
}

bool CObjectList::first()
{
    pos = 0;
    return validCursor();
}

bool CObjectList::next()
{
    // From the reset position -1 this reaches row 0, so a loop on next() alone visits every row.
    ++pos;
    return validCursor();
}

bool CObjectList::end()
{
    // For an empty list this is -1, which validCursor() refuses.
    pos = recordList.size() - 1;
    return validCursor();
}

bool CObjectList::setPos(int value)
{
    pos = value;
    return validCursor();
}

void CObjectList::update()
{
    // Stays set while the list waits for its rows; selectReply clears it once they are in.
    changing = true;
    serverList.clear();
    clear();
    // Lets the first reply after this point send dataLoaded() again.
    loaded = false;
    emit dataCleared();
    sendSelect();
    // Subscribes without waiting for the reply, so events can already come in while the select is
    // under way.
    subscribe(sectionName, serverId);
}

void CObjectList::sendSelect()
{
    // Leaves the rows alone, unlike update(), so it also serves to ask again while rows of other
    // servers are held.
    send(selectFunction, TParams { filterMap }, &CObjectList::selectReply, serverId);
}

void CObjectList::send(const QString &function, const TParams &maps, CRpc::Callback callback, int server)
{
    const QVariantMap params { { QStringLiteral("section"), sectionName },
        { QStringLiteral("params"), CConverter::array(maps) } };
    // Named with its class because the list's own execute() hides the base function.
    CRpcProvider::execute(function, params, callback, server);
}

void CObjectList::serverConnected(int server)
{
    if (server == 0)
        return;
    if (serverId == 0) {
        // The rows of the other servers are still good, so the select is repeated without emptying
        // the list first.
        sendSelect();
    } else if (serverId == server) {
        // Sent before update(), so its slots still see the old rows.
        emit connected();
        update();
    }
}

// Finds every server on which the list holds a record with this id. Callers act when the result
// has exactly one entry: none means the id is unknown here, and more than one means it is
// ambiguous. Id 0 counts as no record.
QSet<int> CObjectList::holders(int id) const
{
    QSet<int> result;
    if (id == 0)
        return result;
    for (const SRecord &held : recordList) {
        if (held.id == id)
            result.insert(held.server);
    }
    return result;
}

QMap<int, TParams> CObjectList::writeTargets(const TParams &maps, int server) const
{
    QMap<int, TParams> batches;
    // A named server wins over the list's own, and either one takes all maps as a single batch
    // without looking at the ids.
    if (server >= 1 || serverId >= 1) {
        if (!maps.isEmpty())
            batches.insert(server >= 1 ? server : serverId, maps);
        return batches;
    }
    // The same id names other records on other servers: each map goes to the
    // one server whose record the list holds under it.
    for (const QVariantMap &map : maps) {
        // The selecting key :id comes before the plain id, which may be just one of the written
        // values.
        const int id = map.value(QStringLiteral(":id"), map.value(QStringLiteral("id"))).toInt();
        const QSet<int> found = holders(id);
        // With id 5 held on servers 1 and 2 and id 8 on server 2 alone, a map for 8 joins the
        // batch of server 2, while a map for 5 has two holders and a map for 9 has none, so both
        // are logged and left out.
        if (found.size() == 1)
            batches[*found.cbegin()].append(map);
        else
            qCDebug(lcRecords).noquote() << "CObjectList::writeTargets()" << sectionName << "id" << id << "is held by"
                               << found.size() << "servers: not sent";
    }
    return batches;
}

void CObjectList::insertRecord(const QVariantMap &params, int server)
{
    insertRecords(TParams { params }, server);
}

void CObjectList::insertRecords(const TParams &records, int server)
{
    int target = server;
    // A new record has no id to find its server by, so the order is the named server, then the
    // list's own, then the first one known. With none of them nothing is sent.
    if (target < 1)
        target = serverId >= 1 ? serverId : RecordsHub::firstServer();
    if (target < 1)
        return;
    send(insertFunction, records, &CObjectList::insertReply, target);
}

void CObjectList::updateRecord(const QVariantMap &params, int server)
{
    // With server 0 on a list without its own server, the target is found by the id in the map.
    updateRecords(TParams { params }, server);
}

void CObjectList::updateRecord(const QVariantMap &params)
{
    updateRecords(TParams { params }, serverId);
}

void CObjectList::updateRecords(const TParams &params, int server)
{
    // One request goes out per server, carrying all maps meant for it.
    const QMap<int, TParams> batches = writeTargets(params, server);
    for (auto it = batches.cbegin(); it != batches.cend(); ++it)
        send(updateFunction, it.value(), &CObjectList::updateReply, it.key());
}

void CObjectList::updateRecords(int server)
{
    // With server 0 the collected maps are kept, so a later call that names a server still sends
    // them.
    if (updateParams.isEmpty() || server == 0)
        return;
    const TParams batch = updateParams;
    // Emptied before sending, so maps collected from here on belong to the next batch and none is
    // sent twice.
    updateParams.clear();
    updateRecords(batch, server);
}

void CObjectList::deleteRecord(const QVariantMap &filter, int server)
{
    deleteRecords(TParams { filter }, server);
}

void CObjectList::deleteRecords(const TParams &records, int server)
{
    // Takes the same route as an update: a map whose id has no single holder is not sent.
    const QMap<int, TParams> batches = writeTargets(records, server);
    for (auto it = batches.cbegin(); it != batches.cend(); ++it)
        send(deleteFunction, it.value(), &CObjectList::deleteReply, it.key());
}

void CObjectList::execute(const QString &operation, const QVariantMap &params, int server)
{
    const QVariantMap call { { QStringLiteral("params"), CConverter::array(TParams { params }) } };
    // An empty key means that the operation names no record of the list and may go to several
    // servers.
    const QString key = recordKey(operation);
    // Targets are collected first and called afterwards. A named server comes first, then the
    // list's own, both just when active. Otherwise an archive operation goes to the one holder of
    // its record, and the rest go to the active servers in serverList. With serverList 1, 2, 3 and
    // server 2 inactive, 1 and 3 are called and executed() can come twice.
    QList<int> targets;
    if (server >= 1) {
        if (RecordsHub::serverActive(server))
            targets.append(server);
    } else if (server == 0 && serverId >= 1) {
        if (RecordsHub::serverActive(serverId))
            targets.append(serverId);
    } else if (server == 0 && !key.isEmpty() && params.contains(key)) {
        // An archive names a record of the list: only its server is asked.
        const int id = params.value(key).toInt();
        const QSet<int> found = holders(id);
        if (found.size() == 1)
            targets.append(*found.cbegin());
        else
            qCDebug(lcRecords).noquote() << "CObjectList::execute()" << operation << "id" << id << "is held by"
                               << found.size() << "servers: not sent";
    } else if (serverList.isEmpty()) {
        // No server is listed yet, so the call is passed on with server 0 and the choice is left
        // to the provider.
        targets.append(0);
    } else {
        for (int delivered : qAsConst(serverList)) {
            if (RecordsHub::serverActive(delivered))
                targets.append(delivered);
        }
    }
    for (int target : qAsConst(targets))
        CRpcProvider::execute(operation, call, &CObjectList::executeReply, target);
}

void CObjectList::deleteThis()
{
    // The object lives on until the event loop deletes it; a select reply that arrives in between
    // is dropped because of this flag.
    alive = false;
    deleteLater();
}

bool CObjectList::failureText(const QByteArray &metadata, const QByteArray &data, bool select, QString *text) const
{
    *text = replyText(data);
    // "No access" is known by its code, since its text arrives translated.
    const bool accessError = *text == accessDenied || (select && CRpc::errorCode(metadata) == CRpc::noAccessCode);
    // Other errors are shown as they came. A refused access gets the section in front, so that
    // Access denied for Visits reads Visits: Access denied.
    if (!accessError)
        return true;
    // False tells the caller to show nothing; the text is still filled in.
    if (accessesErrorsHidden)
        return false;
    *text = sectionName + QStringLiteral(": ") + *text;
    return true;
}

QVector<QVariantMap> CObjectList::rowMaps(const QByteArray &data) const
{
    QVector<QVariantMap> maps;
    for (const QVector<QVariant> &values : CConverter::data(data)) {
        QVariantMap map;
        // Names the cells by the field list of the last select. A short row still gets every
        // field, since value() yields an invalid QVariant past its end: fields id, name, phone
        // with the row 4, B give an invalid phone. Surplus cells are ignored.
        for (int position = 0; position < fieldList.size(); ++position)
            map.insert(fieldList.at(position), values.value(position));
        maps.append(map);
    }
    return maps;
}

void CObjectList::selectReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    auto *list = dynamic_cast<CObjectList *>(provider);
    if (!list || metadata.isEmpty() || data.isEmpty())
        return;
    // The error is logged in any case, even when hidden access errors keep it from being shown.
    if (!success) {
        QString text;
        qCDebug(lcRecords).noquote() << "Error: " + replyText(data) + ", " + list->sectionName;
        if (list->failureText(metadata, data, true, &text))
            RecordsHub::showError(server, text);
        return;
    }
    if (!list->alive || list->sectionName.isEmpty())
        return;
    // The headers must come before the rows, since they set the field list by which rows are read.
    list->updateHeaders(metadata);
    // The rows are filed under the replying server and not under serverId, which is 0 for a list
    // over several servers.
    list->updateData(data, server, true);
    // Several servers may answer one select; dataLoaded() goes out with the first answer, and
    // later ones just add their rows.
    if (!list->loaded) {
        list->loaded = true;
        emit list->dataLoaded();
    }
    list->changing = false;
    // Subscribes at the server that answered, which a list with serverId 0 learns just now.
    list->subscribe(list->sectionName, server);
}

CObjectList *CObjectList::acceptedWrite(
    CRpcProvider *provider, int server, bool success, const QByteArray &data)
{
    auto *list = dynamic_cast<CObjectList *>(provider);
    // Also covers a failed cast, where the list is null and is returned as such, so callers need a
    // single null check.
    if (!list || success)
        return list;
    QString message;
    // Writes pass no metadata, so a refused access is recognised by its text alone.
    if (list->failureText(QByteArray(), data, false, &message))
        RecordsHub::showError(server, message);
    return nullptr;
}

void CObjectList::insertReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    CObjectList *list = acceptedWrite(provider, server, success, data);
    if (!list)
        return;
    // The insert succeeded without returning a row, so the list is read again in full to pick up
    // the new record.
    if (metadata.isEmpty() && data.isEmpty()) {
        list->update();
        return;
    }
    for (const QVariantMap &map : list->rowMaps(data))
        list->execInsert(server, map);
}

void CObjectList::updateReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    CObjectList *list = acceptedWrite(provider, server, success, data);
    if (!list)
        return;
    for (const QVariantMap &map : list->rowMaps(data)) {
        const int id = map.value(QStringLiteral("id")).toInt();
        if (id == 0)
            continue;
        const int row = list->findRow(server, id);
        // A record that was written but is not held here is passed over; an update reply adds no
        // rows.
        if (row >= 0)
            list->execUpdate(row, map);
    }
}

void CObjectList::deleteReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    CObjectList *list = acceptedWrite(provider, server, success, data);
    if (!list)
        return;
    // Every record the reply names goes, not only the first.
    for (const QVector<QVariant> &cells : CConverter::data(data)) {
        // The first cell of each reply row is the id of a deleted record; an empty row counts as 0
        // and is skipped.
        const int id = cells.isEmpty() ? 0 : cells.first().toInt();
        if (id == 0)
            continue;
        list->changing = true;
        for (int row = 0; row < list->recordList.size(); ++row) {
            const SRecord &held = list->recordList.at(row);
            // Both parts must match, since another server may have a different record under the
            // same id.
            if (held.server == server && held.id == id) {
                list->execDelete(row);
                // The search must stop here: the row is gone, the rows behind it have moved up,
                // and the reference held points at removed data.
                break;
            }
        }
        list->changing = false;
    }
}

void CObjectList::executeReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    CObjectList *list = acceptedWrite(provider, server, success, data);
    if (!list)
        return;
    list->changing = true;
    const QVariant result = firstCell(data);
    // Stored before executed() is sent, so the kept result already matches the one the slots
    // receive.
    list->lastResult = result;
    list->changing = false;
    emit list->executed(result);
}

// Decides whether a new record of EventsQueue belongs into this list, judged by the channels in
// the filter and by the record's type. Without a channel in the record or channels in the filter
// the answer is no.
bool CObjectList::passesEventsQueue(const QVariantMap &map) const
{
    if (!map.contains(QStringLiteral("channel_id")))
        return false;
    const QString channels = filterMap.value(QStringLiteral(":channels")).toString();
    if (!filterMap.contains(QStringLiteral(":channels")) || channels.isEmpty())
        return false;
    // The letters around the number stop partial matches: in v12c,v7c, the channel 7 is found as
    // v7c, but 2 is not, because v2c, does not occur. The comma is part of the mark, so the last
    // channel in the filter needs one as well.
    const QString channel
        = QStringLiteral("v") + QString::number(map.value(QStringLiteral("channel_id")).toInt()) + QStringLiteral("c,");
    if (!channels.contains(channel))
        return false;
    const int type = map.value(QStringLiteral("type")).toInt();
    // Types 31 to 36 are kept out, both ends included; a record without a type counts as 0 and
    // passes.
    return type < 31 || type > 36;
}

bool CObjectList::passesEventsCards(const QVariantMap &map) const
{
    if (!map.contains(QStringLiteral("channel")) || !map.contains(QStringLiteral("period")))
        return false;
    if (map.value(QStringLiteral("channel")).toInt() != filterMap.value(QStringLiteral(":channel")).toInt())
        return false;
    // Without a period in the filter the present moment is the limit. A period that does not fit
    // the format gives an invalid time, and then no record passes.
    const QDateTime threshold = filterMap.contains(QStringLiteral(":period"))
        ? QDateTime::fromString(filterMap.value(QStringLiteral(":period")).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        : QDateTime::currentDateTime();
    if (!threshold.isValid())
        return false;
    const QVariant period = map.value(QStringLiteral("period"));
    // The period may arrive as text or as a date value; text has to be in the same format as the
    // filter's.
    const QDateTime when = period.type() == QVariant::String
        ? QDateTime::fromString(period.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        : period.toDateTime();
    // The limit itself still passes: with a limit of 08:00:00, a record at 08:00:00 that day is
    // taken and one at 07:59:59 is not.
    return when.isValid() && when >= threshold;
}

void CObjectList::receivedEvent(int server, const QString &section, const QVariantMap &map)
{
    const QString operation = map.value(QStringLiteral("operation"), QStringLiteral("none")).toString();
    // The three _any operations name no single record, so they are handed on as signals before any
    // id or section rule applies, and the rows stay as they are.
    if (operation == QLatin1String("insert_any")) {
        emit insertedRecords();
        return;
    }
    if (operation == QLatin1String("delete_any")) {
        emit deletedRecords();
        return;
    }
    if (operation == QLatin1String("update_any")) {
        emit updatedRecords(map);
        return;
    }
    const int id = map.value(QStringLiteral("id")).toInt();
    qCDebug(lcRecords).noquote() << operation + ", " + section + ", id = " + QString::number(id);
    const bool insert = operation == QLatin1String("insert");
    // These two sections take nothing but inserts that pass their filter; updates and deletes for
    // them end here.
    if (sectionName == QLatin1String("EventsQueue") && !(insert && passesEventsQueue(map)))
        return;
    if (sectionName == QLatin1String("EventsCards") && !(insert && passesEventsCards(map)))
        return;
    const bool visits = sectionName == QLatin1String("Visits");
    // Handled before the id check and the look-up below, because a new record has no row to be
    // found yet.
    if (insert) {
        execInsert(server, map);
        if (visits)
            emit updated();
        return;
    }
    if (id == 0) {
        // A delete without an id cannot be matched to a row, so it is reported as a general
        // deletion; other operations without an id are ignored.
        if (operation == QLatin1String("delete"))
            emit deletedRecords();
        return;
    }
    if (recordList.isEmpty())
        return;
    // A stale index is rebuilt by the look-up and the event still applied.
    const int row = findRow(server, id);
    if (row < 0)
        return;
    if (operation == QLatin1String("delete"))
        execDelete(row);
    else if (operation == QLatin1String("update"))
        execUpdate(row, map);
    if (visits)
        emit updated();
}

void CObjectList::onEventReceiving(int server, const QVariant &fields, const QVariant &data)
{
    qCDebug(lcRecords).noquote() << "<< onEventReceiving";
    // Entries are added at the end, so the queue keeps the order of arrival; needChanging() then
    // starts onNeedChanging.
    eventQueue.append(QVariantMap { { QStringLiteral("server"), server }, { QStringLiteral("fields"), fields },
        { QStringLiteral("data"), data } });
    emit needChanging();
}
