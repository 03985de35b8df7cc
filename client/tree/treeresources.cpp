/*
 * A function-local static runs the registration once, on the first call.
 */
#include "treeresources.h"

#include <QtGlobal>

void initTreeResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(tree);
        return true;
    }();
    Q_UNUSED(registered)
}
