/*
 * Feeds the channel items of one server from two sources: a select of the whole state table and
 * single changes pushed afterwards. Both paths find or make the item by its id, lay the received
 * values over its current state with readState and hand the result to updateItem. Requests carry
 * static reply functions, which get the collection back from the provider pointer. The server id
 * ties this together: starts, events and replies are compared with it, so setServer changes it
 * before asking the new server for anything.
 */
#include "cskudchannelscollection.h"

#include "cabstractdataprovider.h"
#include "cconverter.h"
#include "cskudchannelscollectionitem.h"
#include "deviceslog.h"
#include "recordreply.h"
#include "recordshub.h"
#include "skudchannelstate.h"

#include <QStringList>

namespace {

const QString statesSection = QStringLiteral("SkudChannelsStates");
const QString selectFunction = QStringLiteral("selectData(section, params)");

// The server's keys, in the order of the state's fields.
enum Key {
    // The order carries meaning: from State (4) to SabotageMoment (17) each value is directly
    // followed by its moment, and receivedData walks these pairs in steps of two. KeyCount stays
    // last, as it sizes the arrays.
    Id, Name, Mode, Enable, State, StateMoment, LockState, LockStateMoment, DoorState, DoorStateMoment,
    Defect, DefectMoment, Cracked, CrackedMoment, Fire, FireMoment, Sabotage, SabotageMoment,
    AuthDirection, AuthPerson, AuthMoment, KeyCount
};

// Indexed by Key, so a new key needs its name at the same position here. The spellings differ in
// places: Cracked, at index 12, is read from "crack_state".
const char *const keyNames[KeyCount] = { "id", "name", "mode", "enable", "state", "state_moment", "lock_state",
    "lock_state_moment", "door_state", "door_state_moment", "defect_state", "defect_state_moment", "crack_state",
    "crack_state_moment", "fire_state", "fire_state_moment", "sabotage_state", "sabotage_state_moment",
    "auth_direction", "auth_person", "auth_moment" };

// Reads the values of the keys a source holds over a copy of the current
// state; `has` tells whether a key may be read, `read` gives its value.
template<typename Has, typename Read>
SSkudChannelState readState(const SSkudChannelState &current, Has has, Read read)
{
    // Starting from the current state makes a partial source harmless to the rest: a field whose
    // key is absent keeps its value.
    SSkudChannelState state = current;
    // A present key is stored even if its value does not convert; the integer is then 0, the flag
    // false and the moment invalid.
    auto integer = [&](Key key, int *field) { if (has(key)) *field = read(key).toInt(); };
    auto flag = [&](Key key, bool *field) { if (has(key)) *field = read(key).toBool(); };
    auto moment = [&](Key key, QDateTime *field) { if (has(key)) *field = read(key).toDateTime(); };
    auto text = [&](Key key, QString *field) { if (has(key)) *field = read(key).toString(); };
    // Id is not read here, as the callers have already used it to choose the item.
    text(Name, &state.name);
    integer(Mode, &state.mode);
    flag(Enable, &state.enable);
    integer(State, &state.state);
    moment(StateMoment, &state.stateMoment);
    integer(LockState, &state.lockState);
    moment(LockStateMoment, &state.lockStateMoment);
    integer(DoorState, &state.doorState);
    moment(DoorStateMoment, &state.doorStateMoment);
    flag(Defect, &state.defect);
    moment(DefectMoment, &state.defectMoment);
    flag(Cracked, &state.cracked);
    moment(CrackedMoment, &state.crackedMoment);
    flag(Fire, &state.fire);
    moment(FireMoment, &state.fireMoment);
    flag(Sabotage, &state.sabotage);
    moment(SabotageMoment, &state.sabotageMoment);
    integer(AuthDirection, &state.authDirection);
    text(AuthPerson, &state.authPerson);
    moment(AuthMoment, &state.authMoment);
    return state;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

CSkudChannelsCollection::CSkudChannelsCollection(QObject *parent, int server)
    : QObject(parent)
    , serverId(server)
{
    // Without a data provider there are no start signals to follow, and the collection asks its
    // server only from the constructor and setServer.
    if (g_DATAPROVIDER) {
        connect(g_DATAPROVIDER, &CAbstractDataProvider::serverStarted, this,
            &CSkudChannelsCollection::onServerConnected);
        connect(g_DATAPROVIDER, &CAbstractDataProvider::disconnected, this,
            &CSkudChannelsCollection::onServerDisconnected);
    }
    // The server may have started before this object was made, so its start signal is not waited
    // for.
    if (serverId > 0)
        onServerConnected(serverId);
}

CSkudChannelsCollection::~CSkudChannelsCollection()
{
    // Ends the subscriptions before the items go. The deletions queued by releaseItems need no
    // event loop here: the items are children, and QObject's destructor deletes those still
    // present.
    unsubscribe();
    releaseItems();
}

CSkudChannelsCollectionItem *CSkudChannelsCollection::item(int id)
{
    // The reference is to the hash's own slot. operator[] puts a null pointer there for a new id,
    // which is filled at once, so a second call with the same id returns the same item.
    CSkudChannelsCollectionItem *&held = items[id];
    if (!held)
        held = new CSkudChannelsCollectionItem(this, id);
    return held;
}

void CSkudChannelsCollection::releaseItems()
{
    // Deletion waits for the event loop, so an item whose method or signal is still on the call
    // stack outlives that call.
    for (CSkudChannelsCollectionItem *held : qAsConst(items))
        held->deleteLater();
    items.clear();
}

void CSkudChannelsCollection::setServer(int server)
{
    // Choosing the same server again keeps the items, and pointers to them stay valid.
    if (server == serverId)
        return;
    unsubscribe();
    // Must precede onServerConnected, which ignores any server but this one. With a positive id,
    // late replies of the former server are dropped from here on.
    serverId = server;
    releaseItems();
    onServerConnected(server);
}

void CSkudChannelsCollection::onServerConnected(int server)
{
    qCDebug(lcDevices).noquote() << "CSkudChannelsCollection::onServerConnected " + QString::number(server) + " "
            + QString::number(serverId);
    // The provider announces the start of any server, not just this one. Each start of the right
    // one repeats both the select and the subscription; the items held are overwritten, not
    // replaced.
    if (server != serverId)
        return;
    update();
    subscribe(statesSection, server);
}

// Changes no item: the last known states stay readable until the server starts again and update
// reads the table anew.
void CSkudChannelsCollection::onServerDisconnected(int server)
{
    qCDebug(lcDevices).noquote() << "CSkudChannelsCollection::onServerDisconnected " + QString::number(server) + " "
            + QString::number(serverId);
}

void CSkudChannelsCollection::update()
{
    const QVariantMap params { { QStringLiteral("section"), statesSection },
        { QStringLiteral("params"), CConverter::array(TParams()) } };
    CRpcProvider::execute(selectFunction, params, &CSkudChannelsCollection::selectReply, serverId);
}

void CSkudChannelsCollection::selectReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    // The reply function is static and gets only the base pointer; the cast yields null for a
    // provider of another class.
    auto *collection = dynamic_cast<CSkudChannelsCollection *>(provider);
    if (!collection || metadata.isEmpty() || data.isEmpty())
        return;
    // A reply of a server the collection has left would mix two servers' channels.
    if (collection->serverId > 0 && server != collection->serverId)
        return;
    // Checked after the server, so an error from a server already left is not shown.
    if (!success) {
        RecordsHub::showError(server, replyText(data));
        return;
    }
    collection->receivedData(metadata, data);
}

void CSkudChannelsCollection::receivedData(const QByteArray &metadata, const QByteArray &data)
{
    // The field names are the second part between '&' signs, one per line. If that part holds id,
    // name, mode and enable, their columns become 0, 1, 2 and 3.
    const QStringList parts = replyText(metadata).split(QLatin1Char('&'));
    if (parts.size() < 2)
        return;
    const QStringList fields = parts.at(1).trimmed().split(QLatin1Char('\n'));
    const TRows rows = CConverter::parseData(data);
    if (rows.isEmpty())
        return;
    int columns[KeyCount];
    // Columns are found by name, so the server may send them in any order; -1 marks a missing one.
    for (int key = 0; key < KeyCount; ++key)
        columns[key] = fields.indexOf(QLatin1String(keyNames[key]));
    if (columns[Id] < 0 || columns[Name] < 0 || columns[Enable] < 0 || columns[Mode] < 0)
        return;
    // A state is read only with its moment, the authorisation only whole.
    bool readable[KeyCount];
    for (int key = 0; key < KeyCount; ++key)
        readable[key] = columns[key] >= 0;
    // A reply with "door_state" but no "door_state_moment" makes both unreadable, and the items
    // keep their old door values. The last turn has key 16 and touches 17.
    for (int key = State; key <= SabotageMoment; key += 2) {
        const bool pair = readable[key] && readable[key + 1];
        readable[key] = pair;
        readable[key + 1] = pair;
    }
    const bool auth = readable[AuthDirection] && readable[AuthPerson] && readable[AuthMoment];
    readable[AuthDirection] = readable[AuthPerson] = readable[AuthMoment] = auth;

    for (const QVector<QVariant> &row : rows) {
        // Row cells are addressed by the header's columns, so a shorter row could be read past its
        // end.
        if (row.size() < fields.size())
            continue;
        const int id = row.at(columns[Id]).toInt();
        if (id < 0)
            continue;
        CSkudChannelsCollectionItem *channel = item(id);
        // The item itself is still unchanged after this; store needs the old values to compare
        // with the new ones.
        const SSkudChannelState state = readState(
            channel->channelState(), [&](Key key) { return readable[key]; },
            [&](Key key) { return row.value(columns[key]); });
        updateItem(channel, state);
    }
}

void CSkudChannelsCollection::receivedEvent(int server, const QString &section, const QVariantMap &map)
{
    if (server != serverId || section != statesSection || map.isEmpty())
        return;
    const int id = map.value(QLatin1String(keyNames[Id]), 0).toInt();
    if (id < 0)
        return;
    CSkudChannelsCollectionItem *channel = item(id);
    // Unlike a table row, an event is taken key by key: one with only "id" and "door_state"
    // changes the door state and leaves its moment as it was.
    const SSkudChannelState state = readState(
        channel->channelState(), [&](Key key) { return map.contains(QLatin1String(keyNames[key])); },
        [&](Key key) { return map.value(QLatin1String(keyNames[key])); });
    updateItem(channel, state);
}

void CSkudChannelsCollection::updateItem(CSkudChannelsCollectionItem *channel, const SSkudChannelState &state)
{
    channel->store(state);
    qCDebug(lcDevices).noquote() << "CSkudChannelsCollection::updateItem " + QString::number(channel->id()) + " << "
            + QString::number(state.state) + " " + boolText(state.defect) + " " + boolText(state.cracked) + " "
            + boolText(state.fire) + " " + boolText(state.sabotage);
}

void CSkudChannelsCollection::execute(const QString &function, const QVariantMap &params)
{
    if (serverId == 0)
        return;
    // The call's parameters travel as a list with one map, under the name "params" that function
    // texts such as "openDoorEntry(params)" refer to.
    const QVariantMap wrapped { { QStringLiteral("params"), CConverter::array(TParams { params }) } };
    CRpcProvider::execute(function, wrapped, &CSkudChannelsCollection::executeReply, serverId);
}

void CSkudChannelsCollection::executeReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    auto *collection = dynamic_cast<CSkudChannelsCollection *>(provider);
    // Success needs no action here: item states change through the select and the events, not
    // through command replies.
    if (!collection || success || server != collection->serverId)
        return;
    RecordsHub::showError(server, replyText(data));
}
