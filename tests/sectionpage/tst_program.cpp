// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the generic section "Posts" from the
// menu, sees its records, renames one in its editor and deletes it. The peer
// prints every call it receives, which is how the test sees what was sent.
//
// As in the main window's program test, the program gets a mount namespace
// of its own in which a folder of the test stands in for /var/lib.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QTest>

namespace {

const QColor itemIconGrey(0x77, 0x84, 0x8c);
const QColor menuIconGrey(84, 110, 122);
const QColor cardBorder(0xc2, 0xc4, 0xcf);
const QColor cardFill(0xfa, 0xfa, 0xfa);



// The first row, from the top, in which the colour makes a horizontal line
// of at least `length` pixels right of x; -1 when there is none.
int lineRow(const QImage &image, const QColor &colour, int length, int fromX)
{
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = fromX; x < image.width(); ++x) {
            run = TestSupport::closeTo(image.pixel(x, y), colour, 6) ? run + 1 : 0;
            if (run >= length)
                return y;
        }
    }
    return -1;
}

} // namespace

class TestSectionProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void postsListedEditedDeleted();
    void recordingScheduleOpenedFromMenu();

private:
    void startAndLogIn(const QString &logName);
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }

    TestSupport::DemoProgram demo;
};

void TestSectionProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSectionProgram::cleanupTestCase()
{
    demo.end();
}


// Starts the demo program afresh, logs in and waits until the hub has read
// its shared lists.
void TestSectionProgram::startAndLogIn(const QString &logName)
{
    const QString logFile = TestSupport::outputDir("sectionpage") + "/" + logName;
    const QString started = demo.startAndLogIn(logFile);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=Posts"), 30000); // the hub's shared list
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 30000);
}

void TestSectionProgram::postsListedEditedDeleted()
{
    const QString out = TestSupport::outputDir("sectionpage");
    startAndLogIn("program.log");
    if (QTest::currentTestFailed())
        return;

    // "Contingent", the first category below the logo, then its third
    // section, "Posts": the entries' titles are slate lines right of their icons.
    QVERIFY(TestSupport::clickScreen(40, 103));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT((entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 400),
                                  menuIconGrey, 30)))
                                     .size()
            >= 3,
        10000);
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(2)));

    // The page lists the posts of the server (the hub's shared list, read
    // once at the start): one grey item icon per record.
    QVector<int> rows;
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(
        (rows = TestSupport::bandCentres(TestSupport::inkRows((shot = screen()).copy(100, 140, 60, 400), itemIconGrey, 10)))
                .size()
            == 3,
        20000);
    shot.save(out + "/posts-list.png");

    // The first post opens in the item area: its card and the editor, whose
    // name field has the focus; a new name and Return save it.
    QVERIFY(TestSupport::clickScreen(180, 140 + rows.first()));
    int cardLeft = -1;
    QTRY_VERIFY_WITH_TIMEOUT((cardLeft = TestSupport::lineColumn((shot = screen()), cardBorder, 200, 300)) > 0, 10000);
    const int cardTop = lineRow(shot, cardBorder, 200, cardLeft);
    QVERIFY(cardTop > 0);
    // The editor drawn, its name field given the focus.
    QVERIFY(!TestSupport::settledScreen().isNull());
    QVERIFY(TestSupport::xdotool({ "key", "ctrl+a" }));
    QVERIFY(TestSupport::xdotool({ "type", "--delay", "20", "Senior" }));
    QVERIFY(TestSupport::xdotool({ "key", "Return" }));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains(QRegularExpression(
                                  "call updateData\\(section, params\\) section=Posts params=\\{[^\\n]*\":name\":\"Senior\"")),
        qPrintable(demo.peerSaid()), 20000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/posts-edited.png");

    // The delete button left of "SAVE ITEM" at the card's bottom right, slid
    // to the right: the record goes, the peer's delete event closes the item area.
    // The card's right and bottom borders, searched from the screen's right and bottom.
    int cardRight = -1;
    for (int x = shot.width() - 1; x > cardLeft + 10 && cardRight < 0; --x) {
        int run = 0;
        for (int y = cardTop; y < shot.height() && run < 200; ++y)
            run = TestSupport::closeTo(shot.pixel(x, y), cardBorder, 6) ? run + 1 : 0;
        if (run >= 200)
            cardRight = x;
    }
    int cardBottom = -1;
    for (int y = shot.height() - 1; y > cardTop && cardBottom < 0; --y) {
        int run = 0;
        for (int x = cardLeft; x < cardRight && run < 200; ++x)
            run = TestSupport::closeTo(shot.pixel(x, y), cardBorder, 6) ? run + 1 : 0;
        if (run >= 200)
            cardBottom = y;
    }
    QVERIFY(cardRight > cardLeft && cardBottom > cardTop);
    const int knobX = cardRight - 12 - 150 - 12 - 120 + 11;
    const int knobY = cardBottom - 12 - 34 + 11;
    // The button as the knob's moves change it: it widens when pressed, and
    // the knob follows the pointer.
    const QRect button(knobX - 11, knobY - 11, 46 + 40, 23);
    QVERIFY(TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(knobX), QString::number(knobY) }));
    QVERIFY(TestSupport::xdotool({ "mousedown", "1" }));
    QVERIFY(!(shot = TestSupport::changedScreen(shot, button, 20)).isNull());
    for (int step = 1; step <= 4; ++step) {
        QVERIFY(TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(knobX + step * 10), QString::number(knobY) }));
        // Each move drawn before the next, until the third completes the
        // slide (24 pixels) and the fourth finds the button at rest.
        if (step < 3)
            QVERIFY(!(shot = TestSupport::changedScreen(shot, button, 20)).isNull());
    }
    QVERIFY(TestSupport::xdotool({ "mouseup", "1" }));
    QTRY_VERIFY2_WITH_TIMEOUT(
        demo.peerSaid().contains(QRegularExpression("call deleteData\\(section, params\\) section=Posts")),
        qPrintable(demo.peerSaid()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::lineColumn(screen(), cardBorder, 200, 300) < 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        TestSupport::bandCentres(TestSupport::inkRows(screen().copy(100, 140, 60, 400), itemIconGrey, 10)).size() == rows.size() - 1,
        10000);
    screen().save(out + "/posts-deleted.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

// "Devices", the third category, then its sixth section, "Recording
// schedules": the list of the schedules, and the first opened with its week.
void TestSectionProgram::recordingScheduleOpenedFromMenu()
{
    const QString out = TestSupport::outputDir("sectionpage");
    startAndLogIn("program-schedules.log");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(TestSupport::clickScreen(40, 103 + 2 * 61));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT((entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 1000),
                                  menuIconGrey, 30)))
                                     .size()
            >= 6,
        10000);
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(5)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=VideoServerSchedules"), qPrintable(demo.peerSaid()), 20000);
    // The list in its tab: the server's node, then one 30 px row per
    // schedule, the first drawn.
    QVERIFY(TestSupport::waitForScreen([](const QImage &image) {
        return TestSupport::tabBarEnd(image) > 0 && TestSupport::textIn(image, QRect(100, 150, 250, 30));
    }));
    QImage shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/schedules-list.png");

    // "Working week": five days of recording (green), motion (orange) and
    // detector (yellow) intervals, alarm all weekend (red).
    QVERIFY(TestSupport::clickScreen(200, 164));
    const QColor writing("#298044");
    const QColor alarm("#E31F25");
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::colourShare((shot = screen()), writing, 6) > 0.002
            && TestSupport::colourShare(shot, alarm, 6) > 0.002,
        20000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/schedules-week.png");
    QVERIFY(TestSupport::colourShare(shot, QColor("#FE773F"), 6) > 0.0005);
    QVERIFY(TestSupport::colourShare(shot, QColor("#FEE83F"), 6) > 0.001);
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestSectionProgram)
#include "tst_program.moc"
