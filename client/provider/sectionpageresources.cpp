#include "sectionpageresources.h"

#include "planspageresources.h"

#include "journalspageresources.h"

#include "attendancepageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initSectionsQrc()
{
    Q_INIT_RESOURCE(sections);
}

void initSectionPageResources()
{
    initSectionsQrc();
    initAttendancePageResources();
    initJournalsPageResources();
    initPlansPageResources();
}
