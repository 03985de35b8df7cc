#include "reportviewpageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initReportViewQrc()
{
    Q_INIT_RESOURCE(reportviewpages);
}

void initReportViewPageResources()
{
    initReportViewQrc();
}
