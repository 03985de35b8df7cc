// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the access-control devices, picks a device
// of its own line and one on a shared line, walks the connection block into
// editing and back, and saves; the screens are kept in test-output/deviceeditor/.
// The peer prints every call it receives, which is how the test sees what
// was asked.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor activeGreen(0x6b, 0xc5, 0x7f);
const QColor buttonGrey(0x77, 0x84, 0x8c);
const QColor attention(0xee, 0x7e, 0x4e);

// The horizontal runs of a colour at least `length` long in row y: start and end.
QVector<QPair<int, int>> runs(const QImage &image, int y, const QColor &colour, int length)
{
    QVector<QPair<int, int>> found;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool ink = x < image.width() && TestSupport::closeTo(image.pixel(x, y), colour, 6);
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            if (x - start >= length)
                found.append({ start, x - 1 });
            start = -1;
        }
    }
    return found;
}

// The "Edit connecton" / "Back" button: a grey rectangle 100 to 140 pixels
// wide in the right part of the editor's column, square-cornered (the rounded
// switch markers of the same grey start narrower and shift row by row).
QPoint editButton(const QImage &image, int fromX)
{
    for (int y = 90; y < image.height() - 10; ++y) {
        for (const auto &run : runs(image, y, buttonGrey, 100)) {
            const int length = run.second - run.first + 1;
            const int middle = (run.first + run.second) / 2;
            if (run.first <= fromX || length > 140 || TestSupport::closeTo(image.pixel(middle, y - 1), buttonGrey, 6))
                continue;
            for (const auto &below : runs(image, y + 3, buttonGrey, 20))
                if (qAbs(below.first - run.first) <= 1 && below.second < run.second + 2)
                    return QPoint(run.first + 20, y + 12);
        }
    }
    return QPoint(-1, -1);
}

} // namespace

class TestDeviceEditorProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void editsADevice();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y)
    {
        return TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
    }

    TestSupport::DemoProgram demo;
};

void TestDeviceEditorProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestDeviceEditorProgram::cleanupTestCase()
{
    demo.end();
}

void TestDeviceEditorProgram::editsADevice()
{
    const QString out = TestSupport::outputDir("deviceeditor");
    const QString started = demo.startAndLogIn(out + "/program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 30000);

    // "Devices", then its first entry: the access-control devices.
    QVERIFY(click(40, 225));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 500), menuIconGrey, 30))).size() >= 5,
        10000);
    QVERIFY(click(150, entries.first()));
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::inkRows(screen().copy(90, 110, 60, 300), activeGreen, 20).size() >= 10, 20000);
    QImage shown = TestSupport::settledScreen();
    QVERIFY(!shown.isNull());
    shown.save(out + "/page.png");

    // The first device: a line of its own; the editor asks for the shared lines.
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(200, 164));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudConnections"), qPrintable(demo.peerSaid()), 20000);
    QVERIFY(!(shown = TestSupport::changedScreen(shown)).isNull());
    shown.save(out + "/singleconnect.png");

    // The boiler room sits on a shared line: found through the tree's search,
    // it is the first device row; the block shows the picker and the edit button.
    QVERIFY(click(190, 101));
    QVERIFY(TestSupport::xdotool({ "type", "--delay", "50", "Boiler" }));
    // The tree keeps the server and the boiler room: no rows below them.
    QVERIFY(TestSupport::waitForScreen([](const QImage &image) {
        return TestSupport::textIn(image, QRect(100, 150, 230, 30)) && !TestSupport::textIn(image, QRect(100, 190, 230, 200), 5);
    }));
    QVERIFY(!TestSupport::settledScreen().isNull());
    QVERIFY(click(200, 164));
    QPoint edit;
    QVERIFY(TestSupport::waitForScreen([](const QImage &image) { return editButton(image, 560).x() >= 0; }));
    const QImage shared = TestSupport::settledScreen();
    QVERIFY(!shared.isNull());
    shared.save(out + "/multiconnect.png");
    edit = editButton(shared, 560);
    QVERIFY(edit.x() >= 0);
    QVERIFY(click(edit.x(), edit.y()));
    // Editing shows the type, point and rate above the button, now "Back";
    // the editor is scrolled down to it.
    QVERIFY(TestSupport::waitForScreen([&](const QImage &image) { return editButton(image, 560).y() > edit.y(); }));
    for (int i = 0; i < 6; ++i)
        TestSupport::xdotool({ "click", "5" });
    QVERIFY(!(shown = TestSupport::settledScreen()).isNull());
    shown.save(out + "/edit_multiconnect.png");
    const QPoint back = editButton(shown, 560);
    QVERIFY(back.x() >= 0);
    QVERIFY(click(back.x(), back.y()));
    // The picker and the edit button again, above where "Back" stood.
    QVERIFY(TestSupport::waitForScreen([&](const QImage &image) {
        const QPoint again = editButton(image, 560);
        return again.x() >= 0 && again.y() < back.y();
    }));
    QVERIFY(!(shown = TestSupport::settledScreen()).isNull());
    shown.save(out + "/back.png");
    for (int i = 0; i < 10; ++i)
        TestSupport::xdotool({ "click", "4" });

    // Saving sends the update of the record.
    demo.clearSaid();
    demo.peerSaid();
    QVector<QPair<int, int>> save;
    const auto saveShown = [&](const QImage &image) {
        for (int y = 40; y < 200; ++y) {
            if (!runs(image, y, attention, 60).isEmpty())
                return true;
        }
        return false;
    };
    QVERIFY(TestSupport::waitForScreen(saveShown));
    const QImage shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    for (int y = 40; y < 200 && save.isEmpty(); ++y)
        save = runs(shot, y, attention, 60);
    QVERIFY(!save.isEmpty());
    int saveY = 40;
    while (saveY < 200 && runs(shot, saveY, attention, 60).isEmpty())
        ++saveY;
    QVERIFY(click((save.first().first + save.first().second) / 2, saveY + 8));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("updateData"), qPrintable(demo.peerSaid()), 20000);
    const QImage saved = TestSupport::settledScreen();
    QVERIFY(!saved.isNull());
    saved.save(out + "/saved.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestDeviceEditorProgram)
#include "tst_program.moc"
