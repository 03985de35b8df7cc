/*
 * Tests the model of a month grid, first without a server and then with periods read from a local
 * peer. The tests without a server check the dates, captions and roles of six weeks by seven days.
 * The others call startServer, which loads the scenario and connects the hub, and then make, which
 * builds a model and waits until its list has answered. From there they compare cells, entries and
 * filters with the scenario's rows, or change the period, insert a record or push an event and
 * wait for the model to follow. Each test gets a fresh hub, and a peer only if it starts one.
 */
#include "clighthub.h"
#include "cobjectlist.h"
#include "crpcserver.h"
#include "cschedulemodel.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

const int sessionTimeout = 10000;
const QByteArray selectCall = "selectData(section, params)";
// The role of a week's Monday; the other days follow one by one, so Sunday is MonRole + 6 and
// MonRole + 7 is already no role of the model.
const int MonRole = Qt::UserRole + 1;

// The owner's id goes into both "parent" and "schedule". Times are given with seconds, while the
// grid shows hours and minutes only.
QJsonObject period(int id, const QString &date, const QString &start, const QString &end, int parent)
{
    return { { "id", id }, { "period", date }, { "start", start }, { "end", end }, { "parent", parent },
             { "schedule", parent } };
}

// Periods of schedule 5 and duty 9 in January 2024, of another schedule, of
// the month before and of bad dates and times.
QByteArray scenario()
{
    const auto columns = [](bool duty) {
        QJsonArray list;
        for (const char *name : { "id", "period", "start", "end", "parent", "schedule" })
            list.append(QJsonObject { { "name", name } });
        // Only duty items have these two columns, which is what the tests of kind 1 look for.
        if (duty) {
            list.append(QJsonObject { { "name", "continue" } });
            list.append(QJsonObject { { "name", "shift" } });
        }
        return list;
    };
    // For schedule 5 in January the useful rows are 1 and 2 (two periods on the 10th), 3 (the
    // 11th) and 4 (an empty period on the 12th). Row 5 belongs to schedule 6, row 6 to December,
    // row 7 has no valid date and row 8 no valid start time. The row counts expected below depend
    // on this list, so a row added here changes them.
    QJsonArray scheduleRows { period(1, "2024-01-10", "08:00:00", "12:00:00", 5),
        period(2, "2024-01-10", "13:00:00", "17:00:59", 5), period(3, "2024-01-11", "09:00:00", "18:00:59", 5),
        period(4, "2024-01-12", "00:00:00", "00:00:00", 5), period(5, "2024-01-10", "07:00:00", "08:00:00", 6),
        period(6, "2023-12-29", "09:00:00", "10:00:00", 5), period(7, "2024-13-40", "09:00:00", "10:00:00", 5),
        period(8, "2024-01-15", "late", "10:00:00", 5) };
    QJsonObject duty = period(1, "2024-01-03", "20:00:00", "23:59:59", 9);
    duty.insert("continue", true);
    duty.insert("shift", "2024-01-03");
    const QJsonObject sections { { "ScheduleItems", QJsonObject { { "columns", columns(false) }, { "rows", scheduleRows } } },
        { "DutyItems", QJsonObject { { "columns", columns(true) }, { "rows", QJsonArray { duty } } } } };
    return QJsonDocument(QJsonObject { { "sections", sections } }).toJson();
}

} // namespace

// The month grid: its six week rows of dates, and the periods of one
// schedule read through its record list from a section-store peer over TLS.
class TestScheduleGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void weekRows_data();
    void weekRows();
    void cellsAndHeader();
    void noMonthBuildsNoRows();
    void currentTimezoneEmitsOnChange();
    void periodsByDateAndZone();
    void periodsOutsideTheMonthShownNotCounted();
    void badPeriodsInNoCell();
    void dutyCellsCarryContinue();
    void setPeriodSelectsTheMonth();
    void insertAnySelectsAgain();

private:
    void startServer();
    // A model of server 1 whose list has answered.
    std::unique_ptr<CScheduleModel> make(int month, int year, int schedule, int kind = 0);

    CLightHub *hub = nullptr;
    CTestPeer *peer = nullptr;
};

void TestScheduleGrid::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestScheduleGrid::init()
{
    // A new hub for each test, also set as the global provider, so no record list or connection is
    // carried over from the test before.
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
}

void TestScheduleGrid::cleanup()
{
    // The hub is released while the peer still exists, so its connections can end in order. Models
    // are locals of the test functions and are already gone by then.
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    delete peer;
    // Tests that start no server rely on this null: deleting it in their cleanup does nothing.
    peer = nullptr;
}

void TestScheduleGrid::startServer()
{
    peer = RpcTest::startPeer();
    QVERIFY(peer);
    QString error;
    // The rows are loaded before the hub connects, so even the first select finds them.
    QVERIFY2(peer->scenario().loadJson(scenario(), &error), qPrintable(error));
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), sessionTimeout);
}

std::unique_ptr<CScheduleModel> TestScheduleGrid::make(int month, int year, int schedule, int kind)
{
    auto model = std::make_unique<CScheduleModel>(nullptr, month, year, schedule, 1, kind);
    QSignalSpy updated(model.get(), &CScheduleModel::updated);
    // The lambda is needed because the QTRY macro returns without a value on failure, which does
    // not compile in a function that returns a pointer. Both conditions count: the list must be
    // loaded and the model must have reported that it took the rows over.
    if (!model->object()->isLoaded())
        [&] { QTRY_VERIFY_WITH_TIMEOUT(model->object()->isLoaded() && updated.count() > 0, sessionTimeout); }();
    return model;
}

void TestScheduleGrid::weekRows_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("lastOfMonth");

    // The 1st on a Monday, on a Sunday, and a leap February.
    QTest::newRow("January 2024") << 1 << 2024 << QDate(2024, 1, 1) << 30;
    // The 1st is a Sunday, so the grid starts six days earlier, on Monday 26 August. Cell 6 is 1
    // September and cell 6 + 29 = 35 is the 30th, which needs the sixth row.
    QTest::newRow("September 2024") << 9 << 2024 << QDate(2024, 8, 26) << 35;
    QTest::newRow("February 2024") << 2 << 2024 << QDate(2024, 1, 29) << 31;
}

void TestScheduleGrid::weekRows()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, first);
    QFETCH(int, lastOfMonth);

    // Schedule and server are 0: the dates of the grid do not depend on any server, so this test
    // needs no peer.
    CScheduleModel model(nullptr, month, year, 0, 0, 0);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.columnCount(), 7);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const QModelIndex index = model.index(row, column);
            QVERIFY(index.isValid());
            // 33 is Qt::ItemIsEnabled (32) plus Qt::ItemIsSelectable (1), so the cells are not
            // editable.
            QCOMPARE(int(model.flags(index)), 33);
            // Every cell of a row gives the whole week, whatever its column.
            for (int day = 0; day < 7; ++day)
                QCOMPARE(model.data(index, MonRole + day).toDate(), first.addDays(row * 7 + day));
            QVERIFY(model.data(index, MonRole + 7).isNull());
            QVERIFY(model.data(index, Qt::DisplayRole).isNull());
        }
        // The grid is flat: a cell has no child rows.
        QCOMPARE(model.rowCount(model.index(row, 0)), 0);
    }

    // Here the same days come as one list of 42 cells, row after row, so cell i is the first date
    // plus i days. Without any periods both times read 00:00.
    const QJsonArray cells = model.periods(1);
    QCOMPARE(cells.size(), 42);
    for (int i = 0; i < 42; ++i) {
        const QDate date = first.addDays(i);
        const QJsonObject cell = cells.at(i).toObject();
        QCOMPARE(cell.value("day").toInt(), date.day());
        QCOMPARE(cell.value("dayOfWeek").toInt(), (i % 7) + 1);
        QCOMPARE(cell.value("start").toString(), QStringLiteral("00:00"));
        QCOMPARE(cell.value("end").toString(), QStringLiteral("00:00"));
        QCOMPARE(cell.value("current").toBool(), date.month() == month);
        // "continue" belongs to duties only, and this model is of kind 0.
        QVERIFY(!cell.contains("continue"));
    }
    // The last day of the month is where the grid says, and the next is not current.
    const int lastIndex = first.daysTo(QDate(year, month, 1).addMonths(1).addDays(-1));
    QCOMPARE(cells.at(lastIndex).toObject().value("day").toInt(), month == 2 ? 29 : (month == 9 ? 30 : 31));
    QCOMPARE(lastIndex, lastOfMonth);
    // Checks the border of the month from both sides: the last day is current and the cell after
    // it is the 1st of the next month, which is not.
    QVERIFY(!cells.at(lastIndex + 1).toObject().value("current").toBool());
    QCOMPARE(cells.at(lastIndex + 1).toObject().value("day").toInt(), 1);
}

void TestScheduleGrid::cellsAndHeader()
{
    CScheduleModel model(nullptr, 1, 2024, 0, 0, 0);
    QVERIFY(model.date(0, 7).isNull());
    QVERIFY(model.date(0, -1).isNull());
    // A row past the last gives an empty string and a column out of range a null value, so the
    // type is checked as well as the content.
    QCOMPARE(model.date(6, 0).type(), QVariant::String);
    QCOMPARE(model.date(6, 0).toString(), QString());
    // Row 2 and column 3 are 2 * 7 + 3 = 17 days after Monday 1 January, the 18th.
    QCOMPARE(model.date(2, 3).toDate(), QDate(2024, 1, 18));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mon"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Wen"));
    QVERIFY(model.headerData(7, Qt::Horizontal).isNull());
    QVERIFY(model.headerData(0, Qt::Vertical).isNull());
    QVERIFY(!model.index(0, 7).isValid());
    QVERIFY(!model.index(6, 0).isValid());
    QCOMPARE(model.roleNames().value(MonRole + 3), QByteArray("The"));

    // The captions are Russian in a Russian client; the role names stay as they are.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("ru_RU"), TestSupport::binDir() + QStringLiteral("/../translations")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    CScheduleModel russian(nullptr, 1, 2024, 0, 0, 0);
    // The translator is removed before the captions are read, so they pass only if the model
    // fetched them when it was constructed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(russian.headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("Ср"));
    QCOMPARE(russian.headerData(6, Qt::Horizontal).toString(), QString::fromUtf8("Вс"));
    QCOMPARE(russian.roleNames().value(MonRole + 2), QByteArray("Wen"));
    QCOMPARE(model.period(29), QDate(2024, 1, 29));
    // period takes a day of the month: 2023 is no leap year, so its February has no 29th and the
    // date is invalid.
    QVERIFY(!CScheduleModel(nullptr, 2, 2023, 0, 0, 0).period(29).isValid());

    // A day the month lacks: an empty period and the default entry.
    CScheduleModel february(nullptr, 2, 2023, 4, 0, 0);
    const QVariantMap params = february.itemParams(30, 1);
    QCOMPARE(params.value("period").toString(), QString());
    QCOMPARE(params.value("schedule").toInt(), 4);
    QVERIFY(params.value("id").isNull());
    QVERIFY(params.value("start").isNull());
    QVERIFY(!params.contains("continue"));
}

void TestScheduleGrid::noMonthBuildsNoRows()
{
    // No model tester here: six rows are reported, none can be reached.
    CScheduleModel model(nullptr, 0, 2024, 0, 0, 0);
    QCOMPARE(model.rowCount(), 6);
    QVERIFY(!model.index(0, 0).isValid());
    QVERIFY(model.periods(1).isEmpty());
    QCOMPARE(model.date(0, 0).toString(), QString());
    // A year of 0 has the same effect as a month of 0: there are no cells.
    QVERIFY(CScheduleModel(nullptr, 3, 0, 0, 0, 0).periods(1).isEmpty());
}

void TestScheduleGrid::currentTimezoneEmitsOnChange()
{
    CScheduleModel model(nullptr, 1, 2024, 0, 0, 0);
    QSignalSpy updated(&model, &CScheduleModel::updated);
    // Zones are counted from 1, and the first is current in a new model.
    QCOMPARE(model.currentTimezone(), 1);
    model.setCurrentTimezone(1);
    QCOMPARE(updated.count(), 0);
    model.setCurrentTimezone(3);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(model.currentTimezone(), 3);
    model.setCurrentTimezone(3);
    QCOMPARE(updated.count(), 1);
}

void TestScheduleGrid::periodsByDateAndZone()
{
    startServer();
    auto model = make(1, 2024, 5);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The select asked for schedule 5 in January.
    const QVariantMap filter = model->filter();
    QCOMPARE(filter.value(":parent").toInt(), 5);
    QCOMPARE(filter.value(":start").toDate(), QDate(2024, 1, 1));
    QCOMPARE(filter.value(":end").toDate(), QDate(2024, 1, 31));
    QVERIFY(filter.contains(":id") && filter.value(":id").isNull());

    // Two periods on the 10th, zone 1 and 2 in the list's order; the 00:00-00:00 one counts nothing.
    QCOMPARE(model->timezoneCount(), 2);
    // January 2024 starts on a Monday, so cell i is day i + 1 and the cells 9 and 10 are the 10th
    // and the 11th.
    const QJsonArray zone1 = model->periods(1);
    const QJsonArray zone2 = model->periods(2);
    QCOMPARE(zone1.at(9).toObject().value("start").toString(), QStringLiteral("08:00"));
    QCOMPARE(zone1.at(9).toObject().value("end").toString(), QStringLiteral("12:00"));
    QCOMPARE(zone2.at(9).toObject().value("start").toString(), QStringLiteral("13:00"));
    // The stored end is 17:00:59: the seconds are cut off, not rounded up to 17:01.
    QCOMPARE(zone2.at(9).toObject().value("end").toString(), QStringLiteral("17:00"));
    QCOMPARE(zone1.at(10).toObject().value("start").toString(), QStringLiteral("09:00"));
    QCOMPARE(zone2.at(10).toObject().value("start").toString(), QStringLiteral("00:00"));

    const QVariantMap second = model->itemParams(10, 2);
    QCOMPARE(second.value("id").toInt(), 2);
    QCOMPARE(second.value("schedule").toInt(), 5);
    QCOMPARE(second.value("period").toString(), QStringLiteral("2024-01-10"));
    QCOMPARE(second.value("start").toString(), QStringLiteral("13:00"));
    QCOMPARE(second.value("end").toString(), QStringLiteral("17:00"));
    // scheduleItem takes the date as text or as a QDate and gives the start as a time, while
    // itemParams takes the day's number and gives the times as text.
    const QVariantMap entry = model->scheduleItem(QStringLiteral("2024-01-10"), 1);
    QCOMPARE(entry.value("id").toInt(), 1);
    QCOMPARE(entry.value("start").toTime(), QTime(8, 0));
    QCOMPARE(model->scheduleItem(QDate(2024, 1, 10), 2).value("id").toInt(), 2);
    const QVariantMap none = model->scheduleItem(QDate(2024, 1, 20), 1);
    QCOMPARE(none.keys(), (QStringList { "end", "id", "period", "schedule", "start" }));
    // A day without a period still gives all the keys, with a null id, so a caller tells a free
    // day by the id and not by a missing key.
    QVERIFY(none.value("id").isNull());

    // A period from 00:00 to 00:00 is there but empty.
    QCOMPARE(model->itemParams(12, 1).value("id").toInt(), 4);
    QCOMPARE(model->itemParams(12, 1).value("start").toString(), QStringLiteral("00:00"));
}

void TestScheduleGrid::periodsOutsideTheMonthShownNotCounted()
{
    startServer();
    auto model = make(1, 2024, 6);
    // Schedule 6 has one period; the other schedules' are not selected.
    QCOMPARE(model->timezoneCount(), 1);
    QCOMPARE(model->object()->rowCount(), 1);

    auto empty = make(2, 2024, 7);
    QCOMPARE(empty->timezoneCount(), 0);

    // A period of the next month arrives by an insert event: shown in its cell, not counted.
    QSignalSpy updated(empty.get(), &CScheduleModel::updated);
    // The list selected February, so this record lies outside its filter, but the grid of February
    // 2024 runs on into March and has a cell for it.
    empty->object()->insertRecord({ { ":period", "2024-03-01" }, { ":start", "08:00:00" }, { ":end", "09:00:59" },
                                      { ":parent", 7 } },
        1);
    QTRY_VERIFY_WITH_TIMEOUT(empty->object()->rowCount() == 1 && updated.count() > 0, sessionTimeout);
    // The grid starts on 29 January; 31 days later is 29 February, so cell 32 is 1 March.
    const QJsonObject march = empty->periods(1).at(32).toObject();
    QCOMPARE(march.value("day").toInt(), 1);
    QVERIFY(!march.value("current").toBool());
    QCOMPARE(march.value("start").toString(), QStringLiteral("08:00"));
    QCOMPARE(empty->timezoneCount(), 0);
}

void TestScheduleGrid::badPeriodsInNoCell()
{
    startServer();
    auto model = make(1, 2024, 5);
    // Records 7 (no date) and 8 (no start time) come with the list but show nowhere.
    QCOMPARE(model->object()->rowCount(), 6);
    // Goes past the two zones in use, because a bad record must not turn up in a higher zone
    // either.
    for (int zone = 1; zone <= 4; ++zone) {
        const QJsonArray cells = model->periods(zone);
        for (int i = 0; i < cells.size(); ++i) {
            // The 10th and 11th have real periods. The 12th needs no exception, as its period from
            // 00:00 to 00:00 reads like an empty cell.
            if (i == 9 || i == 10)
                continue;
            QCOMPARE(cells.at(i).toObject().value("start").toString(), QStringLiteral("00:00"));
        }
    }
    QVERIFY(model->itemParams(15, 1).value("id").isNull());
}

void TestScheduleGrid::dutyCellsCarryContinue()
{
    startServer();
    // The last argument is the kind: 1 makes the model read DutyItems, and 9 is then the id of the
    // duty.
    auto model = make(1, 2024, 9, 1);
    QCOMPARE(model->object()->section(), QStringLiteral("DutyItems"));
    const QJsonArray cells = model->periods(1);
    QCOMPARE(cells.size(), 42);
    for (int i = 0; i < 42; ++i)
        QCOMPARE(cells.at(i).toObject().value("continue").toBool(), i == 2);
    QCOMPARE(cells.at(2).toObject().value("start").toString(), QStringLiteral("20:00"));
    QCOMPARE(model->scheduleItem(QDate(2024, 1, 20), 1).value("continue"), QVariant(false));
    const QVariantMap params = model->itemParams(3, 1);
    QCOMPARE(params.value("continue"), QVariant(true));
    QCOMPARE(params.value("shift").toString(), QStringLiteral("2024-01-03"));
    // On a free day the defaults are filled in: it does not continue, and its shift is the day
    // itself.
    const QVariantMap free = model->itemParams(4, 1);
    QCOMPARE(free.value("continue"), QVariant(false));
    QCOMPARE(free.value("shift").toString(), QStringLiteral("2024-01-04"));
}

void TestScheduleGrid::setPeriodSelectsTheMonth()
{
    startServer();
    auto model = make(1, 2024, 5);
    QSignalSpy updated(model.get(), &CScheduleModel::updated);
    model->setPeriod(12, 2023);
    // The signal alone could come before the new answer. January had six rows, so two rows show
    // that December's have arrived: record 6, and record 7, whose unreadable date does not keep it
    // out of the selection.
    QTRY_VERIFY_WITH_TIMEOUT(updated.count() > 0 && model->object()->rowCount() == 2, sessionTimeout);
    QCOMPARE(model->month(), 12);
    QCOMPARE(model->data(model->index(0, 0), MonRole).toDate(), QDate(2023, 11, 27));
    QCOMPARE(model->itemParams(29, 1).value("id").toInt(), 6);
    QCOMPARE(model->filter().value(":end").toDate(), QDate(2023, 12, 31));

    // Cleared so that the signals of setPeriod cannot satisfy the next wait.
    updated.clear();
    model->setYear(2024);
    // setYear keeps the month, so this is December 2024, where only record 7 with its unreadable
    // date is left.
    QTRY_VERIFY_WITH_TIMEOUT(updated.count() > 0 && model->object()->rowCount() == 1, sessionTimeout);
    QCOMPARE(model->filter().value(":start").toDate(), QDate(2024, 12, 1));
}

void TestScheduleGrid::insertAnySelectsAgain()
{
    startServer();
    auto model = make(1, 2024, 5);
    // Counted from here, because loading the model has already sent selects of its own.
    const int selects = peer->frames(selectCall).size();
    peer->pushEvent("ScheduleItems", { { "operation", "insert_any" } });
    QTRY_COMPARE_WITH_TIMEOUT(peer->frames(selectCall).size(), selects + 1, sessionTimeout);

    // updateFilter selects once, after the delay.
    model->updateFilter(50);
    QTRY_COMPARE_WITH_TIMEOUT(peer->frames(selectCall).size(), selects + 2, sessionTimeout);
    // Its one timer has fired: a call of the test's own answered after it
    // finds no other select before it.
    QVERIFY(RpcTest::roundTrip(*peer, 1, sessionTimeout));
    // The wait above ends as soon as the count is reached, so a select too many shows only in this
    // second comparison.
    QCOMPARE(peer->frames(selectCall).size(), selects + 2);
}

// Runs all tests of the class with the program's arguments and returns the result of qExec, which
// is 0 when none failed. The test object lives only for this call.
int runScheduleGridTests(int argc, char **argv)
{
    TestScheduleGrid test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_schedulegrid.moc"
