#include "videosettingspageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initVideoSettingsQrc()
{
    Q_INIT_RESOURCE(videosettingspages);
}

void initVideoSettingsPageResources()
{
    initVideoSettingsQrc();
}
