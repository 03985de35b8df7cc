// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the observer "Все камеры" (a 4 x 4 grid
// of the sixteen demo cameras) from the observers' category, and then the
// layout editor from Constructors with the stored 2 x 2 layout. The pictures
// are kept as test-output/observers/observer-4x4.png and editor.png.
#include "demoprogram.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor rowIconGrey(0x77, 0x84, 0x8c);
const QColor gridBackground(0xE3, 0xE6, 0xED);
// The menu column's categories, 61 pixels apart: Constructors is the sixth,
// the observers the eighth (after time and attendance).
const int constructorsY = 103 + 5 * 61;
const int observersY = 103 + 7 * 61;
// The icon of an enabled channel that is online.
const QColor onlineGreen(0x6b, 0xc5, 0x7f);

QImage screen()
{
    return QGuiApplication::screens().first()->grabWindow(0).toImage();
}

int count(const QString &text, const QString &what)
{
    return text.count(what);
}

// The entries of the category just opened, as row centres on screen.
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

class TestObserversProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void observerAndEditorShown();

private:
    TestSupport::DemoProgram demo;
};

void TestObserversProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestObserversProgram::cleanupTestCase()
{
    demo.end();
}

void TestObserversProgram::observerAndEditorShown()
{
    const QString out = TestSupport::outputDir("observers");
    const QString started = demo.startAndLogIn(out + "/observers-program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The menu has come and the hub reads its shared lists.
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // The observers' category and its second entry, the 4 x 4 layout.
    QVERIFY(TestSupport::clickScreen(40, observersY));
    QVector<int> entries = menuEntries(2);
    QVERIFY2(entries.size() >= 2, qPrintable(QString::number(entries.size())));
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(1)));
    // Every cell asks for its camera's live stream.
    QTRY_VERIFY2_WITH_TIMEOUT(count(demo.peerSaid(), "call playVideo") >= 16, qPrintable(demo.peerSaid()), 20000);
    // The grid's players cover the page with pictures: neither the grid's
    // light background nor the black of players without video.
    QImage shot;
    const auto gridShown = [&]() {
        shot = screen();
        const QImage page = shot.copy(100, 60, 1100, 640);
        return TestSupport::colourShare(page, gridBackground, 3) < 0.1
            && TestSupport::colourShare(page, QColor(0, 0, 0), 30) < 0.3;
    };
    const bool observer = TestSupport::waitFor(gridShown, 20000);
    shot.save(out + "/observer-4x4.png");
    QVERIFY2(observer, "the observer's grid of players is not on screen");

    // Constructors, its fourth entry (after the report designer, the visor
    // editor and the plan editor): the layout editor with the two layouts.
    QVERIFY(TestSupport::clickScreen(40, constructorsY));
    entries = menuEntries(4);
    QVERIFY2(entries.size() >= 4, qPrintable(QString::number(entries.size())));
    QVERIFY(TestSupport::clickScreen(150, entries.at(3)));
    QVector<int> rows;
    QTRY_VERIFY_WITH_TIMEOUT(
        (rows = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(100, 140, 60, 400), rowIconGrey, 12))).size() >= 2,
        20000);
    // The record opens with the server's channels listed beside the grid,
    // the online ones with a green icon (the record and the list may be ones
    // the program already holds, so the server need not be asked again). A
    // loaded machine may draw the tree before it takes clicks: the click is
    // repeated until the channels show.
    QVector<int> channels;
    const auto listed = [&] {
        channels = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(370, 240, 50, 400), onlineGreen, 40));
        return channels.size() >= 8;
    };
    bool shown = false;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
        QVERIFY(TestSupport::clickScreen(180, 140 + rows.at(0)));
        shown = TestSupport::waitFor(listed, 8000);
    }
    screen().save(out + "/editor-channels.png");
    QVERIFY2(shown, qPrintable(QString::number(channels.size())));
    // The layout's preview beside the list plays its cameras: not the black
    // of players without video.
    QImage editor;
    TestSupport::waitFor([&] {
        editor = screen();
        return TestSupport::colourShare(editor.copy(600, 265, 430, 320), QColor(0, 0, 0), 30) < 0.3;
    }, 20000);
    editor.save(out + "/editor.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestObserversProgram)
#include "tst_program.moc"
