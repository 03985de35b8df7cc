/*
 * Builds the list of attendance classes offered to QML, pairing each C++ class with a module and a
 * type name, which may differ from the class name (WorkTimeModel for CWorkTimeModel).
 */
#include "cdutytimezonesmodel.h"
#include "cschedulemodel.h"
#include "ctimezonesmodel.h"
#include "cworktimemodel.h"
#include "cworktimerow.h"
#include "qmltype.h"

QVector<QmlType> attendanceQmlTypes()
{
    return {
        qmlType<CTimeZonesModel>("Tessarin.TimeZonesModel", "CTimeZonesModel"),
        qmlType<CDutyTimeZonesModel>("Tessarin.TimeZonesModel", "CDutyTimeZonesModel"),
        qmlType<CScheduleModel>("Tessarin.ScheduleModel", "CScheduleModel"),
        qmlType<CWorkTimeModel>("Tessarin.Models", "WorkTimeModel"),
        qmlType<CWorkTimeRow>("Tessarin.Models", "WorkTimeRow"),
    };
}
