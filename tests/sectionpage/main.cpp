#include "capplicationsettings.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "cobjecttreemodel.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "sectionpageresources.h"
#include "treeresources.h"
#include "testcertificates.h"

#include "testsupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>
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

// What the pages' tests ask of the two peers: the calls each received and
// the pushes and losses a server makes.
class SectionPeers : public QObject
{
    Q_OBJECT
public:
    QMap<int, CTestPeer *> peers;

    Q_INVOKABLE int calls(int server, const QString &function) const
    {
        CTestPeer *peer = peers.value(server);
        return peer ? peer->frames(function.toLatin1()).size() : -1;
    }
    // The decoded "params" map of the last call of that function.
    Q_INVOKABLE QVariantMap lastParams(int server, const QString &function) const
    {
        CTestPeer *peer = peers.value(server);
        if (!peer || peer->frames(function.toLatin1()).isEmpty())
            return {};
        const QByteArray bytes = peer->frames(function.toLatin1()).last().params.value("params").toByteArray();
        return CPeerScenario::paramsList(bytes).value(0);
    }
    Q_INVOKABLE void clearCalls()
    {
        for (CTestPeer *peer : qAsConst(peers))
            peer->clearFrames();
    }
    Q_INVOKABLE void pushDelete(int server, const QString &section, int id)
    {
        if (CTestPeer *peer = peers.value(server))
            peer->pushEvent(section, { { "operation", "delete" }, { "id", id } });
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
    Setup()
    {
        initQmlKitResources();
        initSectionPageResources();
        initTreeResources();
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        RpcTest::useTestCertificates();
        hub = new CLightHub;
        for (const QmlType &type : videosettingsQmlTypes())
            type.registerType(type.module, type.name);
        for (int id : { 1, 2 }) {
            CTestPeer *peer = RpcTest::startPeer();
            if (!peer)
                qFatal("the test peer did not start");
            QString error;
            if (!peer->scenario().loadJson(scenario(id), &error))
                qFatal("%s", qPrintable(error));
            peerAccess.peers.insert(id, peer);
            CRpcServer *record = RpcTest::addServer(hub->rpcController(), id, *peer);
            hub->rpcController()->createSocket(record);
            if (!TestSupport::waitFor([record]() { return record->isActive(); }))
                qFatal("no session with server %d", id);
        }
        page = new QObject;
        provider = new CObjectProvider(page);
        CObjectTreeModel *model = provider->sectionModel(QStringLiteral("Posts"));
        settings = new CApplicationSettings(page);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", provider);
        context->setContextProperty("model", model);
        context->setContextProperty("section", QStringLiteral("Posts"));
        context->setContextProperty("fillWidth", false);
        context->setContextProperty("filter", QVariantMap());
        context->setContextProperty("screen", 0);
        context->setContextProperty("settings", settings);
        context->setContextProperty("peers", &peerAccess);
    }

    void cleanupTestCase()
    {
        delete page;
        QList<QPointer<QThread>> threads;
        for (CRpcSocket *socket : hub->rpcController()->sockets())
            threads.append(socket->thread());
        delete hub;
        for (const QPointer<QThread> &thread : qAsConst(threads))
            TestSupport::waitFor([&thread]() { return thread.isNull(); });
        qDeleteAll(peerAccess.peers);
        peerAccess.peers.clear();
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
