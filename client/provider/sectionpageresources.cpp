#include "sectionpageresources.h"

#include "attendancepageresources.h"
#include "cardservicepageresources.h"
#include "devicespageresources.h"
#include "journalspageresources.h"
#include "personspageresources.h"
#include "planspageresources.h"
#include "videopageresources.h"
#include "videosettingspageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initSectionsQrc()
{
    Q_INIT_RESOURCE(sections);
}

void initSectionPageResources()
{
    initSectionsQrc();
    // The pages of the subsystems below the provider, each from its own library.
    initAttendancePageResources();
    initCardServicePageResources();
    initDevicesPageResources();
    initJournalsPageResources();
    initPersonsPageResources();
    initPlansPageResources();
    initVideoPageResources();
    initVideoSettingsPageResources();
}
