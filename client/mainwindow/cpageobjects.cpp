#include "cpageobjects.h"

CPageObjects::~CPageObjects() = default;

QObject *CPageObjects::provider(QObject *)
{
    return nullptr;
}

QObject *CPageObjects::sectionModel(QObject *, const QString &, int, bool)
{
    return nullptr;
}

QObject *CPageObjects::eventsModel(QObject *, int, const QVariantMap &)
{
    return nullptr;
}

QObject *CPageObjects::intercomEventsModel(QObject *, int, const QVariantMap &)
{
    return nullptr;
}

QObject *CPageObjects::activityModel(QObject *, int, const QVariantMap &)
{
    return nullptr;
}

QObject *CPageObjects::skudDeviceModel(QObject *, const QVariantMap &)
{
    return nullptr;
}

QObject *CPageObjects::parkingDeviceModel(QObject *, const QVariantMap &)
{
    return nullptr;
}

QObject *CPageObjects::videoServerDeviceModel(QObject *, const QVariantMap &)
{
    return nullptr;
}

QObject *CPageObjects::intercomDeviceModel(QObject *, const QVariantMap &)
{
    return nullptr;
}

QObject *CPageObjects::item(QObject *, const QString &, int, int)
{
    return nullptr;
}

QObject *CPageObjects::report(QObject *, int, int)
{
    return nullptr;
}

QObject *CPageObjects::videoDeviceModel(QObject *)
{
    return nullptr;
}

QObject *CPageObjects::opsDeviceModel(QObject *)
{
    return nullptr;
}

QObject *CPageObjects::workTimeModel(QObject *, int, int, int)
{
    return nullptr;
}

QObject *CPageObjects::personsTreeModel(QObject *)
{
    return nullptr;
}
