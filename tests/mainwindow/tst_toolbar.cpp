/*
 * Drives a real main window, built by the fixture on made-up screens, and checks what its tool bar
 * does as pages open, close and outgrow it. Pages go in through the fixture; the tests then call
 * slots of the bar or its buttons and read the outcome back as titles, button flags, scroll values
 * and grabbed pixels. The page checks follow the slot call directly, while events are processed
 * where layout, painting or deletion has to catch up. Every test function builds its own fixture,
 * so no page carries over to the next.
 */
#include "tst_toolbar.h"

#include "cfakescreens.h"
#include "cmdibutton.h"
#include "cmditoolbar.h"
#include "fmain.h"
#include "fmdicontainer.h"
#include "testsupport.h"
#include "windowfixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The expected bar colours: lightRow with no pages, darkRow as soon as there is one.
const QColor lightRow(247, 248, 252);
const QColor darkRow(84, 110, 122);

// A braced list is evaluated left to right, so the pages are created in this order and index 0 is
// FIRST, 1 SECOND, 2 THIRD.
QList<QMdiSubWindow *> openThree(WindowFixture &fixture, int screen)
{
    return { fixture.open("FIRST", screen), fixture.open("SECOND", screen), fixture.open("THIRD", screen) };
}

// Lists the entries by object name, which does not depend on the language, with "-" for a
// separator so that its position is compared too.
QStringList entryNames(const QMenu &menu)
{
    QStringList names;
    for (QAction *action : menu.actions())
        names.append(action->isSeparator() ? QString("-") : action->objectName());
    return names;
}

} // namespace

void TestToolBar::successorOnClose_data()
{
    QTest::addColumn<int>("closed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("left");
    // The successor is the page that moves into the closed one's place, or the new last page if
    // there is none. Closing index 1 leaves FIRST, THIRD, and index 1 is now THIRD; closing index
    // 2 leaves only indexes 0 and 1, so SECOND at 1 is taken.
    QTest::newRow("second of three") << 1 << "THIRD" << QStringList({ "FIRST", "THIRD" });
    QTest::newRow("third of three") << 2 << "SECOND" << QStringList({ "FIRST", "SECOND" });
    QTest::newRow("first of three") << 0 << "SECOND" << QStringList({ "SECOND", "THIRD" });
}

void TestToolBar::successorOnClose()
{
    QFETCH(int, closed);
    QFETCH(QString, current);
    QFETCH(QStringList, left);
    WindowFixture fixture;
    fixture.window->show();
    const QList<QMdiSubWindow *> windows = openThree(fixture, 0);
    CMdiToolBar *bar = fixture.window->containers().at(0)->toolBar();
    QCOMPARE(bar->buttonsMap().size(), 3);
    // Exactly the button of the active page has the current look.
    int currentButtons = 0;
    // isCurrent() adds 1 for true and 0 for false, so the sum counts the buttons that look
    // current.
    for (CMdiButton *button : bar->buttonsMap())
        currentButtons += button->isCurrent();
    QCOMPARE(currentButtons, 1);

    // The id is read while the sub-window still exists, as it is needed after the close to look
    // for a leftover button. FIRST is activated beforehand in every row, so the rows that close
    // SECOND or THIRD show that the successor depends on the closed page's place and not on the
    // page active before.
    const WId closedId = windows.at(closed)->winId();
    bar->onActivated(windows.at(0)->winId());
    bar->onClosed(closedId);
    QCOMPARE(fixture.titles(0), left);
    QCOMPARE(fixture.activeTitle(0), current);
    QVERIFY(!bar->buttonsMap().contains(closedId));
    // The look follows the new current page.
    for (CMdiButton *button : bar->buttonsMap())
        QCOMPARE(button->isCurrent(), button->caption() == current);
}

void TestToolBar::closeOthersKeepsCurrent()
{
    WindowFixture fixture;
    fixture.window->show();
    const QList<QMdiSubWindow *> windows = openThree(fixture, 0);
    CMdiToolBar *bar = fixture.window->containers().at(0)->toolBar();
    // The id names the page that stays. FIRST is passed although THIRD was opened last, so keeping
    // merely the newest page would fail here.
    bar->onClosedNoneCurrent(windows.at(0)->winId());
    QCOMPARE(fixture.titles(0), QStringList({ "FIRST" }));
    QCOMPARE(fixture.activeTitle(0), QString("FIRST"));
    QVERIFY(windows.at(0)->isMaximized());
}

void TestToolBar::closeAllHidesSeparateArea()
{
    WindowFixture fixture(3);
    openThree(fixture, 2);
    FMdiContainer *area = fixture.window->containers().at(2);
    // This test does not call show() on the main window, so the area of index 2 has to become
    // visible through the opening of pages alone.
    QVERIFY(area->isVisible());
    area->toolBar()->onClosedAll();
    QVERIFY(fixture.titles(2).isEmpty());
    QVERIFY(area->isHidden());

    // The only page of a screen closed through its button's cross.
    QMdiSubWindow *only = fixture.open("ONLY", 2);
    // Hiding the emptied area must not be final: the next page opened on that screen brings it
    // back.
    QVERIFY(area->isVisible());
    CMdiButton *button = area->toolBar()->buttonsMap().value(only->winId());
    QVERIFY(button);
    // click() emits its signals before it returns, so the whole way from the cross to the hidden
    // area is finished when the next line checks it.
    button->findChild<QToolButton *>("bCloser")->click();
    QVERIFY(area->isHidden());
}

void TestToolBar::emptyRowIsLight()
{
    WindowFixture fixture;
    fixture.window->show();
    FMdiContainer *area = fixture.window->containers().at(0);
    CMdiToolBar *bar = area->toolBar();
    // The window has to be on screen before the grab, so that the bar is measured at its laid-out
    // size.
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
    const QImage empty = TestSupport::grab(bar, "mainwindow", "toolbar-empty");
    QVERIFY2(TestSupport::colourShare(empty, lightRow, 4) > 0.9, "an empty row blends with the area");
    // isHidden() tells the widget's own state whether or not its parents are shown, unlike
    // isVisible().
    QVERIFY(bar->findChild<QToolButton *>("LeftButton")->isHidden());
    QVERIFY(bar->findChild<QToolButton *>("RightButton")->isHidden());

    QMdiSubWindow *sub = fixture.open("PAGE", 0);
    QApplication::processEvents();
    const QImage filled = TestSupport::grab(bar, "mainwindow", "toolbar-one-page");
    QVERIFY2(TestSupport::colourShare(filled, darkRow, 4) > 0.5, "a row with pages is dark");
    bar->onClosed(sub->winId());
    // Widgets released with deleteLater() are not destroyed by processEvents() here, so their
    // deletion is forced; otherwise a closed page's button could still be in the grab.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(TestSupport::colourShare(TestSupport::grab(bar, "mainwindow", "toolbar-closed"), lightRow, 4) > 0.9);
}

void TestToolBar::contextMenuEntries_data()
{
    QTest::addColumn<int>("screens");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("moveTexts");
    const QStringList closing { "bCloseNoneCurrent", "bCloseAll", "-", "bCloseCurrent" };
    // With a single screen there is nowhere to move a page, so neither a move entry nor the
    // separator after them is expected.
    QTest::newRow("one screen") << 1 << 0 << closing << QStringList();
    QTest::newRow("three screens, button of index 1")
        << 3 << 1 << QStringList({ "bMoveTo0", "bMoveTo2", "-" }) + closing
        << QStringList({ "Move to screen 1", "Move to screen 3" });
}

void TestToolBar::contextMenuEntries()
{
    QFETCH(int, screens);
    QFETCH(int, screen);
    QFETCH(QStringList, names);
    QFETCH(QStringList, moveTexts);
    WindowFixture fixture(screens);
    QMdiSubWindow *sub = fixture.open("PAGE", screen);
    CMdiButton *button = fixture.window->containers().at(screen)->toolBar()->buttonsMap().value(sub->winId());
    QVERIFY(button);
    // The caller owns the menu. Declared after the fixture, it is destroyed first, while the
    // button it came from still exists.
    std::unique_ptr<QMenu> menu(button->createMenu());
    QCOMPARE(entryNames(*menu), names);
    QStringList texts;
    for (QAction *action : menu->actions()) {
        // Object names count screens from 0 and texts from 1: "bMoveTo2" reads "Move to screen 3".
        // The button's own screen, index 1, has no entry.
        if (action->objectName().startsWith("bMoveTo"))
            texts.append(action->text());
    }
    QCOMPARE(texts, moveTexts);
}

void TestToolBar::menuEntriesDispatch()
{
    WindowFixture fixture(2);
    QMdiSubWindow *sub = fixture.open("PAGE", 0);
    CMdiButton *button = fixture.window->containers().at(0)->toolBar()->buttonsMap().value(sub->winId());
    std::unique_ptr<QMenu> menu(button->createMenu());
    QList<QPair<WId, int>> moves;
    // Keeps both arguments of every move, so that the page and the target screen can be checked as
    // well as the number of signals.
    connect(button, &CMdiButton::needMoveToScreen, this, [&moves](WId id, int screen) { moves.append({ id, screen }); });
    QSignalSpy closes(button, &CMdiButton::needClose);
    QSignalSpy all(button, &CMdiButton::needCloseAll);
    QSignalSpy others(button, &CMdiButton::needCloseNoneCurrent);
    // Separators are dispatched too. The counts of exactly one below show that a separator sets
    // off none of the four signals and that no entry sets off another's.
    for (QAction *action : menu->actions())
        button->dispatch(action);
    // Of two screens the page is on 0, which leaves one move entry, to screen 1.
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves.first().first, sub->winId());
    QCOMPARE(moves.first().second, 1);
    QCOMPARE(closes.count(), 1);
    QCOMPARE(all.count(), 1);
    QCOMPARE(others.count(), 1);
}

void TestToolBar::flipsFollowWidth()
{
    WindowFixture fixture;
    fixture.window->show();
    CMdiToolBar *bar = fixture.window->containers().at(0)->toolBar();
    for (int i = 0; i < 3; ++i)
        fixture.open(QString("A RATHER LONG PAGE TITLE NUMBER %1").arg(i), 0);
    const int total = bar->totalWidth();
    QVERIFY(total > 0);
    auto *left = bar->findChild<QToolButton *>("LeftButton");
    // The limit is exact: at a width equal to the buttons' total the flip buttons stay away, and
    // one pixel less brings both.
    bar->resize(total, bar->height());
    QVERIFY(left->isHidden());
    bar->resize(total - 1, bar->height());
    QVERIFY(!left->isHidden());
    QVERIFY(!bar->findChild<QToolButton *>("RightButton")->isHidden());

    // Pressed, a flip button moves the row 10 pixels at once, and held down
    // 10 pixels a tick; released, it stops.
    QScrollBar *scroll = bar->findChild<QScrollArea *>()->horizontalScrollBar();
    auto *timer = bar->findChild<QTimer *>();
    // Pages enough for a row wider than the bar as the window lays it out.
    for (int i = 3; bar->totalWidth() < bar->width() + 100; ++i)
        fixture.open(QString("A RATHER LONG PAGE TITLE NUMBER %1").arg(i), 0);
    QApplication::processEvents();
    QVERIFY(!left->isHidden());
    QTRY_VERIFY(scroll->maximum() > 20);
    QCOMPARE(scroll->value(), 0);
    // From here to the release no events are processed, so the running timer cannot fire by itself
    // and each onTimeout() call is exactly one tick. The press gives 10, the two ticks 20 and 30,
    // or the end of the range if that comes sooner.
    bar->onRightFlipPressed();
    QCOMPARE(scroll->value(), qMin(10, scroll->maximum()));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 30);
    bar->onTimeout();
    bar->onTimeout();
    QCOMPARE(scroll->value(), qMin(30, scroll->maximum()));
    bar->onRightFlipReleased();
    QVERIFY(!timer->isActive());
    // Back from 30: the press gives 20, the ticks 10 and 0, and the third tick stays at 0 because
    // a scroll bar keeps to its minimum.
    bar->onLeftFlipPressed();
    bar->onTimeout();
    bar->onTimeout();
    bar->onTimeout();
    QCOMPARE(scroll->value(), 0);
    bar->onLeftFlipReleased();
    QVERIFY(!timer->isActive());

    // A click as the operator makes it.
    QTest::mouseClick(bar->findChild<QToolButton *>("RightButton"), Qt::LeftButton);
    QCOMPARE(scroll->value(), qMin(10, scroll->maximum()));

    // Scrolled to its end, the row shows its last button whole, left of the
    // flip buttons.
    scroll->setValue(scroll->maximum());
    QApplication::processEvents();
    // findChildren() does not promise the order on screen, so the rightmost button is found by its
    // position in the bar, which includes the scrolling.
    const QList<CMdiButton *> shown = bar->findChildren<CMdiButton *>();
    QVERIFY(!shown.isEmpty());
    CMdiButton *last = shown.first();
    for (CMdiButton *button : shown)
        if (button->mapTo(bar, QPoint(0, 0)).x() > last->mapTo(bar, QPoint(0, 0)).x())
            last = button;
    // A point at x equal to the width lies just past the button's last pixel, so equality means
    // that the two touch without overlapping.
    QVERIFY2(last->mapTo(bar, QPoint(last->width(), 0)).x() <= left->mapTo(bar, QPoint(0, 0)).x(),
        qPrintable(QString("%1 > %2").arg(last->mapTo(bar, QPoint(last->width(), 0)).x()).arg(left->mapTo(bar, QPoint(0, 0)).x())));
    // The white arrows stand on the slate of the row, not on the light bar.
    const QImage arrows = left->grab().toImage();
    QVERIFY(TestSupport::colourShare(arrows, QColor(84, 110, 122), 12) > 0.5);
    TestSupport::grab(bar, "mainwindow", "toolbar-flips");

    // Pages closed until the buttons fit: the flip buttons go.
    const QList<QMdiSubWindow *> pages = fixture.window->containers().at(0)->area()->subWindowList();
    // The list is a snapshot, so its indexes do not shift as pages close. The total is read again
    // before each step, and closing stops at the first width that fits.
    for (int i = 0; i < pages.size() && bar->totalWidth() > bar->width(); ++i)
        bar->onClosed(pages.at(i)->winId());
    QApplication::processEvents();
    QVERIFY(bar->totalWidth() <= bar->width());
    QVERIFY(left->isHidden());
    QVERIFY(bar->findChild<QToolButton *>("RightButton")->isHidden());
}
