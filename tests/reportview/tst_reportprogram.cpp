// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Statistics -> Daily attendance, presses
// CREATE REPORT and sees the report the peer built. The picture is kept as
// reports/report-page.png.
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

// The report's header rows.
const QColor headerGrey(0xE3, 0xE6, 0xED);

} // namespace

using ReportProgram::screen;

class TestReportProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dailyAttendanceShown();

private:
    TestSupport::DemoProgram demo;
};

void TestReportProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestReportProgram::cleanupTestCase()
{
    demo.end();
}

void TestReportProgram::dailyAttendanceShown()
{
    const QString out = TestSupport::outputDir("reports");
    const QString logFile = out + "/program.log";
    // The filter panel starts at its first width, not one an earlier run stored.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tessarin", "Client").remove("0_ReportView");
    const QString started = demo.startAndLogIn(logFile);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=Reports"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // "Statistics", the fifth category, then its entry with the report icon,
    // the second one with an icon.
    const QVector<int> entries = ReportProgram::openStatistics(3, 500);
    QVERIFY(!entries.isEmpty());
    screen().save(out + "/statistics-menu.png");
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(1)));
    QTRY_VERIFY2_WITH_TIMEOUT(
        demo.peerSaid().contains(QRegularExpression("call selectData\\(section, params\\) section=Reports")),
        qPrintable(demo.peerSaid()), 20000);

    // The page's CREATE REPORT button.
    QImage shot;
    QPoint button;
    const auto findButton = [&] { return !(button = ReportProgram::createButton(shot = screen(), 10)).isNull(); };
    const bool buttonShown = TestSupport::waitFor(findButton, 20000);
    shot.save(out + "/report-page-empty.png");
    QVERIFY(buttonShown);
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(button.x(), button.y()));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("createReports(params)"), qPrintable(demo.peerSaid()), 20000);
    // The report's header rows fill a good part of the screen once it is shown.
    QTRY_VERIFY_WITH_TIMEOUT(
        TestSupport::colourShare((shot = screen()).copy(400, 200, shot.width() - 400, shot.height() - 200), headerGrey, 4)
            > 0.02,
        60000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/report-page.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestReportProgram)
#include "tst_reportprogram.moc"
