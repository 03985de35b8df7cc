#include "cardservicepageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initCardServiceQrc()
{
    Q_INIT_RESOURCE(cardservicepages);
}

void initCardServicePageResources()
{
    initCardServiceQrc();
}
