// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the video servers from the "Devices" menu,
// picks the lobby camera, sees its page with the live picture and opens the
// motion detector popup. The screens are kept in test-output/videochannel/.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor activeGreen(0x6b, 0xc5, 0x7f);
const QColor playerGrey(0xcf, 0xd2, 0xda);

QImage screen()
{
    return QGuiApplication::screens().first()->grabWindow(0).toImage();
}

bool click(int x, int y)
{
    return TestSupport::xdotool(
        { "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
}

bool wheelDown(int x, int y, int turns)
{
    QStringList arguments{ "mousemove", "--screen", "0", QString::number(x), QString::number(y) };
    for (int i = 0; i < turns; ++i)
        arguments << "click" << "5";
    return TestSupport::xdotool(arguments);
}

// Share of the pixels of `area` that are neither the page's light greys nor
// white: a drawn picture.
double pictureShare(const QImage &area)
{
    int coloured = 0;
    for (int y = 0; y < area.height(); y += 2) {
        for (int x = 0; x < area.width(); x += 2) {
            const QColor c = area.pixelColor(x, y);
            if (qMax(c.red(), qMax(c.green(), c.blue())) - qMin(c.red(), qMin(c.green(), c.blue())) > 30
                || c.lightness() < 120)
                ++coloured;
        }
    }
    return coloured / double((area.width() / 2) * (area.height() / 2));
}

// The column of the twelve detector switches (the last twelve green marks
// down one column) and their rows; false when the screen shows none.
bool detectorSwitches(const QImage &screen, int *column, QVector<int> *rows)
{
    for (int x = 300; x < screen.width() - 300; x += 2) {
        const QVector<int> found
            = TestSupport::bandCentres(TestSupport::inkRows(screen.copy(x, 0, 1, screen.height()), activeGreen, 20));
        if (found.size() >= 12) {
            *column = x;
            *rows = found.mid(found.size() - 12);
            return true;
        }
    }
    return false;
}

} // namespace

class TestVideoChannelProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void channelPageFromTheMenu();

private:
    QVector<int> menuEntries();

    TestSupport::DemoProgram demo;
};

void TestVideoChannelProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestVideoChannelProgram::cleanupTestCase()
{
    demo.end();
}

// The "Devices" category, the third below the logo, opened: the rows of its
// entries' icons.
QVector<int> TestVideoChannelProgram::menuEntries()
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

void TestVideoChannelProgram::channelPageFromTheMenu()
{
    const QString out = TestSupport::outputDir("videochannel");
    const QString started = demo.startAndLogIn(out + "/program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 30000);

    // "Devices" → the fifth entry, the video servers.
    const QVector<int> entries = menuEntries();
    QVERIFY2(entries.size() >= 5, qPrintable(QString::number(entries.size())));
    demo.clearSaid();
    QVERIFY(click(150, entries.at(4)));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=VideoServerChannels"), 20000);
    // The page in its tab, the tree filled: the server's icon and the active
    // rows are green.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::tabBarEnd(screen()) > 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::inkRows(screen().copy(90, 110, 60, 300), activeGreen, 20).size() >= 10, 20000);
    const QImage view = TestSupport::settledScreen();
    QVERIFY(!view.isNull());
    view.save(out + "/device-view.png");

    // The first channel row under the server: the lobby camera.
    demo.clearSaid();
    QVERIFY(click(220, 194));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=VideoServerProfiles"), qPrintable(demo.peerSaid()), 20000);
    // Its live picture: the player area fills with the demo's moving image.
    const QRect playerArea(420, 120, 400, 200);
    QImage page;
    // (The live picture keeps the screen changing: what is saved is the
    // grab that showed it.)
    QTRY_VERIFY_WITH_TIMEOUT(pictureShare((page = screen()).copy(playerArea)) > 0.3, 30000);
    page.save(out + "/channel-page.png");

    // Down to the "Detectors" rows; the options button of "Move detection",
    // once the switches stand still (found at the same rows three times in a row).
    QVERIFY(wheelDown(700, 500, 40));
    QImage scrolled;
    int switchColumn = -1;
    QVector<int> rows;
    int same = 0;
    const bool still = TestSupport::waitFor(
        [&]() {
            const QVector<int> before = rows;
            const bool found = detectorSwitches((scrolled = screen()), &switchColumn, &rows);
            same = found && rows == before ? same + 1 : 0;
            return same >= 2;
        },
        20000);
    scrolled.save(out + "/channel-detectors.png");
    QVERIFY2(still, "no column of twelve detector switches");
    demo.clearSaid();
    QVERIFY(click(switchColumn + 8 + 297, rows.first()));

    // The popup opens left of the button with its orange "APPLY" and, under
    // the mesh, the channel's live picture.
    const int buttonX = switchColumn + 8 + 297;
    const QRect popupArea(qMax(0, buttonX - 500), qMax(0, rows.first() - 10), 500, 400);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::colourShare(screen().copy(popupArea), QColor("#EE7E4E"), 10) > 0.01, 10000);
    QImage popup;
    QTRY_VERIFY_WITH_TIMEOUT(pictureShare((popup = screen()).copy(popupArea.adjusted(10, 100, -10, 0))) > 0.3, 30000);
    popup.save(out + "/motion-popup.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestVideoChannelProgram)
#include "tst_program.moc"
