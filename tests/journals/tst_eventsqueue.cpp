#include "ceventsqueuemodel.h"
#include "clighthub.h"
#include "cpeersectionstore.h"
#include "journalfixture.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QtTest>

#include <memory>

namespace {

const QStringList queueColumns { "id:Std", "period:Std", "type:Std", "direction:Std", "person:Persons",
    "post:Posts", "district:Districts", "channel:SkudChannels", "photo:Std", "entry_camera:Std", "exit_camera:Std",
    "history:Std", "category:Std" };

const QString watched = "v3c,v7c,";

QDateTime at(int daysAgo, int h, int m, int s)
{
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(h, m, s));
}

// One event row in the columns' order; a reference column gives id and name.
QVector<QVariant> eventRow(int id, const QDateTime &period, int type = 1, const QString &person = "Иванов Пётр",
    int entryCamera = 0, int exitCamera = 0)
{
    return { id, period, type, 1, 5, person, 2, "Охранник", 4, "Офис", 3, "Проходная", "", entryCamera, exitCamera,
        "", 1 };
}

std::unique_ptr<CEventsQueueModel> queue(const TRows &rows, const QString &channels = watched)
{
    auto model = std::make_unique<CEventsQueueModel>(
        nullptr, 1, QVariantMap { { ":server", 1 }, { ":channels", channels } });
    CObjectList::selectReply(model->object(), 1, true, headerOf(queueColumns), CPeerSectionStore::table(rows));
    return model;
}

QVariantMap pushed(int id, int channel, int type = 1)
{
    return { { "operation", "insert" }, { "id", id }, { "channel_id", channel }, { "type", type },
        { "period", at(0, 12, 0, 0) } };
}

QList<int> rowIds(const CEventsQueueModel &model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.itemId(row);
    return ids;
}

} // namespace

// The visor queue over its own record list filled as a select reply fills
// it: the push rule, the limit, the date marks, the search and the accessors.
class TestEventsQueue : public QObject
{
    Q_OBJECT
private slots:
    void init() { hub = std::make_unique<CLightHub>(); }
    void cleanup() { hub.reset(); }
    void newestFirstAndLimit();
    void ignoredPushes_data();
    void ignoredPushes();
    void dateMarks();
    void searchMarksTheFirstShownRow();
    void names_data();
    void names();
    void accessors();
    void outOfRange();
    void monthFromTheHubsLocale();
    void itemModelContract();

private:
    std::unique_ptr<CLightHub> hub;
};

void TestEventsQueue::newestFirstAndLimit()
{
    TRows rows;
    for (int id = 1; id <= 30; ++id)
        rows << eventRow(id, at(0, 8, 0, id));
    auto model = queue(rows);
    QCOMPARE(model->rowCount(), 30);
    QCOMPARE(model->itemId(0), 30);
    QCOMPARE(model->itemId(29), 1);
    model->object()->receivedEvent(1, "EventsQueue", pushed(31, 7));
    QCOMPARE(model->object()->rowCount(), 30);
    QCOMPARE(model->rowCount(), 30);
    QCOMPARE(model->itemId(0), 31);
    QCOMPARE(model->itemId(29), 2);
    QVERIFY(!rowIds(*model).contains(1));
    // The same id again is merged, not appended.
    QVariantMap again = pushed(31, 3, 5);
    model->object()->receivedEvent(1, "EventsQueue", again);
    QCOMPARE(model->rowCount(), 30);
    QCOMPARE(model->itemType(0), 5);
    QCOMPARE(model->itemId(1), 30);
}

void TestEventsQueue::ignoredPushes_data()
{
    QTest::addColumn<QVariantMap>("event");
    QTest::addColumn<QString>("channels");
    QTest::addColumn<bool>("taken");

    QTest::newRow("watched insert") << pushed(9, 3) << watched << true;
    QTest::newRow("type 30 taken") << pushed(9, 3, 30) << watched << true;
    QTest::newRow("type 37 taken") << pushed(9, 3, 37) << watched << true;
    for (int type = 31; type <= 36; ++type)
        QTest::addRow("type %d", type) << pushed(9, 3, type) << watched << false;
    QTest::newRow("unwatched channel") << pushed(9, 4) << watched << false;
    QTest::newRow("a prefix is no match") << pushed(9, 7) << QString("v77c,") << false;
    QVariantMap noChannel = pushed(9, 3);
    noChannel.remove("channel_id");
    QTest::newRow("no channel_id") << noChannel << watched << false;
    QTest::newRow("no watched channels") << pushed(9, 3) << QString() << false;
    QVariantMap update = pushed(1, 3, 5);
    update["operation"] = "update";
    QTest::newRow("update") << update << watched << false;
    QVariantMap removal = pushed(1, 3);
    removal["operation"] = "delete";
    QTest::newRow("delete") << removal << watched << false;
}

void TestEventsQueue::ignoredPushes()
{
    QFETCH(QVariantMap, event);
    QFETCH(QString, channels);
    QFETCH(bool, taken);
    auto model = queue({ eventRow(1, at(0, 8, 0, 0)) }, channels);
    QSignalSpy updated(model.get(), &CObjectModel::updated);
    model->object()->receivedEvent(1, "EventsQueue", event);
    QCOMPARE(model->rowCount(), taken ? 2 : 1);
    QCOMPARE(model->itemId(0), taken ? 9 : 1);
    QCOMPARE(model->itemType(taken ? 1 : 0), 1);
    QCOMPARE(updated.isEmpty(), !taken);
}

void TestEventsQueue::dateMarks()
{
    // Oldest first, as the server sends them: two of yesterday, three of today.
    auto model = queue({ eventRow(1, at(1, 9, 0, 0)), eventRow(2, at(1, 17, 0, 0)), eventRow(3, at(0, 8, 0, 0)),
        eventRow(4, at(0, 9, 0, 0)), eventRow(5, at(0, 10, 0, 0)) });
    QList<bool> marks;
    for (int row = 0; row < model->rowCount(); ++row)
        marks << model->itemViewDate(row);
    QCOMPARE(marks, (QList<bool> { true, false, false, true, false }));
    QCOMPARE(rowIds(*model), (QList<int> { 5, 4, 3, 2, 1 }));
}

void TestEventsQueue::searchMarksTheFirstShownRow()
{
    auto model = queue({ eventRow(1, at(0, 8, 0, 0), 1, "ПЕТРОВ Иван"), eventRow(2, at(0, 9, 0, 0), 1, "ПЕТРОВ Иван"),
        eventRow(3, at(0, 10, 0, 0), 1, "Сидоров Олег") });
    QSignalSpy cleared(model.get(), &CObjectModel::cleared);
    QSignalSpy appended(model.get(), &CObjectModel::appendItem);
    model->setFilter("петров");
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(appended.count(), 2);
    QCOMPARE(rowIds(*model), (QList<int> { 2, 1 }));
    QVERIFY(model->itemViewDate(0));
    QVERIFY(!model->itemViewDate(1));
    // The newest record is unshown and unmarked.
    QVERIFY(!model->object()->value(2, "view_date").toBool());
    model->clearFilter();
    QCOMPARE(rowIds(*model), (QList<int> { 3, 2, 1 }));
    QVERIFY(model->itemViewDate(0));
    QVERIFY(!model->itemViewDate(1));
}

void TestEventsQueue::names_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("three words, runs of blanks") << "  Иванов   Пётр  Сергеевич " << "Иванов   Пётр  Сергеевич"
                                                 << "Пётр Сергеевич" << "Иванов";
    QTest::newRow("two words") << "Иванов Пётр" << "Иванов Пётр" << "Пётр" << "Иванов";
    QTest::newRow("one word") << "Иванов" << "Иванов" << "" << "Иванов";
    QTest::newRow("no person") << "" << "Empty..." << "" << "";
}

void TestEventsQueue::names()
{
    QFETCH(QString, person);
    auto model = queue({ eventRow(1, at(0, 8, 0, 0), 1, person) });
    QTEST(model->itemName(0), "name");
    QTEST(model->itemFirstName(0), "first");
    QTEST(model->itemLastName(0), "last");
}

void TestEventsQueue::accessors()
{
    QVector<QVariant> first = eventRow(1, QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)), 4, "Иванов Пётр", 11, 12);
    first[16] = 3;
    first[15] = "  ABCD \n";
    QVector<QVariant> second = eventRow(2, QDateTime(QDate(2024, 3, 6), QTime(7, 5, 9)), 2, "Петров", 21, 22);
    second[9] = "";
    auto model = queue({ first, second });
    // Row 1 is the older record.
    QCOMPARE(model->itemArchiveStart(1), QDateTime(QDate(2024, 3, 5), QTime(9, 59, 50)));
    QCOMPARE(model->itemArchiveEnd(1), QDateTime(QDate(2024, 3, 5), QTime(10, 1, 0)));
    QCOMPARE(model->itemTime(1), QString("10:00:00"));
    QCOMPARE(model->itemDateTime(0), QString("06.03.2024 07:05:09"));
    QCOMPARE(model->itemEntryCamera(1), 11);
    QCOMPARE(model->itemExitCamera(1), 12);
    QCOMPARE(model->itemEntryCamera(0), 21);
    QCOMPARE(model->itemType(1), 4);
    QCOMPARE(model->itemDirection(1), 1);
    QCOMPARE(model->itemChannel(1), QString("Проходная"));
    QCOMPARE(model->itemDescription(1), QString("Офис, Охранник"));
    QCOMPARE(model->itemDescription(0), QString());
    QCOMPARE(model->itemHistory(1), QString("ABCD"));
    QCOMPARE(model->itemCaption(1), QString("Иванов Пётр"));
    const QVariantMap params = model->itemHistoryParams(1);
    QCOMPARE(params.value("person").toInt(), 5);
    QCOMPARE(params.value("period").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    QCOMPARE(params.value("category").toInt(), 3);
    QCOMPARE(params.value("channels").toString(), watched);
    QVERIFY(model->itemExist(1));
    QCOMPARE(model->data(model->index(1, 0), Qt::UserRole + 1).toInt(), 0);
    QVERIFY(!model->data(model->index(1, 0), Qt::DisplayRole).isValid());
}

void TestEventsQueue::outOfRange()
{
    auto model = queue({ eventRow(1, at(0, 8, 0, 0), 3, "Иванов", 11, 12), eventRow(2, at(0, 9, 0, 0), 3, "Петров", 21, 22) });
    for (int row : { -1, 2, 100 }) {
        QVERIFY(!model->itemExist(row));
        QVERIFY(!model->itemViewDate(row));
        QCOMPARE(model->itemId(row), 0);
        QCOMPARE(model->itemType(row), 0);
        QCOMPARE(model->itemCaption(row), QString());
        QCOMPARE(model->itemDate(row), QString());
        QCOMPARE(model->itemTime(row), QString("00:00:00"));
        QCOMPARE(model->itemDateTime(row), QString("00001-01-01 00:00:00"));
        QVERIFY(!model->itemArchiveStart(row).isValid());
        QVERIFY(!model->itemArchiveEnd(row).isValid());
        QCOMPARE(model->itemName(row), QString("Empty..."));
        QVERIFY(model->itemHistoryParams(row).isEmpty());
        // The cameras of the newest record.
        QCOMPARE(model->itemEntryCamera(row), 21);
        QCOMPARE(model->itemExitCamera(row), 22);
    }
    auto empty = queue({});
    QCOMPARE(empty->itemEntryCamera(0), 0);
    QCOMPARE(empty->itemExitCamera(0), 0);
}

void TestEventsQueue::monthFromTheHubsLocale()
{
    auto model = queue({ eventRow(1, QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0))) });
    hub->hubLocale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    QCOMPARE(model->itemDate(0), QString("5 March 2024"));
    hub->hubLocale = QLocale(QLocale::German, QLocale::Germany);
    QCOMPARE(model->itemDate(0), QString("5 März 2024"));
}

void TestEventsQueue::itemModelContract()
{
    TRows rows;
    for (int id = 1; id <= 30; ++id)
        rows << eventRow(id, at(id % 3, 8, 0, id));
    auto model = queue(rows);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->object()->receivedEvent(1, "EventsQueue", pushed(40, 3));
    model->setFilter("nobody");
    model->clearFilter();
    QCOMPARE(model->rowCount(), 30);
}

int runEventsQueueTests(int argc, char **argv)
{
    TestEventsQueue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eventsqueue.moc"
