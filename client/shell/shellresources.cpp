/*
 * Registers the resources once, in the initialiser of a local static.
 */
#include "shellresources.h"

#include <QtGlobal>

void initShellResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(shell);
        return true;
    }();
    Q_UNUSED(registered)
}
