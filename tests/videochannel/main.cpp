#include "clighthub.h"
#include "cobjectitem.h"
#include "cobjectlist.h"
#include "cobjectprovider.h"
#include "cobjecttreemodel.h"
#include "ctestpeer.h"
#include "cvideoexporter.h"
#include "pagetest.h"
#include "peercallprobe.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQuickTest>

namespace {

// A video server with three channels and the profiles, schedules and the
// imaging answer the page needs.
QByteArray scenario()
{
    QFile file(QStringLiteral(QUICK_TEST_SOURCE_DIR "/scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no scenario.json");
    return file.readAll();
}

} // namespace

// What the page asks of its provider: the real lists and models of the
// object provider; the item dialogs it opens are noted.
class ChannelProvider : public QObject
{
    Q_OBJECT
public:
    CObjectProvider *objects = nullptr;
    QVariantList dialogs;

    Q_INVOKABLE QObject *createList(const QString &section, int server, const QVariantMap &params)
    {
        return objects->createList(section, server, params);
    }
    Q_INVOKABLE QObject *sectionModelCached(const QString &section, int server)
    {
        return objects->sectionModelCached(section, server);
    }
    Q_INVOKABLE bool isAvailable(int, const QString &) const { return true; }
    Q_INVOKABLE void openItemDialog(const QString &dialog, const QString &type, const QString &title, int id,
        int server, const QVariantMap &params, int width)
    {
        dialogs.append(QVariantMap{{"dialog", dialog}, {"type", type}, {"title", title}, {"id", id},
            {"server", server}, {"params", params}, {"width", width}});
    }
    Q_INVOKABLE QVariantList takeDialogs()
    {
        const QVariantList taken = dialogs;
        dialogs.clear();
        return taken;
    }
};

// The peer and its records, as the device view hands them to the page.
class ChannelPeer : public QObject
{
    Q_OBJECT
public:
    CTestPeer *peer = nullptr;
    QQmlEngine *engine = nullptr;
    static QTemporaryDir exportDir;
    static QString exportFile() { return exportDir.filePath(QStringLiteral("export.mp4")); }

    // A channel record of the peer's server, once it has been read.
    Q_INVOKABLE QObject *channelRecord(int id)
    {
        auto *record = new CObjectItem(nullptr, QStringLiteral("VideoServerChannels"), id, 1);
        QSignalSpy loaded(record, &CObject::updated);
        // The peer's reply, however long a busy machine takes to bring it; the
        // page test then finds the record unread when it did not come.
        if (!loaded.wait(30000))
            qWarning("channel record %d not read", id);
        QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
        return record;
    }
    // The sections of every call of that function, oldest first.
    Q_INVOKABLE QStringList sections(const QString &function) const
    {
        QStringList all;
        for (const CTestPeer::Frame &frame : peer->frames(function.toLatin1()))
            all.append(frame.params.value("section").toString());
        return all;
    }
    // The "params" maps of every call of that function, oldest first.
    Q_INVOKABLE QVariantList allParams(const QString &function) const
    {
        QVariantList all;
        for (const CTestPeer::Frame &frame : peer->frames(function.toLatin1())) {
            for (const QVariantMap &map : CPeerScenario::paramsList(frame.params.value("params").toByteArray()))
                all.append(map);
        }
        return all;
    }
    Q_INVOKABLE void clearCalls() { peer->clearFrames(); }
    // The export page as the item dialog opens it, with the opener's params.
    Q_INVOKABLE QObject *openExporter(const QVariantMap &params)
    {
        auto *context = new QQmlContext(engine->rootContext(), this);
        context->setContextProperty(QStringLiteral("params"), params);
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Dialogs/Items/VideoExporter.qml")));
        QObject *page = component.create(context);
        if (!page)
            qWarning().noquote() << component.errorString();
        else
            QQmlEngine::setObjectOwnership(page, QQmlEngine::JavaScriptOwnership);
        return page;
    }
    Q_INVOKABLE int exportedFiles() const { return QDir(exportDir.path()).entryList(QDir::Files).size(); }
    Q_INVOKABLE QString outputDir() const { return TestSupport::outputDir(QStringLiteral("videochannel")); }
    Q_INVOKABLE QStringList refusedKeys() const { return peer->scenario().sections().unknownKeys(); }
    // The edit view stand-in the page looks up by its context name.
    Q_INVOKABLE void useEditView(QObject *view) { engine->rootContext()->setContextProperty("editView", view); }
};

QTemporaryDir ChannelPeer::exportDir;

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        PageTest::initPageResources();
        for (const QmlType &type : treeQmlTypes() + videoQmlTypes() + playerQmlTypes() + videosettingsQmlTypes())
            type.registerType(type.module, type.name);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        RpcTest::startScenarioPeer(calls, scenario());
        QString error;
        if (!calls.peer->video().loadJson(scenario(), &error))
            qFatal("%s", qPrintable(error));
        CVideoExporter::setFileAsker(&ChannelPeer::exportFile);
        objects = new CObjectProvider;
        provider.objects = objects;
        channels.peer = calls.peer;
        channels.engine = engine;
        engine->rootContext()->setContextProperty("peerCalls", &calls);
        engine->rootContext()->setContextProperty("channelPeer", &channels);
        engine->rootContext()->setContextProperty("provider", &provider);
        engine->rootContext()->setContextProperty("editView", nullptr);
        QQmlEngine::setObjectOwnership(&channels, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&provider, QQmlEngine::CppOwnership);
    }

private:
    PeerCallProbe calls;
    ChannelPeer channels;
    ChannelProvider provider;
    CObjectProvider *objects = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(videochannel, Setup)

#include "main.moc"
