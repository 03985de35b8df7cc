/*
 * Keeps one server record in row 0 of the inherited record set and sends its reads and writes as
 * remote calls. A call leaves through send() and comes back in a static reply function, which
 * finds the item by a cast and applies the data. While a reply is applied, the changing flag is
 * set, and onNeedChanging holds back queued events until it is cleared. Update and delete events
 * are applied directly, whereas proposals pass through eventQueue and end in context and
 * proposaled().
 */
#include "cobjectitem.h"

#include "cconverter.h"
#include "recordreply.h"
#include "recordshub.h"
#include "recordslog.h"

#include <QDebug>
#include <QTimer>

namespace {

// The colon keeps this key apart from the plain id field, so a map of written values can carry
// both.
const QString idKey = QStringLiteral(":id");


// The calls take a list of maps, so even a single map is wrapped in a list of one.
QVariant listOf(const QVariantMap &map)
{
    return CConverter::array(TParams { map });
}

} // namespace

CObjectItem::CObjectItem(QObject *parent)
    : CObjectItem(parent, QString(), 0, 0)
{ }

CObjectItem::CObjectItem(QObject *parent, const QString &section, int id, int server)
    : CObject(parent, section)
    , itemId(id)
    , serverId(server)
{
    // The filter must be set before update(), which sends it as the select's parameters.
    filterMap = QVariantMap { { idKey, id } };
    update();
    connect(this, &CObjectItem::needChanging, this, &CObjectItem::onNeedChanging);
    connect(this, &CObjectItem::eventReceiving, this, &CObjectItem::onEventReceiving);
    qCDebug(lcRecords).noquote() << "CObjectItem " + sectionName << uid().toString();
}

CObjectItem::~CObjectItem()
{
    qCDebug(lcRecords).noquote() << "~CObjectItem " + sectionName;
    alive = false;
    // The qualified name matters: the item's own unsubscribe() just empties the uid table and
    // would leave the subscription in place.
    CRpcProvider::unsubscribe();
}

int CObjectItem::id()
{
    // An item without an id of its own takes over the id of the first record held, and keeps it
    // from then on.
    if (itemId < 1 && !recordList.isEmpty())
        itemId = recordList.first().id;
    return itemId;
}

bool CObjectItem::serverActive(int server) const
{
    return RecordsHub::serverActive(server);
}

QString CObjectItem::subscribeUid(int server) const
{
    return subscriptionUids.value(server).toString();
}

void CObjectItem::subscribe()
{
    if (serverId > 0)
        CRpcProvider::subscribe(sectionName, serverId);
}

void CObjectItem::send(const QString &function, const QVariantMap &params, CRpc::Callback callback, int server)
{
    // Named with its class because the item's own execute() hides the base function.
    CRpcProvider::execute(function, params, callback, server);
}

void CObjectItem::update()
{
    // The old row goes before the server is checked, so an item whose server does not exist ends
    // up empty.
    clear();
    if (!RecordsHub::serverExist(serverId))
        return;
    send(QStringLiteral("selectData(section, params)"),
        { { QStringLiteral("section"), sectionName }, { QStringLiteral("params"), listOf(filterMap) } },
        &CObjectItem::selectReply, serverId);
}

void CObjectItem::insertRecord(const QVariantMap &params)
{
    // The chosen server is kept in serverId, so later updates and deletes of the new record go to
    // the same one.
    if (serverId == 0)
        serverId = RecordsHub::firstServer();
    if (serverId == 0)
        return;
    send(QStringLiteral("insertData(section, params)"),
        { { QStringLiteral("section"), sectionName }, { QStringLiteral("params"), listOf(params) } },
        &CObjectItem::insertReply, serverId);
}

void CObjectItem::updateRecord(const QVariantMap &params)
{
    // Without a server the id would name other records on every server.
    if (serverId == 0) {
        qCDebug(lcRecords).noquote() << "CObjectItem::updateRecord()" << sectionName << "has no server: not sent";
        return;
    }
    QVariantMap written = params;
    // Replaces an :id the caller may have put into the map, so the write names this item's record.
    written.insert(idKey, itemId);
    send(QStringLiteral("updateData(section, params)"),
        { { QStringLiteral("section"), sectionName }, { QStringLiteral("params"), listOf(written) } },
        &CObjectItem::updateReply, serverId);
}

void CObjectItem::deleteRecord()
{
    if (serverId == 0) {
        qCDebug(lcRecords).noquote() << "CObjectItem::deleteRecord()" << sectionName << "has no server: not sent";
        return;
    }
    send(QStringLiteral("deleteData(section, params)"),
        { { QStringLiteral("section"), sectionName },
            { QStringLiteral("params"), listOf(QVariantMap { { idKey, itemId } }) } },
        &CObjectItem::deleteReply, serverId);
}

void CObjectItem::execute(const QString &operation, const QVariantMap &params)
{
    if (serverId == 0)
        return;
    // Unlike the other calls this one carries no section; the operation gets just its params.
    send(operation, { { QStringLiteral("params"), listOf(params) } }, &CObjectItem::executeReply, serverId);
}

void CObjectItem::deleteThis()
{
    alive = false;
    clear();
    // The object is destroyed later, from the event loop, so this may be called from a slot that
    // one of its own signals has started.
    deleteLater();
}

void CObjectItem::serverConnected(int server)
{
    // The row may be out of date after a break in the connection, so it is read again in full.
    if (server == serverId)
        update();
}

void CObjectItem::serverDisconnected(int server)
{
    if (server == serverId)
        emit deactivated();
}

void CObjectItem::selectReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    auto *item = dynamic_cast<CObjectItem *>(provider);
    if (!item || metadata.isEmpty() || data.isEmpty())
        return;
    if (!success) {
        QString text = replyText(data);
        // The bare text does not say which data was refused, so the section name is put in front
        // of it.
        if (text == QLatin1String("Access denied"))
            text = item->sectionName + QStringLiteral(": ") + text;
        RecordsHub::showError(server, text);
        return;
    }
    // Empties the index of the item's own server before the new row comes in, so no entry of the
    // previous read remains.
    auto own = item->indexes.find(item->serverId);
    if (own != item->indexes.end())
        own->clear();
    item->changing = true;
    // The headers go first, since the row that follows belongs to this metadata.
    item->updateHeaders(metadata);
    item->updateData(data, item->serverId);
    item->changing = false;
    if (item->itemId > 0)
        item->CRpcProvider::subscribe(item->sectionName, item->serverId);
}

CObjectItem *CObjectItem::acceptedWrite(CRpcProvider *provider, int server, bool success, const QByteArray &data)
{
    auto *item = dynamic_cast<CObjectItem *>(provider);
    // A reply from a server the item no longer belongs to is dropped without a message: after a
    // move from server 1 to server 2, even a failure from 1 is not shown.
    if (!item || server != item->serverId)
        return nullptr;
    if (success)
        return item;
    RecordsHub::showError(server, replyText(data));
    return nullptr;
}

void CObjectItem::insertReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    CObjectItem *item = acceptedWrite(provider, server, success, data);
    if (!item)
        return;
    // The insert succeeded but brought no row back, so there is no id to take over and the item
    // just reports it.
    if (metadata.isEmpty() || data.isEmpty()) {
        emit item->insertedRecords();
        return;
    }
    item->changing = true;
    item->updateHeaders(metadata);
    item->updateData(data, item->serverId);
    if (!item->recordList.isEmpty()) {
        // Read before itemId is overwritten, since it decides whether inserted() is sent. With
        // itemId 0 and a returned id of 57, itemId and the filter's :id become 57 and inserted(57,
        // section) follows; an item that already had an id sends nothing.
        const bool handedOver = item->itemId < 1;
        if (handedOver)
            item->itemId = item->recordList.first().id;
        // Without this the next update() would still select by the id the item was created with.
        item->filterMap.insert(idKey, item->itemId);
        if (handedOver)
            emit item->inserted(item->itemId, item->sectionName);
    }
    item->changing = false;
    if (item->itemId > 0)
        item->CRpcProvider::subscribe(item->sectionName, item->serverId);
}

void CObjectItem::updateReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    CObjectItem *item = acceptedWrite(provider, server, success, data);
    if (!item)
        return;
    item->changing = true;
    // No new headers are read here; the ones from the last select or insert stay in force.
    item->updateData(data, item->serverId);
    item->changing = false;
}

void CObjectItem::deleteReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    CObjectItem *item = acceptedWrite(provider, server, success, data);
    if (!item)
        return;
    // The reply's first cell holds the id of the deleted record; 0 means that nothing was deleted.
    const int id = firstCell(data).toInt();
    if (id == 0)
        return;
    item->changing = true;
    for (int row = 0; row < item->recordList.size(); ++row) {
        const SRecord &held = item->recordList.at(row);
        if (held.server == item->serverId && held.id == id) {
            // Set before deactivated() is sent, so its slots already see isDeleted() as true.
            item->deletedFlag = true;
            item->execDelete(row);
            emit item->deactivated();
            break;
        }
    }
    item->changing = false;
}

void CObjectItem::executeReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    CObjectItem *item = acceptedWrite(provider, server, success, data);
    if (!item) {
        // A null from acceptedWrite can mean a refusal or a reply of another server, so the
        // provider is cast again and executeRefused() is sent for the first case alone.
        auto *asked = dynamic_cast<CObjectItem *>(provider);
        if (asked && !success && server == asked->serverId)
            emit asked->executeRefused();
        return;
    }
    item->changing = true;
    const QVariant result = firstCell(data);
    // Stored before executed() is sent, so a slot reading executeResult() gets the same value.
    item->lastResult = result;
    item->changing = false;
    emit item->executed(result);
}

void CObjectItem::applyEvent(const QString &operation, const QVariantMap &map)
{
    // The row itself stays held after a delete event; the owner learns of it by the signal and
    // decides what to do with the item.
    if (operation == QLatin1String("delete"))
        emit deleted();
    else if (operation == QLatin1String("update"))
        execUpdate(0, map);
}

void CObjectItem::receivedEvent(int server, const QString &section, const QVariantMap &map)
{
    if (section != sectionName || server != serverId)
        return;
    const QString operation = map.value(QStringLiteral("operation"), QStringLiteral("none")).toString();
    // A proposal answers a call of this item: it waits in the event queue.
    if (operation == QLatin1String("proposal")) {
        emit eventReceiving(server, QVariant(), CConverter::array(map));
        return;
    }
    if (map.value(QStringLiteral("id")).toInt() == id())
        applyEvent(operation, map);
}

void CObjectItem::onEventReceiving(int server, const QVariant &fields, const QVariant &data)
{
    // The data stays in its packed form here and is parsed when the entry is taken out.
    eventQueue.append(QVariantMap { { QStringLiteral("server"), server }, { QStringLiteral("fields"), fields },
        { QStringLiteral("data"), data } });
    emit needChanging();
}

void CObjectItem::onNeedChanging()
{
    if (changing) {
        // A reply is being applied, so the call is tried again after 50 ms. Each queued entry has
        // its own call, and a postponed call has its own timer, so taking one entry per call still
        // empties the queue.
        QTimer::singleShot(50, this, &CObjectItem::onNeedChanging);
        return;
    }
    if (eventQueue.isEmpty())
        return;
    // The oldest entry is taken out before it is checked, so a rejected one is gone too and cannot
    // block those behind it.
    const QVariantMap entry = eventQueue.takeFirst();
    const QVariantMap map = CConverter::parseParams(entry.value(QStringLiteral("data")).toByteArray());
    const int server = entry.value(QStringLiteral("server")).toInt();
    const QString operation = map.value(QStringLiteral("operation"), QStringLiteral("none")).toString();
    if (operation != QLatin1String("proposal")) {
        if (operation == QLatin1String("insert"))
            return;
        if (server != serverId || map.value(QStringLiteral("id")).toInt() != id())
            return;
        applyEvent(operation, map);
        return;
    }
    const QString expected = subscribeUid(server).trimmed();
    const QString received = map.value(QStringLiteral("uid")).toString().trimmed();
    // Cleared before the uids are compared: a proposal that does not match also ends the previous
    // context.
    context.clear();
    if (expected != received)
        return;
    context = map;
    // Operation and uid served to route the proposal; what eventContext() returns is the rest of
    // the map.
    context.remove(QStringLiteral("operation"));
    context.remove(QStringLiteral("uid"));
    emit proposaled();
}
