/*
 * Runs the QML tests of the observer pages against a scripted peer, so that no real server is
 * needed. The scenario text gives the peer its observer records and channels, and Setup starts
 * that peer, builds the objects the pages look up and puts them in the engine's root context. The
 * QML tests then reach the peer as "peer", read which channels were asked to play and choose the
 * record of the next screen. Hub and peer are shared by all of this through one ObserverPeer, and
 * cleanup takes the parts down in a fixed order.
 */
#include "capplicationsettings.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "ctestpeer.h"
#include "cvideoclip.h"
#include "cvideocollector.h"
#include "pagetest.h"
#include "peercallprobe.h"
#include "qmltype.h"
#include "rpctestsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

// A 2 x 2 layout with three channels, as the editor writes it.
const char *const hallLayout = R"({"items": {
    "R0C0": {"row": 0, "column": 0, "rows_count": 1, "columns_count": 1, "channel": 1, "channel_name": "Gate"},
    "R0C1": {"row": 0, "column": 1, "rows_count": 1, "columns_count": 1, "channel": 2, "channel_name": "Yard"},
    "R1C0": {"row": 1, "column": 0, "rows_count": 1, "columns_count": 1, "channel": 3, "channel_name": "Hall"},
    "R1C1": {"row": 1, "column": 1, "rows_count": 1, "columns_count": 1, "channel": 0, "channel_name": ""}},
    "rows": {"count": 2}, "columns": {"count": 2}})";

// One cell showing a channel the server no longer has.
const char *const staleLayout = R"({"items": {"R0C0": {"row": 0, "column": 0, "rows_count": 1,
    "columns_count": 1, "channel": 99, "channel_name": "Gone"}}, "rows": {"count": 1}, "columns": {"count": 1}})";

// A text as the JSON string of a record field.
QString jsonString(const char *text)
{
    // A JSON document holds an array or an object, not a bare string, so the text is wrapped in an
    // array of one. Quotes and line breaks inside the layout come out escaped.
    const QString array = QString::fromUtf8(
        QJsonDocument(QJsonArray { QString::fromUtf8(text) }).toJson(QJsonDocument::Compact));
    // Cuts off the array's brackets and keeps the string's own quotes: ["ab"] becomes "ab", which
    // is why %1 and %2 in the scenario stand without quotes.
    return array.mid(1, array.size() - 2);
}

QByteArray scenario()
{
    // The records cover three cases: a good layout, a settings text that is not JSON ("rows: 2"),
    // and a layout whose channel 99 is missing from the channel rows. The channels differ too: 1
    // is enabled and online, 2 enabled but offline, 3 disabled.
    return QStringLiteral(R"({ "sections": {
        "Observers": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "settings", "type": "Std" } ],
                   "rows": [ { "id": 5, "name": "Entrance", "settings": %1 },
                             { "id": 6, "name": "Broken", "settings": "rows: 2" },
                             { "id": 7, "name": "Stale", "settings": %2 } ] },
        "VideoServerChannels": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
                   { "name": "enable", "type": "Std" }, { "name": "online", "type": "Std" } ],
                   "rows": [ { "id": 1, "name": "Gate", "enable": 1, "online": 1 },
                             { "id": 2, "name": "Yard", "enable": 1, "online": 0 },
                             { "id": 3, "name": "Hall", "enable": 0, "online": 0 } ] }
    } })")
        .arg(jsonString(hallLayout), jsonString(staleLayout))
        .toUtf8();
}

} // namespace

// What the pages' tests ask of the peer beside its section calls: its video
// calls and the record the observer screen shows.
class ObserverPeer : public PeerCallProbe
{
    Q_OBJECT
public:
    // Not owned. Setup sets it before the tests run, and setScreenObject uses it without a null
    // check.
    QQmlEngine *engine = nullptr;
    int videoCallsSeen = 0;

    // The channels the video module was asked to play since the last clear, in order.
    Q_INVOKABLE QVariantList playedChannels() const
    {
        // Starts at the mark left by clearCalls: with four calls seen, index 4 is the first one
        // reported. Repeated channels stay in the list.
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
        // The video calls are not erased; the mark moves to their end, so older ones no longer
        // count.
        videoCallsSeen = peer->video().calls().size();
    }
    // The layout text of the record "Entrance".
    Q_INVOKABLE QString layout() const { return QString::fromUtf8(hallLayout); }
    // The record the next observer screen opens with (its context's "object").
    Q_INVOKABLE void setScreenObject(QObject *object)
    {
        // The context does not take ownership, so the object must outlive the screens that use it.
        engine->rootContext()->setContextProperty("object", object);
    }
};

class Setup : public QObject
{
    Q_OBJECT
public:
    // Runs before the application and the engine exist, so only work that needs neither belongs
    // here.
    Setup()
    {
        PageTest::initPageResources();
    }

public slots:
    // Qt Quick Test finds this slot by its name and signature and calls it before the test's QML
    // is loaded, so types and context properties are ready in time.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        for (const QmlType &type : recordsQmlTypes() + playerQmlTypes())
            type.registerType(type.module, type.name);
        // Must come before the collector and the channel set-up, which use the hub and the peer
        // held in access.
        RpcTest::startScenarioPeer(access, scenario());
        collector = new CVideoCollector(access.hub);
        // The same ids as the scenario's channel rows; all three get the same clip, without sound.
        for (int id : { 1, 2, 3 }) {
            CPeerVideo::Channel channel;
            SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &channel.clip);
            channel.sound = false;
            channel.dimentions = { 2, 3 };
            access.peer->video().setChannel(id, channel);
        }
        access.engine = engine;
        // The provider and the settings are built on this object, and cleanup deletes only the
        // page, not them.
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
        // Defined as null from the start, so that a page naming "object" before setScreenObject
        // finds null instead of an undefined name.
        context->setContextProperty("object", nullptr);
        context->setContextProperty("peer", &access);
    }

    void cleanupTestCase()
    {
        // The order matters: the page's objects go first, then the collector, which was built on
        // the hub, then the hub, and the peer last, so the hub's other end is still there while it
        // is released.
        delete page;
        delete collector;
        RpcTest::releaseHub(access.hub);
        delete access.peer;
    }

private:
    CVideoCollector *collector = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    CApplicationSettings *settings = nullptr;
    ObserverPeer access;
};

QUICK_TEST_MAIN_WITH_SETUP(observers, Setup)

#include "main.moc"
