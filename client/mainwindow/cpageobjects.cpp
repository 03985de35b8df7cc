/*
 * Creates the provider, models and record objects that a page is filled with. Most factories take
 * the provider as a plain QObject and go through made(), which casts it back and calls the
 * matching provider method, so provider() has to run first for a page. The last four need no
 * provider and construct their model directly under the given parent. Passing plain QObject
 * pointers lets a subclass hand out objects of other classes.
 */
#include "cpageobjects.h"

#include "cobjectprovider.h"
#include "copsdevicemodel.h"
#include "cvideodevicemodel.h"
#include "cworktimemodel.h"

namespace {

// The provider the opener attached to the page; null when there is none.
CObjectProvider *providerOf(QObject *provider)
{
    return qobject_cast<CObjectProvider *>(provider);
}

// What a factory gives, or null without a provider.
template<typename Factory>
QObject *made(QObject *provider, Factory factory)
{
    // A provider of another class casts to null just like a missing one, so callers must be ready
    // for a null model or object.
    CObjectProvider *objects = providerOf(provider);
    return objects ? factory(objects) : nullptr;
}

} // namespace

CPageObjects::~CPageObjects() = default;

QObject *CPageObjects::provider(QObject *page)
{
    // Qt's parent ownership deletes the provider together with the page; the caller must not
    // delete it.
    return new CObjectProvider(page);
}

QObject *CPageObjects::sectionModel(QObject *provider, const QString &section, int server, bool hideServerOnce)
{
    // The lambda runs before made() returns, so capturing the arguments by reference is enough
    // here and in the factories below.
    return made(provider, [&](CObjectProvider *p) { return p->sectionModel(section, server, hideServerOnce); });
}

QObject *CPageObjects::eventsModel(QObject *provider, int server, const QVariantMap &filter)
{
    return made(provider, [&](CObjectProvider *p) { return p->eventsModel(server, filter); });
}

QObject *CPageObjects::intercomEventsModel(QObject *provider, int server, const QVariantMap &filter)
{
    return made(provider, [&](CObjectProvider *p) { return p->intercomEventsModel(server, filter); });
}

QObject *CPageObjects::activityModel(QObject *provider, int server, const QVariantMap &filter)
{
    return made(provider, [&](CObjectProvider *p) { return p->activityModel(server, filter); });
}

QObject *CPageObjects::skudDeviceModel(QObject *provider, const QVariantMap &filter)
{
    return made(provider, [&](CObjectProvider *p) { return p->skudDeviceModel(filter); });
}

QObject *CPageObjects::parkingDeviceModel(QObject *provider, const QVariantMap &filter)
{
    return made(provider, [&](CObjectProvider *p) { return p->parkingDeviceModel(filter); });
}

QObject *CPageObjects::videoServerDeviceModel(QObject *provider, const QVariantMap &filter)
{
    return made(provider, [&](CObjectProvider *p) { return p->videoServerDeviceModel(filter); });
}

QObject *CPageObjects::intercomDeviceModel(QObject *provider, const QVariantMap &filter)
{
    return made(provider, [&](CObjectProvider *p) { return p->intercomDeviceModel(filter); });
}

QObject *CPageObjects::item(QObject *provider, const QString &section, int id, int server)
{
    return made(provider, [&](CObjectProvider *p) { return p->getItem(section, id, server); });
}

QObject *CPageObjects::report(QObject *provider, int id, int server)
{
    return made(provider, [&](CObjectProvider *p) { return p->getReport(id, server); });
}

QObject *CPageObjects::videoDeviceModel(QObject *parent)
{
    return new CVideoDeviceModel(parent, QVariantMap(), false, false, false);
}

QObject *CPageObjects::opsDeviceModel(QObject *parent)
{
    return new COpsDeviceModel(parent, QVariantMap(), false, false, false);
}

QObject *CPageObjects::workTimeModel(QObject *parent, int month, int year, int server)
{
    // The month counts from 1, as QDate gives it: January is 1.
    return new CWorkTimeModel(parent, month, year, server);
}

QObject *CPageObjects::personsTreeModel(QObject *parent)
{
    // Held by its concrete type because update() cannot be called through the QObject pointer that
    // is returned.
    auto *model = new CPersonsTreeModel(parent);
    model->update();
    return model;
}
