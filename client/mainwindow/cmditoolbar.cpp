/*
 * Keeps a row of page buttons in step with the sub-windows of a QMdiArea and turns the buttons'
 * signals into activating, closing and moving those windows. A native window id ties a button to
 * its sub-window, both in the map and in the signals. update() rebuilds the whole row, while the
 * close and move slots drop single entries through dropWindow() and end in finishRemoval(), which
 * brings width, flip buttons and background up to date. A button copies form and screen when it is
 * built, so both must be set before setArea() or update().
 */
#include "cmditoolbar.h"

#include "cdataprovider.h"
#include "cmdibutton.h"
#include "cvideocollector.h"
#include "fmain.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>

namespace {

const char emptyRow[] = "QWidget { background-color: rgb(247,248,252); }";
const char filledRow[] = "QWidget { background-color: rgb(84, 110, 122); }";
const int scrollInterval = 30;

// Empties a layout, nested ones included. takeAt(0) detaches the item, so the loop ends once
// nothing is left. Deleting an item does not delete its widget, hence the separate deleteLater(),
// which also keeps a button alive while one of its own signals is still being handled.
void clearRow(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        else if (QLayout *inner = item->layout())
            clearRow(inner);
        delete item;
    }
}

CVideoCollector *videoCollector()
{
    // qobject_cast returns null for a null pointer as well as for another class, so one test
    // covers both cases.
    auto *hub = qobject_cast<CDataProvider *>(g_DATAPROVIDER);
    return hub ? hub->videoCollector() : nullptr;
}

} // namespace

CMdiToolBar::CMdiToolBar(QWidget *parent, QMdiArea *area) : QWidget(parent), area(area)
{
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CMdiToolBar::onTimeout);

    leftFlip = createFlip("LeftButton", QStringLiteral(":/Images/Icons/White/Left.svg"));
    connect(leftFlip, &QToolButton::pressed, this, &CMdiToolBar::onLeftFlipPressed);
    connect(leftFlip, &QToolButton::released, this, &CMdiToolBar::onLeftFlipReleased);
    rightFlip = createFlip("RightButton", QStringLiteral(":/Images/Icons/White/Right.svg"));
    connect(rightFlip, &QToolButton::pressed, this, &CMdiToolBar::onRightFlipPressed);
    connect(rightFlip, &QToolButton::released, this, &CMdiToolBar::onRightFlipReleased);

    row = new QWidget(this);
    rowLayout = new QHBoxLayout(row);
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(0, 0, 0, 0);

    scrollArea = new QScrollArea(this);
    // Lets the row grow to fill the viewport; the minimum width set in updateFlips() is what makes
    // it overflow and scroll.
    scrollArea->setWidgetResizable(true);
    // The hidden scroll bar still holds the range and position that onTimeout() moves.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(row);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);
    layout->addWidget(leftFlip);
    layout->addWidget(rightFlip);

    setStyleSheet(QStringLiteral("border: none;"));
    row->setStyleSheet(QLatin1String(emptyRow));
    // Must come last, because update() uses the row layout and both flip buttons. Without an area
    // it returns at once and the row keeps its empty style.
    update();
}

QToolButton *CMdiToolBar::createFlip(const char *name, const QString &icon)
{
    auto *flip = new QToolButton(this);
    flip->setObjectName(QLatin1String(name));
    flip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    flip->setIcon(QIcon(icon));
    flip->setIconSize(QSize(12, 12));
    flip->setAutoRaise(true);
    flip->setMinimumWidth(14);
    flip->hide();
    // On the row's slate, so that the white arrows show (the bar itself is
    // light grey).
    flip->setStyleSheet(QStringLiteral("border: none; border-left: 1px solid rgba(236, 239, 241, 100); "
                                       "background-color: rgb(84, 110, 122);"));
    return flip;
}

void CMdiToolBar::setArea(QMdiArea *area)
{
    this->area = area;
    update();
}

void CMdiToolBar::update()
{
    if (!area)
        return;
    clearRow(rowLayout);
    // clearRow() has already scheduled the buttons for deletion, so the map must not keep their
    // pointers.
    buttons.clear();

    const QMdiSubWindow *active = area->activeSubWindow();
    // The close and move slots list the windows in this same order, so an index there matches a
    // button's place in the row.
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
    buttonsWidth = 0;
    for (QMdiSubWindow *window : windows) {
        const WId id = window->winId();
        auto *button = new CMdiButton(this, id, window->windowTitle());
        button->setForm(form);
        button->setScreen(screen);
        connect(this, &CMdiToolBar::activate, button, &CMdiButton::onActivated);
        connect(button, &CMdiButton::needActivate, this, &CMdiToolBar::onActivated);
        connect(button, &CMdiButton::needClose, this, &CMdiToolBar::onClosed);
        connect(button, &CMdiButton::needCloseNoneCurrent, this, &CMdiToolBar::onClosedNoneCurrent);
        connect(button, &CMdiButton::needCloseAll, this, &CMdiToolBar::onClosedAll);
        connect(button, &CMdiButton::needMoveToScreen, this, &CMdiToolBar::onNeedMoveToScreen);
        rowLayout->addWidget(button);
        buttons.insert(id, button);
        // A lone page counts as current even when the area reports no active sub-window.
        if (windows.size() == 1 || window == active)
            button->onActivated(id);
        buttonsWidth += button->sizeHint().width();
    }
    updateBackground();
    // The expanding spacer takes the spare width and so keeps the buttons at the left. clearRow()
    // removes it with the rest on the next rebuild.
    rowLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    updateFlips();
}

void CMdiToolBar::updateBackground()
{
    setStyleSheet(QStringLiteral("border: none;"));
    const bool filled = area && !area->subWindowList().isEmpty();
    row->setStyleSheet(QLatin1String(filled ? filledRow : emptyRow));
    repaint();
}

void CMdiToolBar::updateFlips()
{
    // The row is never narrower than its buttons, so that scrolling reaches
    // the last one beside the flip buttons.
    row->setMinimumWidth(buttonsWidth);
    // Compares with the whole bar, not the scroll area, which shrinks once the flip buttons show.
    // Three buttons of 120 make 360: a bar of 300 shows the flips, a bar of exactly 360 does not.
    const bool wide = buttonsWidth > width();
    leftFlip->setVisible(wide);
    rightFlip->setVisible(wide);
}

void CMdiToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateFlips();
}

// Makes a window current in the area and then announces its id to the buttons connected in
// update(). The area must not be null; callers check it first.
void CMdiToolBar::activateSuccessor(QMdiSubWindow *window)
{
    area->setActiveSubWindow(window);
    window->showMaximized();
    emit activate(window->winId());
}

void CMdiToolBar::onActivated(WId id)
{
    if (!area)
        return;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->winId() == id) {
            activateSuccessor(window);
            return;
        }
    }
}

void CMdiToolBar::dropWindow(QMdiSubWindow *window)
{
    // Read before close(), which may destroy the window or its native handle.
    const WId id = window->winId();
    window->close();
    // close() may or may not take the window out of the area. Afterwards the pointer is only
    // compared until the list confirms that the window is still there.
    if (area->subWindowList().contains(window))
        area->removeSubWindow(window);
    if (CMdiButton *button = buttons.take(id))
        button->deleteLater();
}

// Expects the window to be gone already, so that its follower has slid into the index. Closing
// index 1 of A, B, C leaves A, C and picks C; closing index 2 leaves A, B and falls back to B. An
// index of -1 also picks the last one.
void CMdiToolBar::activateAfter(int index)
{
    const QList<QMdiSubWindow *> left = area->subWindowList(QMdiArea::CreationOrder);
    if (index >= 0 && index < left.size())
        activateSuccessor(left.at(index));
    else if (!left.isEmpty())
        activateSuccessor(left.last());
}

// Runs after the dropped buttons have left the map, since the width is summed from what remains
// there. When the area has become empty, the main window is told to hide this screen's dialog.
void CMdiToolBar::finishRemoval()
{
    // The buttons left decide the width: with room again, the flip buttons go.
    buttonsWidth = 0;
    for (const CMdiButton *button : qAsConst(buttons))
        buttonsWidth += button->sizeHint().width();
    updateFlips();
    updateBackground();
    if (area->subWindowList().isEmpty() && form)
        form->hideDialog(screen);
}

void CMdiToolBar::onClosed(WId id)
{
    if (!area)
        return;
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
    int index = -1;
    for (int i = 0; i < windows.size(); ++i) {
        if (windows.at(i)->winId() == id) {
            index = i;
            dropWindow(windows.at(i));
            break;
        }
    }
    activateAfter(index);
    finishRemoval();
}

void CMdiToolBar::onClosedNoneCurrent(WId id)
{
    if (!area)
        return;
    // The list is a copy, so dropping windows inside the loop does not disturb the iteration.
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->winId() == id) {
            area->setActiveSubWindow(window);
            emit activate(id);
            window->showMaximized();
        } else {
            dropWindow(window);
        }
    }
    finishRemoval();
}

void CMdiToolBar::onClosedAll()
{
    if (!area)
        return;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder))
        dropWindow(window);
    finishRemoval();
}

void CMdiToolBar::onNeedMoveToScreen(WId id, int target)
{
    if (!area)
        return;
    // Video views hold textures of their current window; they make new ones
    // in the window they land in.
    CVideoCollector *collector = videoCollector();
    if (collector)
        collector->resetView();
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
    int index = -1;
    bool stayed = false;
    for (int i = 0; i < windows.size(); ++i) {
        if (windows.at(i)->winId() == id) {
            if (form)
                form->moveDialog(windows.at(i), target);
            // A page that did not move stays where it is.
            if (windows.at(i)->widget()) {
                stayed = true;
                break;
            }
            index = i;
            dropWindow(windows.at(i));
            break;
        }
    }
    if (!stayed)
        activateAfter(index);
    // Resumed on the same collector that was reset, after the emptied sub-window is gone and a
    // successor is chosen.
    if (collector)
        collector->resumeView();
    finishRemoval();
}

void CMdiToolBar::onLeftFlipPressed()
{
    // Both flips share one step and one timer. Ten pixels each 30 ms scroll roughly 330 pixels a
    // second.
    step = -10;
    onTimeout(); // a click moves the row too, not only holding
    timer->start(scrollInterval);
}

void CMdiToolBar::onLeftFlipReleased()
{
    timer->stop();
}

void CMdiToolBar::onRightFlipPressed()
{
    step = 10;
    onTimeout(); // a click moves the row too, not only holding
    timer->start(scrollInterval);
}

void CMdiToolBar::onRightFlipReleased()
{
    timer->stop();
}

void CMdiToolBar::onTimeout()
{
    QScrollBar *bar = scrollArea->horizontalScrollBar();
    // QScrollBar clamps the value to its range, so no end check is needed: from 4, a step of -10
    // stops at 0.
    bar->setValue(bar->value() + step);
}
