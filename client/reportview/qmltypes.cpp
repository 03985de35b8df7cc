/*
 * Builds the list that pairs two C++ classes with their QML module and type names.
 */
#include "celementsprintformbrowser.h"
#include "creportbrowser.h"
#include "qmltype.h"

QVector<QmlType> reportviewQmlTypes()
{
    return {
        qmlType<CReportBrowser>("Tessarin.ReportBrowser", "ReportBrowser"),
        qmlType<CElementsPrintformBrowser>("Tessarin.Elements", "PrintformBrowser"),
    };
}
