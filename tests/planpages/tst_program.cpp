// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the plan editor from the designers'
// menu, picks the demo plan and a door on it, then opens the plan itself
// from the "Plans" menu and watches it, plays its lobby camera in the plan's
// popup and opens the warehouse door's two channels. The screens are kept in
// test-output/planpages/.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor popupBorder(0xc6, 0xc6, 0xc6);
// The designers' category ("Constructors") is the sixth of the menu column,
// the plans' category the ninth, after time and attendance and the observers.
const int constructorsCategoryY = 103 + 5 * 61;
const int plansCategoryY = 103 + 8 * 61;

// The share of the pixels of `now` that differ from those of `before`.
double changedShare(const QImage &before, const QImage &now)
{
    int differing = 0;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x)
            differing += TestSupport::closeTo(now.pixel(x, y), before.pixel(x, y), 8) ? 0 : 1;
    }
    return double(differing) / (now.width() * now.height());
}

} // namespace

class TestPlanPagesProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void editorAndMonitoringFromTheMenu();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y)
    {
        return TestSupport::xdotool(
            { "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
    }
    QVector<int> menuEntries(int categoryY, int atLeast);

    TestSupport::DemoProgram demo;
};

void TestPlanPagesProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPlanPagesProgram::cleanupTestCase()
{
    demo.end();
}

// The category opened: the rows of its entries' icons.
QVector<int> TestPlanPagesProgram::menuEntries(int categoryY, int atLeast)
{
    if (!click(40, categoryY))
        return {};
    QVector<int> entries;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 700), menuIconGrey, 30));
        if (entries.size() >= atLeast)
            return entries;
        QTest::qWait(100);
    }
    return entries;
}

void TestPlanPagesProgram::editorAndMonitoringFromTheMenu()
{
    const QString out = TestSupport::outputDir("planpages");
    const QString started = demo.startAndLogIn(out + "/program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 30000);

    // The editor: the third entry of the designers' menu (after the report
    // designer and the visor editor), then the plan.
    int tabs = TestSupport::tabBarEnd(screen());
    QVector<int> entries = menuEntries(constructorsCategoryY, 3);
    QVERIFY2(entries.size() >= 3, qPrintable(QString::number(entries.size())));
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(150, entries.at(2)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=Plans"), qPrintable(demo.peerSaid()), 20000);
    // The page in its tab, the plan's row listed.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::tabBarEnd(screen()) > tabs, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::textIn(screen(), QRect(100, 150, 250, 30)), 20000);
    QImage shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/editor-list.png");
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(220, 164));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudChannels"), qPrintable(demo.peerSaid()), 20000);
    // The plan drawn in the editor's scene: its dark top left wall.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::textIn(screen(), QRect(380, 255, 60, 15), 500), 20000);
    QVERIFY(!(shot = TestSupport::settledScreen()).isNull());
    shot.save(out + "/editor.png");
    // The main entrance's door (plan point 112, 30; the scene starts at
    // 361, 236 on the screen): its property bubble.
    // The bubble opens right of the door, over the plan's grid.
    const QRect bubbleArea(361 + 140, 236 + 20, 300, 120);
    const QImage before = shot.copy(bubbleArea);
    QVERIFY(click(361 + 112, 236 + 30));
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(before, screen().copy(bubbleArea)) > 1.0 / 3, 20000);
    QVERIFY(!(shot = TestSupport::settledScreen()).isNull());
    shot.save(out + "/editor-door.png");

    // The monitoring page: the only entry of the plans' menu.
    tabs = TestSupport::tabBarEnd(screen());
    entries = menuEntries(plansCategoryY, 1);
    QVERIFY2(entries.size() >= 1, qPrintable(QString::number(entries.size())));
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(150, entries.at(0)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=Visits"), qPrintable(demo.peerSaid()), 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=EventsQueue"), qPrintable(demo.peerSaid()), 20000);
    // The plan in place (its dark top wall from 81, 80 down to the room),
    // and the access events pushed every 7 s in the bubble of the main
    // entrance (its second line, the passage's direction). The warehouse
    // door is in alarm and blinks: the screen never stands still.
    QVERIFY(TestSupport::waitForScreen(
        [&](const QImage &image) {
            return TestSupport::tabBarEnd(image) > tabs && TestSupport::textIn(image, QRect(110, 104, 50, 10), 400)
                && TestSupport::textIn(image, QRect(256, 170, 60, 16), 40);
        },
        30000, &shot));
    shot.save(out + "/monitoring.png");
    // The lobby camera (plan 200, 60 to 223, 83; its button on the screen at
    // 274, 139): the button plays the channel's live picture in the popup
    // 40 pixels down and right of the camera, and hides it again. Only the
    // popup's upper part is compared: the door bubble, the blinking door and
    // the visitors' boxes change beside and below it.
    const QRect popup(352, 192, 120, 56);
    const auto popupChanged = [&](const QImage &before) { return changedShare(before, screen().copy(popup)); };
    // The page may still be drawing that part: it is taken once two grabs
    // in a row agree.
    QImage still = screen().copy(popup);
    QVERIFY(TestSupport::waitFor(
        [&] {
            const QImage next = screen().copy(popup);
            const bool same = changedShare(still, next) < 0.01;
            still = next;
            return same;
        },
        20000));
    QVERIFY(click(274, 139));
    QTRY_VERIFY_WITH_TIMEOUT(popupChanged(still) > 0.5, 15000);
    // Live: the picture keeps changing.
    const QImage playing = screen().copy(popup);
    QTRY_VERIFY_WITH_TIMEOUT(popupChanged(playing) > 0.01, 10000);
    screen().save(out + "/monitoring-camera.png");
    QVERIFY(click(274, 139));
    const bool hidden = QTest::qWaitFor([&] { return popupChanged(still) < 0.05; }, 20000);
    if (!hidden)
        screen().save(out + "/monitoring-camera-not-hidden.png");
    QVERIFY2(hidden, qPrintable(QString::number(popupChanged(still))));

    // The warehouse door has two enabled channels: both open in one pop-up
    // (the scene starts at 81, 80 on the screen).
    // Its right card, over the empty page right of the plan, titled and
    // with the alarm's icon.
    QVERIFY(click(81 + 240, 80 + 172));
    QVERIFY(TestSupport::waitForScreen(
        [](const QImage &image) { return TestSupport::textIn(image, QRect(560, 240, 220, 120), 500); }, 20000, &shot));
    shot.save(out + "/monitoring-doors.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestPlanPagesProgram)

#include "tst_program.moc"
