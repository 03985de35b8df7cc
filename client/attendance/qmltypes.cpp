#include "cdutytimezonesmodel.h"
#include "ctimezonesmodel.h"
#include "qmltype.h"

QVector<QmlType> attendanceQmlTypes()
{
    return {
        qmlType<CTimeZonesModel>("Tessarin.TimeZonesModel", "CTimeZonesModel"),
        qmlType<CDutyTimeZonesModel>("Tessarin.TimeZonesModel", "CDutyTimeZonesModel"),
    };
}
