// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the five device pages from the
// "Devices" menu, picks a device and a channel on the access-control page,
// and the screens are kept in test-output/devicepages/. The peer prints
// every call it receives, which is how the test sees what was asked.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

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
const QColor activeGreen(0x6b, 0xc5, 0x7f);

// Whether the colour makes a vertical line of at least `length` pixels
// somewhere right of x.
bool hasLine(const QImage &image, const QColor &colour, int length, int fromX)
{
    for (int x = fromX; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = TestSupport::closeTo(image.pixel(x, y), colour, 6) ? run + 1 : 0;
            if (run >= length)
                return true;
        }
    }
    return false;
}

} // namespace

class TestDevicePagesProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fivePagesFromTheMenu();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y);
    QVector<int> menuEntries();

    TestSupport::DemoProgram demo;
};

void TestDevicePagesProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestDevicePagesProgram::cleanupTestCase()
{
    demo.end();
}


bool TestDevicePagesProgram::click(int x, int y)
{
    return TestSupport::xdotool(
        { "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
}

// The "Devices" category, the third below the logo, opened: the rows of its
// entries' icons.
QVector<int> TestDevicePagesProgram::menuEntries()
{
    if (!click(40, 225))
        return {};
    QVector<int> entries;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 500), menuIconGrey, 30));
        if (entries.size() >= 5)
            return entries;
        QTest::qWait(100);
    }
    return entries;
}

void TestDevicePagesProgram::fivePagesFromTheMenu()
{
    const QString out = TestSupport::outputDir("devicepages");
    const QString logFile = out + "/program.log";
    const QString started = demo.startAndLogIn(logFile);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000); // the hub's shared list
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 30000);

    // The entries in the demo's order, with the child section each page reads.
    const QVector<QPair<QString, QString>> pages = { { "SkudDevices", "SkudChannels" },
        { "VideoDevices", "VideoChannels" }, { "ParkingDevices", "ParkingChannels" },
        { "OpsDevices", "OpsSections" }, { "VideoServerDevices", "VideoServerChannels" } };
    for (int i = 0; i < pages.size(); ++i) {
        const int tabs = TestSupport::tabBarEnd(screen());
        const QVector<int> entries = menuEntries();
        QVERIFY2(entries.size() >= 5, qPrintable(QString::number(entries.size())));
        demo.clearSaid();
        demo.peerSaid();
        QVERIFY(click(150, entries.at(i)));
        // Pages with a list of their own ask for both lists; the others
        // read the hub's shared lists.
        if (pages.at(i).first != "SkudDevices" && pages.at(i).first != "ParkingDevices")
            QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=" + pages.at(i).second), qPrintable(demo.peerSaid()), 20000);
        // The page in a new tab, its tree filled: the server's icon and the
        // active device rows are green.
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::tabBarEnd(screen()) > tabs, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::inkRows(screen().copy(90, 110, 60, 300), activeGreen, 20).size() >= 10, 20000);
        const QImage shot = TestSupport::settledScreen();
        QVERIFY(!shot.isNull());
        shot.save(out + "/" + pages.at(i).first + ".png");
    }

    // Back on the access-control page (the first tab): a device, then a channel.
    QVERIFY(click(120, 18));
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::tabCurrent(screen(), 120), 20000);
    QVERIFY(!TestSupport::settledScreen().isNull());
    QVERIFY(click(200, 164));
    QTRY_VERIFY_WITH_TIMEOUT(hasLine(screen(), cardBorder, 200, 300), 20000);
    const QImage device = TestSupport::settledScreen();
    QVERIFY(!device.isNull());
    device.save(out + "/SkudDevices-device.png");
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(220, 194));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudChannels"), qPrintable(demo.peerSaid()), 20000);
    // The channel editor in place of the device's.
    const QImage first = TestSupport::changedScreen(device, QRect(300, 80, 1000, 700));
    QVERIFY(!first.isNull());
    first.save(out + "/SkudDevices-channel.png");
    // The channel editor: its state list follows the demo's pushed changes.
    const QString editorOut = TestSupport::outputDir("channeleditor");
    first.save(editorOut + "/channel.png");
    const QImage changed = TestSupport::changedScreen(first, QRect(), 0);
    QVERIFY(!changed.isNull());
    changed.save(editorOut + "/channel-changed.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestDevicePagesProgram)
#include "tst_program.moc"
