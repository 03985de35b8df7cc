/*
 * Shows one window as a caption button, which asks for its activation, beside a narrow one, which
 * asks for its closing. The widget does neither itself: clicks and menu choices leave as signals
 * for a receiver to carry out. For the context menu, createMenu builds the entries,
 * onActionHovered has `form` show the number of the screen pointed at, and dispatch turns the
 * chosen entry into a signal. A `windowId` of 0 makes updates, activation and clicks do nothing.
 */
#include "cmdibutton.h"

#include "fmain.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <memory>

namespace {

// Both looks are set on the whole widget and reach the two buttons by object name, so bSelector
// and bCloser must read the same here and in the constructor.
const char normalLook[] =
    "QToolButton { background-color: rgb(84, 110, 122); color: rgb(227, 230, 237); border: none; }"
    "QToolButton#bSelector { border-left: 3px solid rgb(84, 110, 122); padding-left: 10px; padding-right: 5px; }"
    "QToolButton#bCloser { border-right: 3px solid rgb(84, 110, 122); padding-right: 5px; }";
// The gradient runs from the bottom up and its light part ends at about 0.07 of the height: a
// stripe of 3 pixels on a button 44 high.
const char currentLook[] =
    "QToolButton { background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
    "stop:0 rgb(236, 239, 241), stop:0.0681818 rgb(236, 239, 241), stop:0.0738636 rgb(84, 110, 122), "
    "stop:1 rgb(84, 110, 122)); color: rgb(236, 239, 241); border: none; }"
    "QToolButton#bSelector { border-left: 3px solid rgb(84, 110, 122); padding-left: 10px; padding-right: 5px; }"
    "QToolButton#bCloser { border-right: 3px solid rgb(84, 110, 122); padding-right: 5px; }";

QToolButton *toolButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CMdiButton::CMdiButton(QWidget *parent, WId window, const QString &caption)
    : QWidget(parent)
    , windowId(window)
    , captionText(caption)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    selector = toolButton(this, "bSelector");
    connect(selector, &QToolButton::clicked, this, &CMdiButton::onSelect);
    layout->addWidget(selector);

    closer = toolButton(this, "bCloser");
    closer->setIcon(QIcon(QStringLiteral("://Images/Icons/White/clear.svg")));
    closer->setIconSize(QSize(20, 20));
    closer->setMinimumWidth(20);
    closer->setFixedWidth(20);
    connect(closer, &QToolButton::clicked, this, &CMdiButton::onClose);
    layout->addWidget(closer);

    update();
    // 0 matches no window the button can stand for, so it starts with the normal look.
    onActivated(0);
}

void CMdiButton::update()
{
    if (windowId == 0)
        return;
    selector->setText(captionText);
    // The 20 extra pixels cover the selector's left border of 3 and paddings of 10 and 5, 18 in
    // all; a caption 100 wide gives 120.
    const int width = selector->fontMetrics().boundingRect(captionText).width() + 20;
    selector->setMinimumWidth(width);
    selector->setFixedWidth(width);
    emit updated();
}

void CMdiButton::onActivated(WId window)
{
    if (windowId == 0)
        return;
    current = window == windowId;
    setStyleSheet(QLatin1String(current ? currentLook : normalLook));
}

void CMdiButton::onSelect()
{
    if (windowId != 0)
        emit needActivate(windowId);
}

void CMdiButton::onClose()
{
    if (windowId != 0)
        emit needClose(windowId);
}

QMenu *CMdiButton::createMenu() const
{
    auto *menu = new QMenu;
    if (form && form->screensCount() > 1) {
        // Screens count from 0 in the code and from 1 in the text: with three screens and the
        // window on 0, the entries read 2 and 3 and carry 1 and 2.
        for (int i = 0; i < form->screensCount(); ++i) {
            if (i == screen)
                continue;
            QAction *action = menu->addAction(QIcon(QStringLiteral(":/Images/Icons/Sections/ScreenNumbers.svg")),
                tr("Move to screen") + QLatin1Char(' ') + QString::number(i + 1));
            action->setObjectName(QStringLiteral("bMoveTo") + QString::number(i));
            action->setProperty("screen", i);
        }
        menu->addSeparator();
    }
    const QIcon deleteIcon(QStringLiteral(":/Images/Icons/Grey/delete.svg"));
    menu->addAction(deleteIcon, tr("Close all dialogs except the current one"))
        ->setObjectName(QStringLiteral("bCloseNoneCurrent"));
    menu->addAction(deleteIcon, tr("Close all dialogs"))->setObjectName(QStringLiteral("bCloseAll"));
    menu->addSeparator();
    menu->addAction(deleteIcon, tr("Close current dialog"))->setObjectName(QStringLiteral("bCloseCurrent"));
    menu->setMouseTracking(true);
    return menu;
}

void CMdiButton::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu has no parent, so it is freed here even when the button is deleted while the menu
    // is open.
    std::unique_ptr<QMenu> menu(createMenu());
    connect(menu.get(), &QMenu::hovered, this, &CMdiButton::onActionHovered);
    // The row may be rebuilt while the menu is open.
    QPointer<CMdiButton> alive(this);
    QAction *chosen = menu->exec(event->globalPos());
    if (!alive)
        return;
    // Without this reset, a first hover over the same screen in the next menu would be taken as
    // already shown.
    hoveredScreen = -1;
    dispatch(chosen);
}

void CMdiButton::dispatch(QAction *action)
{
    if (!action)
        return;
    const QString name = action->objectName();
    if (name == QLatin1String("bCloseCurrent"))
        emit needClose(windowId);
    else if (name == QLatin1String("bCloseNoneCurrent"))
        emit needCloseNoneCurrent(windowId);
    else if (name == QLatin1String("bCloseAll"))
        emit needCloseAll();
    else if (name.contains(QLatin1String("bMoveTo")))
        emit needMoveToScreen(windowId, action->property("screen").toInt());
}

void CMdiButton::onActionHovered(QAction *action)
{
    if (action && action->objectName().contains(QLatin1String("bMoveTo"))) {
        const int target = action->property("screen").toInt();
        if (target == hoveredScreen)
            return;
        // -1 stands for no number shown yet: passing over screens 1 and 2 calls (-1, 1), then (1,
        // 2), and a close entry after that hides 2.
        if (form)
            form->switchScreenNumber(hoveredScreen, target);
        hoveredScreen = target;
        return;
    }
    if (form && hoveredScreen >= 0)
        form->hideScreenNumber(hoveredScreen);
    hoveredScreen = -1;
}
