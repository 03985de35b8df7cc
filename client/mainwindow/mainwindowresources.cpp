/*
 * Registers the compiled-in images on the first call only.
 */
#include "mainwindowresources.h"

#include <QtGlobal>

void initMainWindowResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(mainwindow);
        return true;
    }();
    Q_UNUSED(registered)
}
