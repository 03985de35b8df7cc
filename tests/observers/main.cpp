#include "capplicationsettings.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "cvideocollector.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "sectionpageresources.h"
#include "cvideoclip.h"
#include "testcertificates.h"
#include "testsupport.h"
#include "treeresources.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>
#include <QtQuickTest>

namespace {

// A 2 x 2 layout with three channels, as the editor writes it.
const char *const hallLayout = R"({"items": {
    "R0C0": {"row": 0, "column": 0, "rows_count": 1, "columns_count": 1, "channel": 1, "channel_name": "Gate"},
    "R0C1": {"row": 0, "column": 1, "rows_count": 1, "columns_count": 1, "channel": 2, "channel_name": "Yard"},
    "R1C0": {"row": 1, "column": 0, "rows_count": 1, "columns_count": 1, "channel": 3, "channel_name": "Hall"},
    "R1C1": {"row": 1, "column": 1, "rows_count": 1, "columns_count": 1, "channel": 0, "channel_name": ""}},
    "rows": {"count": 2}, "columns": {"count": 2}})";

QByteArray scenario()
{
    const QString layout = QString::fromUtf8(QJsonDocument(QJsonArray { QString::fromUtf8(hallLayout) }).toJson(
        QJsonDocument::Compact));
    const QString settings = layout.mid(1, layout.size() - 2);
    return QStringLiteral(R"({ "sections": {
        "Observers": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "settings", "type": "Std" } ],
                   "rows": [ { "id": 5, "name": "Entrance", "settings": %1 },
                             { "id": 6, "name": "Broken", "settings": "rows: 2" } ] },
        "VideoServerChannels": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "enable", "type": "Std" }, { "name": "online", "type": "Std" } ],
                   "rows": [ { "id": 1, "name": "Gate", "enable": 1, "online": 1 },
                             { "id": 2, "name": "Yard", "enable": 1, "online": 0 },
                             { "id": 3, "name": "Hall", "enable": 0, "online": 0 } ] }
    } })")
        .arg(settings)
        .toUtf8();
}

} // namespace

// What the pages' tests ask of the peer: its section calls, its video calls
// and the record the observer screen shows.
class ObserverPeer : public QObject
{
    Q_OBJECT
public:
    CTestPeer *peer = nullptr;
    QQmlEngine *engine = nullptr;
    int videoCallsSeen = 0;

    Q_INVOKABLE int calls(const QString &function) const
    {
        return peer ? peer->frames(function.toLatin1()).size() : -1;
    }
    Q_INVOKABLE QVariantMap lastParams(const QString &function) const
    {
        if (!peer || peer->frames(function.toLatin1()).isEmpty())
            return {};
        const QByteArray bytes = peer->frames(function.toLatin1()).last().params.value("params").toByteArray();
        return CPeerScenario::paramsList(bytes).value(0);
    }
    // The channels the video module was asked to play, in order.
    Q_INVOKABLE QVariantList playedChannels() const
    {
        QVariantList channels;
        const QList<CPeerVideo::Call> calls = peer->video().calls();
        for (int i = videoCallsSeen; i < calls.size(); ++i)
            if (calls.at(i).function == "playVideo")
                channels.append(calls.at(i).params.value("channel").toInt());
        return channels;
    }
    Q_INVOKABLE void clearCalls()
    {
        peer->clearFrames();
        videoCallsSeen = peer->video().calls().size();
    }
    // The layout text of the record "Entrance".
    Q_INVOKABLE QString layout() const { return QString::fromUtf8(hallLayout); }
    // The record the next observer screen opens with (its context's "object").
    Q_INVOKABLE void setScreenObject(QObject *object)
    {
        engine->rootContext()->setContextProperty("object", object);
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
        collector = new CVideoCollector(hub);
        for (const QmlType &type : recordsQmlTypes() + playerQmlTypes())
            type.registerType(type.module, type.name);
        CTestPeer *peer = RpcTest::startPeer();
        if (!peer)
            qFatal("the test peer did not start");
        QString error;
        if (!peer->scenario().loadJson(scenario(), &error))
            qFatal("%s", qPrintable(error));
        for (int id : { 1, 2, 3 }) {
            CPeerVideo::Channel channel;
            SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &channel.clip);
            channel.sound = false;
            channel.dimentions = { 2, 3 };
            peer->video().setChannel(id, channel);
        }
        access.peer = peer;
        access.engine = engine;
        CRpcServer *record = RpcTest::addServer(hub->rpcController(), 1, *peer);
        hub->rpcController()->createSocket(record);
        if (!TestSupport::waitFor([record]() { return record->isActive(); }))
            qFatal("no session with the peer");
        page = new QObject;
        provider = new CObjectProvider(page);
        settings = new CApplicationSettings(page);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", provider);
        context->setContextProperty("model", provider->sectionModel(QStringLiteral("Observers")));
        context->setContextProperty("section", QStringLiteral("Observers"));
        context->setContextProperty("fillWidth", false);
        context->setContextProperty("filter", QVariantMap());
        context->setContextProperty("screen", 0);
        context->setContextProperty("settings", settings);
        context->setContextProperty("object", nullptr);
        context->setContextProperty("peer", &access);
    }

    void cleanupTestCase()
    {
        delete page;
        delete collector;
        QList<QPointer<QThread>> threads;
        for (CRpcSocket *socket : hub->rpcController()->sockets())
            threads.append(socket->thread());
        delete hub;
        for (const QPointer<QThread> &thread : qAsConst(threads))
            TestSupport::waitFor([&thread]() { return thread.isNull(); });
        delete access.peer;
    }

private:
    CLightHub *hub = nullptr;
    CVideoCollector *collector = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    CApplicationSettings *settings = nullptr;
    ObserverPeer access;
};

QUICK_TEST_MAIN_WITH_SETUP(observers, Setup)

#include "main.moc"
