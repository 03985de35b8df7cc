#include "capplicationsettings.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "cobjectprovider.h"
#include "copsdevicemodel.h"
#include "cvideodevicemodel.h"
#include "openedpages.h"
#include "pagetest.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "serverpeers.h"
#include "testsupport.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQuickTest>

namespace {

// The device sections of one server; names carry the server number.
QByteArray scenario(int server)
{
    QFile file(QStringLiteral(QUICK_TEST_SOURCE_DIR "/scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no scenario.json");
    return QString::fromUtf8(file.readAll()).replace(QLatin1String("%1"), QString::number(server)).toUtf8();
}


// A light hub holding the shared device lists the access-control and
// parking trees read.
class CDevicesHub : public CLightHub
{
public:
    CObjectList *object(const QString &section) const override { return shared.value(section, nullptr); }
    void share(const QString &section) { shared.insert(section, new CObjectList(this, section, QVariantMap(), 0)); }

private:
    QMap<QString, CObjectList *> shared;
};

} // namespace

// What the tests ask of the two peers beyond their calls, and files for the
// library loader.
class DevicePeers : public ServerPeers
{
    Q_OBJECT
public:
    QTemporaryDir files;

    // The decoded "params" maps of the last call of that function.
    Q_INVOKABLE QVariantList lastParams(int server, const QString &function) const
    {
        return paramMaps(server, function);
    }
    // The sections of every call of that function, oldest first.
    Q_INVOKABLE QStringList sections(int server, const QString &function) const
    {
        QStringList all;
        for (const CTestPeer::Frame &frame : frames(server, function))
            all.append(frame.params.value("section").toString());
        return all;
    }
    // Waits until the server answered a call sent behind every call made so
    // far; false when no answer came.
    Q_INVOKABLE bool roundTrip(int server)
    {
        CTestPeer *peer = peers.value(server);
        return peer && RpcTest::roundTrip(*peer, server);
    }
    // Writes a file and gives its URL.
    Q_INVOKABLE QString writeFile(const QString &name, const QString &text)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(text.toUtf8());
        return QStringLiteral("file://") + path;
    }
};

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        PageTest::initPageResources();
        // The channel editor receives live channel items from the tree model;
        // the device editor shows the district tree and asks the server hosts.
        for (const QmlType &type : rpcQmlTypes() + treeQmlTypes() + devicesQmlTypes() + personsQmlTypes() + playerQmlTypes() + videosettingsQmlTypes())
            type.registerType(type.module, type.name);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        qmlEngine = engine;
        hub = new CDevicesHub;
        peerAccess.start(hub, { 1, 2 }, scenario);
        for (const char *section : { "SkudDevices", "SkudChannels", "ParkingDevices" })
            hub->share(QLatin1String(section));
        settings = new CApplicationSettings(hub);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", new CObjectProvider(hub));
        PageTest::setPageContext(context, settings);
        context->setContextProperty("peers", &peerAccess);
        context->setContextProperty("setup", this);
    }

    // A device page as its opener makes it: a provider of its own, the
    // page's model and section in a context of the page.
    Q_INVOKABLE QObject *openPage(const QString &view, QQuickItem *parent)
    {
        auto *provider = new CObjectProvider(hub);
        QObject *model = nullptr;
        QString section;
        if (view == QLatin1String("SkudDeviceView")) {
            model = provider->skudDeviceModel();
            section = QStringLiteral("SkudDevices");
        } else if (view == QLatin1String("ParkingDeviceView")) {
            model = provider->parkingDeviceModel();
            section = QStringLiteral("ParkingDevices");
        } else if (view == QLatin1String("OpsDeviceView")) {
            model = new COpsDeviceModel(provider, QVariantMap(), false, false, false);
            section = QStringLiteral("OpsDevices");
        } else if (view == QLatin1String("IntercomNumbersPlanView")) {
            model = provider->intercomDeviceModel();
            section = QStringLiteral("IntercomNumbersPlanView");
        } else if (view == QLatin1String("VideoDeviceView")) {
            model = new CVideoDeviceModel(provider, QVariantMap(), false, false, false);
            section = QStringLiteral("VideoServerDevices");
        } else {
            model = provider->videoServerDeviceModel();
            section = QStringLiteral("VideoServerDevices");
        }
        return pages.open(qmlEngine, view, provider,
            { { "provider", QVariant::fromValue<QObject *>(provider) }, { "model", QVariant::fromValue(model) },
                { "section", section } },
            parent);
    }
    // Where a grab of the area is kept.
    Q_INVOKABLE QString outputPath(const QString &name) const
    {
        return TestSupport::outputDir(QStringLiteral("devicepages")) + QLatin1Char('/') + name + QStringLiteral(".png");
    }
    Q_INVOKABLE void closePage(QObject *page) { pages.close(page); }

    void cleanupTestCase()
    {
        pages.closeAll();
        RpcTest::releaseHub(hub);
        hub = nullptr;
        peerAccess.stop();
    }

private:
    QQmlEngine *qmlEngine = nullptr;
    OpenedPages pages;
    CDevicesHub *hub = nullptr;
    CApplicationSettings *settings = nullptr;
    DevicePeers peerAccess;
};

QUICK_TEST_MAIN_WITH_SETUP(devicepages, Setup)

#include "main.moc"
