/*
 * Checks how a section's records are filled from a binary selection and then changed by pushed
 * events. Most tests call the collection directly with bytes or event maps, so no connection is
 * needed and the results are there at once; the last one runs the same paths through a real
 * session with a test peer. Each test function gets a fresh hub, also set as the global data
 * provider, and destroys its collections before cleanup releases that hub. Results are compared as
 * one-line texts and as lists of ids, which makes order part of the check.
 */
#include "callprobe.h"
#include "cdatacollection.h"
#include "cdatacollectionhash.h"
#include "cdatacollectionitem.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "cpeercollections.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QDataStream>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>


namespace {

// In milliseconds; used both for the session to come up and for the hub's release.
const int sessionTimeout = 10000;

// Flags and description may be left out, which gives an empty list and a null text. Parent 0
// stands for the top level in these tests.
CPeerCollections::Record record(int id, const QString &name, int parent, const QVector<quint8> &flags = {},
    const QString &description = QString())
{
    CPeerCollections::Record result;
    result.id = id;
    result.name = name;
    result.description = description;
    result.parent = parent;
    result.flags = flags;
    return result;
}

// A body of raw record byte arrays, each as the test wrote it.
QByteArray rawBody(const QList<QByteArray> &records, quint32 count)
{
    // The count is passed apart from the records so that a test can make the two disagree. Stream
    // version and byte order are fixed, or the bytes would depend on the Qt in use. Each record is
    // written with its own 4-byte length: one 4-byte record makes a body of 4 + 4 + 4 = 12 bytes.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << count;
    for (const QByteArray &one : records)
        stream << one;
    return bytes;
}

// Gives id, name, description, parent and flags, as in "5|North|main|0|0,1". Only a null name is
// marked; a null description looks like an empty one. A missing item becomes "none", so a
// comparison fails with a readable text instead of a crash.
QString describe(const CDataCollectionItem *item)
{
    if (!item)
        return QStringLiteral("none");
    QStringList flags;
    for (quint8 flag : item->flags())
        flags << QString::number(flag);
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(item->id())
        .arg(item->name().isNull() ? QStringLiteral("<null>") : item->name(), item->description())
        .arg(item->parent())
        .arg(flags.join(','));
}

// A null list and an empty one both give no ids. Tests that care about the difference check the
// pointer itself.
QList<int> ids(const CDataCollectionHash *hash)
{
    QList<int> result;
    if (hash) {
        for (const CDataCollectionItem *item : hash->all())
            result << item->id();
    }
    return result;
}

// District 11 lies inside 10, which lets a delete of 10 take a child along. Sidorov is archived
// from the start: the collection shows him, the record list in againstPeer does not.
const char scenario[] = R"({ "sections": {
    "Districts": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "descriptor" },
                                { "name": "parent", "type": "Districts" } ],
        "rows": [ { "id": 10, "name": "North", "parent_id": 0 }, { "id": 11, "name": "Harbour", "parent_id": 10 } ] },
    "Persons": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "descriptor" },
                              { "name": "flags" }, { "name": "archive" },
                              { "name": "parent", "type": "Districts" } ],
        "rows": [ { "id": 1, "name": "Ivanova", "descriptor": "guard", "flags": "1", "archive": false, "parent_id": 10 },
                  { "id": 2, "name": "Petrov", "descriptor": "driver", "flags": "", "archive": false, "parent_id": 11 },
                  { "id": 3, "name": "Sidorov", "descriptor": "cook", "flags": "", "archive": true, "parent_id": 11 } ] }
} })";

} // namespace

// The section data collection: the binary selection, the pushed events of
// "Persons" and "Districts", and a collection against a test peer.
class TestDataCollection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void decode_data();
    void decode();
    void eventFlags_data();
    void eventFlags();
    void personsEvents_data();
    void personsEvents();
    void districtDeleteTakesSubtree();
    void updateMovesBetweenChildLists();
    void insertOfPresentIdAppends();
    void ignoredEvents_data();
    void ignoredEvents();
    void anyEventsSelectAgain();
    void replyOfUnknownServerIsIgnored();
    void serversAndUnknownServer();
    void hashCursorAndIndex();
    void againstPeer();

private:
    CDataCollection *makeCollection(const QString &name, const QList<int> &servers = { 1 });

    CLightHub *hub = nullptr;
    QList<CTestPeer *> peers;
};

void TestDataCollection::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestDataCollection::init()
{
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
}

// The hub goes first, while its peers still exist, and the pointer is cleared because init makes a
// new hub for the next test. Clearing the list keeps later tests from deleting the same peers
// twice.
void TestDataCollection::cleanup()
{
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    qDeleteAll(peers);
    peers.clear();
}

// The servers are created before the collection, so it knows them from the start, but nothing
// connects them. The caller owns the result. A test that needs a second collection on the same
// servers calls the constructor itself, as calling this again would create the servers once more.
CDataCollection *TestDataCollection::makeCollection(const QString &name, const QList<int> &servers)
{
    for (int id : servers)
        hub->rpcController()->createServer(id)->setUsing(true);
    return new CDataCollection(name, hub);
}

void TestDataCollection::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("whole records")
        << CPeerCollections::body({ record(5, "North", 0, { 0, 1 }, "main"), record(6, "Pier", 5) })
        << QStringList { "5|North|main|0|0,1", "6|Pier||5|" };
    // A null name must come back null and not merely empty, which is why describe marks it.
    QTest::newRow("null texts")
        << CPeerCollections::body({ record(7, QString(), 3) }) << QStringList { "7|<null>||3|" };
    QByteArray idOnly;
    {
        QDataStream stream(&idOnly, QIODevice::WriteOnly);
        stream.setVersion(18);
        stream.setByteOrder(QDataStream::BigEndian);
        stream << qint32(9);
    }
    // Three cut records: the first ends after the id, the second loses its last two bytes and so
    // keeps only flag 1 of 1, 2, 3, and the third has two bytes, too few for an id, which leaves
    // id 0. None of them is dropped.
    const QByteArray whole = CPeerCollections::recordBytes(record(8, "Gate", 4, { 1, 2, 3 }, "east"));
    QTest::newRow("short records keep empty fields")
        << rawBody({ idOnly, whole.left(whole.size() - 2), QByteArray("\x00\x00", 2) }, 3)
        << QStringList { "9|<null>||0|", "8|Gate|east|4|1", "0|<null>||0|" };
    QTest::newRow("zero records") << rawBody({}, 0) << QStringList();
    // The count promises four billion records and the body holds one. Decoding has to stop where
    // the bytes end, not trust the count.
    QTest::newRow("count beyond the bytes") << rawBody({ idOnly }, 4000000000u) << QStringList { "9|<null>||0|" };
    QTest::newRow("empty body") << QByteArray() << QStringList();
}

void TestDataCollection::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, items);
    // The decoded items belong to the caller. They are turned into text and deleted before the
    // comparison, because a failed QCOMPARE leaves the function at once and would leak them.
    const QVector<CDataCollectionItem *> decoded = CDataCollection::decode(body);
    QStringList described;
    for (const CDataCollectionItem *item : decoded)
        described << describe(item);
    qDeleteAll(decoded);
    QCOMPARE(described, items);
}

// An event carries flags as text, one digit per flag, and the item always ends up with three. In
// "20x9" the 2 and 0 are taken, the letter counts as 0 and the fourth character is dropped, giving
// 2,0,0. Missing digits count as 0.
void TestDataCollection::eventFlags_data()
{
    QTest::addColumn<QVariantMap>("event");
    QTest::addColumn<QString>("item");

    const QVariantMap base { { "operation", "insert" }, { "id", 4 }, { "name", "Gate" } };
    QVariantMap one = base;
    one.insert("flags", "1");
    QVariantMap mixed = base;
    mixed.insert("flags", "20x9");
    QVariantMap empty = base;
    empty.insert("flags", "");
    QTest::newRow("one digit") << one << "4|Gate||0|1,0,0";
    QTest::newRow("a letter and a fourth digit") << mixed << "4|Gate||0|2,0,0";
    QTest::newRow("empty text") << empty << "4|Gate||0|0,0,0";
    QTest::newRow("no flags") << base << "4|Gate||0|0,0,0";
}

void TestDataCollection::eventFlags()
{
    QFETCH(QVariantMap, event);
    QFETCH(QString, item);
    QScopedPointer<CDataCollection> collection(makeCollection("DistrictsNew"));
    // An empty selection comes first, so the item found afterwards can only stem from the event.
    // The collection is named "DistrictsNew", while its events arrive under "Districts".
    collection->applySelect(1, CPeerCollections::body({}));
    collection->receivedEvent(1, "Districts", event);
    QCOMPARE(describe(collection->item(1, 4)), item);
}

// Deleting a person keeps the record and sets its third flag; a return clears that flag. Shorter
// lists are filled up with zeros first, so 7 becomes 7,0,1, and a fourth flag stays as it was.
void TestDataCollection::personsEvents_data()
{
    QTest::addColumn<QVector<quint8>>("flags");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("item");

    QTest::newRow("delete archives") << QVector<quint8> {} << "delete" << "1|Ivanova||10|0,0,1";
    QTest::newRow("delete keeps the first flag") << QVector<quint8> { 7 } << "delete" << "1|Ivanova||10|7,0,1";
    QTest::newRow("return from archive") << QVector<quint8> { 0, 0, 1, 4 } << "return_from_archive"
                                         << "1|Ivanova||10|0,0,0,4";
}

void TestDataCollection::personsEvents()
{
    QFETCH(QVector<quint8>, flags);
    QFETCH(QString, operation);
    QFETCH(QString, item);
    QScopedPointer<CDataCollection> collection(makeCollection("PersonsNew"));
    QCOMPARE(collection->type(), QString("Persons"));
    collection->applySelect(1, CPeerCollections::body({ record(1, "Ivanova", 10, flags) }));
    // The spies are made after the selection, so they count the signals of the event alone: one
    // before the change and one after it.
    QSignalSpy begun(collection.data(), &CDataCollection::updatedBegin);
    QSignalSpy updated(collection.data(), &CDataCollection::updated);
    collection->receivedEvent(1, "Persons", { { "operation", operation }, { "id", 1 } });
    QCOMPARE(describe(collection->item(1, 1)), item);
    QCOMPARE(begun.count(), 1);
    QCOMPARE(updated.count(), 1);
    // An archived person also stays in the child list of the district.
    QCOMPARE(ids(collection->items(1, 10)), QList<int> { 1 });
}

void TestDataCollection::districtDeleteTakesSubtree()
{
    QScopedPointer<CDataCollection> districts(makeCollection("DistrictsNew"));
    QScopedPointer<CDataCollection> persons(new CDataCollection("PersonsNew", hub));
    // The tree is 10 with children 11 and 14, and 12 below 11; 13 stands apart. Deleting 10 must
    // therefore leave 13 alone, although the event names no other id.
    districts->applySelect(1,
        CPeerCollections::body({ record(10, "North", 0), record(11, "Harbour", 10), record(12, "Pier", 11),
            record(13, "South", 0), record(14, "Quay", 10) }));
    persons->applySelect(1, CPeerCollections::body({ record(1, "Ivanova", 12), record(2, "Petrov", 13) }));
    districts->receivedEvent(1, "Districts", { { "operation", "delete" }, { "id", 10 } });
    QCOMPARE(ids(districts->items(1)), QList<int> { 13 });
    // A parent without children has no list at all: the result is null, not an empty list.
    QVERIFY(!districts->items(1, 10));
    QVERIFY(!districts->items(1, 11));
    QCOMPARE(ids(districts->items(1, 0)), QList<int> { 13 });
    QVERIFY(!districts->item(1, 12));
    // The persons collection is not touched by a district event. Ivanova still hangs under 12,
    // which is gone from the districts.
    QCOMPARE(ids(persons->items(1)), (QList<int> { 1, 2 }));
    QCOMPARE(ids(persons->items(1, 12)), QList<int> { 1 });
}

void TestDataCollection::updateMovesBetweenChildLists()
{
    QScopedPointer<CDataCollection> persons(makeCollection("PersonsNew"));
    persons->applySelect(1,
        CPeerCollections::body({ record(1, "Ivanova", 10, { 1, 1, 1, 1 }), record(2, "Petrov", 11),
            record(3, "Sidorov", 10) }));
    // Kept to compare the pointer later: an update that leaves the parent as it is must not build
    // a new child list.
    const CDataCollectionHash *northBefore = persons->items(1, 10);
    // The parent stays: no child list changes; texts and flags are replaced.
    persons->receivedEvent(1, "Persons",
        { { "operation", "update" }, { "id", 1 }, { "name", "Ivanova A." }, { "descriptor", "chief" },
            { "flags", "21" }, { "district_id", 10 }, { "parent_id", 99 } });
    // For persons the parent is read from "district_id", so the 99 in "parent_id" has no effect.
    // Flags are replaced as a whole: 1,1,1,1 with the text "21" becomes 2,1,0.
    QCOMPARE(describe(persons->item(1, 1)), QString("1|Ivanova A.|chief|10|2,1,0"));
    QCOMPARE(persons->items(1, 10), northBefore);
    QCOMPARE(ids(persons->items(1, 10)), (QList<int> { 1, 3 }));
    // The only child of 11 moves: 11 loses its list.
    persons->receivedEvent(1, "Persons", { { "operation", "update" }, { "id", 2 }, { "district_id", 10 } });
    QVERIFY(!persons->items(1, 11));
    // A moved item goes to the end of its new child list, giving 1, 3, 2, while its place in the
    // full list stays the same.
    QCOMPARE(ids(persons->items(1, 10)), (QList<int> { 1, 3, 2 }));
    QCOMPARE(ids(persons->items(1)), (QList<int> { 1, 2, 3 }));
    // Outside "Persons" the parent comes from "parent_id".
    QScopedPointer<CDataCollection> districts(new CDataCollection("DistrictsNew", hub));
    districts->applySelect(1, CPeerCollections::body({ record(5, "North", 0) }));
    districts->receivedEvent(1, "Districts",
        { { "operation", "update" }, { "id", 5 }, { "name", "North" }, { "parent_id", 7 }, { "district_id", 8 } });
    // Here 7 is taken from "parent_id" and the 8 in "district_id" is ignored. The top level then
    // loses its list, as its only child has moved away.
    QCOMPARE(describe(districts->item(1, 5)), QString("5|North||7|0,0,0"));
    QVERIFY(!districts->items(1, 0));
}

// An insert does not look for an existing id. Both items stay in the full list and each under its
// own parent, but a lookup by id now finds the newer one.
void TestDataCollection::insertOfPresentIdAppends()
{
    QScopedPointer<CDataCollection> persons(makeCollection("PersonsNew"));
    persons->applySelect(1, CPeerCollections::body({ record(1, "Ivanova", 10) }));
    persons->receivedEvent(1, "Persons",
        { { "operation", "insert" }, { "id", 1 }, { "name", "Second" }, { "district_id", 11 } });
    QCOMPARE(ids(persons->items(1)), (QList<int> { 1, 1 }));
    QCOMPARE(persons->item(1, 1)->name(), QString("Second"));
    QCOMPARE(ids(persons->items(1, 11)), QList<int> { 1 });
    QCOMPARE(ids(persons->items(1, 10)), QList<int> { 1 });
}

// Each row is an event that must change nothing: an operation that is unknown, absent or without
// effect here, or an id that is 0 or absent.
void TestDataCollection::ignoredEvents_data()
{
    QTest::addColumn<QVariantMap>("event");
    QTest::newRow("update_any") << QVariantMap { { "operation", "update_any" }, { "id", 1 } };
    QTest::newRow("unknown operation") << QVariantMap { { "operation", "rename" }, { "id", 1 } };
    QTest::newRow("no operation") << QVariantMap { { "id", 1 } };
    QTest::newRow("id 0") << QVariantMap { { "operation", "delete" }, { "id", 0 } };
    QTest::newRow("no id") << QVariantMap { { "operation", "delete" } };
}

void TestDataCollection::ignoredEvents()
{
    QFETCH(QVariantMap, event);
    QScopedPointer<CDataCollection> districts(makeCollection("DistrictsNew"));
    districts->applySelect(1, CPeerCollections::body({ record(1, "North", 0) }));
    QSignalSpy begun(districts.data(), &CDataCollection::updatedBegin);
    QSignalSpy updated(districts.data(), &CDataCollection::updated);
    districts->receivedEvent(1, "Districts", event);
    // The second event is a valid delete of an existing id, but for a server the collection does
    // not know, so it is ignored too.
    districts->receivedEvent(5, "Districts", { { "operation", "delete" }, { "id", 1 } });
    QCOMPARE(begun.count(), 0);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(ids(districts->items(1)), QList<int> { 1 });
}

void TestDataCollection::anyEventsSelectAgain()
{
    QScopedPointer<CDataCollection> districts(makeCollection("DistrictsNew", { 1, 2 }));
    districts->applySelect(1, CPeerCollections::body({ record(1, "North", 0) }));
    districts->applySelect(2, CPeerCollections::body({ record(2, "South", 0) }));
    QSignalSpy updated(districts.data(), &CDataCollection::updated);
    // The event comes from server 2 and carries no id, yet the selections of both servers are
    // dropped, with one signal for each.
    districts->receivedEvent(2, "Districts", { { "operation", "insert_any" } });
    // Both servers are cleared; neither is active, so nothing is sent and nothing loads.
    QCOMPARE(updated.count(), 2);
    QVERIFY(districts->isEmpty(1));
    QVERIFY(districts->isEmpty(2));
    QVERIFY(!districts->isLoading(1));
}

void TestDataCollection::replyOfUnknownServerIsIgnored()
{
    QScopedPointer<CDataCollection> districts(makeCollection("DistrictsNew"));
    QSignalSpy updated(districts.data(), &CDataCollection::updated);
    // The reply handler is static and gets its collection as the first argument. Server 4 was
    // never created, so even a good reply must not add it to the list.
    CDataCollection::serverReply(districts.data(), 4, true, {}, CPeerCollections::body({ record(1, "North", 0) }));
    QCOMPARE(updated.count(), 0);
    QCOMPARE(districts->servers(), QList<int> { 1 });
    QVERIFY(!districts->items(4));
    // A lost server is not awaited; a failed selection leaves it empty and not loading.
    districts->onServerDisconnected(1);
    QVERIFY(!districts->isLoading(1));
    // In a failed reply the body is an error text, which must not be decoded as records.
    CDataCollection::serverReply(districts.data(), 1, false, {}, "Access denied");
    QVERIFY(!districts->isLoading(1));
    QVERIFY(districts->isEmpty(1));
    // A reply may arrive without a collection; it is then dropped, and the existing one stays
    // empty.
    CDataCollection::serverReply(nullptr, 1, true, {}, CPeerCollections::body({ record(1, "North", 0) }));
    QVERIFY(districts->isEmpty(1));
}

void TestDataCollection::serversAndUnknownServer()
{
    QScopedPointer<CDataCollection> none(new CDataCollection("DistrictsNew", hub));
    // With no server known, the default server is 0, and questions about any server are answered
    // as empty and not loading.
    QCOMPARE(none->server(), 0);
    QVERIFY(none->isEmpty(3));
    QVERIFY(!none->isLoading(3));
    // The explicit QString chooses the text search; an int in this place asks for the children of
    // a parent.
    QVERIFY(none->items(3, QString("N")).isEmpty());
    QScopedPointer<CDataCollection> several(makeCollection("DistrictsNew", { 7, 3, 5 }));
    // The lowest id is the default, not the first one created: 7, 3, 5 gives 3.
    QCOMPARE(several->server(), 3);
    QCOMPARE(several->selectionName(), QString("DistrictsNew"));
    several->applySelect(3,
        CPeerCollections::body({ record(1, "North", 0, {}, "Main gate"), record(2, "South", 0, {}, "mainland") }));
    // The search looks in the description and expects its text in upper case. "MAIN" finds both
    // "Main gate" and "mainland", while "main" finds nothing.
    QCOMPARE(several->items(3, QString("MAIN")).size(), 2);
    QCOMPARE(several->items(3, QString("main")).size(), 0);
}

void TestDataCollection::hashCursorAndIndex()
{
    CDataCollectionHash hash;
    QVERIFY(!hash.next());
    // The items live on the stack, so this test also relies on the hash not deleting what it
    // holds, neither in remove nor in clear.
    CDataCollectionItem first;
    first.setId(4);
    CDataCollectionItem second;
    second.setId(9);
    hash.append(&first);
    hash.append(nullptr);
    hash.append(&second);
    // The cursor now stands before the first item, so there is no value and the key is 0 until
    // next() is called. That is what lets the loop below start with next().
    hash.begin();
    QVERIFY(!hash.value());
    QCOMPARE(hash.key(), 0);
    QList<int> walked;
    while (hash.next())
        walked << hash.key();
    // The null item was not stored, so the walk meets 4 and 9 only. After the end the cursor stays
    // on the last item.
    QCOMPARE(walked, (QList<int> { 4, 9 }));
    QCOMPARE(hash.key(), 9);
    hash.remove(4);
    QCOMPARE(hash.count(), 1);
    QCOMPARE(hash.value(9), &second);
    QVERIFY(!hash.value(4));
    // Removing an id that is not there changes nothing.
    hash.remove(77);
    QCOMPARE(hash.count(), 1);
    hash.clear();
    QVERIFY(hash.isEmpty());
}

void TestDataCollection::againstPeer()
{
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    // Handed to the list at once, so cleanup deletes the peer even if a later check ends the
    // function early.
    peers.append(peer);
    QString error;
    // The scenario is loaded before the connection is made, so the first selection already finds
    // its rows.
    QVERIFY2(peer->scenario().loadJson(scenario, &error), qPrintable(error));
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), sessionTimeout);

    // Locals, destroyed when the function returns and so before cleanup releases the hub. Their
    // selections arrive through the event loop, which is why the checks below wait and retry.
    CDataCollection persons("PersonsNew", hub);
    CDataCollection districts("DistrictsNew", hub);
    QTRY_COMPARE(ids(persons.items(1)), (QList<int> { 1, 2, 3 }));
    QTRY_COMPARE(ids(districts.items(1)), (QList<int> { 10, 11 }));
    QCOMPARE(describe(persons.item(1, 1)), QString("1|Ivanova|guard|10|1,0,0"));
    QVERIFY(persons.item(1, 3)->isArchived());
    // The request names the selection, "PersonsNew", and not the plain section. It is the first
    // one because this collection was created first.
    QCOMPARE(peer->frames("selectData(section, params)").first().params.value("section").toString(),
        QString("PersonsNew"));

    // A write through a record list comes back to the collection as an event.
    CObjectList list(nullptr, "Persons", {}, 1);
    // Two rows, not three, as the archived person is left out of the list.
    QTRY_COMPARE(list.rowCount(), 2);
    list.updateRecord({ { ":id", 2 }, { ":name", "Petrov P." }, { ":parent_id", 10 } }, 1);
    QTRY_COMPARE(persons.item(1, 2)->name(), QString("Petrov P."));
    // The write named no description, and the old one must survive the round trip. The new parent
    // moves the person from 11 to 10.
    QCOMPARE(persons.item(1, 2)->description(), QString("driver"));
    QCOMPARE(ids(persons.items(1, 10)), (QList<int> { 1, 2 }));

    // Archiving a district's persons and returning one.
    persons.execute(1, "archivatePersons(params)", { { "district", 10 } });
    // Both persons are in district 10 by now, Petrov only because of the write above, so the order
    // of these steps matters.
    QTRY_VERIFY(persons.item(1, 1)->isArchived());
    QTRY_VERIFY(persons.item(1, 2)->isArchived());
    persons.execute(1, "returnFromArchive(params)", { { "section", "Persons" }, { "id", 2 } });
    QTRY_VERIFY(!persons.item(1, 2)->isArchived());
    QVERIFY(persons.item(1, 1)->isArchived());

    // Pushed by the server: a district subtree deleted.
    peer->pushEvent("Districts", { { "operation", "delete" }, { "id", 10 } });
    QTRY_VERIFY(districts.items(1)->isEmpty());
    QCOMPARE(persons.items(1)->count(), 3);

    // The server lost: nothing is awaited from it; back: loading, then selected again.
    QSignalSpy updated(&persons, &CDataCollection::updated);
    // Called on the persons collection directly; the real session stays up. That is why the
    // selection sent after the reconnect can be answered.
    persons.onServerDisconnected(1);
    QVERIFY(!persons.isLoading(1));
    QVERIFY(persons.isEmpty(1));
    persons.onServerConnected(1);
    // Loading is set within the call itself, before the event loop has run, so this is checked
    // without waiting. The end of loading depends on the reply and has to be awaited.
    QVERIFY(persons.isLoading(1));
    QTRY_VERIFY(!persons.isLoading(1));
    QCOMPARE(persons.items(1)->count(), 3);
}

// Lets the shared main of the tree tests run this class. The value is the number of failed tests,
// which main adds up over its suites.
int runDataCollectionTests(int argc, char **argv)
{
    TestDataCollection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datacollection.moc"
