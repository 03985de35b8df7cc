/*
 * Tests the paged journal models against a test peer that records each call and answers it from
 * generated rows or from replies set by the test. A model asks for a map on construction; the map
 * reply brings the columns and the record count and leads to the first page, and later pages
 * follow the scroll position once it has settled. The tests therefore set replies before they
 * build the model, and compare both the model's cache and the calls the peer recorded. To show
 * that nothing was asked they first make a round trip, so that earlier calls have reached the
 * peer. The hub is shared through a global pointer and is released before the peers.
 */
#include "cactivitymodel.h"
#include "ceventsmodel.h"
#include "clighthub.h"
#include "cconverter.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Ceiling in milliseconds for waits on a session or on a settled scroll position; a plain
// QTRY_COMPARE gives up after 5 seconds.
const int sessionTimeout = 10000;

// The same text finds the recorded calls in frames() and sets the replies in answer(),
// answerError() and ignore(), so one spelling has to serve both.
const QByteArray createMapCall = "createMap(section, params)";
const QByteArray selectPageCall = "selectPage(section, params)";
const QByteArray removeMapCall = "removeMap(section, params)";

// Offset and limit of a page, in that order. The name has no comma in it, so it can stand inside a
// macro argument, where QPair<int, int> would be split in two.
typedef QPair<int, int> Page;

// The pages asked of this peer so far, as the peer recorded them. A call without an offset or a
// limit reads as 0 for it.
QList<Page> pages(const CTestPeer &peer)
{
    QList<Page> result;
    for (const CTestPeer::Frame &frame : peer.frames(selectPageCall)) {
        const QVariantMap page = CPeerScenario::paramsList(frame.params.value("params").toByteArray()).value(0);
        result.append({ page.value("offset").toInt(), page.value("limit").toInt() });
    }
    return result;
}

// Waits until the model has checked the scroll position `position`, moved at
// `moved`: its step follows the position (seen once it changed), and two
// settle intervals have passed, the most its check of an unchanged step (which
// asks nothing) takes; then a round trip, so that the peer has seen any page
// the model asked. A loaded machine can only run that check later, never ask
// on it.
bool positionChecked(const CJournalModel &model, CTestPeer &peer, int position, const QElapsedTimer &moved)
{
    // Integer division by the height of one step, 1750 pixels (50 rows of 35): position 3600 is in
    // step 2, and so is 5249.
    const int step = position / (CJournalModel::rowHeight * CJournalModel::stepRows);
    // The round trip is made just when the wait succeeded. It has to come second: made earlier, it
    // could overtake a page the model had yet to ask.
    return QTest::qWaitFor(
               [&] { return model.currentStep() == step && moved.elapsed() > 2 * CJournalModel::settleInterval + 50; },
               sessionTimeout)
        && RpcTest::roundTrip(peer, 1, sessionTimeout);
}

// The default time is taken anew at each call, so an event carries the moment it was made.
QVariantMap liveEvent(int id, const QVariant &period = QDateTime::currentDateTime())
{
    return { { "operation", "insert" }, { "id", id }, { "period", period }, { "type", 1 },
        { "person_id", 1 }, { "person_name", "Ivanov Ivan" } };
}

// The rows are packed as a table inside the map. The offset decides where the model puts them; the
// limit is a full window however few rows are given.
QByteArray pageBody(const TRows &rows, int offset)
{
    return CConverter::array(QVariantMap { { "data", CPeerScenario::table(rows) }, { "offset", offset }, { "limit", 150 } });
}

} // namespace

// Lets a list of pages be a column of test data, as paging_data() and paging() use it.
Q_DECLARE_METATYPE(QList<Page>)

// The journal pipe model through the real controller against the test
// peer's journal module: map header, paging, hole repair, live rows, the
// removal of the map, two servers, bad replies and the server's loss.
class TestPipeModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void header_data();
    void header();
    void emptyMapReplyIsIgnored_data();
    void emptyMapReplyIsIgnored();
    void unansweredMapLeavesTheJournalEmpty();
    void paging_data();
    void paging();
    void firstPageIsAFullWindow();
    void noPageWhileDragging();
    void rowVisibleRepairsHoles();
    void scrolledUpWindowStaysUnderLiveRows();
    void shortPageRowIsDropped();
    void cellAccess();
    void removeMapSendsSectionAndMap();
    void serverZeroOnTwoPeers();
    void badReplies_data();
    void badReplies();
    void failedPageKeepsState();
    void lossEmptiesWithoutReset();
    void modelTester();

private:
    // With generated at -1 the peer gets no generated events, for tests that set their own replies
    // or fill another journal; 0 or more sets that many.
    CTestPeer *startPeer(int server, int generated = -1);
    CEventsModel *eventsModel(int server = 1, int generated = -1);

    CLightHub *hub = nullptr;
    // Owned here, since a test may start more than one; cleanup() deletes them.
    QList<CTestPeer *> peers;
};

void TestPipeModel::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestPipeModel::init()
{
    hub = new CLightHub;
    // The models are not handed a hub when built, so the global has to point to this test's hub
    // before the first model is made.
    g_DATAPROVIDER = hub;
}

void TestPipeModel::cleanup()
{
    // A request that a peer's journal module refused fails the test here, even if the test's own
    // comparisons passed.
    for (CTestPeer *peer : qAsConst(peers))
        QVERIFY2(peer->journals().refusals().isEmpty(), qPrintable(peer->journals().refusals().join("; ")));
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    qDeleteAll(peers);
    peers.clear();
}

CTestPeer *TestPipeModel::startPeer(int server, int generated)
{
    CTestPeer *peer = RpcTest::startPeer();
    if (!peer)
        return nullptr;
    // Listed before the connection is tried, so cleanup() deletes the peer even if its session
    // does not start.
    peers.append(peer);
    // The row count is set before the connection, so a map asked at once already finds the rows.
    if (generated >= 0)
        peer->journals().setGenerated("Events", generated);
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), server, *peer);
    if (!QTest::qWaitFor([record] { return record->isActive(); }, sessionTimeout))
        return nullptr;
    return peer;
}

CEventsModel *TestPipeModel::eventsModel(int server, int generated)
{
    if (!startPeer(server, generated))
        return nullptr;
    return new CEventsModel(nullptr, server, {});
}

void TestPipeModel::header_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("fields");

    // Column lines of name and type come before the "&", field names after it. A reference column
    // such as person:Persons covers two fields, person_id and person_name, so three columns go
    // with four fields.
    QTest::newRow("plain and reference columns")
        << QByteArray("id:Std\nname:Std\nperson:Persons\n&id\nname\nperson_id\nperson_name")
        << QStringList { "id:Std", "name:Std", "person:Persons" }
        << QStringList { "id", "name", "person_id", "person_name" };
    QTest::newRow("line without colon is skipped")
        << QByteArray("id:Std\nbroken\nname:Std\n&id\nname") << QStringList { "id:Std", "name:Std" }
        << QStringList { "id", "name" };
    // A part without a line feed counts as empty: here "id:Std" gives no column, and in the row
    // "one field without line feed" the lone "id" gives no field.
    QTest::newRow("one column line without line feed") << QByteArray("id:Std&id\nname") << QStringList()
                                                       << QStringList { "id", "name" };
    QTest::newRow("empty field part") << QByteArray("id:Std\nname:Std\n&") << QStringList { "id:Std", "name:Std" }
                                      << QStringList();
    QTest::newRow("one field without line feed")
        << QByteArray("id:Std\nname:Std\n&id") << QStringList { "id:Std", "name:Std" } << QStringList();
    // Column lines lose their carriage returns; field names are kept as sent.
    QTest::newRow("CR LF") << QByteArray("id:Std\r\n name : Std \r\n&id\r\nname\r\n")
                           << QStringList { "id:Std", "name:Std" } << QStringList { "id\r", "name" };
    // What follows a second colon is dropped, so "a:Std:extra" reads as a:Std, while a column with
    // an empty name is kept.
    QTest::newRow("further pieces and an empty name")
        << QByteArray("a:Std:extra\n:Std\n&a\nb") << QStringList { "a:Std", ":Std" } << QStringList { "a", "b" };
}

void TestPipeModel::header()
{
    QFETCH(QByteArray, header);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, fields);
    CTestPeer *peer = startPeer(1);
    QVERIFY(peer);
    // Both replies are set before the model exists, because its constructor asks for the map. The
    // count of 4 comes with an empty page, so this test depends on the header alone.
    peer->answer(createMapCall, header, CConverter::array(4));
    peer->answer(selectPageCall, {}, pageBody({}, 0));
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.recordsCount(), 4);
    QStringList read;
    // The number of roles gives the number of columns; columnCount() is no use here, as it gives
    // 20 even for a header of three columns.
    for (int column = 0; column < model.roleNames().size(); ++column)
        read << model.headerData(column, Qt::Horizontal).toString() + ":" + model.headerType(column);
    QCOMPARE(read, columns);
    QCOMPARE(model.fieldNames(), fields);
    if (!columns.isEmpty())
        QCOMPARE(model.roleNames().value(Qt::UserRole + 1), columns.first().section(':', 0, 0).toLocal8Bit());
    // A later map keeps the columns of the first one.
    peer->answer(createMapCall, "other:Std\nmore:Std\n&other\nmore", CConverter::array(2));
    // A new filter asks for a new map. The wait for its count of 2 proves that the second header
    // has been read before the fields are compared.
    model.setFilter({}, {});
    QTRY_COMPARE(model.recordsCount(), 2);
    QCOMPARE(model.fieldNames(), fields);
}

void TestPipeModel::emptyMapReplyIsIgnored_data()
{
    // In each row the header or the body is empty. The last is a failure, and with its empty
    // header it is passed over too, without a message to the user.
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty header") << QByteArray("RPL") << QByteArray() << CConverter::array(5);
    QTest::newRow("empty body") << QByteArray("RPL") << QByteArray("id:Std\n&id\nname") << QByteArray();
    QTest::newRow("failure with an empty header") << QByteArray("ERR") << QByteArray() << QByteArray("Map broken");
}

void TestPipeModel::emptyMapReplyIsIgnored()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, body);
    CTestPeer *peer = startPeer(1);
    QVERIFY(peer);
    peer->answer(createMapCall, header, body, tag);
    CEventsModel model(nullptr, 1, {});
    // Replies are read in the event loop, which has not run since the model was built, so the spy
    // misses none.
    QSignalSpy updated(&model, &CPipeModel::updated);
    QTRY_COMPARE(peer->frames(createMapCall).size(), 1);
    // Once a call sent after it is answered, the map's reply has been read.
    QVERIFY(RpcTest::roundTrip(*peer, 1, sessionTimeout));
    QCOMPARE(updated.count(), 0);
    QCOMPARE(model.recordsCount(), 0);
    QVERIFY(model.fieldNames().isEmpty());
    QVERIFY(peer->frames(selectPageCall).isEmpty());
    QVERIFY(hub->messages.isEmpty());
}

void TestPipeModel::unansweredMapLeavesTheJournalEmpty()
{
    CTestPeer *peer = startPeer(1, 30);
    QVERIFY(peer);
    peer->ignore(createMapCall);
    // On the heap, so that the test can delete it while its map call is still open.
    auto *model = new CEventsModel(nullptr, 1, {});
    QTRY_COMPARE(peer->frames(createMapCall).size(), 1);
    QVERIFY(RpcTest::roundTrip(*peer, 1, sessionTimeout));
    QCOMPARE(model->recordsCount(), 0);
    QVERIFY(!model->rowVisible(0));
    QVERIFY(peer->frames(selectPageCall).isEmpty());
    QVERIFY(hub->messages.isEmpty());
    // Released while the map is pending: the removal still goes out.
    delete model;
    QTRY_COMPARE(peer->frames(removeMapCall).size(), 1);
}

void TestPipeModel::paging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<Page>>("asked");

    // The window starts one step above the position: 3600 / 1750 is step 2, so the offset is (2 -
    // 1) * 50 = 50, and the limit is what remains, 120 - 50 = 70, at most 150.
    QTest::newRow("120 rows at 3600") << 120 << QList<int> { 3600 } << QList<Page> { { 50, 70 } };
    // 1749 is step 0 and 1750 is step 1, and both windows start at row 0, which is already loaded.
    // 3500 is step 2 and moves the window to row 50.
    QTest::newRow("1749 and 1750 ask nothing, 3500 does")
        << 1000 << QList<int> { 1749, 1750, 3500 } << QList<Page> { { 50, 150 } };
    QTest::newRow("same step again asks nothing") << 1000 << QList<int> { 3500, 3600, 5249 }
                                                  << QList<Page> { { 50, 150 } };
    // 7000 is step 4, offset 150. Step 0 would start above the journal, so its offset is held at
    // 0.
    QTest::newRow("back to the top") << 1000 << QList<int> { 7000, 0 } << QList<Page> { { 150, 150 }, { 0, 150 } };
    // 8750 is step 5, offset 200, and 120 - 200 leaves -80. The call goes out with that limit and
    // brings no rows.
    QTest::newRow("window beyond the count asks a limit below 0")
        << 120 << QList<int> { 8750 } << QList<Page> { { 200, -80 } };
    QTest::newRow("window at the count asks a limit of 0") << 200 << QList<int> { 8750 } << QList<Page> { { 200, 0 } };
}

void TestPipeModel::paging()
{
    QFETCH(int, count);
    QFETCH(QList<int>, positions);
    QFETCH(QList<Page>, asked);
    CTestPeer *peer = startPeer(1, count);
    QVERIFY(peer);
    CEventsModel model(nullptr, 1, {});
    // The first page must be in before the first scroll, or its reply could be mistaken for that
    // of a later window.
    QTRY_COMPARE(pages(*peer), (QList<Page> { { 0, 150 } }));
    QTRY_COMPARE(model.cachedRows(), qMin(count, 150));
    for (int position : positions) {
        QElapsedTimer moved;
        moved.start();
        model.scroll(position, 600);
        QVERIFY(positionChecked(model, *peer, position, moved));
    }
    // The first page is left out. Comparing the complete rest finds a page too many as well as a
    // missing one.
    QCOMPARE(pages(*peer).mid(1), asked);
    if (!asked.isEmpty()) {
        const Page last = asked.last();
        // The cache holds what the last page could bring: min(70, 120 - 50) = 70 for the first row
        // of data, and 0 where the limit is below 0.
        QTRY_COMPARE(model.cachedRows(), qBound(0, qMin(last.second, count - last.first), 150));
        QCOMPARE(model.windowOffset(), last.first);
    }
    QCOMPARE(model.recordsCount(), count);
}

void TestPipeModel::firstPageIsAFullWindow()
{
    CTestPeer *peer = startPeer(1, 3);
    QVERIFY(peer);
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.cachedRows(), 3);
    // The first page asks for 150 rows although the map reply has already told that there are 3.
    QCOMPARE(pages(*peer), (QList<Page> { { 0, 150 } }));
    QCOMPARE(model.recordsCount(), 3);
    // A new map keeps the step and the window offset and asks (0, 150) again.
    model.scroll(3500);
    QTRY_COMPARE_WITH_TIMEOUT(pages(*peer).size(), 2, sessionTimeout);
    // Position 3500 is step 2, offset 50, and 3 - 50 gives the limit of -47. With a new map the
    // first page is again (0, 150), not cut to the count.
    QCOMPARE(pages(*peer).last(), Page(50, -47));
    model.setFilter({}, {});
    QTRY_COMPARE(pages(*peer).size(), 3);
    QCOMPARE(pages(*peer).last(), Page(0, 150));
    QCOMPARE(model.windowOffset(), 50);
    QCOMPARE(model.currentStep(), 2);
}

void TestPipeModel::noPageWhileDragging()
{
    CTestPeer *peer = startPeer(1, 5000);
    QVERIFY(peer);
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.cachedRows(), 150);
    // A move every 100 ms for 2 s. A pause the test itself made as long as
    // the settle interval (a loaded machine) may rightly ask a page: the
    // moves are counted as they were made.
    QElapsedTimer dragging;
    dragging.start();
    QElapsedTimer moved;
    int position = 0;
    int pauses = 0;
    while (dragging.elapsed() < 2000) {
        position += 700;
        // The 5 ms margin counts a pause that came close to the settle interval too, as the
        // model's timer and this clock need not agree exactly. The first move has no earlier one
        // to measure from.
        if (moved.isValid() && moved.elapsed() >= CJournalModel::settleInterval - 5)
            ++pauses;
        moved.start();
        model.scroll(position);
        QTest::qWait(100); // the pace of the drag's moves
    }
    // The settled position asks its window once, after every other page.
    const int step = position / 1750;
    // Twenty moves of 700 pixels, for example, end at 14000, step 8, and the window starts at 7 *
    // 50 = 350. The number of moves depends on the machine, so the page is computed from the
    // position reached.
    const Page settled((step - 1) * 50, 150);
    QTRY_VERIFY_WITH_TIMEOUT(pages(*peer).contains(settled), sessionTimeout);
    QVERIFY(positionChecked(model, *peer, position, moved));
    const QList<Page> asked = pages(*peer);
    QCOMPARE(asked.count(settled), 1);
    QCOMPARE(asked.last(), settled);
    // Besides the first page, none while dragging (but for the pauses).
    QVERIFY2(asked.size() - 2 <= pauses, qPrintable(QString("%1 pages for %2 pauses").arg(asked.size()).arg(pauses)));
    // Without a pause just the first page and the settled one may have been asked.
    if (pauses == 0)
        QCOMPARE(asked.size(), 2);
}

void TestPipeModel::rowVisibleRepairsHoles()
{
    CTestPeer *peer = startPeer(1, 300);
    QVERIFY(peer);
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.cachedRows(), 150);
    model.scroll(3500);
    QTRY_COMPARE(model.windowOffset(), 50);
    // The offset changes before the page arrives, so row 199, the last of the window, is awaited
    // on its own.
    QTRY_VERIFY(model.rowVisible(199));
    // Generated ids are the row number plus one.
    QCOMPARE(model.value(50, "id").toInt(), 51);
    QCOMPARE(model.cachedRows(), 150);

    // The window holds rows 50 to 199. Rows 49 and 200 lie just outside it, and a miss there must
    // not ask a page: the count stays at 2.
    QVERIFY(!model.rowVisible(49));
    QVERIFY(model.rowVisible(120));
    QVERIFY(!model.rowVisible(200));
    QVERIFY(RpcTest::roundTrip(*peer, 1, sessionTimeout));
    QCOMPARE(pages(*peer).size(), 2);

    // A live row at 300 leaves rows 200 to 299 as a hole inside the cache.
    peer->pushEvent("Events", liveEvent(1000));
    QTRY_COMPARE(model.recordsCount(), 301);
    QCOMPARE(model.cachedRows(), 151);
    // The live row is shown; beyond the window offset plus the cached rows
    // nothing is asked.
    QVERIFY(model.rowVisible(300));
    // The bound is 50 + 151 = 201. Rows 202 and 201 are not below it and ask nothing; row 200 is,
    // and asks the current window again, which makes the single third page.
    QVERIFY(!model.rowVisible(202));
    QVERIFY(!model.rowVisible(200));
    QVERIFY(!model.rowVisible(201));
    QTRY_COMPARE(pages(*peer).size(), 3);
    QCOMPARE(pages(*peer).last(), Page(50, 150));
    // The page reply keeps the live row, one of the newest window.
    QVERIFY(RpcTest::roundTrip(*peer, 1, sessionTimeout));
    QCOMPARE(model.cachedRows(), 151);
    QVERIFY(model.rowVisible(300));
    QCOMPARE(model.recordsCount(), 301);
    // The peer's map has grown by the pushed event as well, so both sides number the live row 300.
    QCOMPARE(peer->journals().mapSize(peer->connections().value(0), "Events", model.mapId()), 301);
    model.scroll(10500);
    // 10500 is step 6, offset 250, and the limit runs to the end of the grown journal: 301 - 250 =
    // 51, with the live row as its last.
    QTRY_COMPARE(pages(*peer).last(), Page(250, 51));
    QTRY_COMPARE(model.value(300, "id").toInt(), 1000);
    QVERIFY(model.rowVisible(300));
    QCOMPARE(pages(*peer).size(), 4);
}

// The operator scrolled far up while events pour in: the window in view keeps
// its rows however many live rows follow, and the newest rows stay bounded.
void TestPipeModel::scrolledUpWindowStaysUnderLiveRows()
{
    CTestPeer *peer = startPeer(1, 20000);
    QVERIFY(peer);
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.recordsCount(), 20000);
    // Row 16600 at the top of the view: step 332, the window from row 16550.
    model.scroll(16600 * 35);
    QTRY_COMPARE_WITH_TIMEOUT(pages(*peer).size(), 2, 5000);
    QCOMPARE(pages(*peer).last(), Page(16550, 150));
    QTRY_COMPARE(model.value(16550, "id").toInt(), 16551);
    // 700 events are several times the 150 rows of a window, so a cache that dropped its oldest
    // rows to make room would lose those in view.
    for (int id = 1; id <= 700; ++id)
        peer->pushEvent("Events", liveEvent(100000 + id));
    QTRY_COMPARE_WITH_TIMEOUT(model.recordsCount(), 20700, 10000);
    for (int row = 16550; row < 16700; ++row) {
        QVERIFY2(model.rowVisible(row), qPrintable(QString::number(row)));
        QCOMPARE(model.value(row, "id").toInt(), row + 1);
    }
    // Room for two windows of 150: the one in view and the newest rows.
    QVERIFY(model.cachedRows() <= 300);
    QCOMPARE(model.value(20699, "id").toInt(), 100700);
    // Still the first page and the one after the scroll: the rows in view were kept, not asked
    // again.
    QCOMPARE(pages(*peer).size(), 2);
}

void TestPipeModel::shortPageRowIsDropped()
{
    CTestPeer *peer = startPeer(1);
    QVERIFY(peer);
    peer->answer(createMapCall, "id:Std\nname:Std\n&id\nname", CConverter::array(3));
    // The header names two fields, so the rows with one and with three cells are dropped and the
    // others close up: ids 1 and 3 become rows 10 and 11. The offset of 10 is the reply's own, not
    // the 0 that was asked.
    peer->answer(selectPageCall, {}, pageBody({ { 1, "first" }, { 2 }, { 3, "third" }, { 4, "x", "y" } }, 10));
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.cachedRows(), 2);
    QCOMPARE(model.value(10, "id").toInt(), 1);
    QCOMPARE(model.value(11, "id").toInt(), 3);
    QCOMPARE(model.view(11, "name"), QString("third"));
    QVERIFY(!model.value(12, "id").isValid());
}

void TestPipeModel::cellAccess()
{
    CTestPeer *peer = startPeer(1);
    QVERIFY(peer);
    peer->answer(createMapCall, "id:Std\nname:Std\nperson:Persons\n&id\nname\nperson_id\nperson_name\nhidden",
        CConverter::array(1));
    peer->answer(selectPageCall, {}, pageBody({ { 7, "Gate", 3, "Ivanov Ivan", "h" } }, 0));
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.cachedRows(), 1);
    // For a reference column value() gives the id and view() the name, from the fields person_id
    // and person_name.
    QCOMPARE(model.value(0, "person").toInt(), 3);
    QCOMPARE(model.view(0, "person"), QString("Ivanov Ivan"));
    QCOMPARE(model.value(0, "").toInt(), 7);
    // A name that is no column falls back to the first column, so the result is the id, 7, and not
    // an invalid value.
    QCOMPARE(model.value(0, "nosuch").toInt(), 7);
    QCOMPARE(model.value(0, "hidden").toInt(), 7); // a field that no column shows
    QCOMPARE(model.view(0, "id"), QString("Gate"));
    QCOMPARE(model.view(0, -1), QString("Gate"));
    QCOMPARE(model.value(0, 2).toInt(), 3);
    QCOMPARE(model.view(0, 5), QString());
    QVERIFY(!model.value(1, "id").isValid());
    // The role of a column is Qt::UserRole + 1 plus its number, and person is number 2. The role
    // alone picks the cell: an index in column 5 still gives the name for Qt::UserRole + 2.
    const int personRole = Qt::UserRole + 1 + 2;
    QCOMPARE(model.data(model.index(0, 0), personRole).toString(), QString("Ivanov Ivan"));
    QCOMPARE(model.data(model.index(0, 5), Qt::UserRole + 2).toString(), QString("Gate"));
    QVERIFY(!model.data(model.index(0, 0), Qt::DisplayRole).isValid());
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("name"));
    QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
    QCOMPARE(model.headerIndex("person"), 2);
    QCOMPARE(model.fieldIndex("person_name"), 3);
    QCOMPARE(model.columnCount(), 20);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.server(5), 1);
    // The map's id is 32 lower case hexadecimal digits.
    QCOMPARE(model.mapId().size(), 32);
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(model.mapId()).hasMatch());
}

void TestPipeModel::removeMapSendsSectionAndMap()
{
    CTestPeer *peer = startPeer(1, 10);
    QVERIFY(peer);
    // startPeer() generates rows for the section Events alone, so the section Activity gets its
    // own.
    peer->journals().setGenerated("Activity", 10);
    auto *model = new CActivityModel(nullptr, 1, {});
    // Read before the release, as the model must not be used after deleteThis().
    const QString map = model->mapId();
    QTRY_COMPARE(model->cachedRows(), 10);
    QCOMPARE(peer->journals().mapCount(), 1);
    model->deleteThis();
    QTRY_COMPARE(peer->frames(removeMapCall).size(), 1);
    const QVariantMap params = peer->frames(removeMapCall).first().params;
    QCOMPARE(params, (QVariantMap { { "section", "Activity" }, { "map", map } }));
    // The peer held one map while the model lived; the removal has to bring that down to none, or
    // maps would pile up on the server.
    QTRY_COMPARE(peer->journals().mapCount(), 0);
}

void TestPipeModel::serverZeroOnTwoPeers()
{
    CTestPeer *first = startPeer(1, 5);
    CTestPeer *second = startPeer(2, 7);
    QVERIFY(first && second);
    // Built without arguments the model has server 0, which stands for both connected servers.
    CEventsModel model;
    QCOMPARE(model.server(), 0);
    QCOMPARE(model.filter(), QVariantMap());
    // Each map reply asks its first page of the model's server: of both.
    QTRY_COMPARE(first->frames(selectPageCall).size(), 2);
    QTRY_COMPARE(second->frames(selectPageCall).size(), 2);
    // The two servers' pages replace one another, and which arrives last is not fixed, so the
    // cache ends with 5 rows or with 7.
    QTRY_VERIFY(model.cachedRows() == 5 || model.cachedRows() == 7);
    // Both servers' events join the journal.
    const int before = model.recordsCount();
    first->pushEvent("Events", liveEvent(101));
    QTRY_COMPARE(model.recordsCount(), before + 1);
    second->pushEvent("Events", liveEvent(102));
    QTRY_COMPARE(model.recordsCount(), before + 2);
    // A connection of either server rebuilds the map on both.
    emit hub->serverStarted(2);
    QTRY_COMPARE(first->frames(createMapCall).size(), 2);
    QTRY_COMPARE(second->frames(createMapCall).size(), 2);
}

void TestPipeModel::badReplies_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("cached");

    const QByteArray header = "id:Std\n&id\nname";
    // A count of two bytes reads as 0 records, yet the page after it is still asked and its row is
    // cached.
    QTest::newRow("two-byte count") << QByteArray("\x00\x05", 2) << pageBody({ { 1, "a" } }, 0) << 0 << 1;
    // A page that cannot be read brings no rows but leaves the count of the map, 3, as it was.
    QTest::newRow("data that is no table")
        << CConverter::array(3)
        << CConverter::array(QVariantMap { { "data", QByteArray("no table at all") }, { "offset", 0 } }) << 3 << 0;
    QTest::newRow("data of the wrong type")
        << CConverter::array(3) << CConverter::array(QVariantMap { { "data", 42 }, { "offset", "x" } }) << 3 << 0;
    QTest::newRow("page body that is no map") << CConverter::array(3) << QByteArray("\x01\x02\x03", 3) << 3 << 0;
}

void TestPipeModel::badReplies()
{
    QFETCH(QByteArray, count);
    QFETCH(QByteArray, page);
    QFETCH(int, records);
    QFETCH(int, cached);
    CTestPeer *peer = startPeer(1);
    QVERIFY(peer);
    peer->answer(createMapCall, "id:Std\nname:Std\n&id\nname", count);
    peer->answer(selectPageCall, {}, page);
    CEventsModel model(nullptr, 1, {});
    QSignalSpy updated(&model, &CPipeModel::updated);
    // One update for the map and one for the page: a reply that cannot be read still completes the
    // exchange.
    QTRY_COMPARE(updated.count(), 2);
    QCOMPARE(model.recordsCount(), records);
    QCOMPARE(model.cachedRows(), cached);
    QVERIFY(hub->messages.isEmpty());
}

void TestPipeModel::failedPageKeepsState()
{
    CTestPeer *peer = startPeer(1, 400);
    QVERIFY(peer);
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.cachedRows(), 150);
    // Set after the first page has been loaded, so the failure meets the page asked by the scroll.
    peer->answerError(selectPageCall, 0x1000001, "Page is broken");
    QSignalSpy updated(&model, &CPipeModel::updated);
    model.scroll(3500);
    QTRY_COMPARE(hub->messages.size(), 1);
    QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
    QVERIFY(hub->messages.first().text.contains("Page is broken"));
    // A failed page shows a message but gives no update, and the cache keeps the rows of the old
    // window, from row 0 on.
    QCOMPARE(updated.count(), 0);
    QCOMPARE(model.cachedRows(), 150);
    QCOMPARE(model.recordsCount(), 400);
    QCOMPARE(model.value(0, "id").toInt(), 1);
    QCOMPARE(model.fieldNames().size(), peer->journals().fields("Events").size());
    // A failed map reply also keeps the journal.
    peer->answerError(createMapCall, 0x1000001, "Map is broken");
    model.setFilter({}, {});
    // The second message shows that the failed map reply has been read, so the unchanged counts
    // after it mean something.
    QTRY_COMPARE(hub->messages.size(), 2);
    QCOMPARE(model.recordsCount(), 400);
    QCOMPARE(model.cachedRows(), 150);
}

void TestPipeModel::lossEmptiesWithoutReset()
{
    CTestPeer *peer = startPeer(1, 20);
    QVERIFY(peer);
    CEventsModel model(nullptr, 1, {});
    QTRY_COMPARE(model.cachedRows(), 20);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy updated(&model, &CPipeModel::updated);
    QSignalSpy lost(hub, &CAbstractDataProvider::disconnected);
    peer->dropConnections();
    QTRY_COMPARE(lost.count(), 1);
    // No wait is needed: the journal is already empty once the hub has reported the loss.
    QCOMPARE(model.recordsCount(), 0);
    QCOMPARE(model.cachedRows(), 0);
    // The loss empties the journal with one update and no model reset; the reset comes with the
    // map of the new connection.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(updated.count(), 1);
    QVERIFY(!model.rowVisible(0));
    // Back: the map is asked anew and the journal filled again.
    QTRY_COMPARE_WITH_TIMEOUT(model.cachedRows(), 20, sessionTimeout);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(peer->frames(createMapCall).size(), 2);
    // Another server's loss leaves this journal alone.
    emit hub->disconnected(2);
    QCOMPARE(model.cachedRows(), 20);
}

void TestPipeModel::modelTester()
{
    CTestPeer *peer = startPeer(1, 60);
    QVERIFY(peer);
    CEventsModel model(nullptr, 1, {});
    // Checks the model's signals and indexes through map and page replies, live rows, a moved
    // window, the loss and the refill.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE(model.cachedRows(), 60); // map reply and page reply
    peer->pushEvent("Events", liveEvent(500));
    QTRY_COMPARE(model.recordsCount(), 61);
    peer->pushEvent("Events", liveEvent(501));
    QTRY_COMPARE(model.recordsCount(), 62);
    model.scroll(3500);
    QTRY_COMPARE(model.windowOffset(), 50);
    // 60 generated and 2 pushed rows make 62, and the window from row 50 holds the last 12 of
    // them.
    QTRY_COMPARE(model.cachedRows(), 12);
    peer->dropConnections();
    QTRY_COMPARE(model.recordsCount(), 0);
    // The new connection's map holds the server's rows; the pushed ones went with the old map.
    QTRY_COMPARE_WITH_TIMEOUT(model.recordsCount(), 60, sessionTimeout);
    QTRY_COMPARE(model.cachedRows(), 60);
}

// Returns the result of qExec, so a caller can add it to the results of other test classes.
int runPipeModelTests(int argc, char **argv)
{
    TestPipeModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pipemodel.moc"
