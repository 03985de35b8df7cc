/*
 * Names the one QML type of the reports, CReport in Tessarin.Report.
 */
#include "creport.h"
#include "qmltype.h"

QVector<QmlType> reportsQmlTypes()
{
    return {
        qmlType<CReport>("Tessarin.Report", "CReport"),
    };
}
