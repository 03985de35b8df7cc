#include "celementdayschedule.h"
#include "celementsentryarea.h"
#include "celementsfrontier.h"
#include "celementssizerect.h"
#include "celementweekschedule.h"
#include "cgistogramchart.h"
#include "cvideodayscheduleinterval.h"
#include "cvideoplayermesh.h"
#include "cvideoschedule.h"
#include "qmltype.h"

// The recording schedule week and its interval, the detector week and its day, the
// disk tiles' write speed chart, the detector zone shapes and the motion mask.
QVector<QmlType> videosettingsQmlTypes()
{
    return {
        qmlType<CVideoSchedule>("Tessarin.Video", "VideoSchedule"),
        qmlType<CVideoDayScheduleInterval>("Tessarin.Video", "VideoScheduleInterval"),
        qmlType<CElementWeekSchedule>("Tessarin.Elements", "WeekSchedule"),
        qmlType<CElementDaySchedule>("Tessarin.Elements", "DaySchedule"),
        qmlType<CGistogramChart>("Tessarin.Elements", "GistogramChart"),
        qmlType<CElementsSizeRect>("Tessarin.Elements", "SizeRect"),
        qmlType<CElementsEntryArea>("Tessarin.Elements", "EntryArea"),
        qmlType<CElementsFrontier>("Tessarin.Elements", "Frontier"),
        qmlType<CVideoPlayerMesh>("Tessarin.Video", "VideoPlayerMesh"),
    };
}
