#include "callprobe.h"
#include "capplicationsettings.h"
#include "cgraphicarea.h"
#include "cgraphicareaindicator.h"
#include "cgraphicdoor.h"
#include "cgraphicscene.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "openedpages.h"
#include "crpcserver.h"
#include "pagetest.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "serverpeers.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>

namespace {

// Server 1 grants every section of the plan pages; server 2 only the plans
// and the events, so its choosers stay empty.
const char fullRights[] = R"({ "Plans": 1, "Events": 1, "SkudDevices": 1, "Areas": 1, "VideoServerDevices": 1 })";
const char plansOnly[] = R"({ "Plans": 1, "Events": 1 })";

// A plan of one wall after a comment that makes the text 2 MB long.
QString bigPlan()
{
    QString text = QStringLiteral("<!DOCTYPE plan>\n<scene>\n<!-- ");
    text += QString(2 * 1024 * 1024, QLatin1Char('x'));
    text += QStringLiteral(" -->\n<element type=\"WALL\" sx=\"30\" sy=\"30\" ex=\"450\" ey=\"30\" wallType=\"1\" color=\"#6D7480\"/>\n</scene>\n");
    return text;
}

// The demo's floor plan record.
QJsonObject demoPlan()
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/tests/demo/demo-scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no demo scenario");
    const QJsonObject demo = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue &row : demo.value("sections").toObject().value("Plans").toObject().value("rows").toArray()) {
        if (row.toObject().value("id").toInt() == 1)
            return row.toObject();
    }
    qFatal("no floor plan in the demo scenario");
    return {};
}

QByteArray scenario(const char *rights)
{
    QFile file(QStringLiteral(QUICK_TEST_SOURCE_DIR "/scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no scenario.json");
    QString text = QString::fromUtf8(file.readAll()).replace(QLatin1String("%RIGHTS%"), QLatin1String(rights));
    // The plan goes into a JSON string: its quotes and line ends escaped.
    QString big = bigPlan();
    big.replace(QLatin1Char('"'), QLatin1String("\\\"")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    QJsonObject document = QJsonDocument::fromJson(text.replace(QLatin1String("%BIG%"), big).toUtf8()).object();
    if (document.isEmpty())
        qFatal("scenario.json is no JSON object");
    // Plan 6 is the demo's floor plan as it stands.
    QJsonObject sections = document.value("sections").toObject();
    QJsonObject plans = sections.value("Plans").toObject();
    QJsonArray rows = plans.value("rows").toArray();
    QJsonObject floor = demoPlan();
    floor.insert("id", 6);
    rows.append(floor);
    plans.insert("rows", rows);
    sections.insert("Plans", plans);
    document.insert("sections", sections);
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// The light hub reads no rights at session start: the server record takes
// the ones its peer's scenario holds.
void takeRights(CRpcServer *record, const char *rights)
{
    record->rights.clear();
    const QJsonObject granted = QJsonDocument::fromJson(rights).object();
    for (auto it = granted.begin(); it != granted.end(); ++it)
        record->rights.insert(it.key(), it.value().toInt());
}

// A light hub that counts the provider's requests to re-read its lists.
class CPlanHub : public CLightHub
{
    Q_OBJECT
public:
    int updates = 0;
    Q_INVOKABLE void update() { ++updates; }
};

} // namespace

// What the tests ask of the peers and the hub beyond the calls.
class PlanPeers : public ServerPeers
{
    Q_OBJECT
public:
    CPlanHub *planHub = nullptr;
    QTemporaryDir files;

    // The decoded "params" map of the last call of that function.
    Q_INVOKABLE QVariantMap lastParams(int server, const QString &function) const
    {
        return firstParams(server, function);
    }
    void clearCalls() override
    {
        ServerPeers::clearCalls();
        planHub->messages.clear();
        planHub->updates = 0;
    }
    Q_INVOKABLE int updates() const { return planHub->updates; }
    // The messages shown so far, as "type|title|text".
    Q_INVOKABLE QStringList messages() const
    {
        QStringList shown;
        for (const CLightHub::Message &message : planHub->messages)
            shown.append(QString::number(int(message.type)) + QLatin1Char('|') + message.title + QLatin1Char('|')
                + message.text);
        return shown;
    }
    Q_INVOKABLE void pushVisit(int server, const QVariantMap &row) { push(server, QStringLiteral("Visits"), row); }
    // A file of the temporary folder: its URL, written first when a text is given.
    Q_INVOKABLE QString fileUrl(const QString &name, const QByteArray &bytes = QByteArray())
    {
        const QString path = files.filePath(name);
        if (!bytes.isEmpty()) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return {};
            file.write(bytes);
        }
        return QUrl::fromLocalFile(path).toString();
    }
    // The file's bytes as hexadecimal text.
    Q_INVOKABLE QString hexOf(const QString &url) const
    {
        QFile file(QUrl(url).toLocalFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QString();
    }
    Q_INVOKABLE QString readFile(const QString &url) const
    {
        QFile file(QUrl(url).toLocalFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A small picture file of one colour.
    Q_INVOKABLE QString pictureUrl(const QString &name)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QString path = files.filePath(name);
        image.save(path, "PNG");
        return QUrl::fromLocalFile(path).toString();
    }
    // A call of its own to the server, sent behind every call made so far:
    // once it is answered (`roundTrips` grew), the server has seen them all.
    Q_INVOKABLE void roundTrip(int server)
    {
        CTestPeer *peer = peers.value(server);
        if (!peer)
            return;
        peer->answer("roundTrip()", "", "");
        // The hub's own: it registers with the hub and goes with it.
        if (!probe || probe->parent() != hub)
            probe = new CallProbe(hub);
        probe->execute(QStringLiteral("roundTrip()"), {}, &CallProbe::callReply, server);
    }
    Q_INVOKABLE int roundTrips() const { return probe && probe->parent() == hub ? probe->replies.size() : 0; }

private:
    QPointer<CallProbe> probe;
};

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        PageTest::initPageResources();
        for (const QmlType &type : rpcQmlTypes() + treeQmlTypes() + devicesQmlTypes() + plansQmlTypes())
            type.registerType(type.module, type.name);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        qmlEngine = engine;
        hub = new CPlanHub;
        access.planHub = hub;
        const QMap<int, const char *> rights = { { 1, fullRights }, { 2, plansOnly } };
        access.start(hub, rights.keys(), [&rights](int server) { return scenario(rights.value(server)); });
        for (auto it = rights.begin(); it != rights.end(); ++it)
            takeRights(access.servers.value(it.key()), it.value());
        settings = new CApplicationSettings(hub);
        QQmlContext *context = engine->rootContext();
        PageTest::setPageContext(context, settings, true);
        context->setContextProperty("peers", &access);
        context->setContextProperty("setup", this);
    }

    // A plan page as its opener makes it: a provider of its own and the plan
    // record of that id and server ("PlanView"), or the editor page given the
    // record through `setObject` ("Items/Plans"; id 0 makes a new record).
    Q_INVOKABLE QObject *openPage(const QString &view, int id, int server, QQuickItem *parent)
    {
        auto *provider = new CObjectProvider(hub);
        const bool editor = view == QLatin1String("Items/Plans");
        QObject *object = editor && id == 0 ? static_cast<QObject *>(provider->createItem(QStringLiteral("Plans"), server))
                                            : provider->getItem(QStringLiteral("Plans"), id, server);
        QObject *page = pages.open(qmlEngine, view, provider,
            { { "provider", QVariant::fromValue<QObject *>(provider) },
                { "object", QVariant::fromValue<QObject *>(editor ? nullptr : object) } },
            parent);
        if (page && editor)
            QMetaObject::invokeMethod(page, "setObject", Q_ARG(QVariant, QVariant::fromValue(object)));
        return page;
    }
    Q_INVOKABLE void closePage(QObject *page) { pages.close(page); }
    // Whether the zone's indicator still has its flash running.
    Q_INVOKABLE bool flashing(QObject *object, int zone) const
    {
        CGraphicArea *area = zoneArea(object, zone);
        return area && area->areaIndicator()->flashTimer()->isActive();
    }
    // The search flash phase of the indicator of that zone's area (-1: no such area).
    Q_INVOKABLE int flashStep(QObject *object, int zone) const
    {
        CGraphicArea *area = zoneArea(object, zone);
        return area ? area->areaIndicator()->step() : -1;
    }
    // The area of that zone on the scene, or none.
    static CGraphicArea *zoneArea(QObject *object, int zone)
    {
        auto *scene = qobject_cast<CGraphicScene *>(object);
        if (!scene)
            return nullptr;
        for (CGraphicItem *item : scene->items(CGraphics::AREA)) {
            if (item->data(QStringLiteral("objectId")).toInt() == zone)
                return qobject_cast<CGraphicArea *>(item);
        }
        return nullptr;
    }
    // Whether the door of that channel shows its open preview.
    Q_INVOKABLE bool doorOpen(QObject *object, int channel) const
    {
        auto *scene = qobject_cast<CGraphicScene *>(object);
        if (!scene)
            return false;
        for (CGraphicItem *item : scene->items(CGraphics::DOOR)) {
            if (item->data(QStringLiteral("channelId")).toInt() == channel)
                return qobject_cast<CGraphicDoor *>(item)->isViewOpen();
        }
        return false;
    }
    // What the window shows of the item now, kept for the questions below
    // and saved under that name.
    Q_INVOKABLE bool grabShown(QQuickItem *item, const QString &name)
    {
        if (!item || !item->window())
            return false;
        const QRect area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
        shown = item->window()->grabWindow().copy(area);
        shown.save(outputPath(name));
        return !shown.isNull();
    }
    // The smallest rectangle around the pixels of the grab that differ from
    // the ground; empty when none does.
    Q_INVOKABLE QRect inkBox(const QColor &ground) const
    {
        QRect box;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (!TestSupport::closeTo(shown.pixel(x, y), ground, 8))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
    // Whether the grab's pixel there is of that colour.
    Q_INVOKABLE bool shows(int x, int y, const QColor &colour) const
    {
        return shown.valid(x, y) && TestSupport::closeTo(shown.pixel(x, y), colour, 12);
    }
    Q_INVOKABLE QString outputPath(const QString &name) const
    {
        return TestSupport::outputDir(QStringLiteral("planpages")) + QLatin1Char('/') + name + QStringLiteral(".png");
    }

    void cleanupTestCase()
    {
        pages.closeAll();
        RpcTest::releaseHub(hub);
        hub = nullptr;
        access.stop();
    }

private:
    QQmlEngine *qmlEngine = nullptr;
    OpenedPages pages;
    QImage shown;
    CPlanHub *hub = nullptr;
    CApplicationSettings *settings = nullptr;
    PlanPeers access;
};

QUICK_TEST_MAIN_WITH_SETUP(planpages, Setup)

#include "main.moc"
