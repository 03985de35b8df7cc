// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens each device editor family from its page
// in the menu (alarm panels, parking, controllers and their connectors,
// intercom devices, areas) and sees its editor; one screen per family is kept
// in test-output/deviceeditors/. The peer prints every call it receives,
// which is how the test knows the editor asked for its lists.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
// The save button of every record editor.
const QColor attention(0xee, 0x7e, 0x4e);

// Categories of the menu column.
const int accessCategoryY = 164;
const int devicesCategoryY = 225;

} // namespace

class TestDeviceEditorsProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensEachEditor_data();
    void opensEachEditor();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y)
    {
        return TestSupport::xdotool({ "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
    }
    // The save button's rows in the editor's part of the screen (right of the tree, from x 350).
    int saveButtonRows(const QImage &image) const
    {
        return TestSupport::inkRows(image.copy(350, 0, image.width() - 350, 260), attention, 40).size();
    }
    // The middle of the save button, found by its colour.
    QPoint saveButton(const QImage &image) const
    {
        const QVector<int> rows = TestSupport::inkRows(image.copy(350, 0, image.width() - 350, 260), attention, 40);
        if (rows.isEmpty())
            return QPoint(-1, -1);
        const int y = TestSupport::bandCentres(rows).first();
        int x = 350;
        while (x < image.width() && !TestSupport::closeTo(image.pixel(x, y), attention, 8))
            ++x;
        return QPoint(x + 30, y);
    }

    TestSupport::DemoProgram demo;
    QString out;
};

void TestDeviceEditorsProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    out = TestSupport::outputDir("deviceeditors");
    const QString started = demo.startAndLogIn(out + "/program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 30000);
}

void TestDeviceEditorsProgram::cleanupTestCase()
{
    demo.end();
}

void TestDeviceEditorsProgram::opensEachEditor_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("rowY");
    QTest::addColumn<QString>("list");

    // Entry indexes of the demo menu; the list is what the editor asks for on opening.
    QTest::newRow("parking") << devicesCategoryY << 2 << "ParkingDevices" << 164 << "";
    QTest::newRow("alarm") << devicesCategoryY << 3 << "OpsDevices" << 164 << "OpsSamples";
    QTest::newRow("intercom") << devicesCategoryY << 8 << "IntercomDevices" << 164 << "";
    QTest::newRow("controllers") << devicesCategoryY << 9 << "Controllers" << 194 << "Samples";
    QTest::newRow("connectors") << devicesCategoryY << 10 << "Connectors" << 164 << "";
    QTest::newRow("areas") << accessCategoryY << 4 << "" << 164 << "";
}

void TestDeviceEditorsProgram::opensEachEditor()
{
    QFETCH(int, category);
    QFETCH(int, entry);
    QFETCH(QString, page);
    QFETCH(int, rowY);
    QFETCH(QString, list);
    const QString name = QTest::currentDataTag();

    const int tabs = TestSupport::tabBarEnd(screen());
    QVERIFY(click(40, category));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 900), menuIconGrey, 30))).size() > entry,
        10000);
    const QImage menu = TestSupport::settledScreen();
    QVERIFY(!menu.isNull());
    menu.save(out + "/" + name + "-menu.png");
    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(150, entries.at(entry)));
    // A shared list (the areas) is already in the program: its page asks nothing.
    if (!page.isEmpty())
        QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=" + page), qPrintable(demo.peerSaid()), 20000);
    // The page in a new tab, its tree down to the row to pick.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::tabBarEnd(screen()) > tabs, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::textIn(screen(), QRect(100, rowY - 15, 250, 30)), 20000);
    const QImage pageShown = TestSupport::settledScreen();
    QVERIFY(!pageShown.isNull());
    pageShown.save(out + "/" + name + "-page.png");

    demo.clearSaid();
    demo.peerSaid();
    QVERIFY(click(200, rowY));
    if (!list.isEmpty())
        QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=" + list), qPrintable(demo.peerSaid()), 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(saveButtonRows(screen()) >= 10, qPrintable(name + ": no save button on the screen"), 20000);
    const QImage shown = TestSupport::settledScreen();
    QVERIFY(!shown.isNull());
    shown.save(out + "/" + name + ".png");
    QVERIFY2(saveButtonRows(shown) >= 10, qPrintable(name + ": no save button on the screen"));

    // The controller is saved as the operator left it: its stored login and
    // password, never shown, are not sent.
    if (name == QLatin1String("controllers")) {
        const QPoint save = saveButton(shown);
        demo.clearSaid();
        demo.peerSaid();
        QVERIFY(click(save.x(), save.y()));
        QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("updateData(section, params) section=Controllers"),
            qPrintable(demo.peerSaid()), 10000);
        const QString said = demo.peerSaid();
        QVERIFY2(said.contains("\":connector\":2") && !said.contains(":login") && !said.contains(":pass"), qPrintable(said));
    }
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestDeviceEditorsProgram)
#include "tst_editors_program.moc"
