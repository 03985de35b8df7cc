#include "sectionpageresources.h"

#include "attendancepageresources.h"
#include "cardservicepageresources.h"
#include "devicespageresources.h"
#include "journalspageresources.h"
#include "personspageresources.h"
#include "planspageresources.h"
#include "providerpageresources.h"
#include "qmlkitresources.h"
#include "reportviewpageresources.h"
#include "videopageresources.h"
#include "videosettingspageresources.h"

void initSectionPageResources()
{
    // The generic section page is part of the control kit.
    initQmlKitResources();
    // Each subsystem's pages come from its own library.
    initJournalsPageResources();
    initDevicesPageResources();
    initPersonsPageResources();
    initAttendancePageResources();
    initPlansPageResources();
    initVideoPageResources();
    initVideoSettingsPageResources();
    initReportViewPageResources();
    initCardServicePageResources();
    initProviderPageResources();
}
