/*
 * Stands in for the program's page objects: each request is written down as text and answered with
 * an empty object named after it. Nearly all requests go through model(), which logs the name with
 * its parent and creates the object under that parent. Tests can thus check the order, the
 * arguments and the ownership of what an opener asked for by comparing strings.
 */
#include "cfakepageobjects.h"

namespace {

QString onOff(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Shows only whether a filter was given, not what it holds.
QString filterText(const QVariantMap &filter)
{
    return filter.isEmpty() ? QStringLiteral("{}") : QStringLiteral("{...}");
}

} // namespace

// The class is checked by name, which also matches subclasses of QQuickWidget. Other parents give
// their object name, so objects made here show up under their request text.
static QString parentName(const QObject *parent)
{
    if (!parent)
        return QStringLiteral("none");
    return parent->inherits("QQuickWidget") ? QStringLiteral("page") : parent->objectName();
}

// For example, provider(page) logs "provider in page", and eventsModel on that provider for server
// 3 logs "eventsModel(3) in provider". The parent owns the result; with a null parent the caller
// does.
QObject *CFakePageObjects::model(QObject *parent, const QString &name)
{
    requests.append(name + QStringLiteral(" in ") + parentName(parent));
    auto *made = new CFakeModel(parent);
    made->setObjectName(name);
    return made;
}

QObject *CFakePageObjects::provider(QObject *page)
{
    return model(page, QStringLiteral("provider"));
}

QObject *CFakePageObjects::sectionModel(QObject *provider, const QString &section, int server, bool hideServerOnce)
{
    return model(provider, QStringLiteral("sectionModel(%1,%2,%3)").arg(section).arg(server).arg(onOff(hideServerOnce)));
}

QObject *CFakePageObjects::eventsModel(QObject *provider, int server, const QVariantMap &filter)
{
    // The journal requests leave the filter out of their name and keep it here whole; each one
    // overwrites the last.
    journalFilter = filter;
    return model(provider, QStringLiteral("eventsModel(%1)").arg(server));
}

QObject *CFakePageObjects::intercomEventsModel(QObject *provider, int server, const QVariantMap &filter)
{
    journalFilter = filter;
    return model(provider, QStringLiteral("intercomEventsModel(%1)").arg(server));
}

QObject *CFakePageObjects::activityModel(QObject *provider, int server, const QVariantMap &filter)
{
    journalFilter = filter;
    return model(provider, QStringLiteral("activityModel(%1)").arg(server));
}

QObject *CFakePageObjects::skudDeviceModel(QObject *provider, const QVariantMap &filter)
{
    // An empty filter gives "skudDeviceModel({})", any other "skudDeviceModel({...})".
    return model(provider, QStringLiteral("skudDeviceModel(%1)").arg(filterText(filter)));
}

QObject *CFakePageObjects::parkingDeviceModel(QObject *provider, const QVariantMap &filter)
{
    return model(provider, QStringLiteral("parkingDeviceModel(%1)").arg(filterText(filter)));
}

QObject *CFakePageObjects::videoServerDeviceModel(QObject *provider, const QVariantMap &filter)
{
    return model(provider, QStringLiteral("videoServerDeviceModel(%1)").arg(filterText(filter)));
}

QObject *CFakePageObjects::intercomDeviceModel(QObject *provider, const QVariantMap &filter)
{
    return model(provider, QStringLiteral("intercomDeviceModel(%1)").arg(filterText(filter)));
}

// Repeats the steps of model() because a record must be a CFakeItem, whose slots note the server
// signals. Nothing is connected here; that is left to the caller.
QObject *CFakePageObjects::item(QObject *provider, const QString &section, int id, int server)
{
    const QString name = QStringLiteral("item(%1,%2,%3)").arg(section).arg(id).arg(server);
    requests.append(name + QStringLiteral(" in ") + parentName(provider));
    auto *made = new CFakeItem(provider);
    made->setObjectName(name);
    return made;
}

QObject *CFakePageObjects::report(QObject *provider, int id, int server)
{
    // The report hangs on the provider's parent, not on the provider, so the log reads "in page"
    // for a provider made on a page. The provider must not be null.
    return model(provider->parent(), QStringLiteral("report(%1,%2)").arg(id).arg(server));
}

QObject *CFakePageObjects::videoDeviceModel(QObject *parent)
{
    return model(parent, QStringLiteral("videoDeviceModel"));
}

QObject *CFakePageObjects::opsDeviceModel(QObject *parent)
{
    return model(parent, QStringLiteral("opsDeviceModel"));
}

QObject *CFakePageObjects::workTimeModel(QObject *parent, int month, int year, int server)
{
    return model(parent, QStringLiteral("workTimeModel(%1,%2,%3)").arg(month).arg(year).arg(server));
}

QObject *CFakePageObjects::personsTreeModel(QObject *parent)
{
    return model(parent, QStringLiteral("personsTreeModel"));
}
