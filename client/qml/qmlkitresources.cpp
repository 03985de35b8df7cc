/*
 * Registers four resource sets on the first call only, then calls the shell's registration every
 * time.
 */
#include "qmlkitresources.h"

#include "shellresources.h"

#include <QtGlobal>

void initQmlKitResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(qml);
        Q_INIT_RESOURCE(controls);
        Q_INIT_RESOURCE(sections);
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered)
    initShellResources();
}
