/*
 * Builds the tool bar and the tabbed document area of one screen, then brings back the window's
 * last placement and maximises it. The constructor finishes the child widgets and their wiring
 * before it asks for placement, because restoring also shows the widget. From then on the move,
 * resize and state events write each change to the settings store under the same screen index and
 * group that restoring reads. Without a form there is no store, so nothing is read or written.
 */
#include "fmdicontainer.h"

#include "capplicationsettings.h"
#include "cmditoolbar.h"
#include "cscreens.h"
#include "fmain.h"
#include "windowgeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QString groupName = QStringLiteral("dialog");

} // namespace

FMdiContainer::FMdiContainer(QWidget *parent, FMain *form, int screen)
    : QWidget(parent)
    , form(form)
    , screenIndex(screen)
{
    setObjectName(QStringLiteral("FMdiContainer"));
    resize(669, 343);
    // The area works in tabbed view, so its tab bar exists; these zero sizes are what hides it.
    // The background rule is tied to the object name so that it does not spread to child widgets.
    setStyleSheet(QStringLiteral("QWidget#FMdiContainer { background-color: rgb(236, 239, 241); }\n"
                                 "QTabBar { height: 0px; width: 0px; }\n"
                                 "QTabBar::tab { height: 0px; width: 0px; border: none; background: none; }"));

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    mdiToolBar = new CMdiToolBar(this);
    mdiToolBar->setObjectName(QStringLiteral("mdiToolBar"));
    mdiToolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Equal minimum and maximum pin the bar at 38 pixels, leaving the rest of the height to the
    // area.
    mdiToolBar->setMinimumHeight(38);
    mdiToolBar->setMaximumHeight(38);
    verticalLayout->addWidget(mdiToolBar);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(100);
    mdiArea->setSizePolicy(policy);
    mdiArea->setFrameShape(QFrame::NoFrame);
    mdiArea->setFrameShadow(QFrame::Plain);
    mdiArea->setLineWidth(0);
    mdiArea->setMidLineWidth(0);
    mdiArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    mdiArea->setBackground(QBrush(QColor(247, 248, 252)));
    mdiArea->setActivationOrder(QMdiArea::CreationOrder);
    mdiArea->setViewMode(QMdiArea::TabbedView);
    mdiArea->setDocumentMode(true);
    mdiArea->setTabsClosable(true);
    mdiArea->setTabsMovable(true);
    mdiArea->setTabShape(QTabWidget::Rounded);
    mdiArea->setTabPosition(QTabWidget::North);
    verticalLayout->addWidget(mdiArea);

    // Screens count from 0 inside the program and from 1 in the title: screen 1 reads "(scr. 2)".
    setWindowTitle(QStringLiteral("Tessarin.Client (scr. ") + QString::number(screen + 1) + QLatin1Char(')'));

    mdiToolBar->setForm(form);
    mdiToolBar->setScreen(screen);
    mdiToolBar->setArea(mdiArea);

    // A separate area is a window of its own screen.
    if (form && !parent && screen > 0)
        form->screens()->place(this, screen);
    // Comes last: it shows the widget, and on X it reads the screen the window is on.
    restoreGeometry();
}

void FMdiContainer::restoreGeometry()
{
    if (form) {
        // The values are taken out before the window moves, since moving and resizing it raise the
        // events that overwrite these same keys.
        const SWindowGeometry stored = SWindowGeometry::fromParams(form->settings()->params(screenIndex, groupName));
        // A stored maximised state leaves the default size alone. Otherwise x=100, y=50,
        // width=800, height=600 gives a normal rectangle of 800 by 600 at (100, 50).
        if (!stored.empty && !stored.maximized) {
            if (stored.hasPosition)
                move(stored.position);
            if (stored.hasSize)
                setGeometry(QRect(pos(), stored.size));
        }
    }
    // Runs whatever was stored; the rectangle set above only serves as the normal geometry behind
    // the maximised state.
    showMaximized();
    // On X a window is maximised by the window manager, and without one
    // nothing does it: a separate area then fills its screen's available
    // area itself (a window manager maximises it all the same); its normal
    // geometry stays the one kept above.
    if (isWindow() && QGuiApplication::platformName() == QLatin1String("xcb") && windowHandle()
        && windowHandle()->screen()) {
        const QRect available = windowHandle()->screen()->availableGeometry();
        if (geometry() != available)
            setGeometry(available);
    }
}

void FMdiContainer::moveEvent(QMoveEvent *event)
{
    if (form) {
        form->settings()->setParam(screenIndex, groupName, QStringLiteral("x"), event->pos().x());
        form->settings()->setParam(screenIndex, groupName, QStringLiteral("y"), event->pos().y());
    }
    QWidget::moveEvent(event);
}

void FMdiContainer::resizeEvent(QResizeEvent *event)
{
    if (form) {
        form->settings()->setParam(screenIndex, groupName, QStringLiteral("width"), event->size().width());
        form->settings()->setParam(screenIndex, groupName, QStringLiteral("height"), event->size().height());
    }
    QWidget::resizeEvent(event);
}

// Qt has already switched the state when this event arrives, so isMaximized() gives the new value.
void FMdiContainer::changeEvent(QEvent *event)
{
    if (form && event->type() == QEvent::WindowStateChange)
        form->settings()->setParam(screenIndex, groupName, QStringLiteral("maximized"), isMaximized());
    QWidget::changeEvent(event);
}
