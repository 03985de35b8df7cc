/*
 * Drives a CEventsQueueModel over a real session with a test peer and compares the rows it shows.
 * For each test init() makes a hub and a peer; queue() then loads the given rows into the peer as
 * a JSON scenario, connects the hub to it, waits for the session and builds the model, whose
 * select brings the rows back. The tests push further events through the same peer and wait for
 * the model to take or ignore them. A push has no reply, so a test for an ignored one needs a
 * later event or call that proves it was read.
 */
#include "ceventsqueuemodel.h"
#include "clighthub.h"
#include "cpeerscenario.h"
#include "cpeervisor.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "queuefixture.h"
#include "rpctestsupport.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

// Ceiling in milliseconds for one wait. The waits end as soon as their condition holds, so a
// passing test does not spend it.
const int sessionTimeout = 10000;


// One stored event. The reference columns of scenario(), person and channel, have no key of their
// own here: each is given as an _id and a _name.
QJsonObject row(int id, const QDateTime &period, int channel = 3, int person = 5, const QString &name = "Иванов Пётр")
{
    return { { "id", id }, { "period", period.toString(Qt::ISODate) }, { "type", 1 }, { "direction", 1 },
        { "person_id", person }, { "person_name", name }, { "channel_id", channel }, { "channel_name", "Проходная" },
        { "photo", "" }, { "entry_camera", 7 }, { "exit_camera", 8 }, { "history", "" }, { "category", 1 } };
}

QByteArray scenario(const QJsonArray &rows)
{
    QJsonArray columns;
    // Each entry is a column name and its type around a colon, so "person:Persons" becomes the
    // name "person" with the type "Persons".
    for (const char *column : { "id:Std", "period:Std", "type:Std", "direction:Std", "person:Persons",
             "channel:SkudChannels", "photo:Std", "entry_camera:Std", "exit_camera:Std", "history:Std", "category:Std" }) {
        const QStringList parts = QString::fromLatin1(column).split(':');
        columns.append(QJsonObject { { "name", parts.at(0) }, { "type", parts.at(1) } });
    }
    const QJsonObject queue { { "columns", columns }, { "rows", rows } };
    return QJsonDocument(QJsonObject { { "sections", QJsonObject { { "EventsQueue", queue } } } }).toJson();
}

// An event that the tests' usual channel list "v3c,v7c," accepts: an insert on channel 7 at noon
// today. A test overrides just the fields it is about.
QVariantMap pushed(int id, const QVariantMap &fields = {})
{
    QVariantMap map { { "operation", "insert" }, { "id", id }, { "channel_id", 7 }, { "type", 1 },
        { "period", at(0, 12, 0, 0) }, { "person_id", 5 }, { "person_name", "Петров Иван" } };
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // A null value takes the key out of the event altogether: { "channel_id", QVariant() }
        // sends an event without a channel_id, not one with a null in it.
        if (it.value().isNull())
            map.remove(it.key());
        else
            map.insert(it.key(), it.value());
    }
    return map;
}


} // namespace

// The visor queue against the test peer over a real session: the records of
// the select, then the peer's pushed events, the marks and the search.
class TestPeerQueue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RpcTest::requireTestCertificates(); }
    void init();
    void cleanup();
    void limitAndNewestFirst();
    void ignoredPushes_data();
    void ignoredPushes();
    void emptyChannelsTakeNothing();
    void marksAndSearch();
    void peerAnswersTheVisorCalls();

private:
    // The peer with these queue rows and a queue of its server on the channels.
    std::unique_ptr<CEventsQueueModel> queue(const QJsonArray &rows, const QString &channels, int count);

    // Both live for one test function: init() makes them and cleanup() releases them, so no
    // session or pushed event reaches the next test.
    CLightHub *hub = nullptr;
    CTestPeer *peer = nullptr;
};

void TestPeerQueue::init()
{
    hub = new CLightHub;
    peer = RpcTest::startPeer();
    QVERIFY(peer);
}

// The hub is released while the peer still exists, and the peer is deleted after it.
void TestPeerQueue::cleanup()
{
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    delete peer;
    peer = nullptr;
}

// Returns null if the session does not become active in time, so callers check the result first. A
// scenario that fails to load or a wrong row count gives just a warning here; the caller's own
// comparisons then fail. The caller owns the model.
std::unique_ptr<CEventsQueueModel> TestPeerQueue::queue(const QJsonArray &rows, const QString &channels, int count)
{
    QString error;
    if (!peer->scenario().loadJson(scenario(rows), &error))
        qWarning("%s", qPrintable(error));
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    if (!QTest::qWaitFor([record] { return record->isActive(); }, sessionTimeout))
        return nullptr;
    auto model = std::make_unique<CEventsQueueModel>(
        nullptr, 1, QVariantMap { { ":server", 1 }, { ":channels", channels } });
    CEventsQueueModel *shown = model.get();
    if (!QTest::qWaitFor([shown, count] { return shown->rowCount() == count; }, sessionTimeout))
        qWarning("the queue holds %d rows", shown->rowCount());
    return model;
}

// The 30 stored rows run from 08:00:01 (id 1) to 08:00:30 (id 30). The event pushed at 12:00:00
// goes on top and pushes out id 1, so the count stays at 30 and id 2 becomes the last row.
void TestPeerQueue::limitAndNewestFirst()
{
    QJsonArray rows;
    for (int id = 1; id <= 30; ++id)
        rows.append(row(id, at(0, 8, 0, id), id % 2 ? 3 : 7));
    auto model = queue(rows, "v3c,v7c,", 30);
    QVERIFY(model);
    // Checks the model's signals and indexes through the insert at the top and the removal at the
    // bottom.
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->itemId(0), 30);
    QCOMPARE(model->itemId(29), 1);
    peer->pushEvent("EventsQueue", pushed(31));
    QTRY_COMPARE_WITH_TIMEOUT(model->itemId(0), 31, sessionTimeout);
    QCOMPARE(model->rowCount(), 30);
    QCOMPARE(model->object()->rowCount(), 30);
    QCOMPARE(model->itemId(29), 2);
    QVERIFY(!rowIds(*model).contains(1));
    QCOMPARE(model->itemTime(0), QStringLiteral("12:00:00"));
    // The archive span starts 10 seconds before the event and ends 60 seconds after it: 12:00:00
    // gives 11:59:50 to 12:01:00.
    QCOMPARE(model->itemArchiveStart(0), at(0, 11, 59, 50));
    QCOMPARE(model->itemArchiveEnd(0), at(0, 12, 1, 0));
}

void TestPeerQueue::ignoredPushes_data()
{
    QTest::addColumn<QVariantMap>("fields");
    for (int type = 31; type <= 36; ++type)
        QTest::addRow("type %d", type) << QVariantMap { { "type", type } };
    QTest::newRow("unwatched channel") << QVariantMap { { "channel_id", 5 } };
    // Channel 77 stands in a list as "v77c". The watched list has "v7c", so a shared digit must
    // not count as a match.
    QTest::newRow("v7c inside v77c") << QVariantMap { { "channel_id", 77 } };
    QTest::newRow("no channel_id") << QVariantMap { { "channel_id", QVariant() } };
    QTest::newRow("an update") << QVariantMap { { "operation", "update" } };
}

void TestPeerQueue::ignoredPushes()
{
    QFETCH(QVariantMap, fields);
    auto model = queue({ row(1, at(0, 8, 0, 0)), row(2, at(0, 9, 0, 0)) }, "v3c,v7c,", 2);
    QVERIFY(model);
    peer->pushEvent("EventsQueue", pushed(50, fields));
    // A watched insert after it: once that is shown, the first was read too.
    peer->pushEvent("EventsQueue", pushed(51));
    QTRY_COMPARE_WITH_TIMEOUT(model->itemId(0), 51, sessionTimeout);
    // The whole list is compared, so event 50 may not turn up at a lower place either.
    QCOMPARE(rowIds(*model), (QList<int> { 51, 2, 1 }));
}

void TestPeerQueue::emptyChannelsTakeNothing()
{
    // With an empty channel list the stored row is still shown, but pushes are not taken, not even
    // one for channel 3, which the stored row has.
    auto model = queue({ row(1, at(0, 8, 0, 0)) }, QString(), 1);
    QVERIFY(model);
    peer->pushEvent("EventsQueue", pushed(60));
    peer->pushEvent("EventsQueue", pushed(61, { { "channel_id", 3 } }));
    // Once a call sent after them is answered, both pushes have been read.
    QVERIFY(RpcTest::roundTrip(*peer, 1, sessionTimeout));
    QCOMPARE(rowIds(*model), (QList<int> { 1 }));
}

void TestPeerQueue::marksAndSearch()
{
    // Oldest first, as the server keeps them: two of yesterday, three of today.
    auto model = queue({ row(1, at(1, 9, 0, 0), 3, 5, "Иванов  Пётр"), row(2, at(1, 17, 0, 0), 3, 6, "Сидоров Олег"),
                           row(3, at(0, 8, 0, 0), 3, 6, "Сидоров Олег"), row(4, at(0, 9, 0, 0), 3, 5, "Иванов  Пётр"),
                           row(5, at(0, 10, 0, 0), 3, 6, "Сидоров Олег") },
        "v3c,", 5);
    QVERIFY(model);
    QList<bool> marks;
    for (int r = 0; r < model->rowCount(); ++r)
        marks << model->itemViewDate(r);
    // Shown newest first the ids are 5, 4, 3, 2, 1. The mark is set on the first row of each day:
    // row 0 opens today and row 3 (id 2) opens yesterday.
    QCOMPARE(marks, (QList<bool> { true, false, false, true, false }));
    // Row 1 is id 4, whose name has two spaces between its parts; the second space must not end up
    // as an empty first name.
    QCOMPARE(model->itemFirstName(1), QStringLiteral("Пётр"));
    QCOMPARE(model->itemLastName(1), QStringLiteral("Иванов"));
    // Upper case finds the mixed case name, Cyrillic included. The rows left, 4 and 1, lie on
    // different days, so the marks are worked out anew and both are set.
    model->setFilter(QStringLiteral("ИВАНОВ"));
    QCOMPARE(rowIds(*model), (QList<int> { 4, 1 }));
    QCOMPARE(model->itemViewDate(0), true);
    QCOMPARE(model->itemViewDate(1), true);
    model->clearFilter();
    QCOMPARE(model->rowCount(), 5);
}

void TestPeerQueue::peerAnswersTheVisorCalls()
{
    // The history of person 5 from the stored rows, newest first; an event a
    // test pushes is not stored.
    auto model = queue({ row(1, at(0, 8, 0, 0), 3, 5), row(2, at(0, 9, 0, 0), 3, 6), row(3, at(0, 10, 0, 0), 7, 5) },
        "v3c,v7c,", 3);
    QVERIFY(model);
    peer->pushEvent("EventsQueue", pushed(4, { { "period", at(0, 11, 0, 0) }, { "photo", "paint:Petrov" } }));
    QTRY_COMPARE_WITH_TIMEOUT(model->itemId(0), 4, sessionTimeout);
    // The picture comes from the model as hexadecimal text of a JPG, so it is turned back into
    // bytes before it is decoded.
    const QImage photo = QImage::fromData(QByteArray::fromHex(model->itemPicture(0).toLatin1()), "JPG");
    QCOMPARE(photo.size(), QSize(300, 400));
    QVariantMap params = model->itemHistoryParams(0);
    QCOMPARE(params.value("person").toInt(), 5);
    QCOMPARE(params.value("channels").toString(), QStringLiteral("v3c,v7c,"));
    // The peer's answer is taken by a direct call, not over the session, with the parameters the
    // model made for the shown row.
    const CPeerSectionStore::Answer answer = CPeerVisor::answer(peer->scenario().sections(),
        "exportPersonHistory(params)", { { "params", CConverter::array(TParams { params }) } });
    const QString text = CConverter::parseData(answer.body).value(0).value(0).toString();
    QStringList periods;
    // The last 8 characters of an ISO date and time are the time, which keeps the comparison free
    // of the current day.
    for (const QJsonValue &entry : QJsonDocument::fromJson(text.toUtf8()).array())
        periods << entry.toObject().value("period").toString().right(8);
    // Ids 3 and 1 belong to person 5. Id 2 is of person 6, and the pushed id 4 would have given
    // 11:00:00 had it been stored.
    QCOMPARE(periods, (QStringList { "10:00:00", "08:00:00" }));
}

// Returns the result of qExec, which is 0 when no test failed.
int runPeerQueueTests(int argc, char **argv)
{
    TestPeerQueue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_peerqueue.moc"
