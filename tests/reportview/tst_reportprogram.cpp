// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Statistics -> Daily attendance, presses
// CREATE REPORT and sees the report the peer built. The picture is kept as
// reports/report-page.png.
#include "demoprogram.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
// The CREATE REPORT button and the report's header rows.
const QColor buttonOrange(0xEE, 0x7E, 0x4E);
const QColor headerGrey(0xE3, 0xE6, 0xED);

} // namespace

class TestReportProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dailyAttendanceShown();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }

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
    QTest::qWait(1000);

    // "Statistics", the fifth category, then its entry with the report icon,
    // the second one with an icon.
    QVERIFY(TestSupport::clickScreen(40, 164 + 3 * 61));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 500), menuIconGrey, 30))).size() >= 3,
        10000);
    screen().save(out + "/statistics-menu.png");
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(1)));
    QTRY_VERIFY2_WITH_TIMEOUT(
        demo.peerSaid().contains(QRegularExpression("call selectData\\(section, params\\) section=Reports")),
        qPrintable(demo.peerSaid()), 20000);

    // The page's CREATE REPORT button: the lowest row of the left part with
    // a wide run of its orange (the pickers' buttons are 20 pixels wide).
    QImage shot;
    QPoint button;
    const auto findButton = [&] {
        shot = screen();
        for (int y = shot.height() - 1; y >= 0; --y) {
            int count = 0;
            int sum = 0;
            for (int x = 0; x < qMin(400, shot.width()); ++x) {
                if (TestSupport::closeTo(shot.pixel(x, y), buttonOrange, 12)) {
                    ++count;
                    sum += x;
                }
            }
            if (count > 100) {
                button = QPoint(sum / count, y - 10);
                return true;
            }
        }
        return false;
    };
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
    QTest::qWait(1500);
    shot = screen();
    shot.save(out + "/report-page.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestReportProgram)
#include "tst_reportprogram.moc"
