#include "attendancepageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initAttendanceQrc()
{
    Q_INIT_RESOURCE(attendancepages);
}

void initAttendancePageResources()
{
    initAttendanceQrc();
}
