#include "cpeervideo.h"
#include "cvideoclip.h"
#include "cvideocollector.h"
#include "cactivitymodel.h"
#include "cdatacollection.h"
#include "ceventsmodel.h"
#include "cintercomeventsmodel.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "cobjectprovider.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "journalfilter.h"
#include "mainwindowresources.h"
#include "pagetest.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

// The record lists of the filters and a journal of each kind: 400 access
// events, 300 intercom events and 200 activity records spread over today.
const QByteArray scenario = R"({ "sections": {
    "SkudChannels": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
                      "rows": [ { "id": 5, "name": "Turnstile 5" } ] },
    "SkudDevices": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
                     "rows": [ { "id": 1, "name": "Main entrance" } ] },
    "Posts": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
               "rows": [ { "id": 1, "name": "Guard" } ] },
    "Districts": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "parent", "type": "Districts" } ],
                   "fields": [ "id", "name", "descriptor", "flags", "parent_id", "parent_name" ],
                   "rows": [ { "id": 10, "name": "Office", "flags": "1", "parent_id": 0 } ] },
    "IntercomDevices": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
                         "rows": [ { "id": 12, "name": "Entrance panel" } ] },
    "Users": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" } ],
               "rows": [ { "id": 5, "name": "Admin" } ] } },
  "journals": { "Events": { "count": 400 }, "IntercomEvents": { "count": 300 }, "Activity": { "count": 200 } } })";

// A light hub that hands out the shared lists and collections by section.
class CPagesHub : public CLightHub
{
    Q_OBJECT
public:
    using CLightHub::CLightHub;
    CObjectList *object(const QString &section) const override { return lists.value(section); }
    CDataCollection *collection(const QString &section) const override { return collections.value(section); }
    QHash<QString, QPointer<CObjectList>> lists;
    QHash<QString, QPointer<CDataCollection>> collections;
};

// The opener's filter: today's period.
QVariantMap todayFilter(JournalKind kind)
{
    const QDate day = QDate::currentDate();
    const QDateTime end(day, QTime(23, 59, 59));
    return { { ":filter", journalPeriodCondition(kind, QDateTime(day, QTime(0, 0)), end) },
        { ":finish", end.toString("yyyy-MM-dd hh:mm:ss") } };
}

} // namespace

// What the page tests ask of the peer, the server's rights and the journals.
class JournalPeer : public QObject
{
    Q_OBJECT
public:
    CTestPeer *peer = nullptr;
    CLightHub *hub = nullptr;
    CRpcServer *record = nullptr;
    QQmlEngine *engine = nullptr;
    QObject *owner = nullptr;
    QPointer<CJournalModel> current;
    QStringList errors;

    // A new journal model of the section with the opener's filter of today,
    // also set as the context property "model" for the next page.
    Q_INVOKABLE QObject *newModel(const QString &section)
    {
        // The previous test's page is gone: its journal goes too, as the
        // provider drops it with its page in the program.
        delete current;
        CJournalModel *model = nullptr;
        if (section == QLatin1String("IntercomEvents"))
            model = new CIntercomEventsModel(owner, 1, todayFilter(JournalKind::IntercomEvents));
        else if (section == QLatin1String("Activity"))
            model = new CActivityModel(owner, 1, todayFilter(JournalKind::Activity));
        else
            model = new CEventsModel(owner, 1, todayFilter(JournalKind::Events));
        engine->rootContext()->setContextProperty(QStringLiteral("model"), model);
        current = model;
        return model;
    }
    Q_INVOKABLE void setRights(const QVariantMap &rights)
    {
        record->rights.clear();
        for (auto it = rights.cbegin(); it != rights.cend(); ++it)
            record->rights.insert(it.key(), it.value().toInt());
    }
    Q_INVOKABLE int mapCalls(const QString &section) const
    {
        int count = 0;
        for (const CTestPeer::Frame &frame : peer->frames("createMap(section, params)"))
            count += frame.params.value(QStringLiteral("section")).toString() == section;
        return count;
    }
    // The filter of the last map asked for.
    Q_INVOKABLE QVariantMap lastMapFilter() const
    {
        const QList<CTestPeer::Frame> frames = peer->frames("createMap(section, params)");
        if (frames.isEmpty())
            return {};
        const TParams maps = CPeerScenario::paramsList(frames.last().params.value("params").toByteArray());
        return maps.isEmpty() ? QVariantMap() : maps.first();
    }
    Q_INVOKABLE QStringList refusals() const { return peer->journals().refusals(); }
    // The texts of the error messages the hub was given.
    Q_INVOKABLE QStringList errorMessages() const
    {
        QStringList texts;
        for (const CLightHub::Message &message : qAsConst(hub->messages)) {
            if (message.type == CMessageWidget::Error)
                texts << message.text;
        }
        return texts;
    }
    // What the engine has reported of the pages' scripts so far.
    Q_INVOKABLE QStringList scriptErrors() const { return errors; }
    Q_INVOKABLE void push(const QString &section, const QVariantMap &event) { peer->pushEvent(section, event); }
    Q_INVOKABLE void clearCalls() { peer->clearFrames(); }
    // A call of the test's own behind every call made so far, answered: the
    // peer has seen those calls and the page has had their answers.
    Q_INVOKABLE bool roundTrip() { return RpcTest::roundTrip(*peer, 1); }
    // The start of the last archive play of a video channel the peer was asked for, "hh:mm:ss".
    Q_INVOKABLE QString playFrom(int channel) const
    {
        QString from;
        for (const CPeerVideo::Call &call : peer->video().calls()) {
            if (call.params.value("channel").toInt() == channel && call.params.contains("from"))
                from = call.params.value("from").toDateTime().toString("hh:mm:ss");
        }
        return from;
    }
    Q_INVOKABLE QString outputPath(const QString &name) const
    {
        return TestSupport::outputDir(QStringLiteral("journalpages")) + QLatin1Char('/') + name
            + QStringLiteral(".png");
    }
};

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        PageTest::initPageResources();
        initMainWindowResources();
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (!hub)
            start();
        access.engine = engine;
        connect(engine, &QQmlEngine::warnings, &access, [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                access.errors << warning.toString();
        });
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", provider);
        context->setContextProperty("model", static_cast<QObject *>(nullptr));
        context->setContextProperty("section", QString());
        context->setContextProperty("screen", 0);
        context->setContextProperty("journalPeer", &access);
    }

    void start()
    {
        for (const QmlType &type : treeQmlTypes() + journalsQmlTypes() + personsQmlTypes() + videoQmlTypes() + playerQmlTypes())
            type.registerType(type.module, type.name);
        RpcTest::useTestCertificates();
        hub = new CPagesHub;
        access.hub = hub;
        access.peer = RpcTest::startPeer();
        if (!access.peer)
            qFatal("the test peer did not start");
        QString error;
        if (!access.peer->scenario().loadJson(scenario, &error) || !access.peer->journals().loadJson(scenario, &error))
            qFatal("%s", qPrintable(error));
        access.record = RpcTest::addServer(hub->rpcController(), 1, *access.peer);
        hub->rpcController()->createSocket(access.record);
        if (!TestSupport::waitFor([this]() { return access.record->isActive(); }))
            qFatal("no session with the server");
        // Camera 7 recorded around noon: the camera pop-up plays it.
        CPeerVideo::Channel camera;
        SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &camera.clip);
        camera.size = QSize(640, 480);
        camera.sound = false;
        camera.recordings = { { QDateTime(QDate::currentDate(), QTime(11, 59)),
            QDateTime(QDate::currentDate(), QTime(12, 1)), 1 } };
        access.peer->video().setChannel(7, camera);
        new CVideoCollector(hub);
        for (const char *section : { "Persons", "Districts" }) {
            auto *collection = new CDataCollection(QLatin1String(section) + QStringLiteral("New"), hub);
            hub->collections.insert(QLatin1String(section), collection);
            collection->onServerConnected(1);
        }
        page = new QObject;
        access.owner = page;
        provider = new CObjectProvider(page);
    }

    void cleanupTestCase()
    {
        delete page;
        RpcTest::releaseHub(hub);
        delete access.peer;
    }

private:
    CPagesHub *hub = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    JournalPeer access;
};

int main(int argc, char **argv)
{
    // The pages are painted in the GUI thread, as in the program's QQuickWidget.
    qputenv("QSG_RENDER_LOOP", "basic");
    return PageTest::runInWidgetApplication<Setup>(argc, argv, "journalpages", QUICK_TEST_SOURCE_DIR);
}

#include "pagesmain.moc"
