#include "planspageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initPlansQrc()
{
    Q_INIT_RESOURCE(planspages);
}

void initPlansPageResources()
{
    initPlansQrc();
}
