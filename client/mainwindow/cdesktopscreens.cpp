#include "cdesktopscreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

CDesktopScreens::CDesktopScreens(QObject *parent) : CScreens(parent)
{
    // The count is read after Qt has updated its list, so the removal is
    // passed on once the event loop comes back.
    connect(qApp, &QGuiApplication::screenAdded, this, &CScreens::countChanged);
    connect(qApp, &QGuiApplication::screenRemoved, this, &CScreens::countChanged, Qt::QueuedConnection);
}

int CDesktopScreens::count() const
{
    return QGuiApplication::screens().size();
}

QRect CDesktopScreens::geometry(int screen) const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screen >= 0 && screen < screens.size() ? screens.at(screen)->geometry() : QRect();
}

void CDesktopScreens::place(QWidget *window, int screen) const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!window || screen < 0 || screen >= screens.size())
        return;
    QScreen *target = screens.at(screen);
    window->winId(); // makes the window's handle
    if (QWindow *handle = window->windowHandle())
        handle->setScreen(target);
    if (!target->geometry().contains(window->geometry().topLeft()))
        window->move(target->geometry().topLeft());
}
