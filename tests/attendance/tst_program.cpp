// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Access -> Schedules, picks the office
// schedule and sees its month grid filled with the demo periods of the
// current month. The picture is kept as schedule-page.png. The time and
// attendance category opens the month's timesheet with the demo's rule colours
// (timesheet-program.png), where a drag frames three days of a person
// (timesheet-selection.png), and the production calendar with its years
// (production-calendar-program.png), where a year opens its months
// (production-calendar.png).
#include "demoprogram.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor itemIconGrey(0x77, 0x84, 0x8c);
const QColor menuIconGrey(84, 110, 122);
const QColor zoneGreen(0x33, 0x99, 0x66);
const QColor calculateOrange(0xee, 0x7e, 0x4e);
// Time and attendance, the seventh category of the menu column (after the
// designers', "Constructors").
const int attendanceCategoryY = 103 + 6 * 61;

} // namespace

class TestAttendanceProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void scheduleGridFilled();
    void timesheetAndCalendarShown();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y)
    {
        return TestSupport::xdotool(
            { "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
    }

    TestSupport::DemoProgram demo;
};

void TestAttendanceProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAttendanceProgram::cleanupTestCase()
{
    demo.end();
}


void TestAttendanceProgram::scheduleGridFilled()
{
    const QString out = TestSupport::outputDir("attendance");
    const QString logFile = out + "/program.log";
    const QString started = demo.startAndLogIn(logFile);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The hub's shared list of schedules is read at the start, without an error.
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=Schedules"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // "Access", the second category, then its second entry, "Schedules".
    QVERIFY(click(40, 164));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 400), menuIconGrey, 30))).size() >= 3,
        10000);
    QVERIFY(click(150, entries.at(1)));

    // One schedule listed; picked, its page asks for the month's periods and
    // draws a zone mark on every day that has one.
    QVector<int> rows;
    QTRY_VERIFY_WITH_TIMEOUT(
        (rows = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(100, 140, 60, 400), itemIconGrey, 10))).size() >= 1,
        20000);
    demo.clearSaid();
    QVERIFY(click(180, 140 + rows.first()));
    QTRY_VERIFY2_WITH_TIMEOUT(
        demo.peerSaid().contains(QRegularExpression("call selectData\\(section, params\\) section=ScheduleItems")),
        qPrintable(demo.peerSaid()), 20000);
    QImage shot;
    // Zone marks (8 by 8, some 50 green pixels each) on at least the days of
    // the first weeks the card shows.
    QTRY_VERIFY_WITH_TIMEOUT(
        TestSupport::colourShare((shot = screen()), zoneGreen, 6) * shot.width() * shot.height() > 10 * 40, 20000);
    shot.save(out + "/schedule-page.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

void TestAttendanceProgram::timesheetAndCalendarShown()
{
    const QString out = TestSupport::outputDir("attendance");
    QVERIFY(demo.program.state() == QProcess::Running);
    demo.clearSaid();
    QVERIFY(click(40, attendanceCategoryY));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 600), menuIconGrey, 30))).size() >= 5,
        10000);
    QVERIFY(click(150, entries.at(0)));
    // The four lists of the month are read.
    for (const char *section : { "WorkAccountingPersons", "WorkAccountingDuties", "WorkAccountingRulesUse",
             "WorkAccountingResults" })
        QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains(QStringLiteral("section=") + section),
            qPrintable(demo.peerSaid()), 20000);
    // The page has replaced the menu's pop-up: its orange CALCULATE button
    // shows where the pop-up lay.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::colourShare(screen().copy(90, 46, 120, 26), calculateOrange, 8) > 0.4, 20000);
    const QImage before = TestSupport::settledScreen();
    QVERIFY(!before.isNull());
    before.save(out + "/timesheet-program.png");
    // A drag along the fourth person's row from the 8th to the 10th: the three
    // days are framed.
    const int rowY = 205;
    const auto dayX = [](int day) { return 538 + (day - 1) * 35; };
    QVERIFY(TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(dayX(8)), QString::number(rowY), "mousedown", "1" }));
    for (int x = dayX(8); x <= dayX(10); x += 10)
        QVERIFY(TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(x), QString::number(rowY) }));
    QVERIFY(TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(dayX(10)), QString::number(rowY), "mouseup", "1" }));
    // The frame covers the three days of that row and nothing of the first row.
    QImage framed;
    const auto changed = [&](const QRect &area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += before.pixel(x, y) != framed.pixel(x, y) ? 1 : 0;
        return double(count) / (area.width() * area.height());
    };
    const QRect threeDays(dayX(8) - 12, rowY - 12, dayX(10) - dayX(8) + 24, 24);
    QTRY_VERIFY_WITH_TIMEOUT((framed = screen(), changed(threeDays) > 0.3), 20000);
    framed = TestSupport::settledScreen();
    QVERIFY(!framed.isNull());
    framed.save(out + "/timesheet-selection.png");
    QVERIFY2(changed(threeDays) > 0.3, qPrintable(QString::number(changed(threeDays))));
    QCOMPARE(changed(threeDays.translated(0, -3 * 35)), 0.0);

    demo.clearSaid();
    QVERIFY(click(40, attendanceCategoryY));
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 600), menuIconGrey, 30))).size() >= 5,
        10000);
    QVERIFY(click(150, entries.at(1)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=ProductionCalendar"), qPrintable(demo.peerSaid()),
        20000);
    // The tree of the years is drawn: its year rows carry the section's grey icon.
    QVector<int> rows;
    QTRY_VERIFY_WITH_TIMEOUT(
        (rows = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(100, 100, 60, 400), itemIconGrey, 10))).size() >= 2,
        20000);
    screen().save(out + "/production-calendar-program.png");

    // The years' flag icons, under the server's node; the first year opens
    // its twelve months.
    QImage shot;
    QVector<int> years;
    QTRY_VERIFY_WITH_TIMEOUT(
        (years = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(130, 110, 20, 300), itemIconGrey, 10))).size() >= 2,
        20000);
    demo.clearSaid();
    // A loaded machine may draw the tree before it takes clicks: the click is
    // repeated until the year's days are asked (a second click on the chosen
    // year asks nothing more).
    const QRegularExpression yearAsked("section=ProductionCalendarItems params=\\{\":year\":20[0-9][0-9]\\}");
    bool asked = false;
    for (int attempt = 0; attempt < 5 && !asked; ++attempt) {
        QVERIFY(click(200, 110 + years.first()));
        asked = TestSupport::waitFor([&] { return demo.peerSaid().contains(yearAsked); }, 4000);
    }
    QVERIFY2(asked, qPrintable(demo.peerSaid()));
    // Winter's season strips, the server's weekday holidays and its reduced
    // days of the demo year are drawn.
    const auto pixels = [&](const QColor &colour) {
        return TestSupport::colourShare(shot, colour, 6) * shot.width() * shot.height();
    };
    QTRY_VERIFY_WITH_TIMEOUT((shot = screen(), pixels(QColor(0x81, 0xd5, 0xfa)) > 3 * 5 * 20
                                 && pixels(QColor(0xff, 0x8a, 0x64)) > 8 * 20 * 20
                                 && pixels(QColor(0xff, 0xb7, 0x4d)) > 2 * 20 * 20),
        20000);
    shot.save(out + "/production-calendar.png");
    QVERIFY(pixels(QColor(0x81, 0xd5, 0xfa)) > 3 * 5 * 20);
    QVERIFY(pixels(QColor(0xff, 0x8a, 0x64)) > 8 * 20 * 20);
    QVERIFY(pixels(QColor(0xff, 0xb7, 0x4d)) > 2 * 20 * 20);
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestAttendanceProgram)
#include "tst_program.moc"
