/*
 * Reports made-up screens in a row, screen 1 starting at x 1280, and records placements without
 * moving a window.
 */
#include "cfakescreens.h"

#include <QWidget>

CFakeScreens::CFakeScreens(int count, QObject *parent) : CScreens(parent), screens(count)
{
}

QRect CFakeScreens::geometry(int screen) const
{
    return screen >= 0 && screen < screens ? QRect(screen * 1280, 0, 1280, 1024) : QRect();
}

void CFakeScreens::place(QWidget *window, int screen) const
{
    placed.append({ window, screen });
}

void CFakeScreens::setCount(int count)
{
    screens = count;
    emit countChanged();
}
