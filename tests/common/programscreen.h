#pragma once
#include <QImage>
#include <QRect>

#include <functional>

namespace TestSupport {

// What the tests of the built program wait for on its screen before they
// click or grab: the program shows the reaction to the previous input, so the
// next one lands where it is meant to.

// Whether the main window's menu column shows its nine categories (white
// icons and titles on the slate column, from the top left corner): the menu
// takes clicks.
bool menuShown(const QImage &screen);
// Whether the rectangle holds at least `pixels` pixels of ink (dark or
// strongly coloured ones): a row of text, a drawn tree row.
bool textIn(const QImage &screen, const QRect &area, int pixels = 20);
// The right end of the last tab title in the main window's top bar (white on
// slate); -1 when it holds no tab: it grows by a tab when a page opens.
int tabBarEnd(const QImage &screen);
// Whether the tab over the column x is the current one (its light underline).
bool tabCurrent(const QImage &screen, int x);
// Grabs the screen until the condition holds for a grab, which goes to
// `shown` when given; false when it did not within the time. (Unlike a QTRY_
// macro, it does not ask again after success, when an animation may have
// moved on.)
bool waitForScreen(const std::function<bool(const QImage &)> &condition, int milliseconds = 20000,
    QImage *shown = nullptr);
// The screen once it has changed from `before` in more than `pixels` pixels
// (inside `area` when given) and then stopped changing: what the program drew
// in reply to an input. Empty when it did not change or kept changing within
// `milliseconds`.
QImage changedScreen(const QImage &before, const QRect &area = QRect(), int pixels = 300, int milliseconds = 20000);

// The screen, when one area of it has changed and the rest may keep
// changing (a page that plays video): the first screen once the area has
// shown a change in more than 2 % of its pixels from `before` (none asked
// when `before` is null) and then stayed the same in three grabs in a row.
QImage changedArea(const QImage &before, const QRect &area, int milliseconds = 20000);
// Whether the pop-up of a category of the main window's menu (at the top
// left corner) has closed within the time: its right edge is gone.
bool menuClosed(int milliseconds = 20000);

} // namespace TestSupport
