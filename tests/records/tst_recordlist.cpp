/*
 * Checks how record lists, single records and collections stay in step with peers that really
 * store sections and answer calls over TLS. A test starts one or two peers, connects a server to
 * each, waits for the active session, then creates its objects and polls them while the event loop
 * delivers replies and pushed events. Objects find the hub through a global, so it is set before
 * each test. Records are told apart by server and id together, because both peers use some of the
 * same ids. Where a test shows that nothing was sent, it drains the calls first.
 */
#include "callprobe.h"
#include "clighthub.h"
#include "cobjectcollection.h"
#include "cobjectitem.h"
#include "cobjectlist.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "recordshub.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// Milliseconds. The QTRY waits end as soon as their condition holds, so a generous value costs
// time only when a test fails.
const int sessionTimeout = 10000;
// Peers count, ignore and script calls under this exact text, so it has to match the call the
// lists send.
const QByteArray selectCall = "selectData(section, params)";

// A "Posts" section of id, name and the link column "parent" (parent_id, parent_name).
QByteArray postsScenario(const QString &rows)
{
    // Only the rows vary: they replace %1 as JSON objects separated by commas. The link column
    // needs both parent_id and parent_name in a row to be complete.
    return QStringLiteral(R"({ "sections": { "Posts": {
        "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                     { "name": "parent", "type": "Districts" } ],
        "rows": [ %1 ] } } })")
        .arg(rows)
        .toUtf8();
}

// Tests rely on this order, with ids 1 to 3 in rows 0 to 2, and on the next insert into this store
// getting id 4.
const QString firstRows = R"({ "id": 1, "name": "Guard", "parent_id": 10, "parent_name": "HQ" },
    { "id": 2, "name": "Chief", "parent_id": 10, "parent_name": "HQ" },
    { "id": 3, "name": "Driver", "parent_id": 11, "parent_name": "Garage" })";
// The same id 2 names another record on the second server.
const QString secondRows = R"({ "id": 2, "name": "Cook", "parent_id": 20, "parent_name": "Canteen" },
    { "id": 7, "name": "Nurse", "parent_id": 21, "parent_name": "Clinic" })";

// The row of the record (server, id) found by walking the records.
int scanRow(const CObjectList &list, int server, int id)
{
    // Walks the records rather than asking list.row(), so that a test can hold the list's own
    // lookup against the actual order.
    const QVector<SRecord> records = list.records();
    for (int row = 0; row < records.size(); ++row) {
        if (records.at(row).server == server && records.at(row).id == id)
            return row;
    }
    // The same answer list.row() gives for a missing record, so the two can be compared directly.
    return -1;
}

} // namespace

// Record lists, single records and collections against section-store peers
// over TLS, through the hub's controller.
class TestRecordList : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the private slots as tests in the order declared, except these three and
    // accessErrors_data(), which supplies the rows for accessErrors().
    void initTestCase();
    void init();
    void cleanup();

    void listOfEveryServerMergesBothServers();
    void pushedEventsOfEachOperation();
    void pushedUpdateAfterOtherServerReselected();
    void writesWithServerZeroGoToOneServer();
    void deleteReplyRemovesEveryRecordNamed();
    void accessErrors_data();
    void accessErrors();
    void singleRecordInsertHandsOverId();
    void collectionFilters();
    void collectionKeysRowsById();
    void sharedListFillsWhenServersStart();
    void storeRefusesKeysOutsideFields();
    void archiveThroughNamedOperation();

private:
    CTestPeer *addPeer(const QString &rows);
    CRpcServer *connectServer(int id, CTestPeer *peer);
    // A peer with the rows, and server id on it with its session active.
    void startServer(int id, const QString &rows, CTestPeer *&peer);
    // Server 1 on a peer with firstRows, server 2 on one with secondRows.
    void startBothServers(CTestPeer *&first, CTestPeer *&second);
    // Waits until every call sent to the server so far has been answered
    // (server 0: by the given number of active servers).
    void drain(int server, int servers = 1);

    // Both pointers are valid only from init() to cleanup(); the controller is obtained from the
    // hub and is cleared together with it.
    CLightHub *hub = nullptr;
    CRpcController *controller = nullptr;
    QList<CTestPeer *> peers;
};

void TestRecordList::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestRecordList::init()
{
    // The tests create lists without handing them a hub, so the global has to point to the new one
    // before any list exists.
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
    controller = hub->rpcController();
    QVERIFY(controller);
}

void TestRecordList::cleanup()
{
    // A key that a peer's store did not know fails the test here, even if its own checks passed. A
    // test that sends such a key on purpose must clear the record of it before it ends.
    for (CTestPeer *peer : qAsConst(peers))
        QVERIFY2(peer->scenario().sections().unknownKeys().isEmpty(),
            qPrintable(peer->scenario().sections().unknownKeys().join(", ")));
    // The hub is released while the peers still exist, so its sessions do not lose their other end
    // first.
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    controller = nullptr;
    // The pointers dangle after qDeleteAll(), so the list is emptied before the next test adds its
    // own peers.
    qDeleteAll(peers);
    peers.clear();
}

// Returns null only if the peer did not start. It is stored in peers before the scenario is
// loaded, so cleanup() deletes it even when the JSON is rejected; in that case the error is logged
// and the peer is still returned.
CTestPeer *TestRecordList::addPeer(const QString &rows)
{
    CTestPeer *peer = RpcTest::startPeer();
    if (!peer)
        return nullptr;
    peers.append(peer);
    QString error;
    if (!peer->scenario().loadJson(postsScenario(rows), &error))
        qWarning() << "scenario:" << error;
    return peer;
}

// The peer is dereferenced here, so callers verify the pointer first.
CRpcServer *TestRecordList::connectServer(int id, CTestPeer *peer)
{
    return RpcTest::connectServer(controller, id, *peer);
}

// A failed QVERIFY or QTRY leaves only this helper, not the test that called it. Callers therefore
// ask QTest::currentTestFailed() afterwards and return before they use the peer.
void TestRecordList::startServer(int id, const QString &rows, CTestPeer *&peer)
{
    peer = addPeer(rows);
    QVERIFY(peer);
    CRpcServer *record = connectServer(id, peer);
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), sessionTimeout);
}

void TestRecordList::startBothServers(CTestPeer *&first, CTestPeer *&second)
{
    startServer(1, firstRows, first);
    startServer(2, secondRows, second);
}

// Called before checks that something did not happen: without it, a count of zero could just mean
// that the call was still on its way. With two active servers, drain(0, 2) waits for two replies
// to the one call.
void TestRecordList::drain(int server, int servers)
{
    CallProbe probe;
    probe.execute("drain()", {}, &CallProbe::callReply, server);
    QTRY_COMPARE(probe.replies.size(), servers);
}

void TestRecordList::listOfEveryServerMergesBothServers()
{
    CTestPeer *first = nullptr;
    CTestPeer *second = nullptr;
    startBothServers(first, second);
    if (QTest::currentTestFailed())
        return;

    // Server 0 stands for every server, so the 3 rows of the first peer and the 2 of the second
    // make 5.
    CObjectList list(nullptr, "Posts", {}, 0);
    QSignalSpy loaded(&list, &CObjectList::dataLoaded);
    QTRY_COMPARE(list.rowCount(), 5);
    // One signal covers both replies; it does not come once per server.
    QCOMPARE(loaded.count(), 1);
    QVERIFY(list.isLoaded());
    QCOMPARE(list.servers(), (QList<int> { 1, 2 }));
    // The link column travels as two fields, so three columns give four fields.
    QCOMPARE(list.fields(), (QStringList { "id", "name", "parent_id", "parent_name" }));
    // Id 2 is held by both servers, and only the pair of server and id tells Chief from Cook.
    QCOMPARE(list.view(list.row(1, 2), "name"), QString("Chief"));
    QCOMPARE(list.view(list.row(2, 2), "name"), QString("Cook"));
    // For a link column view() gives the name part and link() the id part.
    QCOMPARE(list.view(list.row(2, 7), "parent"), QString("Clinic"));
    QCOMPARE(list.link(list.row(1, 3), "parent"), 11);
    QCOMPARE(list.row(5, 77), -1);
    QVERIFY(!list.item(-1));

    QStringList walked;
    // begin() stands before the first record, and each next() moves on to one that id() and
    // server() then read. After the last record the cursor is -1 and reading by name gives an
    // invalid value.
    list.begin();
    while (list.next())
        walked << QStringLiteral("%1@%2").arg(list.id()).arg(list.server());
    QCOMPARE(walked.size(), 5);
    QCOMPARE(list.cursor(), -1);
    QVERIFY(!list.value("name").isValid());

    // The test owns the item it gets from the list, and the scoped pointer deletes it.
    QScopedPointer<CObjectItem> item(list.item(list.row(2, 7)));
    QVERIFY(item);
    QCOMPARE(item->server(), 2);
    QTRY_COMPARE(item->view("name"), QString("Nurse"));
    QCOMPARE(second->frames(selectCall).last().params.value("section").toString(), QString("Posts"));
}

// Pushed events change the list but not the peer's stored rows. That is why the real insert
// further down gets id 4, although a record with id 40 was announced before.
void TestRecordList::pushedEventsOfEachOperation()
{
    CTestPeer *peer = nullptr;
    startServer(1, firstRows, peer);
    if (QTest::currentTestFailed())
        return;
    CObjectList list(nullptr, "Posts", {}, 1);
    QTRY_COMPARE(list.rowCount(), 3);
    QSignalSpy inserted(&list, &CObject::insertedRecord);
    QSignalSpy insertedAny(&list, &CObject::insertedRecords);
    QSignalSpy updatedAny(&list, &CObject::updatedRecords);
    QSignalSpy deletedAny(&list, &CObject::deletedRecords);

    peer->pushEvent("Posts", { { "operation", "insert" }, { "id", 40 }, { "name", "Medic" } });
    QTRY_COMPARE(list.rowCount(), 4);
    QCOMPARE(list.view(3, "name"), QString("Medic"));
    // A field the insert event leaves out reads as an invalid value.
    QVERIFY(!list.value(3, "parent").isValid());
    QCOMPARE(inserted.count(), 1);

    peer->pushEvent("Posts", { { "operation", "update" }, { "id", 2 }, { "name", "Boss" } });
    QTRY_COMPARE(list.view(1, "name"), QString("Boss"));
    // An update replaces only the fields it carries, so the parent link is still 10.
    QCOMPARE(list.link(1, "parent"), 10);

    peer->pushEvent("Posts", { { "operation", "delete" }, { "id", 1 } });
    QTRY_COMPARE(list.rowCount(), 3);
    // Row 0 was removed, so the later rows move up by one and id 2 is now first.
    QCOMPARE(list.id(0), 2);

    peer->pushEvent("Posts", { { "operation", "insert_any" } });
    peer->pushEvent("Posts", { { "operation", "update_any" }, { "id", 3 } });
    peer->pushEvent("Posts", { { "operation", "delete_any" } });
    peer->pushEvent("Posts", { { "operation", "delete" } });
    // Both delete_any and the delete without an id end in deletedRecords, hence 2. They were
    // pushed last, so once they have arrived the two earlier events have been handled as well.
    QTRY_COMPARE(deletedAny.count(), 2);
    QCOMPARE(insertedAny.count(), 1);
    QCOMPARE(updatedAny.count(), 1);
    // The signal hands on the fields of the event, so a receiver can still learn the id.
    QCOMPARE(updatedAny.first().first().toMap().value("id").toInt(), 3);
    // Events of this kind only notify; the rows stay as they were.
    QCOMPARE(list.rowCount(), 3);

    // Real writes: the reply and the pushed event of one insert make one record.
    QSignalSpy updated(&list, &CObject::updated);
    list.insertRecord({ { ":name", "Clerk" }, { ":parent_id", 11 } }, 1);
    QTRY_COMPARE(updated.count(), 1);
    // The list now holds ids 2, 3, 40 and 4. Counting the reply and the event separately would
    // give 5 rows.
    QCOMPARE(list.rowCount(), 4);
    QCOMPARE(list.view(list.row(1, 4), "name"), QString("Clerk"));
    list.updateRecord({ { ":id", 3 }, { ":name", "Chauffeur" } });
    QTRY_COMPARE(list.view(list.row(1, 3), "name"), QString("Chauffeur"));
    // An updated record keeps its row: id 3 still follows id 2.
    QCOMPARE(list.row(1, 3), 1);
    list.deleteRecord({ { ":id", 2 } }, 1);
    QTRY_COMPARE(list.rowCount(), 3);
    QCOMPARE(list.row(1, 2), -1);
}

// Guards the lookup by server and id after one server's rows have been replaced and so have
// changed place. A position remembered from before would then point at another server's record.
void TestRecordList::pushedUpdateAfterOtherServerReselected()
{
    CTestPeer *first = addPeer(firstRows);
    CTestPeer *second = addPeer(secondRows);
    QVERIFY(first && second);
    CRpcServer *one = connectServer(1, first);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive(), sessionTimeout);
    CObjectList list(nullptr, "Posts", {}, 0);
    // From here on the list selects again by itself when a server's session starts, which is how
    // server 2's rows get in below.
    RecordsHub::followServers(&list);
    QTRY_COMPARE(list.rowCount(), 3);

    // Server 2 starts; only it answers the new select: its rows come last.
    first->ignore(selectCall);
    CRpcServer *two = connectServer(2, second);
    QTRY_VERIFY_WITH_TIMEOUT(two->isActive(), sessionTimeout);
    QTRY_COMPARE(list.rowCount(), 5);
    // Server 1 keeps rows 0 to 2, so ids 2 and 7 of server 2 take rows 3 and 4.
    QCOMPARE(scanRow(list, 2, 7), 4);
    // Server 2 may answer before server 1 has even received its select: that
    // one is ignored before server 1 answers again.
    QTRY_COMPARE(first->frames(selectCall).size(), 2);

    // Server 1 reads again alone: its rows move behind server 2's.
    first->clearScript();
    // With server 2 silent, its old rows stay while those of server 1 are replaced.
    second->ignore(selectCall);
    QSignalSpy updated(&list, &CObject::updated);
    // Called directly to make the list select again without a real reconnect.
    list.serverConnected(1);
    QTRY_COMPARE(updated.count(), 1);
    // The three rows before it were taken out and added again at the end, so the record moved from
    // row 4 to row 1.
    QCOMPARE(scanRow(list, 2, 7), 1);
    QCOMPARE(list.row(2, 7), 1);

    second->pushEvent("Posts", { { "operation", "update" }, { "id", 7 }, { "name", "Head nurse" } });
    QTRY_COMPARE(list.view(1, "name"), QString("Head nurse"));
    // Row 4, where record (2, 7) stood before, now holds (1, 3). An update applied by the old
    // position would have renamed Driver instead.
    QCOMPARE(list.view(scanRow(list, 1, 3), "name"), QString("Driver"));

    second->pushEvent("Posts", { { "operation", "delete" }, { "id", 2 } });
    QTRY_COMPARE(list.rowCount(), 4);
    QCOMPARE(scanRow(list, 2, 2), -1);
    // The delete came from server 2, so the id 2 of server 1 stays, and (2, 7) moves up to row 0.
    QCOMPARE(list.view(list.row(1, 2), "name"), QString("Chief"));
    QCOMPARE(list.row(2, 7), 0);
}

// With server 0 a write goes to the server that holds the record. If both hold the id, or the item
// has no server, nothing is sent, since the wrong record could be changed.
void TestRecordList::writesWithServerZeroGoToOneServer()
{
    CTestPeer *first = nullptr;
    CTestPeer *second = nullptr;
    startBothServers(first, second);
    if (QTest::currentTestFailed())
        return;
    CObjectList list(nullptr, "Posts", {}, 0);
    QTRY_COMPARE(list.rowCount(), 5);
    // A single record that has an id but no server, so its writes have no destination.
    CObjectItem orphan(nullptr, "Posts", 2, 0);

    list.updateRecord({ { ":id", 7 }, { ":name", "X" } }, 0);
    list.updateRecord({ { ":id", 2 }, { ":name", "Y" } }, 0); // held by both: not sent
    // One call is split by holder: id 1 goes to server 1 and id 7 to server 2.
    list.updateRecords({ { { ":id", 1 }, { ":name", "Z" } }, { { ":id", 7 }, { ":name", "W" } } }, 0);
    list.deleteRecord({ { ":id", 3 } }, 0);
    // A new record has no holder yet; the insert is expected on server 1 alone.
    list.insertRecord({ { ":name", "New" } }, 0);
    orphan.updateRecord({ { ":name", "Q" } });
    orphan.deleteRecord();
    drain(0, 2);

    // Server 2 gets the update of id 7 and its half of the split call, which makes 2. Server 1
    // gets only its own half.
    QCOMPARE(second->frames("updateData(section, params)").size(), 2);
    QCOMPARE(first->frames("updateData(section, params)").size(), 1);
    const TParams toFirst = CPeerScenario::paramsList(
        first->frames("updateData(section, params)").first().params.value("params").toByteArray());
    QCOMPARE(toFirst, (TParams { { { ":id", 1 }, { ":name", "Z" } } }));
    QCOMPARE(first->frames("deleteData(section, params)").size(), 1);
    QVERIFY(second->frames("deleteData(section, params)").isEmpty());
    QCOMPARE(first->frames("insertData(section, params)").size(), 1);
    QVERIFY(second->frames("insertData(section, params)").isEmpty());
    // Both records with id 2 keep their names, so neither the ambiguous update nor the orphan's
    // write reached a store.
    QCOMPARE(second->scenario().section("Posts").rows.at(0).value("name").toString(), QString("Cook"));
    QCOMPARE(first->scenario().section("Posts").rows.at(1).value("name").toString(), QString("Chief"));
}

void TestRecordList::deleteReplyRemovesEveryRecordNamed()
{
    CTestPeer *peer = nullptr;
    startServer(1, firstRows, peer);
    if (QTest::currentTestFailed())
        return;
    CObjectList list(nullptr, "Posts", {}, 1);
    QTRY_COMPARE(list.rowCount(), 3);
    // A scripted reply: no events follow it.
    peer->answerTable("deleteData(section, params)", "id:Std\n&id", { { 1 }, { 3 } });
    // Without events the rows can go only because the reply names ids 1 and 3, which leaves id 2
    // of the three.
    list.deleteRecords({ { { ":id", 1 } }, { { ":id", 3 } } }, 1);
    QTRY_COMPARE(list.rowCount(), 1);
    QCOMPARE(list.id(0), 2);
}

void TestRecordList::accessErrors_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("hidden");
    // The one message expected; an empty value means that none may appear.
    QTest::addColumn<QString>("shown");

    // This code alone marks a refused access, whatever the text says. With the other code the text
    // decides, and "Access denied" counts as a refusal.
    const int noAccess = 0x1000002;
    const int other = 0x7700;
    QTest::newRow("select, no access, hidden") << selectCall << noAccess << QByteArray() << true << QString();
    QTest::newRow("select, no access") << selectCall << noAccess << QByteArray() << false << "Posts: No access";
    // The server's text of that code, as a Russian server sends it: decided on the code.
    QTest::newRow("select, no access in another language, hidden")
        << selectCall << noAccess << QByteArray("\xd0\x9d\xd0\xb5\xd1\x82 \xd0\xb4\xd0\xbe\xd1\x81\xd1\x82\xd1\x83\xd0\xbf\xd0\xb0")
        << true << QString();
    QTest::newRow("select, denied, hidden") << selectCall << other << QByteArray("Access denied") << true << QString();
    // Hiding covers access errors only, so any other failure is still shown, here without the
    // section name in front.
    QTest::newRow("select, other error, hidden")
        << selectCall << other << QByteArray("Disk full") << true << "Disk full";
    // For a write the code alone does not silence the message, whereas the text "Access denied" in
    // the next row does.
    QTest::newRow("insert, no access, hidden")
        << QByteArray("insertData(section, params)") << noAccess << QByteArray() << true << "No access";
    QTest::newRow("insert, denied, hidden")
        << QByteArray("insertData(section, params)") << other << QByteArray("Access denied") << true << QString();
    QTest::newRow("insert, denied") << QByteArray("insertData(section, params)") << other
                                    << QByteArray("Access denied") << false << "Posts: Access denied";
}

void TestRecordList::accessErrors()
{
    QFETCH(QByteArray, function);
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    QFETCH(bool, hidden);
    QFETCH(QString, shown);

    CTestPeer *peer = addPeer(firstRows);
    QVERIFY(peer);
    // Scripted before the server connects, so that even the very first select meets the error.
    peer->answerError(function, code, text);
    QSignalSpy messages(hub, &CLightHub::messageCreated);
    // Made before its server: the flag is set before the first select.
    CObjectList list(nullptr, "Posts", {}, 1);
    list.hideAccessesErrors(hidden);
    RecordsHub::followServers(&list);
    CRpcServer *one = connectServer(1, peer);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive(), sessionTimeout);
    QTRY_COMPARE(peer->frames(selectCall).size(), 1);
    // In the insert cases the select succeeds and the error comes from this call.
    if (function != selectCall)
        list.insertRecord({ { ":name", "x" } }, 1);
    // The failed call was sent earlier, so its error has been handled once this returns and the
    // list of messages is complete.
    drain(1);

    QStringList texts;
    for (const QList<QVariant> &message : qAsConst(messages))
        texts << message.at(2).toString();
    QCOMPARE(texts, shown.isEmpty() ? QStringList() : QStringList { shown });
    // A refused select leaves the list unloaded, while a refused insert does not affect what was
    // already read.
    QCOMPARE(list.isLoaded(), function != selectCall);
}

void TestRecordList::singleRecordInsertHandsOverId()
{
    CTestPeer *peer = nullptr;
    startServer(3, firstRows, peer);
    if (QTest::currentTestFailed())
        return;

    CObjectItem existing(nullptr, "Posts", 2, 3);
    QTRY_COMPARE(existing.view("name"), QString("Chief"));
    // The item turns its id into the filter of its select, so only that record is asked for.
    QCOMPARE(CPeerScenario::paramsList(peer->frames(selectCall).last().params.value("params").toByteArray()),
        (TParams { { { ":id", 2 } } }));

    // With id 0 and server 0 the item stands for a record still to be created.
    CObjectItem item(nullptr, "Posts", 0, 0);
    RecordsHub::followServers(&item);
    QSignalSpy inserted(&item, &CObjectItem::inserted);
    QSignalSpy deleted(&item, &CObjectItem::deleted);
    QSignalSpy deactivated(&item, &CObjectItem::deactivated);
    item.insertRecord({ { ":name", "Porter" }, { ":parent_id", 10 } });
    // Checked without waiting: the item takes the only active server during the call, while the
    // new id has to wait for the reply.
    QCOMPARE(item.server(), 3);
    QTRY_COMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first(), (QList<QVariant> { 4, "Posts" }));
    QCOMPARE(item.id(), 4);
    // The new id also goes into the filter, so the item now stands for record 4 when it reads or
    // listens.
    QCOMPARE(item.filter().value(":id").toInt(), 4);
    QCOMPARE(item.view("name"), QString("Porter"));

    // Subscribed now: pushed changes of its own id reach it, others do not.
    peer->pushEvent("Posts", { { "operation", "update" }, { "id", 2 }, { "name", "Other" } });
    peer->pushEvent("Posts", { { "operation", "update" }, { "id", 4 }, { "name", "Doorman" } });
    QTRY_COMPARE(item.view("name"), QString("Doorman"));
    peer->pushEvent("Posts", { { "operation", "delete" }, { "id", 4 } });
    QTRY_COMPARE(deleted.count(), 1);
    // A delete pushed from outside is only reported: the item keeps its data and does not count as
    // deleted. Its own deleteRecord() below is what empties it.
    QCOMPARE(item.recordsCount(), 1);
    QVERIFY(!item.isDeleted());

    // The id 9 in the parameters is overridden by the item's own id, so the stored record 4 gets
    // the new name.
    item.updateRecord({ { ":id", 9 }, { ":name", "Keeper" } });
    QTRY_COMPARE(item.view("name"), QString("Keeper"));
    QCOMPARE(peer->scenario().section("Posts").rows.last().value("name").toString(), QString("Keeper"));
    item.deleteRecord();
    QTRY_VERIFY(item.isDeleted());
    QCOMPARE(deactivated.count(), 1);
    QCOMPARE(item.recordsCount(), 0);
    // The insert made 4 stored rows and this delete takes the count back to 3; the pushed delete
    // never touched the store.
    QCOMPARE(peer->scenario().section("Posts").rows.size(), 3);
}

void TestRecordList::collectionFilters()
{
    CTestPeer *peer = nullptr;
    startServer(2, secondRows, peer);
    if (QTest::currentTestFailed())
        return;

    CObjectCollection collection(nullptr, "Posts", 2);
    QSignalSpy cleared(&collection, &CObjectCollection::cleared);
    QSignalSpy updated(&collection, &CObjectCollection::updated);
    QTRY_COMPARE(collection.count(), 2);
    QCOMPARE(collection.string(7, "name"), QString("Nurse"));
    // By column name number() gives the link's id, 21. Index 3 is the field parent_name, whose
    // text "Clinic" is no number and reads as 0.
    QCOMPARE(collection.number(7, "parent"), 21);
    QCOMPARE(collection.number(7, 3), 0);
    QCOMPARE(collection.string(7, 3), QString("Clinic"));
    QVERIFY(!collection.value(7, QString()).isValid());
    QVERIFY(!collection.value(8, 1).isValid());

    // Equal to the filter the collection already has, so it neither clears nor selects again; the
    // drain gives a stray select time to show up.
    collection.setFilter({});
    drain(2);
    QCOMPARE(peer->frames(selectCall).size(), 1);
    QCOMPARE(cleared.count(), 0);

    collection.setFilter({ { ":name", "Nurse" } });
    // Clearing happens within setFilter(), before the reply, so old rows are never mixed with the
    // new selection.
    QCOMPARE(cleared.count(), 1);
    QTRY_COMPARE(peer->frames(selectCall).size(), 2);
    // One signal for the first load and one for the filtered load.
    QTRY_COMPARE(updated.count(), 2);
    QVERIFY(!collection.recordExist(2));
    QVERIFY(collection.recordExist(7));

    // Events: an update of an id not held creates it; an equal insert says nothing.
    peer->pushEvent("Posts", { { "operation", "update" }, { "id", 9 }, { "name", "Temp" } });
    // The filter asks for "Nurse", yet "Temp" is taken in: it shapes the select and is not applied
    // to pushed events.
    QTRY_VERIFY(collection.recordExist(9));
    QCOMPARE(collection.string(9, "name"), QString("Temp"));
    QVERIFY(!collection.value(9, "parent").isValid());
    const int before = updated.count();
    QSignalSpy inserted(&collection, &CObjectCollection::insertedRecord);
    peer->pushEvent("Posts", { { "operation", "insert" }, { "id", 9 }, { "name", "Temp" } });
    peer->pushEvent("Posts", { { "operation", "delete" }, { "id", 40 } });
    peer->pushEvent("Posts", { { "operation", "delete" }, { "id", 7 } });
    QTRY_VERIFY(!collection.recordExist(7));
    // Of the three events only the delete of id 7 changes anything. The repeated insert and the
    // delete of the unknown id 40 add no signal.
    QCOMPARE(updated.count(), before + 1);
    QCOMPARE(inserted.count(), 0);
}

void TestRecordList::collectionKeysRowsById()
{
    CTestPeer *peer = nullptr;
    startServer(2, secondRows, peer);
    if (QTest::currentTestFailed())
        return;
    // A later row of an id replaces the earlier one; short rows are skipped.
    peer->answerTable(selectCall, "id:Std\nname:Std\n&id\nname",
        { { 7, "first" }, { 7, "second" }, { 0, "zero" }, { 5 }, { -1, "none" } });
    CObjectCollection collection(nullptr, "Posts", 2);
    // Five rows leave two records: 7 is kept once, 0 is a valid id, 5 is too short and -1 is not
    // taken.
    QTRY_COMPARE(collection.count(), 2);
    QCOMPARE(collection.string(7, "name"), QString("second"));
    QCOMPARE(collection.string(0, 1), QString("zero"));
    QVERIFY(!collection.recordExist(5));
}

void TestRecordList::sharedListFillsWhenServersStart()
{
    // Made once with no server at all, as the hub makes its shared lists.
    QPointer<CObjectList> shared = new CObjectList(hub, "Posts", {}, 0);
    shared->hideAccessesErrors(true);
    RecordsHub::followServers(shared);
    // With no server to ask, the list is empty and also says it is not loaded, which differs from
    // a loaded list without rows.
    QCOMPARE(shared->rowCount(), 0);
    QVERIFY(!shared->isLoaded());

    CTestPeer *first = addPeer(firstRows);
    CTestPeer *second = addPeer(secondRows);
    QVERIFY(first && second);
    CRpcServer *one = connectServer(1, first);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive(), sessionTimeout);
    QTRY_COMPARE(shared->rowCount(), 3);
    QVERIFY(shared->isLoaded());
    CRpcServer *two = connectServer(2, second);
    QTRY_VERIFY_WITH_TIMEOUT(two->isActive(), sessionTimeout);
    QTRY_COMPARE(shared->servers(), (QList<int> { 1, 2 }));
    QTRY_COMPARE(shared->rowCount(), 5);

    // A lost session keeps its rows; its return reads them again, once.
    first->dropConnections();
    QTRY_VERIFY_WITH_TIMEOUT(!one->isActive(), sessionTimeout);
    QCOMPARE(shared->rowCount(), 5);
    // Counted while the session is down, so the select sent after the return is the only one
    // added.
    const int selects = first->frames(selectCall).size();
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive(), sessionTimeout);
    QTRY_COMPARE(first->frames(selectCall).size(), selects + 1);
    drain(1);
    // The rows read again replace the old ones; appending them would give 8.
    QCOMPARE(shared->rowCount(), 5);
    QCOMPARE(shared->view(shared->row(1, 1), "name"), QString("Guard"));
}

void TestRecordList::storeRefusesKeysOutsideFields()
{
    CTestPeer *peer = nullptr;
    startServer(1, firstRows, peer);
    if (QTest::currentTestFailed())
        return;
    CObjectList list(nullptr, "Posts", {}, 1);
    QTRY_COMPARE(list.rowCount(), 3);
    QSignalSpy messages(hub, &CLightHub::messageCreated);
    // One unknown key makes the store refuse the whole insert, so the valid name is not stored
    // either.
    list.insertRecord({ { ":name", "x" }, { ":salary", 5 } }, 1);
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(2).toString(), QString("Bad params"));
    QCOMPARE(peer->scenario().sections().unknownKeys(), QStringList { "Posts: :salary" });
    QCOMPARE(peer->scenario().section("Posts").rows.size(), 3);
    // The key was sent on purpose; left in place, it would fail the check in cleanup().
    peer->scenario().sections().clearUnknownKeys();
}

void TestRecordList::archiveThroughNamedOperation()
{
    // Districts stand among the persons; district 10 exists on both servers.
    const QString personsScenario = R"({ "sections": { "Persons": {
        "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                     { "name": "parent", "type": "Districts" }, { "name": "archive", "type": "Std" } ],
        "rows": [ %1 ] } } })";
    CTestPeer *first = RpcTest::startPeer();
    CTestPeer *second = RpcTest::startPeer();
    QVERIFY(first && second);
    // These peers skip addPeer(), which loads the Posts section, so they are added here for
    // cleanup() to delete.
    peers << first << second;
    QVERIFY(first->scenario().loadJson(personsScenario
                                           .arg(R"({ "id": 10, "name": "Office", "parent_id": 0 },
        { "id": 1, "name": "Ivanov", "parent_id": 10 }, { "id": 2, "name": "Petrova", "parent_id": 10 },
        { "id": 3, "name": "Sidorov", "parent_id": 11 })")
                                           .toUtf8()));
    QVERIFY(second->scenario().loadJson(personsScenario
                                            .arg(R"({ "id": 10, "name": "Depot", "parent_id": 0 },
        { "id": 20, "name": "Yard", "parent_id": 0 }, { "id": 4, "name": "Orlova", "parent_id": 20 })")
                                            .toUtf8()));
    CRpcServer *one = connectServer(1, first);
    CRpcServer *two = connectServer(2, second);
    QTRY_VERIFY_WITH_TIMEOUT(one->isActive() && two->isActive(), sessionTimeout);
    CObjectList list(nullptr, "Persons", {}, 0);
    // Districts count as rows too: 4 on the first server and 3 on the second.
    QTRY_COMPARE(list.rowCount(), 7);
    QSignalSpy executed(&list, &CObjectList::executed);

    // District 20 is only on server 2: only it archives; the persons leave the list.
    list.execute("archivatePersons(params)", { { "district", 20 } });
    list.execute("archivatePersons(params)", { { "district", 10 } }); // on both: not sent
    // Waits for both servers, so a call wrongly sent to server 1 would be seen below.
    drain(0, 2);
    QTRY_COMPARE(executed.count(), 1);
    QCOMPARE(executed.first().first().toInt(), 1);
    QVERIFY(first->frames("archivatePersons(params)").isEmpty());
    QCOMPARE(second->frames("archivatePersons(params)").size(), 1);
    // Only Orlova, the person in district 20, leaves the list; the district's own row stays, so 7
    // becomes 6.
    QTRY_COMPARE(list.rowCount(), 6);
    QCOMPARE(list.row(2, 4), -1);
    // Archiving sets a flag and keeps the row in the store, which is what allows the return below.
    QVERIFY(second->scenario().section("Persons").rows.at(2).value("archive").toBool());

    // The person's own record still reads it, and brings it back.
    CObjectItem person(nullptr, "Persons", 4, 2);
    QTRY_COMPARE(person.view("name"), QString("Orlova"));
    QVERIFY(person.value("archive").toBool());
    QSignalSpy returned(&person, &CObjectItem::executed);
    person.execute("returnFromArchive(params)", { { "section", "Persons" }, { "id", 4 } });
    QTRY_COMPARE(returned.count(), 1);
    QCOMPARE(person.executeResult().toInt(), 4);
    QVERIFY(!second->scenario().section("Persons").rows.at(2).value("archive").toBool());
    // A new select includes the returned person, so the count is 7 again.
    list.refrash();
    QTRY_COMPARE(list.rowCount(), 7);
}

// The result is the number of failed tests, so main() can add it to that of the other suite.
int runRecordListTests(int argc, char **argv)
{
    TestRecordList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordlist.moc"
