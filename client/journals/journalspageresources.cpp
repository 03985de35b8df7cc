#include "journalspageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initJournalsQrc()
{
    Q_INIT_RESOURCE(journalspages);
}

void initJournalsPageResources()
{
    initJournalsQrc();
}
