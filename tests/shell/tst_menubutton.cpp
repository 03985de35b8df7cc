#include "cmenubutton.h"
#include "cscreennumberhost.h"
#include "menutextwrap.h"
#include "testsupport.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

// Ten pixels per character: a measure whose widths a test can count.
int tenPerCharacter(const QString &text)
{
    return 10 * text.size();
}

// Records the calls in order, so that tests can check that one number is hidden before the next is
// shown. Screen numbers are zero-based here.
class FakeMainWindow : public CScreenNumberHost
{
public:
    explicit FakeMainWindow(int screens) : screens(screens) {}
    int screensCount() const override { return screens; }
    void showScreenNumber(int screen) override { calls << QString("show %1").arg(screen); }
    void hideScreenNumber(int screen) override { calls << QString("hide %1").arg(screen); }

    int screens;
    QStringList calls;
};

// Runs `inMenu` with the context menu once it is open, or notes that none opened.
struct MenuProbe {
    bool opened = false;
    QStringList texts;
    QStringList names;
    QVariantList screens;
    // Starts as true and is only ever cleared, so it says nothing about a menu without entries;
    // the tests compare the texts as well.
    bool iconsDrawn = true;
};

// Sends a context menu event to `button` and fills `probe` from the menu that opens. The event
// call does not return while the menu is open, so everything to be done with the menu belongs in
// `inMenu`.
void openContextMenu(CMenuButton *button, MenuProbe &probe, const std::function<void(QMenu *)> &inMenu)
{
    // Queued before the event is sent, because the timer has to fire inside the menu's own event
    // loop. `probe` is held by reference, which works because the timer runs before this function
    // returns; `inMenu` is copied.
    QTimer::singleShot(0, [&probe, inMenu] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        probe.opened = true;
        for (QAction *action : menu->actions()) {
            probe.texts << action->text();
            probe.names << action->objectName();
            probe.screens << action->property("screen");
            probe.iconsDrawn = probe.iconsDrawn && !action->icon().pixmap(24).isNull();
        }
        inMenu(menu);
        // Closes a menu that the callback left open, since the event call below would otherwise
        // not return. Only the pointer is compared, so a menu that has already gone is not
        // touched.
        if (QApplication::activePopupWidget() == menu)
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &event);
    // Let a menu that the event did not open fire the probe timer anyway.
    QCoreApplication::processEvents();
}

// Sends the move straight to the menu, so the result does not depend on where the real mouse
// pointer is.
void hoverAction(QMenu *menu, QAction *action)
{
    const QPoint centre = menu->actionGeometry(action).center();
    QMouseEvent move(QEvent::MouseMove, centre, menu->mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
}

QIcon redIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(QColor(255, 0, 0));
    return QIcon(pixmap);
}

// Rows and rightmost column holding pixels within `tolerance` of `colour`.
struct Ink {
    QVector<int> rows;
    // Stays -1 when no pixel matches. Counted from the left edge of the image passed in, so after
    // a crop the caller must add the crop's offset.
    int right = -1;
};

// Scans row by row from the top, so `rows` is ascending and holds each row once; its first and
// last entries are the top and bottom of the ink.
Ink inkOf(const QImage &image, const QColor &colour, int tolerance)
{
    Ink ink;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The whole width is scanned even after a match, because the rightmost column is needed too.
    for (int y = 0; y < argb.height(); ++y) {
        bool found = false;
        for (int x = 0; x < argb.width(); ++x) {
            if (TestSupport::closeTo(argb.pixel(x, y), colour, tolerance)) {
                found = true;
                ink.right = qMax(ink.right, x);
            }
        }
        if (found)
            ink.rows << y;
    }
    return ink;
}


const QColor menuBackground(227, 230, 237);

} // namespace

class TestMenuButton : public QObject
{
    Q_OBJECT
private slots:
    void wrapThreshold_data();
    void wrapThreshold();
    void wrapping_data();
    void wrapping();
    void heights_data();
    void heights();
    void heightFollowsRealWrapping();
    void paintsWrappedTexts();
    void hoverAndPressLooks();
    void openInScreenMenu();
    void noContextMenu_data();
    void noContextMenu();
    void buttonDeletedWhileMenuOpen();
};

void TestMenuButton::wrapThreshold_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("iconWidth");
    QTest::addColumn<bool>("wraps");
    // Text and icon widths together may reach 164 pixels: 140 + 24 and 148 + 16 both fit, and one
    // pixel more wraps. This is 8 pixels tighter than the limit for a wrapped line, which is 172
    // less the icon width.
    QTest::newRow("140 with icon 24 fits") << 140 << 24 << false;
    QTest::newRow("141 with icon 24 wraps") << 141 << 24 << true;
    QTest::newRow("148 with icon 16 fits") << 148 << 16 << false;
    QTest::newRow("149 with icon 16 wraps") << 149 << 16 << true;
}

void TestMenuButton::wrapThreshold()
{
    QFETCH(int, textWidth);
    QFETCH(int, iconWidth);
    QFETCH(bool, wraps);
    QCOMPARE(MenuTextWrap::needsWrap(textWidth, iconWidth), wraps);
}

void TestMenuButton::wrapping_data()
{
    // Icon 24: the line limit is 148 pixels, 15 characters of the test measure.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The two words measure 15 characters, 150 pixels, which is over 148, yet no break is made
    // before a last word. The expected texts keep the trailing space that follows the words, and
    // the comparison is exact.
    QTest::newRow("second word reaches the limit but is the last")
        << "aaaaaaa bbbbbbb" << "aaaaaaa bbbbbbb ";
    // With a third word to come, the same 150 pixels do break the line, before the word that
    // reached the limit.
    QTest::newRow("three words, limit reached at the second")
        << "aaaaaaa bbbbbbb ccc" << "aaaaaaa \nbbbbbbb ccc ";
    // A first word of 150 pixels is over the limit alone, so the break comes right after it, with
    // no space before the line break. With one word left there is no trailing space either, unlike
    // the next row.
    QTest::newRow("long first word, one more word")
        << "aaaaaaaaaaaaaaa bb" << "aaaaaaaaaaaaaaa\nbb";
    QTest::newRow("long first word, two more words")
        << "aaaaaaaaaaaaaaa bb cc" << "aaaaaaaaaaaaaaa\nbb cc ";
    QTest::newRow("single word stays whole")
        << "aaaaaaaaaaaaaaaaaaaa" << "aaaaaaaaaaaaaaaaaaaa ";
    QTest::newRow("three lines")
        << "aaaaaaa bbbbbbb ccccccc e" << "aaaaaaa \nbbbbbbb \nccccccc e ";
    QTest::newRow("every line but the last breaks at the limit")
        << "aaaaaaa bbbbbbb ccccccc ddddddd e" << "aaaaaaa \nbbbbbbb \nccccccc \nddddddd e ";
}

void TestMenuButton::wrapping()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(MenuTextWrap::drop(text, MenuTextWrap::lineLimit(24), &tenPerCharacter), shown);
}

void TestMenuButton::heights_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("height");
    // The height is 12 per caption line, 10 per description line and 22 more. An empty description
    // still counts as one line: 12 + 10 + 22 = 44. The other rows give 24 + 10 + 22 = 56 and 24 +
    // 20 + 22 = 66.
    QTest::newRow("one-line caption, no description") << "Persons" << "" << 44;
    QTest::newRow("two-line caption, one-line description") << "aaaaaaa \nbbbbbbb ccc " << "Reference" << 56;
    QTest::newRow("two and two") << "a \nb" << "c \nd" << 66;
}

void TestMenuButton::heights()
{
    QFETCH(QString, caption);
    QFETCH(QString, description);
    QFETCH(int, height);
    QCOMPARE(MenuTextWrap::buttonHeight(caption, description), height);
}

void TestMenuButton::heightFollowsRealWrapping()
{
    CMenuButton button;
    button.setIconSize(QSize(24, 24));
    button.setText("Persons");
    QCOMPARE(button.currentHeight(), 44);
    QCOMPARE(button.height(), 44);

    const QString caption = "Access control channels and their doors";
    const QString description = "Edit the controllers, channels and readers of every server in use";
    button.setText(caption);
    button.setDescription(description);

    // Where real text breaks depends on the installed fonts, so the line counts are taken from the
    // button's own wrapping with its own fonts instead of being written down here.
    QFontMetrics captionMetrics(CMenuButton::captionFont());
    QFontMetrics descriptionMetrics(CMenuButton::descriptionFont());
    const int captionLines = MenuTextWrap::lineCount(button.dropString(&captionMetrics, caption));
    const int descriptionLines = MenuTextWrap::lineCount(button.dropString(&descriptionMetrics, description));
    // Without these checks a wide limit or a narrow font could leave single lines, and the test
    // would pass without any wrapping.
    QVERIFY(captionLines >= 2);
    QVERIFY(descriptionLines >= 2);
    QCOMPARE(button.currentHeight(), 12 * captionLines + 10 * descriptionLines + 22);
    QCOMPARE(button.height(), button.currentHeight());
    // Wrapping is for display only: the getters must return the texts as they were set, without
    // line breaks.
    QCOMPARE(button.description(), description);
    QCOMPARE(button.text(), caption);
}

void TestMenuButton::paintsWrappedTexts()
{
    QWidget menu;
    menu.setStyleSheet("background-color: rgb(227, 230, 237);");
    menu.setFixedWidth(250);
    auto *layout = new QVBoxLayout(&menu);
    // Without margins the button starts at (0, 0), so pixel positions in the grabbed image are
    // positions in the button.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new CMenuButton(&menu);
    button->setIconSize(QSize(24, 24));
    button->setIcon(redIcon());
    button->setText("Access control channels and doors");
    button->setDescription("Reference");
    layout->addWidget(button);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    const QImage image = TestSupport::grab(&menu, "shell", "menubutton-wrapped");
    QCOMPARE(image.height(), button->currentHeight());

    // Icon at (10, 10), 24 x 24.
    QCOMPARE(image.pixelColor(10, 10), QColor(255, 0, 0));
    // The icon covers columns and rows 10 to 33, so (33, 33) is its last corner and column 34 is
    // background again.
    QCOMPARE(image.pixelColor(33, 33), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(34, 20), menuBackground);

    // Caption: two lines from x = 42, all of it kept inside the wrap limit
    // (172 - 24 from x = 42), nothing cut.
    const Ink caption = inkOf(image.copy(40, 0, 210, image.height()), QColor(84, 110, 122), 20);
    QCOMPARE(TestSupport::bands(caption.rows), 2);
    QVERIFY2(caption.rows.first() >= 8 && caption.rows.last() <= 33, qPrintable(QString::number(caption.rows.last())));
    // Adding 40 undoes the crop. The ink must end before 42 + 148 + 4 = 194, where the 4 is slack.
    QVERIFY2(caption.right + 40 < 42 + 148 + 4, qPrintable(QString::number(caption.right + 40)));

    // Description under the caption, its baseline 14 pixels below the last caption line's.
    const Ink description = inkOf(image.copy(40, 0, 210, image.height()), QColor(120, 120, 120), 12);
    QVERIFY(!description.rows.isEmpty());
    QVERIFY(description.rows.first() > caption.rows.last());
    // Fewer than ten rows from top to bottom means that the description takes a single line.
    QVERIFY2(description.rows.last() - description.rows.first() < 10, qPrintable(QString::number(description.rows.first())));
    QVERIFY2(description.rows.last() <= 46 && description.rows.last() >= 40, qPrintable(QString::number(description.rows.last())));

    // Not hovered: no edge lines, no shading.
    QCOMPARE(image.pixelColor(200, 0), menuBackground);
}

void TestMenuButton::hoverAndPressLooks()
{
    QWidget menu;
    menu.setStyleSheet("background-color: rgb(227, 230, 237);");
    menu.setFixedWidth(250);
    auto *layout = new QVBoxLayout(&menu);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new CMenuButton(&menu);
    button->setIconSize(QSize(24, 24));
    button->setText("Persons");
    layout->addWidget(button);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    // The hover events are made by hand, which keeps the look independent of the real pointer.
    QHoverEvent enter(QEvent::HoverMove, QPointF(100, 20), QPointF(-1, -1));
    QApplication::sendEvent(button, &enter);
    const QImage hovered = TestSupport::grab(&menu, "shell", "menubutton-hovered");
    // rgba(0, 0, 0, 15) over the menu's background, grey lines at top and bottom.
    const QColor shade15(227 * 240 / 255, 230 * 240 / 255, 237 * 240 / 255);
    // The sampled patch lies right of the short caption and clear of the edge lines, so it holds
    // shading alone.
    QVERIFY(TestSupport::colourShare(hovered.copy(200, 5, 40, 30), shade15, 2) > 0.95);
    QVERIFY(TestSupport::colourShare(hovered.copy(0, 0, 250, 1), QColor(200, 200, 200), 12) > 0.9);
    // Row 43 is the last one, as a button with a one-line caption is 44 pixels high.
    QVERIFY(TestSupport::colourShare(hovered.copy(0, 43, 250, 1), QColor(200, 200, 200), 12) > 0.9);

    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    const QImage pressed = TestSupport::grab(&menu, "shell", "menubutton-pressed");
    // Pressing doubles the alpha to 30, leaving 225/255 of the background: about (200, 202, 209).
    const QColor shade30(227 * 225 / 255, 230 * 225 / 255, 237 * 225 / 255);
    QVERIFY(TestSupport::colourShare(pressed.copy(200, 5, 40, 30), shade30, 2) > 0.95);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));

    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(100, 20));
    QApplication::sendEvent(button, &leave);
    const QImage left = TestSupport::grab(&menu, "shell", "menubutton-left");
    // This patch spans the full height of 44 pixels, so it also proves that both edge lines are
    // gone.
    QVERIFY(TestSupport::colourShare(left.copy(200, 0, 40, 44), menuBackground, 1) > 0.99);
}

void TestMenuButton::openInScreenMenu()
{
    // Declared before the button so that it is destroyed after it; the button works with this
    // object through a pointer.
    FakeMainWindow mainWindow(2);
    CMenuButton button;
    button.setObjectName("Events");
    button.setForm(&mainWindow);
    button.setText("Events");
    button.show();
    QSignalSpy chosen(&button, &CMenuButton::openInScreen);

    MenuProbe probe;
    openContextMenu(&button, probe, [&mainWindow](QMenu *menu) {
        const QList<QAction *> actions = menu->actions();
        // Keeps at(1) in range. With another number of entries the comparison of texts below
        // reports the failure.
        if (actions.size() != 2)
            return;
        hoverAction(menu, actions.at(1));
        hoverAction(menu, actions.at(1));
        hoverAction(menu, actions.at(0));
        // Marks the point between the hover checks and the final choice, so the expected list
        // shows which calls belong to which part.
        mainWindow.calls << "--";
        hoverAction(menu, actions.at(1));
        // Return picks the entry hovered last, the second one.
        QTest::keyClick(menu, Qt::Key_Return);
    });

    QVERIFY(probe.opened);
    QCOMPARE(probe.texts, (QStringList{"Open in screen 1", "Open in screen 2"}));
    QCOMPARE(probe.names, (QStringList{"bOpenIn0", "bOpenIn1"}));
    // The visible texts count screens from 1, but the property, the object names and the signal's
    // argument count from 0.
    QCOMPARE(probe.screens, (QVariantList{0, 1}));
    QVERIFY(probe.iconsDrawn);
    // Screen 2's number, then screen 1's in its place; hovering the same entry again does nothing.
    QCOMPARE(mainWindow.calls, (QStringList{"show 1", "hide 1", "show 0", "--", "hide 0", "show 1"}));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 1);

    // The next menu starts with no screen hovered: nothing to hide first.
    mainWindow.calls.clear();
    MenuProbe again;
    openContextMenu(&button, again, [](QMenu *menu) {
        hoverAction(menu, menu->actions().at(1));
        // Leaving with Escape must not choose a screen, so the signal count stays at 1 below.
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QVERIFY(again.opened);
    QCOMPARE(mainWindow.calls, QStringList{"show 1"});
    QCOMPARE(chosen.count(), 1);
}

void TestMenuButton::noContextMenu_data()
{
    QTest::addColumn<int>("screens");
    QTest::addColumn<bool>("withForm");
    QTest::addColumn<bool>("enabled");
    // Each row takes away just one of the three conditions for the menu: more than one screen, a
    // main window, and the menu being enabled.
    QTest::newRow("one screen") << 1 << true << true;
    QTest::newRow("context menu disabled") << 3 << true << false;
    QTest::newRow("no main window") << 3 << false << true;
}

void TestMenuButton::noContextMenu()
{
    QFETCH(int, screens);
    QFETCH(bool, withForm);
    QFETCH(bool, enabled);
    FakeMainWindow mainWindow(screens);
    CMenuButton button;
    if (withForm)
        button.setForm(&mainWindow);
    button.setContextEnable(enabled);
    button.setText("Events");
    button.show();
    QSignalSpy chosen(&button, &CMenuButton::openInScreen);

    MenuProbe probe;
    openContextMenu(&button, probe, [](QMenu *) {});
    // The probe has run by now, because openContextMenu() processes pending events before it
    // returns, so false means that no menu was open.
    QVERIFY(!probe.opened);
    QVERIFY(mainWindow.calls.isEmpty());
    QCOMPARE(chosen.count(), 0);
}

void TestMenuButton::buttonDeletedWhileMenuOpen()
{
    // A menu rebuild (a server authorised meanwhile) deletes the button while
    // its context menu is open.
    FakeMainWindow mainWindow(2);
    // The guarded pointer turns null on deletion, which is how the last check sees that the button
    // has gone.
    QPointer<CMenuButton> button = new CMenuButton;
    button->setForm(&mainWindow);
    button->setText("Events");
    button->show();

    MenuProbe probe;
    openContextMenu(button, probe, [&button](QMenu *menu) {
        hoverAction(menu, menu->actions().at(0));
        // This runs inside the menu's event loop, so the button's handling of the context menu
        // event is still unfinished when the button is destroyed.
        delete button.data();
        // The key goes to the menu after the delete, so this case needs the menu to outlive its
        // button, and choosing an entry must not reach the deleted button.
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QVERIFY(probe.opened);
    QVERIFY(button.isNull());
}

int runMenuButtonTests(int argc, char **argv)
{
    TestMenuButton test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menubutton.moc"
