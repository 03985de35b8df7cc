#include "videopageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initVideoQrc()
{
    Q_INIT_RESOURCE(videopages);
}

void initVideoPageResources()
{
    initVideoQrc();
}
