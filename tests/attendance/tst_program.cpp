// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Access -> Schedules, picks the office
// schedule and sees its month grid filled with the demo periods of the
// current month. The picture is kept as schedule-page.png.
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

} // namespace

class TestAttendanceProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void scheduleGridFilled();

private:
    QString peerSaid();
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y)
    {
        return TestSupport::xdotool(
            { "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
    }

    QProcess peer;
    QProcess program;
    QString said;
    quint16 port = 0;
};

void TestAttendanceProgram::initTestCase()
{
    for (const char *file : { "Tessarin.Client", "tessarin-peer", "tessarin-demo-point" })
        QVERIFY2(QFile::exists(TestSupport::binDir() + "/" + file), file);
    const QString skipReason = TestSupport::demoProgramSkipReason();
    if (!skipReason.isEmpty())
        QSKIP(qPrintable(skipReason));
    TestSupport::startDemoPeer(peer, { "--log-calls" });
    QVERIFY(peer.waitForStarted(10000));
    const QRegularExpression listening("listening on 127\\.0\\.0\\.1:(\\d+)");
    QTRY_VERIFY_WITH_TIMEOUT(peerSaid().contains(listening), 20000);
    port = quint16(listening.match(said).captured(1).toUInt());
    QVERIFY(port > 0);
}

void TestAttendanceProgram::cleanupTestCase()
{
    for (QProcess *process : { &program, &peer })
        TestSupport::endProcess(*process);
}

QString TestAttendanceProgram::peerSaid()
{
    said += QString::fromUtf8(peer.readAllStandardOutput());
    return said;
}

void TestAttendanceProgram::scheduleGridFilled()
{
    const QString varLib = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath("var-lib-attendance");
    QDir(varLib).removeRecursively();
    QDir().mkpath(varLib);
    const QString out = TestSupport::outputDir("attendance");
    const QString logFile = out + "/program.log";
    QFile::remove(logFile);

    TestSupport::startDemoProgram(program, varLib, port, logFile);
    QVERIFY(program.waitForStarted(10000));
    QStringList dialog;
    QVERIFY(!(dialog = TestSupport::waitForWindows(program, "^Tessarin$", 30000)).isEmpty());
    QVERIFY(TestSupport::logIn(dialog.first()));
    QStringList main;
    QVERIFY(!(main = TestSupport::waitForWindows(program, "^Tessarin\\.Client$", 60000)).isEmpty());
    QVERIFY(TestSupport::xdotool({ "windowmove", main.first(), "0", "0" }));
    // The hub's shared list of schedules is read at the start, without an error.
    QTRY_VERIFY_WITH_TIMEOUT(peerSaid().contains("section=Schedules"), 30000);
    QTest::qWait(1000);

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
    said.clear();
    QVERIFY(click(180, 140 + rows.first()));
    QTRY_VERIFY2_WITH_TIMEOUT(
        peerSaid().contains(QRegularExpression("call selectData\\(section, params\\) section=ScheduleItems")),
        qPrintable(said), 20000);
    QImage shot;
    // Zone marks (8 by 8, some 50 green pixels each) on at least the days of
    // the first weeks the card shows.
    QTRY_VERIFY_WITH_TIMEOUT(
        TestSupport::colourShare((shot = screen()), zoneGreen, 6) * shot.width() * shot.height() > 10 * 40, 20000);
    shot.save(out + "/schedule-page.png");
    QVERIFY(program.state() == QProcess::Running);
}

QTEST_MAIN(TestAttendanceProgram)
#include "tst_program.moc"
