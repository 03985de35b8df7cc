/*
 * Lists the journals' C++ classes with the module and the type name under which QML is to know
 * them. The function only builds and returns the list, so the caller has to act on it before a
 * page that imports these names is loaded.
 */
#include "cactivitylabeledelegate.h"
#include "cactivitymodel.h"
#include "cactivityoperationdelegate.h"
#include "cactivityperioddelegate.h"
#include "ceventcameradelegate.h"
#include "ceventdoublestringdelegate.h"
#include "ceventiconeddelegate.h"
#include "ceventinfodelegate.h"
#include "ceventpersondelegate.h"
#include "cintercomeventabonentdelegate.h"
#include "cintercomeventdoublestringdelegate.h"
#include "cintercomeventiconeddelegate.h"
#include "cintercomeventinfodelegate.h"
#include "ceventsmodel.h"
#include "ceventsqueuemodel.h"
#include "ceventimage.h"
#include "ceventqueuedelegate.h"
#include "ceventroundimage.h"
#include "cintercomeventsmodel.h"
#include "qmltype.h"

// The journal models and their painted cells.
QVector<QmlType> journalsQmlTypes()
{
    // The strings form the interface to QML: changing one means changing each page that uses it,
    // while a C++ class can be renamed freely behind its string. The names do not follow the class
    // names strictly: CEventPersonDelegate becomes EventsPersonDelegate, but CEventQueueDelegate
    // becomes EventQueueDelegate. Most entries share the module Tessarin.Models;
    // CEventsQueueModel, CEventImage and CEventRoundImage each have a module of their own and keep
    // their leading C, so a page needs a separate import for each.
    return {
        qmlType<CEventsModel>("Tessarin.Models", "EventsModel"),
        qmlType<CIntercomEventsModel>("Tessarin.Models", "IntercomEventsModel"),
        qmlType<CActivityModel>("Tessarin.Models", "ActivityModel"),
        qmlType<CEventPersonDelegate>("Tessarin.Models", "EventsPersonDelegate"),
        qmlType<CEventDoubleStringDelegate>("Tessarin.Models", "EventsDoubleStringDelegate"),
        qmlType<CEventIconedDelegate>("Tessarin.Models", "EventsIconedDelegate"),
        qmlType<CEventCameraDelegate>("Tessarin.Models", "EventsCameraDelegate"),
        qmlType<CEventInfoDelegate>("Tessarin.Models", "EventsInfoDelegate"),
        qmlType<CActivityPeriodDelegate>("Tessarin.Models", "ActivityPeriodDelegate"),
        qmlType<CActivityLabeleDelegate>("Tessarin.Models", "ActivityLabeleDelegate"),
        qmlType<CActivityOperationDelegate>("Tessarin.Models", "ActivityOperationDelegate"),
        qmlType<CIntercomEventAbonentDelegate>("Tessarin.Models", "IntercomEventAbonentDelegate"),
        qmlType<CIntercomEventDoubleStringDelegate>("Tessarin.Models", "IntercomEventDoubleStringDelegate"),
        qmlType<CIntercomEventIconedDelegate>("Tessarin.Models", "IntercomEventIconedDelegate"),
        qmlType<CIntercomEventInfoDelegate>("Tessarin.Models", "IntercomEventInfoDelegate"),
        qmlType<CEventsQueueModel>("Tessarin.EventsQueueModel", "CEventsQueueModel"),
        qmlType<CEventQueueDelegate>("Tessarin.Models", "EventQueueDelegate"),
        qmlType<CEventImage>("Tessarin.EventImage", "CEventImage"),
        qmlType<CEventRoundImage>("Tessarin.EventRoundImage", "CEventRoundImage"),
    };
}
