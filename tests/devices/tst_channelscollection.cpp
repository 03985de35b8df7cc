/*
 * Checks how a channel collection turns select replies and pushed events into item fields, and how
 * it sends door commands. One half of the tests hands replies and events straight to the
 * collection; the other half connects it to a test peer and waits for real traffic. Each test gets
 * a fresh hub, also set as the global data provider, and cleanup releases it before the peers are
 * deleted. Expected results are written as field maps: a starting map with the changes laid over
 * it, compared with every field of the item at once.
 */
#include "clighthub.h"
#include "cpeersectionstore.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "cskudchannelscollection.h"
#include "cskudchannelscollectionitem.h"
#include "ctestpeer.h"
#include "devicefixture.h"
#include "rpctestsupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace DeviceFixture;

namespace {

const int sessionTimeout = 10000;
const QByteArray selectFunction = "selectData(section, params)";

// The names double as column names and as keys of the maps in fieldsOf() and loaded, so a new
// channel field has to be added in all three places.
const QStringList allFields { "id", "name", "mode", "enable", "state", "state_moment", "lock_state",
    "lock_state_moment", "door_state", "door_state_moment", "defect_state", "defect_state_moment", "crack_state",
    "crack_state_moment", "fire_state", "fire_state_moment", "sabotage_state", "sabotage_state_moment",
    "auth_direction", "auth_person", "auth_moment" };

// Text without an offset is read as local time. Text that does not parse gives an invalid date and
// no error, so a typing mistake here shows up only in a comparison.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Every field of an item under its server key.
QVariantMap fieldsOf(const CSkudChannelsCollectionItem *item)
{
    return { { "id", item->id() }, { "name", item->name() }, { "mode", item->lockMode() },
        { "enable", item->isEnable() }, { "state", item->state() }, { "state_moment", item->stateMoment() },
        { "lock_state", item->lockState() }, { "lock_state_moment", item->lockStateMoment() },
        { "door_state", item->doorState() }, { "door_state_moment", item->doorStateMoment() },
        { "defect_state", item->isDefect() }, { "defect_state_moment", item->defectMoment() },
        { "crack_state", item->isCracked() }, { "crack_state_moment", item->crackedMoment() },
        { "fire_state", item->isFire() }, { "fire_state_moment", item->fireMoment() },
        { "sabotage_state", item->isSabotage() }, { "sabotage_state_moment", item->sabotageMoment() },
        { "auth_direction", item->authDirection() }, { "auth_person", item->authPerson() },
        { "auth_moment", item->authMoment() } };
}

// Channel 3 as the first load leaves it: every field set.
const QVariantMap loaded { { "id", 3 }, { "name", "Main door" }, { "mode", 1 }, { "enable", true },
    { "state", 2 }, { "state_moment", at("2026-12-01T08:00:00") }, { "lock_state", 1 },
    { "lock_state_moment", at("2026-12-01T08:01:00") }, { "door_state", 1 },
    { "door_state_moment", at("2026-12-01T08:02:00") }, { "defect_state", true },
    { "defect_state_moment", at("2026-12-01T08:03:00") }, { "crack_state", false },
    { "crack_state_moment", at("2026-12-01T08:04:00") }, { "fire_state", true },
    { "fire_state_moment", at("2026-12-01T08:05:00") }, { "sabotage_state", false },
    { "sabotage_state_moment", at("2026-12-01T08:06:00") }, { "auth_direction", 1 },
    { "auth_person", "Ivanova" }, { "auth_moment", at("2026-12-01T08:07:00") } };

// Puts the values in the order of the fields, so the row matches a header made from the same list:
// for "mode", "id" and the loaded map it gives 1, 3. A field missing from the map becomes an
// invalid value, which keeps the row at full length.
QVector<QVariant> rowOf(const QStringList &fields, const QVariantMap &values)
{
    QVector<QVariant> row;
    for (const QString &field : fields)
        row.append(values.value(field));
    return row;
}

// Calls the reply handler directly with success set, so the result is there when the call returns
// and no test has to wait for a connection.
void load(CSkudChannelsCollection *collection, const QStringList &fields, const TRows &rows, int server = 1)
{
    CSkudChannelsCollection::selectReply(
        collection, server, true, metadata(fields), CPeerSectionStore::table(rows));
}

// Works on a copy: values in changes win over those of the same key, and keys not yet present are
// added. The starting map, often the shared loaded one, stays as it was.
QVariantMap applied(QVariantMap values, const QVariantMap &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// Channel 2 is disabled so that commands to it can be shown not to leave the program. There are no
// door columns, so a door state seen in these tests can come only from a pushed event.
const char peerScenario[] = R"({ "sections": {
    "SkudChannelsStates": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "mode" },
            { "name": "enable" }, { "name": "state" }, { "name": "state_moment" },
            { "name": "lock_state" }, { "name": "lock_state_moment" },
            { "name": "auth_direction" }, { "name": "auth_person" }, { "name": "auth_moment" } ],
        "rows": [ { "id": 1, "name": "Entrance", "mode": 0, "enable": true, "state": 2,
                    "state_moment": "2026-12-01T08:00:00", "lock_state": 0,
                    "lock_state_moment": "2026-12-01T08:00:00", "auth_direction": 1,
                    "auth_person": "Petrov", "auth_moment": "2026-12-01T07:59:00" },
                  { "id": 2, "name": "Store room", "mode": 1, "enable": false, "state": 0,
                    "state_moment": "2026-12-01T08:00:00", "lock_state": 3,
                    "lock_state_moment": "2026-12-01T08:00:00", "auth_direction": 0,
                    "auth_person": "", "auth_moment": "2026-12-01T08:00:00" } ] } } })";

// Counts the events the controller delivers.
class CCountingCollection : public CSkudChannelsCollection
{
public:
    using CSkudChannelsCollection::CSkudChannelsCollection;
    // Counts before the base class filters the event. A second subscription would deliver the same
    // event twice, and since repeated values emit nothing, the updated signal alone would not
    // reveal it.
    void receivedEvent(int server, const QString &section, const QVariantMap &map) override
    {
        ++events;
        CSkudChannelsCollection::receivedEvent(server, section, map);
    }
    int events = 0;
};

} // namespace

// The live channel states of one server: loads, pushed changes, the door
// commands and the life of the collection across reconnections and switches.
class TestChannelsCollection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newItemDefaults();
    void loadRows_data();
    void loadRows();
    void unreadableValuesReadAsEmpty();
    void failedLoadShowsTheError();
    void events_data();
    void events();
    void eventsOfOtherServersAndSectionsAreIgnored();
    void commandsAgainstPeer();
    void reconnectionsReloadWithOneSubscription();
    void setServer();

private:
    CSkudChannelsCollection *preloaded();
    CTestPeer *startPeer();

    CDeviceHub *hub = nullptr;
    QList<CTestPeer *> peers;
};

void TestChannelsCollection::initTestCase()
{
    RpcTest::requireTestCertificates();
}

// The hub starts without servers; tests that need a connection add it themselves. The global is
// set before any collection is made, because several tests pass a null first argument and so name
// no hub.
void TestChannelsCollection::init()
{
    hub = new CDeviceHub(QList<int>());
    g_DATAPROVIDER = hub;
}

// Runs after each test, also a failed one. The hub goes first, while the peers its sessions talk
// to still exist.
void TestChannelsCollection::cleanup()
{
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    qDeleteAll(peers);
    peers.clear();
}

// The peer joins the list before its scenario is loaded, so cleanup deletes it even if the JSON is
// rejected, which only prints a warning. Callers must check for null, returned when no peer
// started.
CTestPeer *TestChannelsCollection::startPeer()
{
    CTestPeer *peer = RpcTest::startPeer();
    if (peer) {
        peers.append(peer);
        QString error;
        if (!peer->scenario().loadJson(peerScenario, &error))
            qWarning() << error;
    }
    return peer;
}

// Gives a collection for server 1 that holds just channel 3 with the loaded values. It is built
// with the hub as first argument, and the tests that use it do not delete it.
CSkudChannelsCollection *TestChannelsCollection::preloaded()
{
    auto *collection = new CSkudChannelsCollection(hub, 1);
    load(collection, allFields, { rowOf(allFields, loaded) });
    return collection;
}

// An item is made the first time its id is asked for, and later requests return the same object, a
// child of the collection. Until data arrives its moments are a valid date, midnight of 1 January
// 2000 local time, not an invalid one.
void TestChannelsCollection::newItemDefaults()
{
    CSkudChannelsCollection collection(nullptr, 1);
    CSkudChannelsCollectionItem *item = collection.item(42);
    QCOMPARE(collection.item(42), item);
    QCOMPARE(item->parent(), &collection);
    const QDateTime neutral(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
    const QVariantMap expected { { "id", 42 }, { "name", QString() }, { "mode", 0 }, { "enable", false },
        { "state", 0 }, { "state_moment", neutral }, { "lock_state", 0 }, { "lock_state_moment", neutral },
        { "door_state", 0 }, { "door_state_moment", neutral }, { "defect_state", false },
        { "defect_state_moment", neutral }, { "crack_state", false }, { "crack_state_moment", neutral },
        { "fire_state", false }, { "fire_state_moment", neutral }, { "sabotage_state", false },
        { "sabotage_state_moment", neutral }, { "auth_direction", 0 }, { "auth_person", QString() },
        { "auth_moment", neutral } };
    QCOMPARE(fieldsOf(item), expected);
}

void TestChannelsCollection::loadRows_data()
{
    // The first column says which fields the second reply has, the next gives its values, and
    // changes lists what must then differ from the loaded map. Empty changes also mean that no
    // signal is expected.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QVariantMap>("changes");

    // Apart from the id, each value differs from the loaded one, so a field that was wrongly
    // applied or wrongly left alone shows. The moments are a minute apart, which also reveals two
    // mixed-up columns.
    const QVariantMap next { { "id", 3 }, { "name", "Side door" }, { "mode", 2 }, { "enable", false },
        { "state", 0 }, { "state_moment", at("2026-12-02T10:00:00") }, { "lock_state", 2 },
        { "lock_state_moment", at("2026-12-02T10:01:00") }, { "door_state", 2 },
        { "door_state_moment", at("2026-12-02T10:02:00") }, { "defect_state", false },
        { "defect_state_moment", at("2026-12-02T10:03:00") }, { "crack_state", true },
        { "crack_state_moment", at("2026-12-02T10:04:00") }, { "fire_state", false },
        { "fire_state_moment", at("2026-12-02T10:05:00") }, { "sabotage_state", true },
        { "sabotage_state_moment", at("2026-12-02T10:06:00") }, { "auth_direction", 0 },
        { "auth_person", "Sidorov" }, { "auth_moment", at("2026-12-02T10:07:00") } };
    // What remains when only the required columns id, name, enable and mode take effect; the id is
    // the same in both maps.
    const QVariantMap named { { "name", "Side door" }, { "mode", 2 }, { "enable", false } };

    QTest::newRow("every column") << allFields << next << next;
    // The row carries state 0, yet the item must stay at 2: in a load, a state counts only
    // together with its moment column.
    QTest::newRow("state without its moment keeps the state")
        << QStringList { "id", "name", "enable", "mode", "state" } << next << named;
    QTest::newRow("moment without its state keeps the moment")
        << QStringList { "id", "name", "enable", "mode", "lock_state_moment" } << next << named;
    // The columns are shuffled on purpose, to show that they are found by name and not by
    // position.
    QTest::newRow("door pair only")
        << QStringList { "mode", "door_state", "enable", "id", "door_state_moment", "name" } << next
        << applied(named, { { "door_state", 2 }, { "door_state_moment", at("2026-12-02T10:02:00") } });
    // Direction and person are there but the moment is not. The three count as one unit, so
    // neither of the two is taken over.
    QTest::newRow("incomplete authorisation is ignored")
        << QStringList { "id", "name", "enable", "mode", "auth_direction", "auth_person" } << next << named;
    QTest::newRow("whole authorisation")
        << QStringList { "id", "name", "enable", "mode", "auth_direction", "auth_person", "auth_moment" } << next
        << applied(named,
               { { "auth_direction", 0 }, { "auth_person", "Sidorov" }, { "auth_moment", at("2026-12-02T10:07:00") } });
    // Each of these four columns is required. Without one of them the whole reply is dropped,
    // although the other twenty columns are present and readable.
    for (const char *missing : { "id", "name", "enable", "mode" }) {
        QStringList fields = allFields;
        fields.removeOne(missing);
        QTest::addRow("no %s column applies nothing", missing) << fields << next << QVariantMap();
    }
    // The row is complete and only its id, -3, rules it out. It must neither touch channel 3 nor
    // add an item.
    QTest::newRow("negative id is skipped") << allFields << applied(next, { { "id", -3 } }) << QVariantMap();
}

// The second load has to update the existing item in place, as the pointer taken before it is read
// again afterwards.
void TestChannelsCollection::loadRows()
{
    QFETCH(QStringList, fields);
    QFETCH(QVariantMap, row);
    QFETCH(QVariantMap, changes);
    CSkudChannelsCollection *collection = preloaded();
    CSkudChannelsCollectionItem *item = collection->item(3);
    QCOMPARE(fieldsOf(item), loaded);
    // Attached after the first load, so it counts only what the second one emits.
    QSignalSpy updated(item, &CSkudChannelsCollectionItem::updated);
    load(collection, fields, { rowOf(fields, row) });
    QCOMPARE(fieldsOf(item), applied(loaded, changes));
    // One row gives one signal, however many of its fields changed.
    QCOMPARE(updated.count(), changes.isEmpty() ? 0 : 1);
    QCOMPARE(collection->count(), 1);
}

void TestChannelsCollection::unreadableValuesReadAsEmpty()
{
    CSkudChannelsCollection *collection = preloaded();
    // A short row is skipped; the row after it still counts.
    QVector<QVariant> shortRow = rowOf(allFields, applied(loaded, { { "id", 5 } }));
    // Leaves 20 values for 21 columns. Channel 5 must not appear, which the count of two, channels
    // 3 and 4, confirms.
    shortRow.removeLast();
    // Wrong types in a row of the right length do not reject the row: "open" as mode and "x" as
    // state read as 0, while the name and person beside them are kept.
    const QVariantMap bad { { "id", 4 }, { "name", "Gate" }, { "mode", "open" }, { "enable", "yes" },
        { "state", "x" }, { "state_moment", "yesterday" }, { "lock_state", QVariant() },
        { "lock_state_moment", 17 }, { "auth_direction", 1 }, { "auth_person", "Orlov" },
        { "auth_moment", "" } };
    load(collection, allFields, { shortRow, rowOf(allFields, bad) });
    QCOMPARE(collection->count(), 2);
    CSkudChannelsCollectionItem *item = collection->item(4);
    QCOMPARE(item->lockMode(), 0);
    QCOMPARE(item->state(), 0);
    // An unreadable moment replaces the default of the year 2000 with an invalid date, so code
    // that shows moments has to expect both.
    QVERIFY(!item->stateMoment().isValid());
    QCOMPARE(item->lockState(), 0);
    QVERIFY(!item->lockStateMoment().isValid());
    QVERIFY(!item->authMoment().isValid());
    QCOMPARE(item->authPerson(), QString("Orlov"));
    QCOMPARE(item->name(), QString("Gate"));

    // Empty header, empty body, a header without "&": nothing applied.
    const QVariantMap before = fieldsOf(collection->item(3));
    // Carries a new name for channel 3, so any of the malformed replies below that got through
    // would change the item.
    const TRows rows { rowOf(allFields, applied(loaded, { { "name", "Changed" } })) };
    CSkudChannelsCollection::selectReply(collection, 1, true, QByteArray(), CPeerSectionStore::table(rows));
    CSkudChannelsCollection::selectReply(collection, 1, true, metadata(allFields), QByteArray());
    CSkudChannelsCollection::selectReply(collection, 1, true, allFields.join('\n').toUtf8(), CPeerSectionStore::table(rows));
    // Here the header is good and the body is two bytes that do not form a table.
    CSkudChannelsCollection::selectReply(collection, 1, true, metadata(allFields), "\x01\x02");
    QCOMPARE(fieldsOf(collection->item(3)), before);
    // A reply marked successful but unreadable is dropped without a message to the user.
    QVERIFY(hub->messages.isEmpty());
}

// With success false the last two arguments change meaning: an error code stands in the header's
// place and the message text in the body's.
void TestChannelsCollection::failedLoadShowsTheError()
{
    CSkudChannelsCollection *collection = preloaded();
    // The length of 14 covers nine characters, the zero byte and "tail"; without it the array
    // would end at the zero byte. The text shown must stop there too.
    CSkudChannelsCollection::selectReply(collection, 1, false, "0x1000007", QByteArray("No access\0tail", 14));
    QCOMPARE(hub->messages.size(), 1);
    QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
    QCOMPARE(hub->messages.first().text, QString("No access"));
    QCOMPARE(fieldsOf(collection->item(3)), loaded);
}

// The expected signal has a column of its own because a change can be stored without being
// emitted.
void TestChannelsCollection::events_data()
{
    QTest::addColumn<QVariantMap>("event");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<bool>("emitted");

    // Unlike a load, an event may bring a state without its moment and still change it.
    QTest::newRow("state alone changes and emits") << QVariantMap { { "id", 3 }, { "state", 1 } } << 3
                                                   << QVariantMap { { "state", 1 } } << true;
    const QVariantMap doorMoment { { "door_state_moment", at("2026-12-03T12:00:00") } };
    QTest::newRow("door moment alone is stored silently")
        << applied(doorMoment, { { "id", 3 } }) << 3 << doorMoment << false;
    // The counterpart of the door row above: for an authorisation a new moment is enough to emit,
    // even with the same person and direction.
    const QVariantMap authMoment { { "auth_moment", at("2026-12-03T12:00:00") } };
    QTest::newRow("authorisation moment alone emits") << applied(authMoment, { { "id", 3 } }) << 3 << authMoment << true;
    QTest::newRow("the same values emit nothing") << QVariantMap { { "id", 3 }, { "state", 2 }, { "name", "Main door" } }
                                                  << 3 << QVariantMap() << false;
    // The word "delete" does not remove the channel; the fire state beside it is applied as usual,
    // from true to false.
    QTest::newRow("operation is not read")
        << QVariantMap { { "id", 3 }, { "operation", "delete" }, { "fire_state", false } } << 3
        << QVariantMap { { "fire_state", false } } << true;
    // A missing id reads as 0. The item for channel 0 has that id from the start, so only the name
    // really changes.
    QTest::newRow("no id applies to channel 0") << QVariantMap { { "name", "Nameless" } } << 0
                                                << QVariantMap { { "id", 0 }, { "name", "Nameless" } } << true;
}

void TestChannelsCollection::events()
{
    QFETCH(QVariantMap, event);
    QFETCH(int, channel);
    QFETCH(QVariantMap, changes);
    QFETCH(bool, emitted);
    CSkudChannelsCollection *collection = preloaded();
    CSkudChannelsCollectionItem *item = collection->item(channel);
    // Taken from the item and not from the loaded map, since channel 0 is made by the item() call
    // above and starts with defaults.
    const QVariantMap before = fieldsOf(item);
    QSignalSpy updated(item, &CSkudChannelsCollectionItem::updated);
    collection->receivedEvent(1, "SkudChannelsStates", event);
    QCOMPARE(fieldsOf(item), applied(before, changes));
    QCOMPARE(updated.count(), emitted ? 1 : 0);
}

// Most of these events carry state 0 against the loaded 2, so accepting one would change the item
// and emit.
void TestChannelsCollection::eventsOfOtherServersAndSectionsAreIgnored()
{
    CSkudChannelsCollection *collection = preloaded();
    QSignalSpy updated(collection->item(3), &CSkudChannelsCollectionItem::updated);
    collection->receivedEvent(2, "SkudChannelsStates", { { "id", 3 }, { "state", 0 } });
    // Differs from the real section name only in case; the comparison is exact.
    collection->receivedEvent(1, "skudchannelsstates", { { "id", 3 }, { "state", 0 } });
    collection->receivedEvent(1, "SkudChannels", { { "id", 3 }, { "state", 0 } });
    // An empty map is ignored altogether, whereas a map with values but no id goes to channel 0.
    // The final count of one shows that no such item was made.
    collection->receivedEvent(1, "SkudChannelsStates", {});
    collection->receivedEvent(1, "SkudChannelsStates", { { "id", -3 }, { "state", 0 } });
    QCOMPARE(updated.count(), 0);
    QCOMPARE(fieldsOf(collection->item(3)), loaded);
    QCOMPARE(collection->count(), 1);
}

// Follows commands from the item to the peer and back: the call goes out, the peer changes its
// channel state, and the item learns of it from the pushed event.
void TestChannelsCollection::commandsAgainstPeer()
{
    CTestPeer *peer = startPeer();
    QVERIFY(peer);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), sessionTimeout);

    CSkudChannelsCollection collection(nullptr, 1);
    // Requested before the reply is in, so it starts with defaults; the load then fills this same
    // object.
    CSkudChannelsCollectionItem *entrance = collection.item(1);
    QTRY_COMPARE(entrance->name(), QString("Entrance"));
    // The load names the section and holds no parameter map.
    const CTestPeer::Frame select = peer->frames(selectFunction).last();
    QCOMPARE(select.params.value("section").toString(), QString("SkudChannelsStates"));
    QVERIFY(CPeerSectionStore::paramsList(select.params.value("params").toByteArray()).isEmpty());
    QCOMPARE(entrance->stateMoment(), at("2026-12-01T08:00:00"));
    QCOMPARE(entrance->authPerson(), QString("Petrov"));
    QCOMPARE(entrance->authMoment(), at("2026-12-01T07:59:00"));
    QCOMPARE(collection.item(2)->lockState(), 3);

    // Open for exit, for entry by default and with any other direction, then a mode.
    QSignalSpy updated(entrance, &CSkudChannelsCollectionItem::updated);
    entrance->open(0);
    QTRY_COMPARE(entrance->lockState(), 1);
    QCOMPARE(updated.count(), 1);
    // Without an argument the direction is 1, entry.
    entrance->open();
    entrance->open(5);
    entrance->changeMode(2);
    // The mode change was sent last, so once it shows, the list of commands below can be compared
    // as a whole.
    QTRY_COMPARE(entrance->lockMode(), 2);
    // Only direction 0 selects the exit function. The 5 goes out unchanged with the entry
    // function.
    QCOMPARE(peer->scenario().channelStates().commands(),
        (QStringList { "openDoorExit(params) channel=1 direction=0", "openDoorEntry(params) channel=1 direction=1",
            "openDoorEntry(params) channel=1 direction=5", "changeDeviceMode(params) channel=1 mode=2" }));
    const QVariantMap exit
        = CPeerSectionStore::paramsList(peer->frames("openDoorExit(params)").first().params.value("params").toByteArray())
              .value(0);
    // Comparing the whole map also proves that no further parameters are sent.
    QCOMPARE(exit, (QVariantMap { { "channel", 1 }, { "direction", 0 } }));
    const QVariantMap mode = CPeerSectionStore::paramsList(
        peer->frames("changeDeviceMode(params)").first().params.value("params").toByteArray())
                                 .value(0);
    QCOMPARE(mode, (QVariantMap { { "channel", 1 }, { "mode", 2 } }));

    // Nothing for a disabled channel, a channel the server never sent, or a
    // collection without a server; a refused command is shown.
    const int sent = peer->frames().size();
    collection.item(2)->open();
    collection.item(2)->changeMode(0);
    // Channel 99 is made by this very request and, like each new item, starts disabled, so open()
    // sends nothing.
    collection.item(99)->open();
    CSkudChannelsCollection nowhere;
    nowhere.item(1)->open();
    nowhere.execute("openDoorEntry(params)", { { "channel", 1 } });
    // Goes straight to execute(), past the enabled check of an item, so the call for the unknown
    // channel 77 does reach the peer and is refused.
    collection.execute("openDoorEntry(params)", { { "channel", 77 }, { "direction", 1 } });
    QTRY_COMPARE(hub->messages.size(), 1);
    // The refused call was the last one made. Its error has arrived, so a call wrongly sent before
    // it would be counted here as well.
    QCOMPARE(peer->frames().size(), sent + 1);
    QVERIFY(!hub->messages.first().text.isEmpty());
    QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
}

// Each start of the server must load the states again, but must not add another subscription to
// the pushed changes.
void TestChannelsCollection::reconnectionsReloadWithOneSubscription()
{
    CTestPeer *peer = startPeer();
    QVERIFY(peer);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), sessionTimeout);
    CCountingCollection collection(nullptr, 1);
    // The first load has to be over before the frames are cleared, or it would be counted with the
    // reloads.
    QTRY_COMPARE(collection.item(1)->name(), QString("Entrance"));
    peer->clearFrames();

    for (int round = 0; round < 2; ++round) {
        peer->dropConnections();
        // Waiting for the loss first matters: the old session may still count as active right
        // after the drop, and the next wait would then pass at once.
        QTRY_VERIFY_WITH_TIMEOUT(!server->isActive(), sessionTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), sessionTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(peer->frames(selectFunction).size(), round + 1, sessionTimeout);
    }
    // A start signalled again while the session stays up.
    emit hub->serverStarted(1);
    emit hub->serverStarted(1);
    // Two loads from the reconnections and one for each of the two signals above.
    QTRY_COMPARE(peer->frames(selectFunction).size(), 4);
    QSignalSpy updated(collection.item(1), &CSkudChannelsCollectionItem::updated);
    // The two pushes carry different door states, 1 and then 2, so that each of them changes the
    // item and emits.
    peer->pushEvent("SkudChannelsStates", { { "id", 1 }, { "door_state", 1 } });
    QTRY_COMPARE(collection.item(1)->doorState(), 1);
    peer->pushEvent("SkudChannelsStates", { { "id", 1 }, { "door_state", 2 } });
    QTRY_COMPARE(collection.item(1)->doorState(), 2);
    // Anything more the pushes brought has come before this answer.
    QVERIFY(RpcTest::roundTrip(*peer));
    QCOMPARE(updated.count(), 2);
    // After four further starts, extra subscriptions would raise this number, while the signal
    // count above could still be 2.
    QCOMPARE(collection.events, 2);
}

void TestChannelsCollection::setServer()
{
    CTestPeer *first = startPeer();
    CTestPeer *second = startPeer();
    QVERIFY(first && second);
    CRpcServer *one = RpcTest::connectServer(hub->rpcController(), 1, *first);
    CRpcServer *two = RpcTest::connectServer(hub->rpcController(), 2, *second);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive() && two->isActive(), sessionTimeout);
    // Gives the second peer a single channel, number 7, which the first does not have, with just
    // the four required columns. The contents therefore tell which server was loaded.
    second->scenario().sections().setSection("SkudChannelsStates", [] {
        CPeerSectionStore::Section section;
        for (const char *name : { "id", "name", "enable", "mode" })
            section.columns.append(CPeerSectionStore::Column { name, "Std" });
        section.fields = QStringList { "id", "name", "enable", "mode" };
        section.rows.append({ { "id", 7 }, { "name", "Barrier" }, { "enable", true }, { "mode", 0 } });
        return section;
    }());

    CSkudChannelsCollection collection(nullptr, 1);
    QTRY_COMPARE(collection.item(1)->name(), QString("Entrance"));
    const int loads = first->frames(selectFunction).size();
    // Choosing the server already in use does nothing: both items stay and no new load is sent.
    collection.setServer(1);
    QCOMPARE(collection.count(), 2);
    // A load sent by mistake would have reached the peer before this answer, so the count below is
    // final.
    QVERIFY(RpcTest::roundTrip(*first, 1));
    QCOMPARE(first->frames(selectFunction).size(), loads);

    collection.setServer(2);
    QCOMPARE(collection.server(), 2);
    // The old channels are gone as soon as setServer() returns, before the new server has
    // answered.
    QCOMPARE(collection.count(), 0);
    QTRY_COMPARE(second->frames(selectFunction).size(), 1);
    // The count is awaited before item(7) is called, because that call would itself create the
    // channel.
    QTRY_COMPARE(collection.count(), 1);
    QCOMPARE(collection.item(7)->name(), QString("Barrier"));
    // Server 1's changes no longer reach it.
    first->pushEvent("SkudChannelsStates", { { "id", 7 }, { "name", "Elsewhere" } });
    // The two events touch different fields: the mode shows that server 2's change arrived, and
    // the name would give away server 1's.
    second->pushEvent("SkudChannelsStates", { { "id", 7 }, { "mode", 1 } });
    QTRY_COMPARE(collection.item(7)->lockMode(), 1);
    QCOMPARE(collection.item(7)->name(), QString("Barrier"));
}

// Called from main(), which adds the result to its total; the application object must already
// exist.
int runChannelsCollectionTests(int argc, char **argv)
{
    TestChannelsCollection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_channelscollection.moc"
