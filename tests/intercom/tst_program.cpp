// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Devices -> numbering plans, picks the
// first intercom, and its plan opens beside the tree. The screen is kept as
// test-output/intercom/numbering-plan.png. The peer prints every call it receives.
#include "demoprogram.h"
#include "programscreen.h"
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
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }

    TestSupport::DemoProgram demo;
};

void TestIntercomProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestIntercomProgram::cleanupTestCase()
{
    demo.end();
}


void TestIntercomProgram::planOpensFromTheMenu()
{
    const QString out = TestSupport::outputDir("intercom");
    const QString logFile = out + "/program.log";
    const QString started = demo.startAndLogIn(logFile);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // "Devices", the third category below the logo; the numbering plans are its seventh entry.
    QVERIFY(TestSupport::clickScreen(40, 225));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT((entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 1000),
                                  menuIconGrey, 30)))
                                     .size()
            >= 7,
        10000);
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(6)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=IntercomDevices"), qPrintable(demo.peerSaid()), 20000);
    QVERIFY(TestSupport::menuClosed());
    QImage shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/intercom-devices.png");

    // The server row, then the first intercom below it.
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(200, 164));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=IntercomNumbersPlans"), qPrintable(demo.peerSaid()), 10000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/numbering-plan.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestIntercomProgram)
#include "tst_program.moc"
