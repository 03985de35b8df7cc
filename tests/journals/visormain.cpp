#include "cpeervideo.h"
#include "cvideoclip.h"
#include "cvideocollector.h"
#include "cvideothread.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "mainwindowresources.h"
#include "pagetest.h"
#include "peercallprobe.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QtQuickTest>

namespace {

QByteArray scenario()
{
    QFile file(QStringLiteral(QUICK_TEST_SOURCE_DIR "/scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no scenario.json");
    return file.readAll();
}

CPeerVideo::Channel camera()
{
    CPeerVideo::Channel channel;
    SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &channel.clip);
    channel.size = QSize(320, 240);
    channel.sound = false;
    const QDate today = QDate::currentDate();
    channel.recordings = { { QDateTime(today.addDays(-1), QTime(0, 0)), QDateTime(today, QTime(23, 59, 59)), 1 } };
    return channel;
}

} // namespace

// What the visor tests ask of the peer: calls, pushes, rights, the players'
// requests and the records as the scenario has them.
class VisorPeer : public PeerCallProbe
{
    Q_OBJECT
public:
    CRpcServer *record = nullptr;
    int videoMark = 0;

    Q_INVOKABLE void reset()
    {
        QString error;
        if (!peer->scenario().loadJson(scenario(), &error))
            qWarning("%s", qPrintable(error));
        peer->clearScript();
        peer->clearFrames();
        videoMark = peer->video().calls().size();
        hub->messages.clear();
        setRights({ { "Events", 1 }, { "SkudDevices", 1 }, { "VideoServerDevices", 1 }, { "Users", 1 } });
    }
    Q_INVOKABLE void setRights(const QVariantMap &rights)
    {
        record->rights.clear();
        for (auto it = rights.cbegin(); it != rights.cend(); ++it)
            record->rights.insert(it.key(), it.value().toInt());
    }
    Q_INVOKABLE void clearCalls()
    {
        peer->clearFrames();
        videoMark = peer->video().calls().size();
    }
    Q_INVOKABLE void push(const QString &section, const QVariantMap &event) { peer->pushEvent(section, event); }
    // The peer answers the function that much later.
    Q_INVOKABLE void delay(const QString &function, int milliseconds) { peer->setDelay(function.toLatin1(), milliseconds); }
    // The peer refuses the function with this text.
    Q_INVOKABLE void refuse(const QString &function, const QString &text)
    {
        peer->answerError(function.toLatin1(), 1, text.toUtf8());
    }
    // The hub's pop-ups so far, each as "title|text".
    Q_INVOKABLE QStringList messages() const
    {
        QStringList list;
        for (const CLightHub::Message &message : hub->messages)
            list << message.title + QLatin1Char('|') + message.text;
        return list;
    }
    // The history export answers this text from now on.
    Q_INVOKABLE void answerHistory(const QString &text)
    {
        peer->answerTable("exportPersonHistory(params)", "result:Std\n&result", { { text } });
    }
    // One field of a stored record changes, as the server would change it.
    Q_INVOKABLE void setField(const QString &section, int id, const QString &field, const QVariant &value)
    {
        CPeerSectionStore::Section stored = peer->scenario().section(section);
        for (QVariantMap &row : stored.rows) {
            if (row.value("id").toInt() == id)
                row.insert(field, value);
        }
        peer->scenario().sections().setSection(section, stored);
    }
    Q_INVOKABLE QVariantMap stored(const QString &section, int id) const
    {
        for (const QVariantMap &row : peer->scenario().section(section).rows) {
            if (row.value("id").toInt() == id)
                return row;
        }
        return {};
    }
    // The video requests of a channel: "live" or "archive hh:mm:ss-hh:mm:ss", oldest first.
    Q_INVOKABLE QStringList plays(int channel) const
    {
        QStringList list;
        for (const CPeerVideo::Call &call : peer->video().calls().mid(videoMark)) {
            if (call.params.value("channel").toInt() != channel || call.function != "playVideo")
                continue;
            if (call.params.value("mode").toInt() == 1)
                list << "archive " + call.params.value("from").toDateTime().toString("hh:mm:ss") + '-'
                        + call.params.value("to").toDateTime().toString("hh:mm:ss");
            else
                list << "live";
        }
        return list;
    }
    // A round trip on the video sessions of a channel, where its play
    // requests go: each of the channel's streams sends a "manageRecord" that
    // leaves the channel's recording as it is, over its own connection;
    // dropped while that connection is not up. The number of streams.
    Q_INVOKABLE int videoRoundTrip(int channel)
    {
        int streams = 0;
        for (CVideoThread *stream : hub->videoCollector()->streams()) {
            if (stream->pointer().channel() != channel)
                continue;
            stream->manageRecord(peer->video().channel(channel).writeState);
            ++streams;
        }
        return streams;
    }
    // The round trips of a channel the peer had on a video session: on a
    // connection after its tunnel call, so after all that the session sends
    // as its connection comes up, its play request among them.
    Q_INVOKABLE int videoRoundTrips(int channel) const
    {
        QSet<int> tunnels;
        int count = 0;
        for (const CPeerVideo::Call &call : peer->video().calls()) {
            if (call.function == "createTunnel(section, module)")
                tunnels.insert(call.connection);
            else if (call.function == "manageRecord" && call.params.value("channel").toInt() == channel
                && tunnels.contains(call.connection))
                ++count;
        }
        return count;
    }
    Q_INVOKABLE QString outputPath(const QString &name) const
    {
        return TestSupport::outputDir(QStringLiteral("visor")) + QLatin1Char('/') + name + QStringLiteral(".png");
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
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", provider);
        context->setContextProperty("object", static_cast<QObject *>(nullptr));
        context->setContextProperty("screen", QVariant());
        context->setContextProperty("visorPeer", &access);
    }

    void start()
    {
        for (const QmlType &type : treeQmlTypes() + journalsQmlTypes() + personsQmlTypes() + videoQmlTypes()
                 + playerQmlTypes())
            type.registerType(type.module, type.name);
        RpcTest::startScenarioPeer(access, scenario());
        hub = access.hub;
        access.record = hub->rpcController()->server(1);
        access.reset();
        access.peer->video().setChannel(7, camera());
        access.peer->video().setChannel(8, camera());
        new CVideoCollector(hub);
        page = new QObject;
        provider = new CObjectProvider(page);
    }

    void cleanupTestCase()
    {
        delete page;
        RpcTest::releaseHub(hub);
        delete access.peer;
    }

private:
    CLightHub *hub = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    VisorPeer access;
};

int main(int argc, char **argv)
{
    // The pages are painted in the GUI thread, as in the program's QQuickWidget.
    qputenv("QSG_RENDER_LOOP", "basic");
    return PageTest::runInWidgetApplication<Setup>(argc, argv, "visorpage", QUICK_TEST_SOURCE_DIR);
}

#include "visormain.moc"
