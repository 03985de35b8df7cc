#include "devicespageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initDevicesQrc()
{
    Q_INIT_RESOURCE(devicespages);
}

void initDevicesPageResources()
{
    initDevicesQrc();
}
