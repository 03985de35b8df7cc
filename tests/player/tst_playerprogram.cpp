// The built program under an X server against the standalone peer with the
// demo scenario: a player of the observer "Проходная" switched to the
// archive plays from the moment clicked on its day timeline.
#include "clipimage.h"
#include "demoprogram.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
// The menu column's categories, 61 pixels apart: the observers are the eighth.
const int observersY = 103 + 7 * 61;

QImage screen()
{
    return QGuiApplication::screens().first()->grabWindow(0).toImage();
}

bool moveTo(int x, int y)
{
    return TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(x), QString::number(y) });
}

QVector<int> menuEntries(int atLeast = 1)
{
    QVector<int> entries;
    TestSupport::waitFor([&]() {
        entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 700), menuIconGrey, 30));
        return entries.size() >= atLeast;
    }, 10000);
    return entries;
}

} // namespace

class TestPlayerProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void archiveFromTheClickedMoment();

private:
    TestSupport::DemoProgram demo;
};

void TestPlayerProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPlayerProgram::cleanupTestCase()
{
    demo.end();
}

void TestPlayerProgram::archiveFromTheClickedMoment()
{
    const QString out = TestSupport::outputDir("player");
    const QString started = demo.startAndLogIn(out + "/player-program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // The observers' category and its first entry, the 2 x 2 "Проходная".
    QVERIFY(TestSupport::clickScreen(40, observersY));
    const QVector<int> entries = menuEntries(1);
    QVERIFY(!entries.isEmpty());
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(0)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().count("call playVideo") >= 3, qPrintable(demo.peerSaid()), 20000);

    // The first camera's panel comes under the pointer; its mode button
    // switches the player to today's archive.
    const QRect player(85, 44, 594, 344);
    QVERIFY(moveTo(player.center().x(), player.center().y()));
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(player.left() + 48, player.bottom() - 16));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("call collectMap"), 20000);

    // The day's bar strip runs along the timeline, 5 px in from the
    // player's sides.
    const int stripY = player.top() + player.height() - 75 + 20 + 18;
    const double perSecond = (player.width() - 10) / 86400.0;
    const auto secondAt = [&](int x) { return int((x - player.left() - 5) / perSecond); };
    // The picture shows frames of the second expected, or of the few after it.
    int shown = -1;
    const auto showsFrom = [&](int second) {
        const int index = ClipImage::read(screen().copy(player));
        shown = index;
        return index >= 0 && index / 25 >= second - 300 && index / 25 <= second + 300;
    };

    QVERIFY(TestSupport::clickScreen(400, stripY));
    bool played = TestSupport::waitFor([&] { return showsFrom(secondAt(400)); }, 30000);
    screen().save(out + "/archive-clicked.png");
    QVERIFY2(played, qPrintable(QStringLiteral("frame %1 for second %2").arg(shown).arg(secondAt(400))));

    // A drag along the strip plays from where it ends.
    QVERIFY(TestSupport::xdotool({ "mousemove", "--screen", "0", "200", QString::number(stripY), "mousedown", "1",
        "mousemove", "350", QString::number(stripY), "mousemove", "520", QString::number(stripY), "mouseup", "1" }));
    played = TestSupport::waitFor([&] { return showsFrom(secondAt(520)); }, 30000);
    screen().save(out + "/archive-dragged.png");
    QVERIFY2(played, qPrintable(QStringLiteral("frame %1 for second %2").arg(shown).arg(secondAt(520))));
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestPlayerProgram)
#include "tst_playerprogram.moc"
