#include "providerpageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initProviderQrc()
{
    Q_INIT_RESOURCE(providerpages);
}

void initProviderPageResources()
{
    initProviderQrc();
}
