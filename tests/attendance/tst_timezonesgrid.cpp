/*
 * Runs Qt Test cases against the schedule and duty time-zone models, which share the base
 * CTimeZonesBase. The data functions supply rows of input, often with a callable that changes a
 * fresh model, and the test slots apply it and compare the outcome. Results are read by two paths:
 * the item-model calls (data, roles, headers) and the cell calls (timeValue, timeStr,
 * getContinue). The two can differ, since the schedule model takes cell edits into its row items
 * only at a rebuild. Signal spies are created after the set-up calls wherever a test counts what
 * one later call emits.
 */
#include "cdutytimezonesmodel.h"
#include "ctimezonesmodel.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using ZonesStep = std::function<void(CTimeZonesModel &)>;
using DutyStep = std::function<void(CDutyTimeZonesModel &)>;

// One above Qt::UserRole (256). The role of a table column is 257 plus its number, so column 1 is
// role 258 and column 3 is role 260.
const int dayRole = 257;

// Seconds matter in the comparisons: t(23, 59) and t(23, 59, 59) are different values, and the
// templates use both.
QTime t(int hours, int minutes, int seconds = 0)
{
    return QTime(hours, minutes, seconds);
}

// The day rows as the model's cell calls read them: every position of every row.
template<typename Model>
QList<QVariantList> rowsOf(const Model &model, int values)
{
    // Positions leave out the Day column, so position 0 is table column 1. Rows are counted with
    // settingsRowCount, not rowCount, because a row added through appendRow exists in the item
    // model only.
    QList<QVariantList> rows;
    for (int row = 0; row < model.settingsRowCount(); ++row) {
        QVariantList list;
        for (int position = 0; position < values; ++position)
            list.append(model.timeValue(row, position));
        // Drops invalid values from the end only, so the list size tells how many values the row
        // holds. Asking for 20 positions of a duty row with 18 values gives a list of 18; a gap in
        // the middle would stay visible.
        while (!list.isEmpty() && !list.last().isValid())
            list.removeLast();
        rows.append(list);
    }
    return rows;
}

// Expected start date of a template upload: the templates set the period to the current calendar
// month.
QDate firstOfMonth()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

// The last day comes from daysInMonth, so short months and leap years need no special case.
QDate lastOfMonth()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), today.daysInMonth());
}

} // namespace

// Makes the std::function types usable in QTest::addColumn and QFETCH, which carry test data as
// metatypes. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ZonesStep)
Q_DECLARE_METATYPE(DutyStep)

// The schedule and the duty time-zone tables as item models and through their
// cell calls, each under QAbstractItemModelTester.
class TestTimeZonesGrid : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data first, then calls the slot of the same name once per
    // data row. The names must match exactly, or the test finds no data to fetch.
    void zonesData_data();
    void zonesData();
    void zonesRoleNamesFollowZoneCount();
    void zonesCountChanges();
    void zonesCountRefusals_data();
    void zonesCountRefusals();
    void zonesCells_data();
    void zonesCells();
    void zonesTypeAndRowCount();
    void zonesTemplates_data();
    void zonesTemplates();

    void dutyData_data();
    void dutyData();
    void dutyRoleNamesFixed();
    void dutyCountChanges();
    void dutyContinueRefusals_data();
    void dutyContinueRefusals();
    void dutyCells();
    void dutyTemplates_data();
    void dutyTemplates();

    void dateRules_data();
    void dateRules();
    void russianTitlesAndDays();
};

void TestTimeZonesGrid::zonesData_data()
{
    QTest::addColumn<ZonesStep>("step");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    // The untouched model shows weekday names, while setType(2) turns the same seven rows into
    // numbered days.
    const ZonesStep none = [](CTimeZonesModel &) { };
    const ZonesStep cycle = [](CTimeZonesModel &model) { model.setType(2); };
    QTest::newRow("week Monday") << none << 0 << 0 << dayRole << QVariant("Monday");
    QTest::newRow("week Sunday") << none << 6 << 0 << dayRole << QVariant("Sunday");
    QTest::newRow("cycle first day") << cycle << 0 << 0 << dayRole << QVariant("1");
    QTest::newRow("cycle seventh day") << cycle << 6 << 0 << dayRole << QVariant("7");
    // The index column matters even though the role picks the value. At column 0 a stored time of
    // 00:00 comes back as the string "0", while at a later column it comes back as the QTime
    // itself.
    QTest::newRow("t1_Start at column 0 as number") << none << 0 << 0 << 258 << QVariant("0");
    QTest::newRow("t1_Start at column 1 as stored") << none << 0 << 1 << 258 << QVariant(t(0, 0));
    QTest::newRow("role below Day") << none << 0 << 1 << 256 << QVariant();
    QTest::newRow("display role") << none << 0 << 0 << int(Qt::DisplayRole) << QVariant();
    // With one zone the titles are Day, t1_Start and t1_End, roles 257 to 259, so 260 has no title
    // to map to.
    QTest::newRow("role beyond the titles") << none << 0 << 1 << 260 << QVariant();
    // The title t2_Start exists as soon as the count is 2, but the row items have no value for it
    // yet, hence an invalid result.
    QTest::newRow("zone 2 before a rebuild") << ZonesStep([](CTimeZonesModel &model) {
        model.changeTimezoneCount(2);
    }) << 0 << 1 << 260 << QVariant();
    // setType rebuilds the row items from the day rows, where zone 2 already stands as 00:00.
    // Column 3 is a valid index here because two zones give five columns.
    QTest::newRow("zone 2 after a rebuild") << ZonesStep([](CTimeZonesModel &model) {
        model.changeTimezoneCount(2);
        model.setType(1);
    }) << 0 << 3 << 261 << QVariant(t(0, 0));
    // Column 2 counts Day as 0, so the edit goes to t1_End, which is role 257 + 2 = 259.
    QTest::newRow("cell edit shown after a rebuild") << ZonesStep([](CTimeZonesModel &model) {
        model.setTimeValue(2, 2, "17:45");
        model.setType(1);
    }) << 2 << 2 << 259 << QVariant(t(17, 45));
    QTest::newRow("cell edit not shown before") << ZonesStep([](CTimeZonesModel &model) {
        model.setTimeValue(2, 2, "17:45");
    }) << 2 << 2 << 259 << QVariant(t(0, 0));
    // The template cuts the rows to one zone but leaves the titles of three. Role 260 still has a
    // title, yet the row ends before it, and data() must answer with an invalid value.
    QTest::newRow("t2_Start past the row after five days on 3 zones") << ZonesStep([](CTimeZonesModel &model) {
        model.changeTimezoneCount(3);
        model.fiveDaysTemplate();
    }) << 0 << 1 << 260 << QVariant();
    // The conversion at column 0 must not turn the absent value into "0".
    QTest::newRow("t2_Start at column 0 after five days on 3 zones") << ZonesStep([](CTimeZonesModel &model) {
        model.changeTimezoneCount(3);
        model.fiveDaysTemplate();
    }) << 0 << 0 << 260 << QVariant();
    QTest::newRow("t1_Start after five days on 3 zones") << ZonesStep([](CTimeZonesModel &model) {
        model.changeTimezoneCount(3);
        model.fiveDaysTemplate();
    }) << 0 << 1 << 258 << QVariant(t(8, 0));
    // This template switches the model to type 2, so its fourth row is labelled "4" and not
    // "Thursday".
    QTest::newRow("cycle template numbers its days") << ZonesStep([](CTimeZonesModel &model) {
        model.oneFromThreeDaysTemplate();
    }) << 3 << 0 << dayRole << QVariant("4");
}

void TestTimeZonesGrid::zonesData()
{
    QFETCH(ZonesStep, step);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    CTimeZonesModel model(nullptr, 5, 1, 0);
    // The tester must be attached before the step runs, so that it sees the signals the step
    // causes and checks the model after them.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    step(model);
    const QModelIndex index = model.index(row, column);
    QVERIFY(index.isValid());
    QCOMPARE(model.data(index, role), expected);
    // 33 is Qt::ItemIsSelectable (1) plus Qt::ItemIsEnabled (32): cells can be selected but not
    // edited through the view.
    QCOMPARE(model.flags(index), Qt::ItemFlags(33));
    QVERIFY(!model.data(QModelIndex(), dayRole).isValid());
}

void TestTimeZonesGrid::zonesRoleNamesFollowZoneCount()
{
    CTimeZonesModel model;
    // Columns number 1 + 2 × zones: Day, then a start and an end per zone. One zone gives 3, two
    // give 5.
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.columnCount(), 3);
    // Without a translator the header text equals the role name, which is why both can be compared
    // with t1_Start.
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("t1_Start"));
    QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
    model.changeTimezoneCount(2);
    const QHash<int, QByteArray> expected {
        { 257, "Day" }, { 258, "t1_Start" }, { 259, "t1_End" }, { 260, "t2_Start" }, { 261, "t2_End" }
    };
    QCOMPARE(model.roleNames(), expected);
    QCOMPARE(model.role(3), QString("t2_Start"));
    // Past the last title role() returns an empty string; with two zones the titles are numbered 0
    // to 4.
    QCOMPARE(model.role(5), QString());
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("t2_End"));
}

void TestTimeZonesGrid::zonesCountChanges()
{
    CTimeZonesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy columns(&model, &CTimeZonesModel::changedColumnCount);
    model.changeTimezoneCount(3);
    model.setTimeValue(1, 1, "07:10");
    // Column 6 is the end of zone 3, position 5. It is lost when the count drops to 1, while the
    // 07:10 at column 1 must survive.
    model.setTimeValue(1, 6, "23:00");
    model.setType(1); // rebuild: the row items hold 7 values
    // With a valid index as parent, columnCount reports how many values that row item holds, Day
    // included. This shows the state of the items apart from the number of titles.
    QCOMPARE(model.columnCount(model.index(0, 0)), 7);

    model.changeTimezoneCount(1);
    // The signal carries the number of columns, not of zones: 3 for one zone and 5 for two.
    QCOMPARE(columns.last().first().toInt(), 3);
    for (const QVariantList &row : rowsOf(model, 7))
        QCOMPARE(row.size(), 2);
    QCOMPARE(model.timeValue(1, 0), QVariant(t(7, 10)));
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("t1_End"));
    // Each row item resized its own values.
    QCOMPARE(model.columnCount(model.index(0, 0)), 3);

    model.changeTimezoneCount(2);
    QCOMPARE(columns.last().first().toInt(), 5);
    // Zone 2 returns with 00:00 at both of its positions in the day rows, although the row items
    // are not filled yet.
    QCOMPARE(model.timeValue(1, 2), QVariant(t(0, 0)));
    QCOMPARE(model.timeValue(1, 3), QVariant(t(0, 0)));
    QCOMPARE(model.settingsTimezoneCount(), 2);
    // Grown row items hold invalid values until the next rebuild.
    QCOMPARE(model.columnCount(model.index(0, 0)), 5);
    QVERIFY(!model.data(model.index(0, 3), 260).isValid());
}

void TestTimeZonesGrid::zonesCountRefusals_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -2;
    // Setting the count it already has is treated like a refused value: no signal and no change.
    QTest::newRow("current") << 2;
}

void TestTimeZonesGrid::zonesCountRefusals()
{
    QFETCH(int, count);
    CTimeZonesModel model;
    model.changeTimezoneCount(2);
    // Both spies start after the count was set to 2, so they record only what the refused call
    // emits.
    QSignalSpy columns(&model, &CTimeZonesModel::changedColumnCount);
    QSignalSpy updated(&model, &CTimeZonesModel::updated);
    model.changeTimezoneCount(count);
    QCOMPARE(columns.count(), 0);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(model.timeZonesCount(), 2);
    QCOMPARE(model.settingsColumnCount(), 5);
}

void TestTimeZonesGrid::zonesCells_data()
{
    QTest::addColumn<ZonesStep>("step");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // The column given to the edit counts Day as 0, whereas the column read back below is a
    // position without Day. An edit at column 1 is therefore read at 0.
    const auto edit = [](int row, int column, const QString &text) {
        return ZonesStep([=](CTimeZonesModel &model) { model.setTimeValue(row, column, text); });
    };
    QTest::newRow("edited start") << edit(0, 1, "08:30") << 0 << 0 << "08:30";
    QTest::newRow("end left alone") << edit(0, 1, "08:30") << 0 << 1 << "00:00";
    QTest::newRow("end column") << edit(3, 2, "17:05") << 3 << 1 << "17:05";
    // A row out of range reads as 00:00, but a position out of range in an existing row reads as
    // an empty string. The next rows depend on this difference.
    QTest::newRow("row -1") << edit(0, 1, "08:30") << -1 << 0 << "00:00";
    QTest::newRow("row beyond the week") << edit(0, 1, "08:30") << 7 << 0 << "00:00";
    QTest::newRow("position outside the row") << edit(0, 1, "08:30") << 0 << 2 << "";
    // The text is stored as an invalid QTime, and formatting that yields an empty string. The old
    // value is not kept.
    QTest::newRow("hours 25 invalid") << edit(0, 1, "25:00") << 0 << 0 << "";
    QTest::newRow("minutes 61 invalid") << edit(0, 1, "10:61") << 0 << 0 << "";
    // Text that does not parse as a number counts as 0, so "ab:30" becomes 00:30.
    QTest::newRow("not a number is 0") << edit(0, 1, "ab:30") << 0 << 0 << "00:30";
    // Column 0 would be position -1. The edit must be ignored and leave position 0 as it was.
    QTest::newRow("day column written nowhere") << edit(0, 0, "08:30") << 0 << 0 << "00:00";
    QTest::newRow("column beyond the zones") << edit(0, 3, "08:30") << 0 << 2 << "";
    // An edit in row 7 must not land in the last row, row 6.
    QTest::newRow("row beyond not written") << edit(7, 1, "08:30") << 6 << 0 << "00:00";
    QTest::newRow("no rows") << ZonesStep([](CTimeZonesModel &model) { model.setRowCount(0); }) << 0 << 0
                             << "00:00";
}

void TestTimeZonesGrid::zonesCells()
{
    QFETCH(ZonesStep, step);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    CTimeZonesModel model;
    QSignalSpy updated(&model, &CTimeZonesModel::updated);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    step(model);
    QCOMPARE(model.timeStr(row, column), text);
    // The "no rows" step changes the row count instead of a cell, so the check for silence applies
    // only where the seven rows are still there.
    if (model.settingsRowCount() == 7) {
        // Cell edits change the day rows only.
        QCOMPARE(updated.count(), 0);
        QCOMPARE(reset.count(), 0);
    }
    QCOMPARE(model.timeValue(7, 0), QVariant(t(0, 0)));
    QCOMPARE(model.timeValue(-1, 0), QVariant(t(0, 0)));
    // Position 2 is past the single zone and gives an invalid value, but only if row 0 exists;
    // without rows the same call would give 00:00.
    if (model.settingsRowCount() > 0)
        QVERIFY(!model.timeValue(0, 2).isValid());
}

void TestTimeZonesGrid::zonesTypeAndRowCount()
{
    CTimeZonesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setTimeValue(2, 1, "09:15");
    model.setRowCount(3);
    QCOMPARE(model.rowCount(), 3);
    // Type 1 brings the table back to seven rows. The three kept rows retain their times, here
    // 09:15 in row 2, and the added ones start at 00:00.
    model.setType(1);
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.settingsRowCount(), 7);
    QCOMPARE(model.timeStr(2, 0), QString("09:15"));
    QCOMPARE(model.timeStr(5, 0), QString("00:00"));

    model.setRowCount(10);
    QSignalSpy updated(&model, &CTimeZonesModel::updated);
    // Type 2 leaves the number of rows alone, so ten rows stay ten and the last one is labelled
    // "10".
    model.setType(2);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(model.type(), 2);
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.data(model.index(9, 0), dayRole).toString(), QString("10"));

    model.setRowCount(4);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.timeStr(2, 0), QString("09:15"));
    // A negative count is taken as 0 and empties both the day rows and the item model.
    model.setRowCount(-1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.settingsRowCount(), 0);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // appendRow adds a row item and nothing to the day rows, so the two counts part: 1 against 0.
    // Its values map to roles in order, 257 for the 1, 258 for 08:00 and 259 for 09:00.
    model.appendRow({ 1, t(8, 0), t(9, 0) });
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.settingsRowCount(), 0);
    QCOMPARE(model.data(model.index(0, 1), 259), QVariant(t(9, 0)));
}

void TestTimeZonesGrid::zonesTemplates_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<QVariantList>>("rows");
    const QVariantList work { t(8, 0), t(17, 0) };
    const QVariantList off { t(0, 0), t(0, 0) };
    const QVariantList all { t(0, 0), t(23, 59, 59) };
    QTest::newRow("five days") << "fiveDaysTemplate" << 1 << 7
                               << QList<QVariantList> { work, work, work, work, work, off, off };
    QTest::newRow("six days") << "sixDaysTemplate" << 1 << 7
                              << QList<QVariantList> { work, work, work, work, work, work, off };
    QTest::newRow("full week") << "fullWeekTemplate" << 1 << 7
                               << QList<QVariantList> { all, all, all, all, all, all, all };
    // One duty crosses midnight: 08:00 to 23:59 on the first day, 00:00 to 07:59 on the second,
    // then two free days. The times have no seconds here, unlike the duty model's template of the
    // same name.
    QTest::newRow("one from three") << "oneFromThreeDaysTemplate" << 2 << 4
                                    << QList<QVariantList> { { t(8, 0), t(23, 59) }, { t(0, 0), t(7, 59) }, off,
                                           off };
}

void TestTimeZonesGrid::zonesTemplates()
{
    QFETCH(QString, method);
    QFETCH(int, type);
    QFETCH(int, length);
    QFETCH(QList<QVariantList>, rows);
    CTimeZonesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Starting from type 2 and three zones shows that the template sets both itself: the week
    // templates must bring type 1, and each template must end with one zone.
    model.setType(2);
    model.changeTimezoneCount(3);
    QSignalSpy columns(&model, &CTimeZonesModel::changedColumnCount);
    QSignalSpy upload(&model, &CTimeZonesModel::uploadSettings);
    // The method is called by its name from the data row. invokeMethod returns false if the
    // meta-object does not know the name, so a renamed template fails here.
    QVERIFY(QMetaObject::invokeMethod(&model, method.toLatin1().constData()));
    QCOMPARE(upload.count(), 1);
    QCOMPARE(upload.first(), (QVariantList { type, length, 1, firstOfMonth(), lastOfMonth() }));
    QCOMPARE(columns.count(), 0);
    QCOMPARE(model.type(), type);
    QCOMPARE(model.timeZonesCount(), 1);
    // The titles keep their three zones, 1 + 2 × 3 = 7, although the zone count is 1. No
    // changedColumnCount is emitted for the same reason.
    QCOMPARE(model.settingsColumnCount(), 7);
    QCOMPARE(model.settingsStart(), firstOfMonth());
    QCOMPARE(model.endDate(), lastOfMonth());
    // Reads six positions, the width of three zones, so that leftovers of zones 2 and 3 would show
    // up as extra values.
    QCOMPARE(rowsOf(model, 6), rows);
    QCOMPARE(model.rowCount(), rows.size());
    QCOMPARE(model.columnCount(model.index(0, 0)), 3);
}

void TestTimeZonesGrid::dutyData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<DutyStep>("step");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const DutyStep none = [](CDutyTimeZonesModel &) { };
    // In the duty model type 0 gives a week with room for six zones in each row, while types 1 and
    // 2 give a cycle of three rows with one zone each.
    QTest::newRow("week Monday") << 0 << none << 0 << dayRole << QVariant("Monday");
    QTest::newRow("week Sunday") << 0 << none << 6 << dayRole << QVariant("Sunday");
    QTest::newRow("cycle day 1") << 1 << none << 0 << dayRole << QVariant("1");
    QTest::newRow("cycle day 3") << 1 << none << 2 << dayRole << QVariant("3");
    // A duty zone has three values, continue, start and end, so zone 1 takes roles 258 to 260 and
    // zone 2 begins at 261.
    QTest::newRow("cycle second row continued") << 1 << none << 1 << 258 << QVariant(true);
    QTest::newRow("cycle first row start") << 1 << none << 0 << 259 << QVariant(t(8, 0));
    QTest::newRow("cycle first row end") << 1 << none << 0 << 260 << QVariant(t(23, 59, 59));
    QTest::newRow("cycle row holds one zone") << 1 << none << 0 << 261 << QVariant();
    // The last of six zones ends at column 18, role 257 + 18 = 275; 276 has no title.
    QTest::newRow("week zone 6 end") << 0 << none << 0 << 275 << QVariant(t(0, 0));
    QTest::newRow("role beyond zone 6") << 0 << none << 0 << 276 << QVariant();
    QTest::newRow("role below Day") << 0 << none << 0 << 256 << QVariant();
    // The duty model rebuilds on an accepted cell edit, so no setType is needed. Its setTimeValue
    // takes a position: 4 is the start of zone 2, role 258 + 4 = 262.
    QTest::newRow("cell edit at once") << 0 << DutyStep([](CDutyTimeZonesModel &model) {
        model.setTimeValue(1, 4, "06:20");
    }) << 1 << 262 << QVariant(t(6, 20));
    // Going up to 2 leaves the long week rows as they are; the drop from 2 to 1 then cuts them to
    // three values, so role 261 finds nothing.
    QTest::newRow("shrunk row") << 0 << DutyStep([](CDutyTimeZonesModel &model) {
        model.changeTimezoneCount(2);
        model.changeTimezoneCount(1);
    }) << 0 << 261 << QVariant();
    // Duty templates keep the type, so the seven rows of a week template on a type 1 model are
    // still numbered.
    QTest::newRow("template type unchanged") << 1 << DutyStep([](CDutyTimeZonesModel &model) {
        model.fiveDaysTemplate();
    }) << 6 << dayRole << QVariant("7");
}

void TestTimeZonesGrid::dutyData()
{
    QFETCH(int, type);
    QFETCH(DutyStep, step);
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    CDutyTimeZonesModel model(nullptr, 9, 1, type, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    step(model);
    // The column is fixed at 5 because the role selects the value; it only has to be a valid
    // column other than 0.
    QCOMPARE(model.data(model.index(row, 5), role), expected);
    QCOMPARE(model.rowCount(), model.settingsRowCount());
}

void TestTimeZonesGrid::dutyRoleNamesFixed()
{
    CDutyTimeZonesModel week;
    QCOMPARE(week.rowCount(), 7);
    // 1 + 6 × 3 = 19: the duty titles cover six zones whatever the zone count is, as the loop
    // below checks for 1 and 4.
    QCOMPARE(week.columnCount(), 19);
    QCOMPARE(week.settingsColumnCount(), 19);
    QCOMPARE(week.columnCount(week.index(0, 0)), 19);
    QCOMPARE(week.headerData(18, Qt::Horizontal).toString(), QString("t6_End"));
    for (int count : { 1, 4 }) {
        week.changeTimezoneCount(count);
        const QHash<int, QByteArray> names = week.roleNames();
        QCOMPARE(names.size(), 19);
        QCOMPARE(names.value(257), QByteArray("Day"));
        QCOMPARE(names.value(258), QByteArray("t1_Continue"));
        QCOMPARE(names.value(262), QByteArray("t2_Start"));
        QCOMPARE(names.value(275), QByteArray("t6_End"));
    }
    QCOMPARE(week.role(0), QString("Day"));
    QCOMPARE(week.role(18), QString("t6_End"));
    QCOMPARE(week.role(19), QString());
    QVERIFY(week.shifts());
    QCOMPARE(week.type(), 0);
    QCOMPARE(week.timeZonesCount(), 4);
    QCOMPARE(rowsOf(week, 20).first().size(), 18);

    CDutyTimeZonesModel cycle(nullptr, 9, 1, 2, false);
    QCOMPARE(cycle.rowCount(), 3);
    QVERIFY(!cycle.shifts());
    // The starting cycle is one duty across midnight: row 1 carries the continue flag and ends at
    // 07:59:59, and row 2 is free.
    QCOMPARE(rowsOf(cycle, 20),
        (QList<QVariantList> { { false, t(8, 0), t(23, 59, 59) }, { true, t(0, 0), t(7, 59, 59) },
            { false, t(0, 0), t(0, 0) } }));
}

void TestTimeZonesGrid::dutyCountChanges()
{
    CDutyTimeZonesModel model(nullptr, 9, 1, 1, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(&model, &CDutyTimeZonesModel::updated);
    QSignalSpy columns(&model, &CDutyTimeZonesModel::changedColumnCount);
    // A count above 6 is lowered to 6 and still applied, so updated is emitted once and the rows
    // grow from 3 to 18 values. The titles are fixed, so no column signal follows.
    model.changeTimezoneCount(9);
    QCOMPARE(model.timeZonesCount(), 6);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(columns.count(), 0);
    QCOMPARE(rowsOf(model, 20).first().size(), 18);

    model.changeTimezoneCount(2);
    for (const QVariantList &row : rowsOf(model, 20))
        QCOMPARE(row.size(), 6);
    // Whatever stood at positions 6 to 8 is overwritten when zone 3 comes back.
    CDutyTimeZonesModel week(nullptr, 9, 1, 0, true);
    week.changeTimezoneCount(2);
    // The two setters count differently. setContinue counts Day as column 0, so 7 means position
    // 6, while setTimeValue takes positions, so 7 and 8 are the start and end. Together they fill
    // zone 3, which lies beyond the current count of 2.
    week.setContinue(0, 7, true);
    week.setTimeValue(0, 7, "09:00");
    week.setTimeValue(0, 8, "10:00");
    QCOMPARE(week.getContinue(0, 7), QVariant(true));
    QCOMPARE(week.timeValue(0, 7), QVariant(t(9, 0)));
    week.changeTimezoneCount(3);
    QCOMPARE(rowsOf(week, 20).first().mid(6, 3), (QVariantList { false, t(0, 0), t(0, 0) }));
    QCOMPARE(rowsOf(week, 20).first().size(), 18);
    week.changeTimezoneCount(1);
    for (const QVariantList &row : rowsOf(week, 20))
        QCOMPARE(row.size(), 3);
    QCOMPARE(week.settingsColumnCount(), 19);
    QCOMPARE(week.roleNames().size(), 19);

    // The model stands at 2 zones since the earlier call, so 0 is refused as too small and 2 as no
    // change.
    updated.clear();
    model.changeTimezoneCount(0);
    model.changeTimezoneCount(2);
    QCOMPARE(updated.count(), 0);
}

void TestTimeZonesGrid::dutyContinueRefusals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("value");
    QTest::newRow("row beyond the rows") << 3 << 1 << true;
    QTest::newRow("row -1") << -1 << 1 << true;
    QTest::newRow("column 0") << 0 << 0 << true;
    // A cycle row holds three values, positions 0 to 2. Column 4 is position 3, the continue flag
    // of a zone the row does not have.
    QTest::newRow("column beyond the row") << 0 << 4 << true;
    // Row 1 starts with its flag set and row 0 with it clear. Writing the same value again must
    // not cause a rebuild.
    QTest::newRow("flag already set") << 1 << 1 << true;
    QTest::newRow("flag already clear") << 0 << 1 << false;
}

void TestTimeZonesGrid::dutyContinueRefusals()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, value);
    CDutyTimeZonesModel model(nullptr, 9, 1, 1, true);
    // The copy is taken before the call, so the final comparison covers the whole table and not
    // just the addressed cell.
    const QList<QVariantList> before = rowsOf(model, 20);
    QSignalSpy updated(&model, &CDutyTimeZonesModel::updated);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setContinue(row, column, value);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(rowsOf(model, 20), before);
}

void TestTimeZonesGrid::dutyCells()
{
    CDutyTimeZonesModel model(nullptr, 9, 1, 1, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(&model, &CDutyTimeZonesModel::updated);
    model.setContinue(0, 1, true);
    QCOMPARE(updated.count(), 1); // rebuilt
    QCOMPARE(model.getContinue(0, 1), QVariant(true));
    QCOMPARE(model.data(model.index(0, 0), 258), QVariant(true));
    // Reading a flag outside the rows or the row gives false, not an invalid value.
    QCOMPARE(model.getContinue(0, 4), QVariant(false));
    QCOMPARE(model.getContinue(5, 1), QVariant(false));
    QCOMPARE(model.getContinue(-1, 1), QVariant(false));

    model.setTimeValue(2, 2, "14:30");
    QCOMPARE(updated.count(), 2);
    QCOMPARE(model.timeValue(2, 2), QVariant(t(14, 30)));
    // Position 3 is past the row and row 3 is past the table. Both edits are dropped, so the
    // number of updates stays at 2.
    model.setTimeValue(2, 3, "14:30");
    model.setTimeValue(3, 1, "14:30");
    QCOMPARE(updated.count(), 2);
    QCOMPARE(model.timeValue(3, 0), QVariant(t(0, 0)));
    QVERIFY(!model.timeValue(0, 3).isValid());

    model.setRowCount(5);
    QCOMPARE(model.rowCount(), 5);
    // A row added by setRowCount has all six zones, 18 values, unlike the three-value rows the
    // cycle starts with. The 14:30 set earlier in row 2 must survive the change.
    QCOMPARE(rowsOf(model, 20).last().size(), 18);
    QCOMPARE(rowsOf(model, 20).at(2).mid(0, 3), (QVariantList { false, t(0, 0), t(14, 30) }));
}

void TestTimeZonesGrid::dutyTemplates_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<QVariantList>>("zones");
    const QVariantList work { false, t(8, 0), t(17, 0) };
    const QVariantList off { false, t(0, 0), t(0, 0) };
    const QVariantList all { false, t(0, 0), t(23, 59, 59) };
    const QVariantList day { false, t(8, 0), t(19, 59, 59) };
    QTest::newRow("five days") << "fiveDaysTemplate" << 7
                               << QList<QVariantList> { work, work, work, work, work, off, off };
    QTest::newRow("six days") << "sixDaysTemplate" << 7
                              << QList<QVariantList> { work, work, work, work, work, work, off };
    QTest::newRow("full week") << "fullWeekTemplate" << 7
                               << QList<QVariantList> { all, all, all, all, all, all, all };
    // The second day has its continue flag set because its zone carries on the duty begun the day
    // before. The other templates stay within one day and leave the flag clear.
    QTest::newRow("one from three") << "oneFromThreeDaysTemplate" << 4
                                    << QList<QVariantList> { { false, t(8, 0), t(23, 59, 59) },
                                           { true, t(0, 0), t(7, 59, 59) }, off, off };
    QTest::newRow("two from two") << "twoFromTwoDaysTemplate" << 4 << QList<QVariantList> { day, day, off, off };
}

void TestTimeZonesGrid::dutyTemplates()
{
    QFETCH(QString, method);
    QFETCH(int, length);
    QFETCH(QList<QVariantList>, zones);
    // Run on two types because a duty template must not change the type; the upload has to report
    // the one the model was created with.
    for (int type : { 0, 3 }) {
        CDutyTimeZonesModel model(nullptr, 9, 1, type, true);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.changeTimezoneCount(4);
        QSignalSpy upload(&model, &CDutyTimeZonesModel::uploadSettings);
        QVERIFY(QMetaObject::invokeMethod(&model, method.toLatin1().constData()));
        QCOMPARE(upload.count(), 1);
        QCOMPARE(upload.first(), (QVariantList { type, length, 1, firstOfMonth(), lastOfMonth() }));
        QCOMPARE(model.type(), type);
        QCOMPARE(model.timeZonesCount(), 1);
        const QList<QVariantList> rows = rowsOf(model, 20);
        QCOMPARE(rows.size(), zones.size());
        for (int row = 0; row < rows.size(); ++row) {
            QCOMPARE(rows.at(row).size(), 18);
            QCOMPARE(rows.at(row).mid(0, 3), zones.at(row));
            // Steps through zones 2 to 6, three positions at a time. The template must blank them
            // instead of cutting the row, even after the count was raised to 4.
            for (int position = 3; position < 18; position += 3)
                QCOMPARE(rows.at(row).mid(position, 3), (QVariantList { false, t(0, 0), t(0, 0) }));
        }
    }
}

void TestTimeZonesGrid::dateRules_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("expectedStart");
    QTest::addColumn<QDate>("expectedEnd");
    const QDate first(2024, 1, 1);
    // 2024 has 366 days: 365 days after its first is its last.
    const QDate capped(2024, 12, 31);
    // The period may span at most 365 days between its two dates. From 1 January 2024, 400 days
    // are cut back to 31 December.
    QTest::newRow("start: 400 days capped") << "accountStart" << first << first.addDays(400) << first << capped;
    QTest::newRow("start: 365 days kept") << "accountStart" << first << capped << first << capped;
    QTest::newRow("start: 366 days capped") << "accountStart" << first << QDate(2025, 1, 1) << first << capped;
    // If the end lies before the start, the date being set wins: accountStart pulls the end up to
    // 10 March, and accountEnd in the next row pulls the start back to 1 March.
    QTest::newRow("start: end before start") << "accountStart" << QDate(2024, 3, 10) << QDate(2024, 3, 1)
                                             << QDate(2024, 3, 10) << QDate(2024, 3, 10);
    QTest::newRow("end: end before start moves the start") << "accountEnd" << QDate(2024, 3, 10)
                                                           << QDate(2024, 3, 1) << QDate(2024, 3, 1)
                                                           << QDate(2024, 3, 1);
    QTest::newRow("end: 400 days capped") << "accountEnd" << first << first.addDays(400) << first << capped;
    QTest::newRow("end: a week") << "accountEnd" << first << QDate(2024, 1, 7) << first << QDate(2024, 1, 7);
}

void TestTimeZonesGrid::dateRules()
{
    QFETCH(QString, method);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QDate, expectedStart);
    QFETCH(QDate, expectedEnd);
    CTimeZonesModel zones;
    CDutyTimeZonesModel duty;
    QCOMPARE(zones.startDate(), QDate::currentDate());
    QCOMPARE(duty.endDate(), QDate::currentDate().addDays(7));
    QCOMPARE((QList<int> { duty.schedule(), duty.server(), duty.type() }), (QList<int> { 0, 0, 0 }));
    // The casts give the list one element type, so both models go through the same checks by way
    // of their base class.
    for (CTimeZonesBase *model : { static_cast<CTimeZonesBase *>(&zones), static_cast<CTimeZonesBase *>(&duty) }) {
        // The Q_ARG types take part in the lookup, so the call succeeds only for a method that
        // accepts two QDate values.
        QVERIFY(QMetaObject::invokeMethod(
            model, method.toLatin1().constData(), Q_ARG(QDate, start), Q_ARG(QDate, end)));
        QCOMPARE(model->startDate(), expectedStart);
        QCOMPARE(model->endDate(), expectedEnd);
        // The settings dates must follow the shown dates, including after a cap or a moved start.
        QCOMPARE(model->settingsStart(), expectedStart);
        QCOMPARE(model->settingsEnd(), expectedEnd);
    }
}

void TestTimeZonesGrid::russianTitlesAndDays()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("ru_RU"), TestSupport::binDir() + QStringLiteral("/../translations")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    CTimeZonesModel zones;
    CDutyTimeZonesModel duty;
    // Removed before the headers are read: the Russian titles below prove that the models
    // translate them when constructed and keep the text.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(zones.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("День"));
    QCOMPARE(zones.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Начало 1"));
    QCOMPARE(zones.headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("Окончание 1"));
    QCOMPARE(duty.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Продолжение 1"));
    QCOMPARE(duty.headerData(18, Qt::Horizontal).toString(), QString::fromUtf8("Окончание 6"));
    // Day names are looked up when read.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(zones.data(zones.index(0, 0), dayRole).toString(), QString::fromUtf8("Понедельник"));
    QCOMPARE(duty.data(duty.index(6, 0), dayRole).toString(), QString::fromUtf8("Воскресенье"));
    // Taken out again so that the translation does not reach tests that run later in the same
    // process.
    QCoreApplication::removeTranslator(&translator);
    // The role names stay untranslated.
    QCOMPARE(duty.roleNames().value(258), QByteArray("t1_Continue"));
}

// Entry point for a runner elsewhere in the program. An application object must already exist,
// because installing the translator fails without one. The result is 0 when the tests pass and
// non-zero otherwise.
int runTimeZonesGridTests(int argc, char **argv)
{
    TestTimeZonesGrid test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timezonesgrid.moc"
