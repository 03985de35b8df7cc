/*
 * Runs the report page's QML tests against a hub that talks to a test peer. Setup loads the peer
 * with a scenario, opens the session and publishes its objects as context properties before the
 * QML loads. The tests then steer everything through the `peer` property, a ReportPagePeer: it
 * swaps the page's `object`, prepares the peer's answers and reads back calls, messages and files.
 * An answer has to be prepared before the page makes the call it belongs to.
 */
#include "capplicationsettings.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "creport.h"
#include "cpeerprintforms.h"
#include "cpeersectionstore.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "filepicker.h"
#include "ctestpeer.h"
#include "pagetest.h"
#include "qmlregistry.h"
#include "reportfixture.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <QtTest>

namespace {

// pickSaved is a free function and carries no state, so its answer lives here, where
// answerSaveDialogs can change it between tests.
QString savedName;
QString pickSaved(FilePicker::Mode, const QString &, const QString &, const QString &)
{
    return savedName;
}

// The template's settings travel as JSON text inside a string column, not as a nested object; an
// empty filter gives {"filter":{}}.
QString settingsText(const QJsonObject &filter)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject { { "filter", filter } }).toJson(QJsonDocument::Compact));
}

// A null value leaves the key out altogether, as for a12, while an empty but non-null one would
// still be written.
QJsonObject item(const QString &value, const QString &text, const QString &section)
{
    QJsonObject entry { { "text", text }, { "section", section } };
    if (!value.isNull())
        entry.insert("value", value);
    return entry;
}

// Report templates: 3 by day over persons, districts and event types; 4 by
// period without settings; 5 at a moment whose settings are no document; 6
// by day with one item of every kind the page knows and some it does not.
QByteArray scenario()
{
    const QJsonObject daily { { "a", item("persons", "Persons", "Persons") },
        { "b", item("districts", "Districts", "Districts") }, { "c", item("types", "Event types", "EventTypes") } };
    // QJsonObject keeps its keys sorted as text, so the zero padding holds the items in this
    // order: a9 would come after a10, a09 comes before it.
    const QJsonObject every { { "a01", item("direction", "Direction", "Directions") },
        { "a02", item("late", "Late", "BoolLate") }, { "a03", item("owner", "Owner", "OwnerTypes") },
        { "a04", item("types", "Event types", "EventTypes") }, { "a05", item("day", "Day", "") },
        { "a06", item("start", "Start", "") }, { "a07", item("persons", "Persons", "Persons") },
        { "a08", item("districts", "Districts", "Districts") }, { "a09", item("posts", "Posts", "Posts") },
        { "a10", item("things", "Things", "Unlisted") }, { "a11", item("moment", "Moment", "") },
        { "a12", item(QString(), "No value", "") }, { "a13", item("rules", "Rules", "Rules") } };
    const QJsonArray reports {
        QJsonObject { { "id", 3 }, { "name", "Daily attendance" }, { "period", "day" },
            { "report_settings", settingsText(daily) }, { "favourite", false } },
        QJsonObject { { "id", 4 }, { "name", "Period" }, { "period", "period" }, { "report_settings", "" },
            { "favourite", true } },
        QJsonObject { { "id", 5 }, { "name", "Moment" }, { "period", "moment" }, { "report_settings", "{not json" },
            { "favourite", false } },
        QJsonObject { { "id", 6 }, { "name", "Every kind" }, { "period", "day" },
            { "report_settings", settingsText(every) }, { "favourite", false } } };
    const auto columns = [](const QStringList &names) {
        QJsonArray list;
        for (const QString &name : names)
            list.append(QJsonObject { { "name", name } });
        return list;
    };
    // Rows are objects keyed by the names in columns. Posts has columns but no rows, so item a09
    // refers to a list that is there and empty.
    const QJsonObject sections {
        { "Reports", QJsonObject { { "columns", columns({ "id", "name", "period", "report_settings", "favourite" }) },
                         { "rows", reports } } },
        { "Districts", QJsonObject { { "columns", columns({ "id", "name", "parent" }) },
                           { "rows", QJsonArray { QJsonObject { { "id", 1 }, { "name", "HQ" }, { "parent", 0 } } } } } },
        { "Posts", QJsonObject { { "columns", columns({ "id", "name" }) }, { "rows", QJsonArray() } } } };
    return QJsonDocument(QJsonObject { { "sections", sections } }).toJson();
}

} // namespace

// What the page tests ask of the peer, the hub and the settings.
class ReportPagePeer : public QObject
{
    Q_OBJECT
public:
    CTestPeer *peer = nullptr;
    CLightHub *hub = nullptr;
    CRpcServer *server = nullptr;
    QQmlContext *context = nullptr;
    QObject *page = nullptr;

    // Calls travel asynchronously: run roundTrip first when a count has to show that nothing more
    // was sent.
    Q_INVOKABLE int calls(const QString &function) const { return peer->frames(function.toLatin1()).size(); }
    // Waits until the server answered a call sent behind every call made so
    // far; false when no answer came.
    Q_INVOKABLE bool roundTrip() { return RpcTest::roundTrip(*peer, 1); }
    // The one map of the last call's "params" list.
    Q_INVOKABLE QVariantMap lastRequest(const QString &function) const
    {
        const QList<CTestPeer::Frame> frames = peer->frames(function.toLatin1());
        if (frames.isEmpty())
            return {};
        // An empty list gives an empty map as well, since value(0) returns a default where at(0)
        // would assert.
        return CPeerSectionStore::paramsList(frames.last().params.value("params").toByteArray()).value(0);
    }
    // The page's `object`: the template record id on server 1.
    Q_INVOKABLE QObject *useTemplate(int id)
    {
        // With page as parent the report belongs to C++: QML would otherwise take over a
        // parentless object that an invokable returns, and could collect it while `object` still
        // points to it.
        auto *report = new CReport(page, id, 1);
        context->setContextProperty("object", report);
        return report;
    }
    Q_INVOKABLE void answerReport(int levels)
    {
        ReportFixtureOptions options;
        options.rows = 200;
        options.levels = levels;
        peer->answerTable("createReports(params)", "report",
            { { QString::fromUtf8(ReportFixture::document(options)) } });
    }
    Q_INVOKABLE void answerBrokenReport() { peer->answerTable("createReports(params)", "report", { { "not a document" } }); }
    Q_INVOKABLE int messageCount() const { return hub->messages.size(); }
    Q_INVOKABLE QVariantMap lastMessage() const
    {
        if (hub->messages.isEmpty())
            return {};
        return { { "type", int(hub->messages.last().type) }, { "title", hub->messages.last().title },
            { "text", hub->messages.last().text } };
    }
    Q_INVOKABLE bool hasRight(const QString &name) const { return server->rights.contains(name); }
    // A print form page's `object`: no template, on server 1.
    Q_INVOKABLE QObject *useForms()
    {
        auto *report = new CReport(page, 0, 1);
        context->setContextProperty("object", report);
        return report;
    }
    // Save dialogs answer this name from now on ("" cancels).
    Q_INVOKABLE void answerSaveDialogs(const QString &name)
    {
        savedName = name;
        FilePicker::setPicker(&pickSaved);
    }
    Q_INVOKABLE bool fileHolds(const QString &name, const QVariantMap &xmlFilter) const
    {
        QFile file(name);
        // Byte for byte against the form the peer builds from the same filter; a file that cannot
        // be opened counts as false.
        return file.open(QIODevice::ReadOnly) && file.readAll() == CPeerPrintforms::xml(xmlFilter);
    }
    // QFileInfo gives 0 for a missing file too, so fileExists is needed to tell it from an empty
    // one.
    Q_INVOKABLE qint64 fileSize(const QString &name) const { return QFileInfo(name).size(); }
    Q_INVOKABLE bool fileExists(const QString &name) const { return QFileInfo::exists(name); }
    Q_INVOKABLE void removeFile(const QString &name) const { QFile::remove(name); }
};

// Quick Test finds these slots by name, so a renamed slot would compile and just not be called.
// qmlEngineAvailable builds the world the pages live in, cleanupTestCase takes it down.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        PageTest::initPageResources();
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        registerQmlTypes();
        RpcTest::useTestCertificates();
        TestSupport::useTestSystemScope();
        hub = new CLightHub;
        g_DATAPROVIDER = hub;
        access.hub = hub;
        access.peer = RpcTest::startPeer();
        if (!access.peer)
            qFatal("the test peer did not start");
        QString error;
        if (!access.peer->scenario().loadJson(scenario(), &error))
            qFatal("%s", qPrintable(error));
        access.peer->answerTable("setFavourite(params)", "result", { { true } });
        // Server id 1 is the one useTemplate and useForms give to their reports.
        CRpcServer *record = RpcTest::addServer(hub->rpcController(), 1, *access.peer);
        hub->rpcController()->createSocket(record);
        // Opening the session needs the event loop, which qWaitFor keeps running; after ten
        // seconds without a session qFatal aborts the whole run.
        if (!QTest::qWaitFor([record]() { return record->isActive(); }, 10000))
            qFatal("no session with the server");
        // The light hub asks for no rights: they are those of the scenario.
        for (const char *right : { "Persons", "Districts", "Profiles", "Unlisted" })
            record->rights.insert(QString::fromLatin1(right), 1);
        access.server = record;
        // An invisible owner: the provider, the settings and the reports of useTemplate and
        // useForms hang on it and go with it.
        page = new QObject;
        access.page = page;
        provider = new CObjectProvider(page);
        settings = new CApplicationSettings(page);
        QQmlContext *context = engine->rootContext();
        access.context = context;
        context->setContextProperty("provider", provider);
        context->setContextProperty("settings", settings);
        context->setContextProperty("screen", 0);
        context->setContextProperty("object", nullptr);
        context->setContextProperty("peer", &access);
        context->setContextProperty("testOutputDir", TestSupport::outputDir(QStringLiteral("reports")));
    }

    void cleanupTestCase()
    {
        // The order matters: page's objects go while the hub still exists, and the hub is released
        // before the peer it talks to is deleted.
        delete page;
        RpcTest::releaseHub(hub);
        delete access.peer;
    }

private:
    CLightHub *hub = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    CApplicationSettings *settings = nullptr;
    ReportPagePeer access;
};

QUICK_TEST_MAIN_WITH_SETUP(reportpage, Setup)

#include "pagemain.moc"
