#pragma once
#include "cpageobjects.h"

#include <QObject>
#include <QStringList>

// A model as the openers see one: it passes on the hub's server signals.
class CFakeModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void serverConnected(int server);
    void serverDisconnected(int server);
};

// A record object: it hears of its server starting and going away.
class CFakeItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QList<int> started;
    QList<int> lost;
public slots:
    void serverConnected(int server) { started.append(server); }
    void serverDisconnected(int server) { lost.append(server); }
};

// Page objects that record every request and hand out named stand-ins: the
// provider "provider", every other object named after the request, such as
// "eventsModel(3)" or "item(Plans,12,3)".
class CFakePageObjects : public CPageObjects
{
public:
    QObject *provider(QObject *page) override;
    QObject *sectionModel(QObject *provider, const QString &section, int server, bool hideServerOnce) override;
    QObject *eventsModel(QObject *provider, int server, const QVariantMap &filter) override;
    QObject *intercomEventsModel(QObject *provider, int server, const QVariantMap &filter) override;
    QObject *activityModel(QObject *provider, int server, const QVariantMap &filter) override;
    QObject *skudDeviceModel(QObject *provider, const QVariantMap &filter) override;
    QObject *parkingDeviceModel(QObject *provider, const QVariantMap &filter) override;
    QObject *videoServerDeviceModel(QObject *provider, const QVariantMap &filter) override;
    QObject *intercomDeviceModel(QObject *provider, const QVariantMap &filter) override;
    QObject *item(QObject *provider, const QString &section, int id, int server) override;
    QObject *report(QObject *provider, int id, int server) override;
    QObject *videoDeviceModel(QObject *parent) override;
    QObject *opsDeviceModel(QObject *parent) override;
    QObject *workTimeModel(QObject *parent, int month, int year, int server) override;
    QObject *personsTreeModel(QObject *parent) override;

    // Every request in order, with the object name of the parent it was given.
    QStringList requests;
    // The filter the last journal model was given.
    QVariantMap journalFilter;

private:
    QObject *model(QObject *parent, const QString &name);
};
