#include "capplicationsettings.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "cobjecttreemodel.h"
#include "pagetest.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "serverpeers.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

// A recording week, as the JSON text of a record field.
const QString officeHours = QStringLiteral("\"{\\\"day1\\\": [{\\\"begin\\\": \\\"08:00\\\", "
                                           "\\\"end\\\": \\\"17:59\\\", \\\"mode\\\": 1}]}\"");

// Two servers hold posts with the same ids and persons of districts with the
// same ids, so that a call meant for one server shows on the other.
QByteArray scenario(int server)
{
    return QStringLiteral(R"({ "sections": {
        "Posts": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
                   "rows": [ { "id": 1, "name": "Guard %1" }, { "id": 2, "name": "Driver %1" },
                             { "id": 3, "name": "Clerk %1" } ] },
        "Districts": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
                   "rows": [ { "id": 10, "name": "Office %1" } ] },
        "Persons": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "district", "type": "Districts" } ],
                   "rows": [ { "id": 7, "name": "Ivanov %1", "district_id": 10, "district_name": "Office %1" } ] },
        "Areas": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ], "rows": [] },
        "SkudPasses": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
                   "rows": [ { "id": 1, "name": "Pass %1" } ] },
        "VideoServerSchedules": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "settings", "type": "Std" } ],
                   "rows": [ { "id": 4, "name": "Office hours %1",
                               "settings": %2 } ] }
    } })")
        .arg(server)
        .arg(officeHours)
        .toUtf8();
}

} // namespace

// What the pages' tests ask of the two peers beyond their calls: the
// parameters of the last call and the pushes and losses a server makes.
class SectionPeers : public ServerPeers
{
    Q_OBJECT
public:
    // The decoded "params" map of the last call of that function.
    Q_INVOKABLE QVariantMap lastParams(int server, const QString &function) const
    {
        return firstParams(server, function);
    }
    Q_INVOKABLE void pushDelete(int server, const QString &section, int id)
    {
        push(server, section, { { "operation", "delete" }, { "id", id } });
    }
    Q_INVOKABLE void dropConnections(int server)
    {
        if (CTestPeer *peer = peers.value(server))
            peer->dropConnections();
    }
    // Waits until the server answered a call sent behind every call made so
    // far; false when no answer came.
    Q_INVOKABLE bool roundTrip(int server)
    {
        CTestPeer *peer = peers.value(server);
        return peer && RpcTest::roundTrip(*peer, server);
    }
};

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup() { PageTest::initPageResources(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        hub = new CLightHub;
        for (const QmlType &type : videosettingsQmlTypes())
            type.registerType(type.module, type.name);
        peerAccess.start(hub, { 1, 2 }, scenario);
        page = new QObject;
        provider = new CObjectProvider(page);
        CObjectTreeModel *model = provider->sectionModel(QStringLiteral("Posts"));
        settings = new CApplicationSettings(page);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", provider);
        context->setContextProperty("model", model);
        context->setContextProperty("section", QStringLiteral("Posts"));
        PageTest::setPageContext(context, settings);
        context->setContextProperty("peers", &peerAccess);
    }

    void cleanupTestCase()
    {
        delete page;
        RpcTest::releaseHub(hub);
        peerAccess.stop();
    }

private:
    CLightHub *hub = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    CApplicationSettings *settings = nullptr;
    SectionPeers peerAccess;
};

QUICK_TEST_MAIN_WITH_SETUP(sectionpage, Setup)

#include "main.moc"
