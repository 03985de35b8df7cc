// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the "Main entrance" visor from the menu,
// sees its four door tiles and the events arriving, opens a door from its
// tile and then the visor editor; the screens go to test-output/visor/.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor normalGreen(0x6b, 0xc5, 0x7f);
const QColor freeOrange(0xff, 0x99, 0x33);
const QColor offlineGrey(0xcd, 0xcb, 0xc6);
// The visors, the fourth category of the menu column, and the designers
// ("Constructors", the sixth), where the visor editor is.
const int visorsCategoryY = 103 + 3 * 61;
const int constructorsCategoryY = 103 + 5 * 61;

// The first run of the colour at least `length` long in row y, or (-1, -1).
QPair<int, int> run(const QImage &image, int y, const QColor &colour, int length, int fromX = 0)
{
    int start = -1;
    for (int x = fromX; x <= image.width(); ++x) {
        const bool ink = x < image.width() && TestSupport::closeTo(image.pixel(x, y), colour, 6);
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            if (x - start >= length)
                return { start, x - 1 };
            start = -1;
        }
    }
    return { -1, -1 };
}

// The row of the tiles' headers: the lowest row holding a long run of the
// normal mode's green, searched from the bottom of the screen.
int headerRow(const QImage &image)
{
    for (int y = image.height() - 1; y > image.height() / 2; --y) {
        if (run(image, y, normalGreen, 150).first >= 0)
            return y;
    }
    return -1;
}

int count(const QString &text, const QString &what)
{
    return text.count(what);
}

} // namespace

class TestVisorProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensTheVisor();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y)
    {
        return TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
    }

    TestSupport::DemoProgram demo;
};

void TestVisorProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestVisorProgram::cleanupTestCase()
{
    demo.end();
}

void TestVisorProgram::opensTheVisor()
{
    const QString out = TestSupport::outputDir("visor");
    const QString started = demo.startAndLogIn(out + "/program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // "Visors", then its first entry: the "Main entrance" visor.
    QVERIFY(click(40, visorsCategoryY));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 600), menuIconGrey, 30))).size() >= 1,
        10000);
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(150, entries.first()));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=EventsQueue"), qPrintable(demo.peerSaid()), 15000);
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("exportPersonHistory"), qPrintable(demo.peerSaid()), 15000);

    // The four tiles: normal (turnstile, door), offline (warehouse gate), free (wicket).
    int header = -1;
    QTRY_VERIFY_WITH_TIMEOUT((header = headerRow(screen())) >= 0, 15000);
    QImage shot;
    QPair<int, int> first;
    QPair<int, int> second;
    // The header's lowest row, below the titles; the tile starts 21 rows above.
    const auto tilesShown = [&] {
        shot = screen();
        header = headerRow(shot);
        if (header < 0)
            return false;
        first = run(shot, header, normalGreen, 150);
        second = run(shot, header, normalGreen, 150, first.second + 1);
        return first.first >= 0 && second.first > first.second
            && run(shot, header, offlineGrey, 150, second.second + 1).first > second.second
            && run(shot, header, freeOrange, 150, second.second + 1).first > second.second;
    };
    TestSupport::waitFor(tilesShown, 20000);
    shot.save(out + "/program-visor.png");
    QVERIFY(first.first >= 0);
    QVERIFY2(second.first > first.second, "the second tile in the normal mode's green");
    QVERIFY2(run(shot, header, offlineGrey, 150, second.second + 1).first > second.second, "the offline tile in grey");
    QVERIFY2(run(shot, header, freeOrange, 150, second.second + 1).first > second.second, "the free tile in orange");

    // A new event arrives and the card follows it: one more history request.
    const int before = count(demo.peerSaid(), "exportPersonHistory");
    QTRY_VERIFY2_WITH_TIMEOUT(count(demo.peerSaid(), "exportPersonHistory") > before, qPrintable(demo.peerSaid()), 20000);
    // The visor plays its cameras' live video: its screen never settles.
    shot = screen();
    shot.save(out + "/program-visor-event.png");

    // The turnstile's centre picture offers the door opening; "Open entry".
    const int tileX = first.first;
    QVERIFY(click(tileX + 61, header + 29));
    // The pop-up has opened over the tiles (and stopped growing) before its
    // entry is clicked.
    QVERIFY(!(shot = TestSupport::changedArea(shot, QRect(tileX + 100, header + 31, 100, 20))).isNull());
    shot.save(out + "/program-visor-popup.png");
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(tileX + 150, header + 41));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("openDoorEntry"), qPrintable(demo.peerSaid()), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudChannels"), qPrintable(demo.peerSaid()), 10000);

    // The visor editor: the second entry of the designers, then the visor.
    const QRect menuPopup(80, 0, 250, 600);
    QVERIFY(click(40, constructorsCategoryY));
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 600), menuIconGrey, 30))).size() >= 1,
        10000);
    QVERIFY(!(shot = TestSupport::changedArea(QImage(), menuPopup)).isNull());
    shot.save(out + "/program-constructors.png");
    demo.clearSaid();
    demo.peerSaid();
    // Entries stand 44 pixels apart; the second is the visor editor.
    QVERIFY(click(150, entries.first() + 44));
    // The visors are the hub's shared list: the page asks nothing; the chosen
    // visor's editor reads its record once its row is clicked in the list.
    QVERIFY(TestSupport::menuClosed());
    QVERIFY(!(shot = TestSupport::changedArea(shot, menuPopup)).isNull());
    shot.save(out + "/program-editor-list.png");
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(200, 164));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=VisorSettings"), qPrintable(demo.peerSaid()), 15000);
    QVERIFY(!(shot = TestSupport::settledScreen()).isNull());
    shot.save(out + "/program-editor.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestVisorProgram)
#include "tst_visorprogram.moc"
