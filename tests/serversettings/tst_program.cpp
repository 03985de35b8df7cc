// The built program under an X server against the standalone peer with the
// demo scenario: the administrator opens "Servers settings" from the main
// menu, the dialog shows the peer's profiles, and a profile opens with its
// rules (kept as test-output/admin/server-settings.png); then an account and
// the settings records.
#include "demoprogram.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor tabOrange(0xee, 0x7e, 0x4e);
const QColor cardBorder(0xc2, 0xc4, 0xcf);

QImage screen()
{
    return QGuiApplication::screens().first()->grabWindow(0).toImage();
}

bool click(int x, int y)
{
    return TestSupport::xdotool(
        { "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
}

} // namespace

class TestServerSettingsProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void profilesFromTheMainMenu();

private:
    TestSupport::DemoProgram demo;
};

void TestServerSettingsProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestServerSettingsProgram::cleanupTestCase()
{
    demo.end();
}

void TestServerSettingsProgram::profilesFromTheMainMenu()
{
    const QString out = TestSupport::outputDir("admin");
    const QString started = demo.startAndLogIn(out + "/program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The session with the server is up: the hub reads its shared lists
    // (the dialog lists only the connected servers).
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // The main menu: the administrator's second entry is "Servers settings".
    QVERIFY(TestSupport::xdotool({ "mousemove", "--window", demo.mainWindow, "40", "40", "click", "1" }));
    QVector<int> icons;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&icons] {
            icons = TestSupport::inkRows(screen().copy(88, 0, 30, 400), menuIconGrey, 30);
            return TestSupport::bandCentres(icons).size() >= 5;
        }(),
        10000);
    demo.clearSaid();
    demo.peerSaid();
    // An icon may fall into several bands: those closer than 25 pixels are one entry.
    QVector<int> entries;
    for (int centre : TestSupport::bandCentres(icons)) {
        if (entries.isEmpty() || centre - entries.last() >= 25)
            entries.append(centre);
    }
    QCOMPARE(entries.size(), 5);
    QVERIFY(click(150, entries.at(1)));
    QStringList dialog;
    QVERIFY(!(dialog = TestSupport::waitForWindows(demo.program, "^Настройки серверов$", 20000)).isEmpty());
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=Profiles"), qPrintable(demo.peerSaid()), 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=Users"), qPrintable(demo.peerSaid()), 20000);

    QString geometry;
    QVERIFY(TestSupport::xdotool({ "getwindowgeometry", dialog.first() }, &geometry));
    const QRegularExpressionMatch placed = QRegularExpression("Position: (-?\\d+),(-?\\d+).*Geometry: (\\d+)x(\\d+)",
        QRegularExpression::DotMatchesEverythingOption).match(geometry);
    QVERIFY2(placed.hasMatch(), qPrintable(geometry));
    const QRect window(placed.captured(1).toInt(), placed.captured(2).toInt(), placed.captured(3).toInt(),
        placed.captured(4).toInt());
    QCOMPARE(window.size(), QSize(950, 650));

    // The PROFILES tab is marked; the first profile of the tree opens in the editor.
    QImage tabs;
    QTRY_VERIFY_WITH_TIMEOUT(
        TestSupport::colourShare((tabs = screen().copy(window.x(), window.y() + 56, 360, 34)).copy(0, 0, 120, 34),
            tabOrange, 20)
            > 0.02,
        20000);
    QVERIFY(TestSupport::colourShare(tabs.copy(120, 0, 240, 34), tabOrange, 20) < 0.005);
    const QImage opened = TestSupport::settledScreen();
    QVERIFY(!opened.isNull());
    opened.copy(window).save(out + "/server-settings-opened.png");
    QVERIFY(TestSupport::colourShare(opened.copy(window), cardBorder, 4) < 0.002); // no editor yet
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(window.x() + 120, window.y() + 160));
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::colourShare((shot = screen().copy(window)), cardBorder, 4) > 0.002, 20000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.copy(window).save(out + "/server-settings.png");

    // USERS: the first account opens with its profile; SETTINGS: the card
    // encoding record of the server.
    QVERIFY(click(window.x() + 180, window.y() + 73));
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::colourShare(screen().copy(window), cardBorder, 4) < 0.002, 10000);
    QVERIFY(click(window.x() + 120, window.y() + 160));
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::colourShare(screen().copy(window), cardBorder, 4) > 0.002, 20000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.copy(window).save(out + "/server-settings-users.png");
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(window.x() + 300, window.y() + 73));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudRfidSettings"), qPrintable(demo.peerSaid()), 20000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.copy(window).save(out + "/server-settings-settings.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestServerSettingsProgram)
#include "tst_program.moc"
