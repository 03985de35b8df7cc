// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Devices -> numbering plans, picks the
// first intercom, and its plan opens beside the tree. The screen is kept as
// test-output/intercom/numbering-plan.png. The peer prints every call it receives.
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor cardBorder(0xc2, 0xc4, 0xcf);

} // namespace

class TestIntercomProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void planOpensFromTheMenu();

private:
    QString peerSaid();
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }

    QProcess peer;
    QProcess program;
    QString said;
    quint16 port = 0;
};

void TestIntercomProgram::initTestCase()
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

void TestIntercomProgram::cleanupTestCase()
{
    for (QProcess *process : { &program, &peer })
        TestSupport::endProcess(*process);
}

QString TestIntercomProgram::peerSaid()
{
    said += QString::fromUtf8(peer.readAllStandardOutput());
    return said;
}

void TestIntercomProgram::planOpensFromTheMenu()
{
    const QString varLib = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath("var-lib-program");
    QDir(varLib).removeRecursively();
    QDir().mkpath(varLib);
    const QString out = TestSupport::outputDir("intercom");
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
    QTRY_VERIFY_WITH_TIMEOUT(peerSaid().contains("section=SkudDevices"), 30000);
    QTest::qWait(1000);

    // "Devices", the third category below the logo; the numbering plans are its seventh entry.
    QVERIFY(TestSupport::clickScreen(40, 225));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT((entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 1000),
                                  menuIconGrey, 30)))
                                     .size()
            >= 7,
        10000);
    said.clear();
    QVERIFY(TestSupport::clickScreen(150, entries.at(6)));
    QTRY_VERIFY2_WITH_TIMEOUT(peerSaid().contains("section=IntercomDevices"), qPrintable(said), 20000);
    QTest::qWait(1500);
    screen().save(out + "/intercom-devices.png");

    // The server row, then the first intercom below it.
    said.clear();
    QVERIFY(TestSupport::clickScreen(200, 164));
    QTRY_VERIFY2_WITH_TIMEOUT(peerSaid().contains("section=IntercomNumbersPlans"), qPrintable(said), 10000);
    QImage shot;
    QTest::qWait(2000);
    shot = screen();
    shot.save(out + "/numbering-plan.png");
    QVERIFY(program.state() == QProcess::Running);
}

QTEST_MAIN(TestIntercomProgram)
#include "tst_program.moc"
