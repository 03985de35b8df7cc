#include "cactivitymodel.h"
#include "ceventsmodel.h"
#include "cintercomeventsmodel.h"
#include "qmltype.h"

// The journal models.
QVector<QmlType> journalsQmlTypes()
{
    return {
        qmlType<CEventsModel>("Tessarin.Models", "EventsModel"),
        qmlType<CIntercomEventsModel>("Tessarin.Models", "IntercomEventsModel"),
        qmlType<CActivityModel>("Tessarin.Models", "ActivityModel"),
    };
}
