// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the video server's archive settings and
// a camera's channel from the "Devices" menu. The peer's Motion-JPEG camera
// numbers its pictures in a bar code, which the test reads off the screen
// to see the preview play. Screens go to test-output/videopages/.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor errorText(0xb8, 0x62, 0x3d);
const QColor activeGreen(0x6b, 0xc5, 0x7f);

// The number on the camera's 320 × 240 picture where the screen shows it
// right of the tree; -1 when it shows none.
int cameraPicture(const QImage &screen)
{
    const QColor grey(128, 128, 128);
    for (int y = 0; y + 240 <= screen.height(); ++y) {
        int run = 0;
        for (int x = 340; x < screen.width(); ++x) {
            run = TestSupport::closeTo(screen.pixel(x, y), grey, 12) ? run + 1 : 0;
            if (run < 300)
                continue;
            const int left = x - run + 1;
            int number = 0;
            for (int bit = 0; bit < 16; ++bit) {
                const int g = qGray(screen.pixel(left + bit * 20 + 10, y + 120));
                if (g > 64 && g < 192)
                    return -1;
                number = number * 2 + (g < 128 ? 1 : 0);
            }
            return number;
        }
    }
    return -1;
}

} // namespace

class TestVideoPagesProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void archiveSettingsAndPreview();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y)
    {
        return TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
    }
    bool openDevicesEntry(int index);

    TestSupport::DemoProgram demo;
};

void TestVideoPagesProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestVideoPagesProgram::cleanupTestCase()
{
    demo.end();
}

// Opens the "Devices" category (the third below the logo) and clicks its
// entry of that index.
bool TestVideoPagesProgram::openDevicesEntry(int index)
{
    if (!click(40, 225))
        return false;
    QVector<int> entries;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && entries.size() <= index) {
        entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 500), menuIconGrey, 30));
        QTest::qWait(100);
    }
    return entries.size() > index && click(150, entries.at(index));
}

void TestVideoPagesProgram::archiveSettingsAndPreview()
{
    const QString out = TestSupport::outputDir("videopages");
    const QString started = demo.startAndLogIn(out + "/program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 30000);

    // "Video servers": the server's node opens its archive settings with
    // the three disks; the one to format shows its notice in the error colour.
    demo.clearSaid();
    int tabs = TestSupport::tabBarEnd(screen());
    QVERIFY(openDevicesEntry(4));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=VideoServerChannels"), qPrintable(demo.peerSaid()), 20000);
    // The page in its tab, the server's node drawn.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::tabBarEnd(screen()) > tabs, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::textIn(screen(), QRect(100, 120, 250, 25)), 20000);
    QVERIFY(!TestSupport::settledScreen().isNull());
    QVERIFY(click(178, 134));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=VideoServerDisks"), qPrintable(demo.peerSaid()), 20000);
    // The first disk writes: its free bar is green (79 % used).
    const auto disksShown = [](const QImage &image) {
        return TestSupport::inkRows(image.copy(340, 0, 900, 1000), errorText, 20).size() >= 3
            && !TestSupport::inkRows(image.copy(340, 0, 900, 1000), activeGreen, 20).isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(disksShown(screen()), 20000);
    const QImage settings = TestSupport::settledScreen();
    QVERIFY(!settings.isNull());
    settings.save(out + "/archive-settings.png");
    QVERIFY(disksShown(settings));

    // "Cameras": a channel of the entrance camera plays its preview, and the
    // pictures keep coming.
    demo.clearSaid();
    tabs = TestSupport::tabBarEnd(screen());
    QVERIFY(openDevicesEntry(1));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=VideoChannels"), qPrintable(demo.peerSaid()), 20000);
    // The page in its tab, the channel's row drawn.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::tabBarEnd(screen()) > tabs, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::textIn(screen(), QRect(150, 183, 250, 25)), 20000);
    QVERIFY(!TestSupport::settledScreen().isNull());
    QVERIFY(click(234, 195));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("call getVideo(params)"), qPrintable(demo.peerSaid()), 20000);
    int first = -1;
    QImage preview;
    QTRY_VERIFY_WITH_TIMEOUT((first = cameraPicture((preview = screen()))) > 0, 20000);
    preview.save(out + "/mjpeg-preview.png");
    QTRY_VERIFY_WITH_TIMEOUT(cameraPicture(screen()) > first, 10000);
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestVideoPagesProgram)
#include "tst_program.moc"
