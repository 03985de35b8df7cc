#include "celementdayschedule.h"
#include "celementweekschedule.h"
#include "cgistogramchart.h"
#include "cvideodayscheduleinterval.h"
#include "cvideoschedule.h"
#include "qmltype.h"

// The recording schedule week and its interval, the detector week and its day, the
// disk tiles' write speed chart.
QVector<QmlType> videosettingsQmlTypes()
{
    return {
        qmlType<CVideoSchedule>("Tessarin.Video", "VideoSchedule"),
        qmlType<CVideoDayScheduleInterval>("Tessarin.Video", "VideoScheduleInterval"),
        qmlType<CElementWeekSchedule>("Tessarin.Elements", "WeekSchedule"),
        qmlType<CElementDaySchedule>("Tessarin.Elements", "DaySchedule"),
        qmlType<CGistogramChart>("Tessarin.Elements", "GistogramChart"),
    };
}
