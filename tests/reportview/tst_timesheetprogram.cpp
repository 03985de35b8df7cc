// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Statistics -> Timesheet, presses CREATE
// REPORT and sees the month's timesheet form the peer laid out. The picture
// is kept as reports/timesheet.png.
#include "demoprogram.h"
#include "programsupport.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTest>

namespace {

// The form's weekend and absence cells.
const QColor dayOffYellow(0xFF, 0xF2, 0xCC);

} // namespace

using ReportProgram::screen;

class TestTimesheetProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void timesheetShown();

private:
    TestSupport::DemoProgram demo;
};

void TestTimesheetProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestTimesheetProgram::cleanupTestCase()
{
    demo.end();
}

void TestTimesheetProgram::timesheetShown()
{
    const QString out = TestSupport::outputDir("reports");
    const QString logFile = out + "/timesheet-program.log";
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tessarin", "Client").remove("0_VornReportView");
    const QString started = demo.startAndLogIn(logFile);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=Reports"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // "Statistics", the fifth category, then its last entry, the timesheet.
    const QVector<int> entries = ReportProgram::openStatistics(5, 600);
    QVERIFY(!entries.isEmpty());
    screen().save(out + "/timesheet-menu.png");
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.last()));

    // CREATE REPORT in the page's top bar.
    QImage shot;
    QPoint button;
    const auto findButton = [&] { return !(button = ReportProgram::createButton(shot = screen(), 8)).isNull(); };
    const bool buttonShown = TestSupport::waitFor(findButton, 20000);
    shot.save(out + "/timesheet-empty.png");
    QVERIFY(buttonShown);
    // Nothing is asked for before the button.
    QVERIFY2(!demo.peerSaid().contains("createReports(params)"), qPrintable(demo.peerSaid()));
    QVERIFY(TestSupport::clickScreen(button.x(), button.y()));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("createReports(params)"), qPrintable(demo.peerSaid()), 20000);
    // The weekend columns of the form show once it is painted.
    QTRY_VERIFY_WITH_TIMEOUT(
        TestSupport::colourShare((shot = screen()).copy(300, 100, shot.width() - 300, shot.height() - 100), dayOffYellow, 4)
            > 0.005,
        60000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/timesheet.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestTimesheetProgram)
#include "tst_timesheetprogram.moc"
