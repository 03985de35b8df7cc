#pragma once
#include <QString>
#include <QVariantMap>

class QObject;

// What the page openers make for a page: its object provider (a
// `CObjectProvider`) and the models and record objects the provider's
// factories (or the model classes) give. Models whose classes are not in the
// build yet are null, and their pages open without them. Tests put their own
// objects in its place.
class CPageObjects
{
public:
    virtual ~CPageObjects();

    // A new object provider, child of the page.
    virtual QObject *provider(QObject *page);

    // Factories of the provider; their results are children of the provider.
    virtual QObject *sectionModel(QObject *provider, const QString &section, int server, bool hideServerOnce);
    virtual QObject *eventsModel(QObject *provider, int server, const QVariantMap &filter);
    virtual QObject *intercomEventsModel(QObject *provider, int server, const QVariantMap &filter);
    virtual QObject *activityModel(QObject *provider, int server, const QVariantMap &filter);
    virtual QObject *skudDeviceModel(QObject *provider, const QVariantMap &filter);
    virtual QObject *parkingDeviceModel(QObject *provider, const QVariantMap &filter);
    virtual QObject *videoServerDeviceModel(QObject *provider, const QVariantMap &filter);
    virtual QObject *intercomDeviceModel(QObject *provider, const QVariantMap &filter);
    virtual QObject *item(QObject *provider, const QString &section, int id, int server);
    // A report object, child of the provider's parent (the page).
    virtual QObject *report(QObject *provider, int id, int server);

    // Models made with a parent of the opener's choice: the video and alarm
    // device trees (empty filter, every option off), the month's timesheet
    // and the person tree, filled at once.
    virtual QObject *videoDeviceModel(QObject *parent);
    virtual QObject *opsDeviceModel(QObject *parent);
    virtual QObject *workTimeModel(QObject *parent, int month, int year, int server);
    virtual QObject *personsTreeModel(QObject *parent);
};
