// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Contingent -> Persons, sees the district
// tree with its persons, and selects a person, whose editor opens beside the
// tree. The peer prints every call it receives.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
const QColor cardBorder(0xc2, 0xc4, 0xcf);
const QColor topBar(0xe3, 0xe6, 0xed);
// The work and own area rows' tints (#1F6BC57F and #1FB8623D) over the card's
// #FAFAFA, and the chosen button of a switch.
const QColor workAreaRow(0xe9, 0xf4, 0xeb);
const QColor ownAreaRow(0xf2, 0xe8, 0xe3);
const QColor switchOn(0x33, 0x99, 0x66);

// Rows top to bottom of a run of image rows.
struct Band
{
    int top;
    int bottom;
};

// The runs of rows holding at least `pixels` pixels of the colour.
QVector<Band> wideBands(const QImage &image, const QColor &colour, int tolerance, int pixels)
{
    QVector<Band> found;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += TestSupport::closeTo(image.pixel(x, y), colour, tolerance) ? 1 : 0;
        if (count >= pixels && !inside)
            found.append({ y, y });
        if (count >= pixels)
            found.last().bottom = y;
        inside = count >= pixels;
    }
    return found;
}

// The lowest row holding a horizontal line of the colour at least `length`
// pixels long; -1 when there is none.
int lastLine(const QImage &image, const QColor &colour, int length)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = TestSupport::closeTo(image.pixel(x, y), colour, 3) ? run + 1 : 0;
            if (run >= length)
                return y;
        }
    }
    return -1;
}



// The last row of the first horizontal band of the colour at least `length`
// pixels long right of x; -1 when there is none.
int bandBottom(const QImage &image, const QColor &colour, int length, int fromX)
{
    int found = -1;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        bool line = false;
        for (int x = fromX; x < image.width() && !line; ++x) {
            run = TestSupport::closeTo(image.pixel(x, y), colour, 3) ? run + 1 : 0;
            line = run >= length;
        }
        if (line)
            found = y;
        else if (found >= 0)
            return found;
    }
    return found;
}

} // namespace

class TestPersonsProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void personSelectedOpensItsEditor();
    void passDocumentFromFileIsRecognised();

private:
    // What the main window covers of the (taller) screen, from its top left corner.
    QImage screen() const
    {
        QScreen *shown = QGuiApplication::screens().first();
        return windowSize.isValid() ? shown->grabWindow(0, 0, 0, windowSize.width(), windowSize.height()).toImage()
                                    : shown->grabWindow(0).toImage();
    }
    // What the main window covers once it has stopped changing; empty when
    // it kept changing.
    QImage settled() const
    {
        const QImage shown = TestSupport::settledScreen();
        return shown.isNull() || !windowSize.isValid() ? shown : shown.copy(QRect(QPoint(0, 0), windowSize));
    }
    // The same once it has changed from `before` (what the window covered
    // before an input); empty when it did not change.
    QImage changedFrom(const QImage &before) const
    {
        const QImage shown = TestSupport::changedScreen(before, before.rect());
        return shown.isNull() || !windowSize.isValid() ? shown : shown.copy(QRect(QPoint(0, 0), windowSize));
    }
    // The main window's size as the X server has it.
    QSize readWindowSize() const;
    // Clicks the menu category at that height, then its first entry once the entries show.
    bool openFirstEntry(int categoryY);

    TestSupport::DemoProgram demo;
    QSize windowSize;
};

QSize TestPersonsProgram::readWindowSize() const
{
    QString geometry;
    if (!TestSupport::xdotool({ "getwindowgeometry", demo.mainWindow }, &geometry))
        return QSize();
    const QRegularExpressionMatch size = QRegularExpression("Geometry: (\\d+)x(\\d+)").match(geometry);
    return size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt()) : QSize();
}

void TestPersonsProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPersonsProgram::cleanupTestCase()
{
    demo.end();
}



bool TestPersonsProgram::openFirstEntry(int categoryY)
{
    if (!TestSupport::clickScreen(40, categoryY))
        return false;
    QVector<int> entries;
    const bool shown = TestSupport::waitFor(
        [&]() {
            entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 400), menuIconGrey, 30));
            return !entries.isEmpty();
        },
        10000);
    demo.clearSaid();
    return shown && TestSupport::clickScreen(150, entries.at(0));
}

void TestPersonsProgram::personSelectedOpensItsEditor()
{
    const QString out = TestSupport::outputDir("persons");
    const QString logFile = out + "/program.log";
    const QString started = demo.startAndLogIn(logFile);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    windowSize = readWindowSize();
    QVERIFY(windowSize.isValid());
    // The hub's collections of persons and districts.
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=PersonsNew"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=DistrictsNew"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 30000);

    // "Contingent", the first category below the logo, then its first section, "Persons".
    QVERIFY(openFirstEntry(103));

    // The page's top bar, then the command panel (44 px) over the tree's rows of 30 px.
    int barBottom = -1;
    QTRY_VERIFY_WITH_TIMEOUT((barBottom = bandBottom(screen(), topBar, 600, 100)) > 0, 20000);
    const int treeTop = barBottom + 1 + 44;
    // The tree filled down to Ivanov, the eighth row.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::textIn(screen(), QRect(100, treeTop + 7 * 30, 250, 30)), 20000);
    QImage shot = settled();
    QVERIFY(!shot.isNull());
    shot.save(out + "/persons-tree.png");
    // Main office, Warehouse, Server room, then Sidorov Oleg.
    QVERIFY(TestSupport::clickScreen(200, treeTop + 3 * 30 + 15));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains(QRegularExpression(
                                  "call selectData\\(section, params\\) section=Persons params=\\{[^\\n]*\":id\":\\d+")),
        qPrintable(demo.peerSaid()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::lineColumn((shot = screen()), cardBorder, 200, 300) > 0, 20000);
    shot = settled();
    QVERIFY(!shot.isNull());
    shot.save(out + "/persons-page.png");
    QVERIFY(TestSupport::lineColumn(shot, cardBorder, 200, 300) > 0);

    // Ivanov Ivan Petrovich, four rows further down: his identifiers arrive
    // and the editor, scrolled down, shows their panel.
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(200, treeTop + 7 * 30 + 15));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains(QRegularExpression(
                                  "call selectData\\(section, params\\) section=Authenticators params=\\{[^\\n]*\":person\":1")),
        qPrintable(demo.peerSaid()), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=ParkingCars"), qPrintable(demo.peerSaid()), 10000);
    // The editor has drawn his lists before it is scrolled.
    shot = settled();
    QVERIFY(!shot.isNull());
    // Down to the end of the editor, where the identifiers and passes stand,
    // the pointer in the gap between the panels' buttons and their lists.
    QVERIFY(TestSupport::xdotool({ "mousemove", "613", "500" }));
    for (int i = 0; i < 40; ++i)
        QVERIFY(TestSupport::xdotool({ "click", "5" }));
    QVERIFY(!(shot = changedFrom(shot)).isNull());
    shot.save(out + "/identifiers.png");

    // The "BLE" tab, then its first cell: the pop-up asks for the key's context.
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(531, 543));
    QVERIFY(!(shot = changedFrom(shot)).isNull());
    QVERIFY(TestSupport::clickScreen(425, 606));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("call getBleContext(params)"), qPrintable(demo.peerSaid()), 20000);
    QVERIFY(!(shot = changedFrom(shot)).isNull());
    shot.save(out + "/ble-popup.png");

    // Main office, the first row: the district editor with its work areas and
    // access rights groups.
    // A click beside the pop-up closes it first.
    QVERIFY(TestSupport::clickScreen(1150, 300));
    QVERIFY(!changedFrom(shot).isNull());
    // The window as tall as the screen (a tall one here), so that the editor
    // shows its groups from the work areas down to the access rights at once.
    const QSize before = windowSize;
    const QSize tall = QGuiApplication::screens().first()->size();
    QVERIFY2(tall.height() >= 2000, "the test runs on a screen 2048 pixels tall");
    QVERIFY(TestSupport::xdotool({ "windowsize", demo.mainWindow, QString::number(tall.width()),
                                   QString::number(tall.height()) }));
    QTRY_COMPARE_WITH_TIMEOUT((windowSize = readWindowSize()), tall, 20000);
    // Drawn at its new size: the menu column reaches the bottom.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::closeTo(screen().pixel(10, tall.height() - 20), menuIconGrey, 3), 20000);
    QVERIFY(!settled().isNull());
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(200, treeTop + 15));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains(QRegularExpression(
                                  "call selectData\\(section, params\\) section=Accesses params=\\{[^\\n]*\":subject\":10")),
        qPrintable(demo.peerSaid()), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=WorkAreas"), qPrintable(demo.peerSaid()), 10000);
    // The editor has drawn its groups: its work area and own area rows and
    // the switches below them.
    const auto districtShown = [](const QImage &image) {
        const int left = TestSupport::lineColumn(image, cardBorder, 200, 300);
        if (left <= 0)
            return false;
        const QImage part = image.copy(left + 2, 0, image.width() - left - 2, image.height());
        const QVector<Band> own = wideBands(part, ownAreaRow, 2, 200);
        return !wideBands(part, workAreaRow, 2, 200).isEmpty() && !own.isEmpty()
            && !wideBands(part, switchOn, 2, 15).isEmpty() && wideBands(part, switchOn, 2, 15).last().top > own.first().bottom;
    };
    QTRY_VERIFY_WITH_TIMEOUT(districtShown(screen()), 20000);
    shot = settled();
    QVERIFY(!shot.isNull());
    shot.save(out + "/district-editor.png");
    const int cardLeft = TestSupport::lineColumn(shot, cardBorder, 200, 300);
    QVERIFY(cardLeft > 0);
    const QImage card = shot.copy(cardLeft + 2, 0, shot.width() - cardLeft - 2, shot.height());
    const int cardBottom = lastLine(card, cardBorder, 400);
    // The work areas group: the district's own work area, a green row; the
    // own areas group below it: its restricted area, a brown row.
    const QVector<Band> workRows = wideBands(card, workAreaRow, 2, 200);
    const QVector<Band> ownRows = wideBands(card, ownAreaRow, 2, 200);
    QCOMPARE(workRows.size(), 1);
    QCOMPARE(ownRows.size(), 1);
    QVERIFY(workRows.first().bottom - workRows.first().top >= 20);
    QVERIFY(ownRows.first().top > workRows.first().bottom);
    // The access rights group, last in the editor: its antipassback switch,
    // the only one below the areas (the worktime switches stand above), and
    // its 360 pixels from there down inside the editor's view above the buttons.
    const QVector<Band> switches = wideBands(card, switchOn, 2, 15);
    QVERIFY(!switches.isEmpty());
    const Band antipassback = switches.last();
    QVERIFY2(antipassback.top > ownRows.first().bottom + 300, "the parking group stands between");
    QVERIFY(antipassback.bottom - antipassback.top >= 20);
    QVERIFY2(antipassback.top + 360 <= cardBottom - 60,
             qPrintable(QString("switch at %1, card bottom %2").arg(antipassback.top).arg(cardBottom)));
    QVERIFY(TestSupport::xdotool({ "windowsize", demo.mainWindow, QString::number(before.width()),
                                   QString::number(before.height()) }));
    QTRY_COMPARE_WITH_TIMEOUT((windowSize = readWindowSize()), before, 20000);
    // Drawn at its size again before the next test clicks its menu.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::menuShown(screen()), 20000);
    QVERIFY(!settled().isNull());
}

// Access -> Passes: the operator opens the first pass, shows its personal
// data and loads a document picture from a file; the server's recognition
// fills the document fields.
void TestPersonsProgram::passDocumentFromFileIsRecognised()
{
    const QString out = TestSupport::outputDir("persons");
    QVERIFY(demo.program.state() == QProcess::Running);
    const QString document = out + "/document.jpg";
    QImage picture(640, 420, QImage::Format_RGB32);
    picture.fill(QColor(0xf3, 0xe9, 0xd2));
    {
        QPainter painter(&picture);
        painter.setPen(QColor(0x80, 0x20, 0x20));
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
        painter.drawText(QRect(0, 20, 640, 60), Qt::AlignCenter, QStringLiteral("ПАСПОРТ"));
        painter.fillRect(40, 120, 160, 200, QColor(0xa0, 0xb0, 0xc0));
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 16));
        painter.drawText(240, 160, QStringLiteral("Кузнецов Иван Петрович"));
        painter.drawText(240, 200, QStringLiteral("45 12 345678"));
    }
    QVERIFY(picture.save(document, "JPG", 90));

    // "Access", the second category, then its first entry, "Passes".
    const int tabs = TestSupport::tabBarEnd(screen());
    QVERIFY(openFirstEntry(164));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudPasses"), qPrintable(demo.peerSaid()), 20000);
    // The page in its new tab, the first pass row below the server's node listed.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::tabBarEnd(screen()) > tabs, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::textIn(screen(), QRect(100, 150, 250, 30)), 20000);
    QImage shot = settled();
    QVERIFY(!shot.isNull());
    shot.save(out + "/passes-page.png");
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(200, 150));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudPassesAuthenticators"), qPrintable(demo.peerSaid()),
        20000);
    // The pass editor's card.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::lineColumn(screen(), cardBorder, 200, 300) > 0, 20000);
    QVERIFY(!(shot = settled()).isNull());
    // "View personal data", then the document's "From file".
    QVERIFY(TestSupport::clickScreen(658, 167));
    QVERIFY(!(shot = changedFrom(shot)).isNull());
    shot.save(out + "/pass-step1.png");
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(908, 212));
    // The file dialog (a window of its own, anywhere on the tall screen),
    // drawn: the picture's path typed into its name field.
    // (The busy indicator beside "From file" keeps turning meanwhile.)
    QVERIFY(!TestSupport::waitForWindows(demo.program, "^(Выберите изображение|Select image)$", 20000).isEmpty());
    const QImage dialog = TestSupport::settledScreen(20000, 3, 1500);
    QVERIFY(!dialog.isNull());
    dialog.save(out + "/pass-step2.png");
    QVERIFY(TestSupport::xdotool({ "type", "--delay", "20", document }));
    QVERIFY(TestSupport::xdotool({ "key", "Return" }));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("call recognizeDocument(params)"), qPrintable(demo.peerSaid()),
        20000);
    // The editor back with the picture before it is scrolled.
    QVERIFY(!(shot = settled()).isNull());
    // Down to the document's picture.
    QVERIFY(TestSupport::xdotool({ "mousemove", "700", "450" }));
    for (int i = 0; i < 3; ++i)
        QVERIFY(TestSupport::xdotool({ "click", "5" }));
    // The scanned document shows in the editor: its paper colour covers a
    // good part of the picture's 320 x 220 view.
    const auto documentShown = [](const QImage &image) {
        return TestSupport::colourShare(image, QColor(0xf3, 0xe9, 0xd2), 6) * image.width() * image.height() > 20000;
    };
    QTRY_VERIFY_WITH_TIMEOUT(documentShown(screen()), 20000);
    QVERIFY(!(shot = settled()).isNull());
    shot.save(out + "/pass-editor.png");
    QVERIFY(documentShown(shot));
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestPersonsProgram)
#include "tst_program.moc"
