#include "reporteditorresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initReportEditorQrc()
{
    Q_INIT_RESOURCE(reporteditor);
}

void initReportEditorResources()
{
    initReportEditorQrc();
}
