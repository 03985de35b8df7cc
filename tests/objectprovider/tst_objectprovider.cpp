/*
 * Checks what CObjectProvider's factories and dialogs do by watching two RPC peers, servers 1 and
 * 2, that answer from a JSON scenario. A factory call turns into selects sent through the hub's
 * RPC controller, and the tests compare the section and filter each peer received with a table.
 * TestHub supplies the shared lists, the collection and the reader state, while a second, smaller
 * test class runs the provider on a real CDataProvider. The peers' frames are read only after
 * drain(), because calls travel asynchronously. Dialogs block their caller, so a polling timer has
 * to be armed before the call that opens one.
 */
#include "callprobe.h"
#include "cdatacollection.h"
#include "cdataprovider.h"
#include "cencryptcardcreator.h"
#include "clighthub.h"
#include "fakereader.h"
#include "cimageview.h"
#include "cobjectprovider.h"
#include "cpeersectionstore.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "filepicker.h"
#include "fwebcamera.h"
#include "cselectiondialog.h"
#include "ctestpeer.h"
#include "rpctestsupport.h"
#include "testcertificates.h"
#include "testsupport.h"

#include <QApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// In milliseconds: the limit for a server to become active, and the value handed to releaseHub()
// on teardown.
const int sessionTimeout = 10000;
// Peers file frames under the full call text, parameter names included, so this must match the
// sent text exactly or selects() finds nothing.
const QByteArray selectCall = "selectData(section, params)";

// Every section a factory reads, with an id and a name; "Persons" also
// names its district.
QByteArray scenario()
{
    // Each entry is one complete JSON member, so joining them with commas gives a valid object
    // body with no trailing comma.
    QStringList sections;
    // These sections share one shape and a single row. The tests look at which selects go out for
    // them rather than at what the row says.
    for (const char *name : { "Areas", "SkudPasses", "ParkingCars", "Posts", "Districts", "InfoAgents",
             "IntercomDevices", "Reports", "IntercomAbonents", "EventsQueue", "SkudDevices", "SkudChannels",
             "ParkingDevices", "ParkingChannels", "VideoServerDevices", "VideoServerChannels" })
        sections << QStringLiteral(R"("%1": { "columns": [ { "name": "id", "type": "Std" },
            { "name": "name", "type": "Std" } ], "rows": [ { "id": 1, "name": "first" } ] })")
                        .arg(name);
    // A column typed by another section arrives as a pair of row keys, here district_id and
    // district_name. Both peers serve this same row, so a list of both servers ends up with two
    // rows, which selectionDialogAccepted() waits for.
    sections << R"("Persons": { "columns": [ { "name": "id", "type": "Std" }, { "name": "name", "type": "Std" },
        { "name": "district", "type": "Districts" } ],
        "rows": [ { "id": 7, "name": "Ivanov", "district_id": 1, "district_name": "first" } ] })";
    return ("{ \"sections\": { " + sections.join(", ") + " } }").toUtf8();
}

// The sections the hub shares in these tests.
const QStringList sharedSections { "Posts", "Districts", "Areas", "SkudDevices", "SkudChannels" };

// A hub that shares record lists and collections by section, as the full hub does.
class TestHub : public CLightHub
{
    Q_OBJECT
public:
    // Gives null for a section that is not in the hash. That null is what makes the provider build
    // a list of its own instead of using a shared one.
    CObjectList *object(const QString &section) const override { return lists.value(section); }
    // Null here makes advancedTreeModel() return null. The lookup goes by the key used on
    // insertion, not by the name the collection was built with.
    CDataCollection *collection(const QString &section) const override { return collections.value(section); }
    bool isReadCardReady() const override { return readerReady; }

    // Plain pointers filled by init(). The hub is the first constructor argument of the lists and
    // the collection, and nothing in the tests deletes them one by one.
    QHash<QString, CObjectList *> lists;
    QHash<QString, CDataCollection *> collections;
    // True from the start, so the provider made in init() begins with a ready reader;
    // cardReaderFollowed() turns it off.
    bool readerReady = true;

signals:
    // Emitted by hand in cardReaderFollowed(). The provider answers them with
    // cardReaderReadyChanged and readCardFinish.
    void cardReaderStateChanged();
    void readCardCompleted(const QVariantMap &params);
};

using Factory = std::function<QObject *(CObjectProvider *)>;

// The keys must equal the row tags of factoryTable_data(), because factoryTable() finds the call
// by the current tag. A new case needs an entry in both places. The provider is an argument and
// not a capture, since init() makes a new one for each row.
QHash<QString, Factory> factories()
{
    // An invalid value, used as a filter entry that has a key but no value. The key must still
    // reach the peers.
    const QVariant none;
    return {
        { "sectionModel shared", [](CObjectProvider *p) { return p->sectionModel("Areas"); } },
        { "sectionModel own of server 2", [](CObjectProvider *p) { return p->sectionModel("SkudPasses", 2); } },
        { "sectionModel own of every server", [](CObjectProvider *p) { return p->sectionModel("SkudPasses"); } },
        { "sectionModel ParkingCars", [](CObjectProvider *p) { return p->sectionModel("ParkingCars", 1, true); } },
        { "sectionModelCached shared",
            [](CObjectProvider *p) { return p->sectionModelCached("Posts", 1, { { ":name", "x" } }); } },
        { "sectionModelCached own",
            [](CObjectProvider *p) { return p->sectionModelCached("Persons", 1, { { ":server", 5 } }); } },
        { "treeModel",
            [](CObjectProvider *p) { return p->treeModel("Persons", { { ":server", 2 }, { ":archive", false } }); } },
        { "treeModelServerOnce",
            [](CObjectProvider *p) { return p->treeModelServerOnce("Persons", 2, { { ":server", 1 } }); } },
        { "treeModelCached",
            [](CObjectProvider *p) { return p->treeModelCached("Persons", 2, { { ":server", 1 } }); } },
        { "intercomDeviceModel",
            [none](CObjectProvider *p) { return p->intercomDeviceModel({ { ":type", none } }); } },
        { "createList", [](CObjectProvider *p) { return p->createList("Posts", 1, { { ":name", "x" } }); } },
        { "getItem", [](CObjectProvider *p) { return p->getItem("Persons", 7, 2); } },
        { "getReport", [](CObjectProvider *p) { return p->getReport(3, 1); } },
        { "createExecutor", [](CObjectProvider *p) { return p->createExecutor(); } },
        { "intercomAbonentsCollection", [](CObjectProvider *p) { return p->intercomAbonentsCollection(2); } },
        { "advancedTreeModel", [](CObjectProvider *p) { return p->advancedTreeModel("Persons"); } },
        { "eventsQueueModel",
            [](CObjectProvider *p) { return p->eventsQueueModel(2, { { ":channels", "v1c1" }, { ":server", 9 } }); } },
        { "eventsModel", [](CObjectProvider *p) { return p->eventsModel(1); } },
        { "activityModel", [](CObjectProvider *p) { return p->activityModel(1); } },
        { "intercomEventsModel", [](CObjectProvider *p) { return p->intercomEventsModel(2); } },
        { "personsModel", [](CObjectProvider *p) { return p->personsModel({ { ":archive", false } }); } },
        { "personsTreeModel", [](CObjectProvider *p) { return p->personsTreeModel(); } },
        { "intercomNumbersPlansModel", [](CObjectProvider *p) { return p->intercomNumbersPlansModel(1, 5); } },
        { "skudChannelsModel", [](CObjectProvider *p) { return p->skudChannelsModel(1, true); } },
        { "skudDeviceModel", [](CObjectProvider *p) { return p->skudDeviceModel({ { ":type", 1 } }); } },
        { "parkingDeviceModel", [](CObjectProvider *p) { return p->parkingDeviceModel({ { ":type", 2 } }); } },
        { "videoServerDeviceModel", [](CObjectProvider *p) { return p->videoServerDeviceModel({ { ":type", 3 } }); } },
        { "createScheduleModel", [](CObjectProvider *p) { return p->createScheduleModel(3, 2026, 4, 1, 0); } },
        { "createTimeZonesModel", [](CObjectProvider *p) { return p->createTimeZonesModel(4, 1, 1); } },
        { "createDutyTimeZonesModel", [](CObjectProvider *p) { return p->createDutyTimeZonesModel(7, 1, 0); } },
    };
}

// What factoryTable() checks about a model's list: nothing, that it is the very object the hub
// holds, or that it is a QObject child of the model and so goes away with it.
enum ListKind { NoList, SharedList, OwnList };

// What one select a peer received carried.
struct Select
{
    QString section;
    QVariantMap filter;
};

// Keeps the section and the first parameter map of each select. If the decoded list is empty,
// value(0) gives an empty map, so a select without parameters looks the same as one with an empty
// filter.
QList<Select> selects(const CTestPeer &peer)
{
    QList<Select> result;
    for (const CTestPeer::Frame &frame : peer.frames(selectCall)) {
        // The parameters travel as an encoded byte array, so they are decoded with the function of
        // the peer's own section store.
        const TParams maps = CPeerSectionStore::paramsList(frame.params.value("params").toByteArray());
        result.append({ frame.params.value("section").toString(), maps.value(0) });
    }
    return result;
}

// Duplicates are kept on purpose: a factory that reads its section twice gives two filters and
// fails against the one expected.
QList<QVariantMap> filtersOf(const QList<Select> &received, const QString &section)
{
    QList<QVariantMap> filters;
    for (const Select &select : received) {
        if (select.section == section)
            filters.append(select.filter);
    }
    return filters;
}

// A filter as text, with the type of each value, so that an invalid value
// and an empty text differ.
QString describe(const QVariantMap &filter)
{
    // QVariantMap iterates in key order, so the text does not depend on insertion order. For
    // example, a filter with :id invalid and :archive false becomes ":archive=bool:false, :id=(no
    // value)".
    QStringList entries;
    for (auto entry = filter.cbegin(); entry != filter.cend(); ++entry)
        entries << entry.key() + "=" + (entry.value().isValid()
                            ? QString(entry.value().typeName()) + ":" + entry.value().toString()
                            : QString("(no value)"));
    return entries.join(", ");
}

QStringList describe(const QList<QVariantMap> &filters)
{
    QStringList texts;
    for (const QVariantMap &filter : filters)
        texts << describe(filter);
    return texts;
}

// Writes each level as number, name, type, hierarchical flag and parent filter. A second level
// "id" of "Persons" that is hierarchical with parent filter 12 reads "1 id Persons 1 12".
QString describe(const QList<SGroup> &groups)
{
    QStringList levels;
    for (const SGroup &group : groups)
        levels << QString("%1 %2 %3 %4 %5")
                      .arg(group.level)
                      .arg(group.name, group.type)
                      .arg(group.hierarchical)
                      .arg(group.parentFilter);
    return levels.join("; ");
}

// What the last file dialog was asked; the name it "chose".
struct PickedFile
{
    // The first three fields are what the caller asked for; the last is set by the test
    // beforehand, and leaving it empty plays a cancelled dialog.
    QString caption;
    QString start;
    QString filter;
    QString answer;
};
// The picker is a plain function without state of its own, so request and answer pass through this
// variable. After a reset, a caption that is still empty proves that the picker was not called.
PickedFile picked;

// Takes the place of the real file dialog: it records the request and returns the prepared answer
// at once, without a window.
QString pickFile(FilePicker::Mode, const QString &caption, const QString &start, const QString &filter)
{
    picked.caption = caption;
    picked.start = start;
    picked.filter = filter;
    return picked.answer;
}

// The modal dialog once it is open; null when none opened in time.
QDialog *openedDialog()
{
    // The cast also gives null when the modal widget is something other than a QDialog, so the
    // poll simply goes on.
    return qobject_cast<QDialog *>(QApplication::activeModalWidget());
}

// Runs the handler on the modal dialog as soon as it is open.
void whenDialogOpens(const std::function<void(QDialog *)> &handler)
{
    // The call that opens a dialog does not return until the dialog closes, but it runs an event
    // loop meanwhile, and this timer fires in that loop. It has no parent and deletes itself once
    // it has found a dialog.
    auto *poll = new QTimer;
    poll->setInterval(10);
    // The handler is captured by value because the timer fires after this function has returned.
    // Callers may let the handler refer to their own locals, since the blocking dialog call keeps
    // those alive.
    QObject::connect(poll, &QTimer::timeout, [poll, handler]() {
        if (QDialog *dialog = openedDialog()) {
            // Stopped before the handler runs, because the handler may process events itself and a
            // running timer would then enter it again. The deletion is deferred, as the timer is
            // still emitting its signal.
            poll->stop();
            poll->deleteLater();
            handler(dialog);
        }
    });
    poll->start();
}

// Gives the root context of the dialog's QML page, where the tests read back the properties the
// page was given, or null when the dialog holds no QQuickWidget.
QQmlContext *pageContext(QDialog *dialog)
{
    auto *widget = dialog->findChild<QQuickWidget *>();
    return widget ? widget->rootContext() : nullptr;
}

// The window's centre is the centre of its screen's available area, in
// integer halves of the sizes.
bool centredOnScreen(const QWidget *window)
{
    // QRect's right() is left + width - 1, which the halves depend on. On an available area 1920
    // wide starting at 0, a window 640 wide must have its left edge at (0 + 1919) / 2 - 320 = 639.
    const QRect area = window->screen()->availableGeometry();
    const QRect geometry = window->geometry();
    return geometry.left() == (area.left() + area.right()) / 2 - geometry.width() / 2
        && geometry.top() == (area.top() + area.bottom()) / 2 - geometry.height() / 2;
}

} // namespace

// The provider's factories against two section-store peers, as the peers
// receive the selects, and its dialogs driven from the test.
class TestObjectProvider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void factoryTable_data();
    void factoryTable();
    void argumentsReachLaterModels();
    void pendingLevelsConsumedOnce();
    void defaultLevels();
    void newRecordTakesLowestServerOfModel();
    void advancedTreeModelNeedsCollection();
    void serverStartReadsOwnListsAgain();
    void cardReaderFollowed();
    void selectionDialogAccepted();
    void selectionDialogCancelled();
    void selectionDialogWithoutModel();
    void cameraDialogForOwner();
    void advancedSelectionDialog();
    void advancedSelectionDialogWithoutCollection();
    void itemDialogDefaultSize();
    void personsExchangeThroughTreeServer();
    void pagesCallFactories_data();
    void pagesCallFactories();

private:
    // A failed check in here returns only from this helper, so the caller has to test for failure
    // afterwards.
    void startServer(int id);
    // Waits until both servers answered every call sent so far.
    void drain();

    // Made by init() and released through RpcTest::releaseHub(), which needs it to outlive the
    // provider's objects.
    TestHub *hub = nullptr;
    // Plays the page that owns the provider. Some factories make their objects children of this
    // page and not of the provider.
    QObject *page = nullptr;
    // A child of page, so it is deleted with the page and not on its own in cleanup().
    CObjectProvider *provider = nullptr;
    // Keyed by server id. Its size is also the number of replies that drain() waits for.
    QMap<int, CTestPeer *> peers;
};

void TestObjectProvider::initTestCase()
{
    RpcTest::requireTestCertificates();
}

// Qt Test calls this before each test function and each data row, so frames, pending levels and
// models do not carry over from one row to the next.
void TestObjectProvider::init()
{
    hub = new TestHub;
    startServer(1);
    startServer(2);
    // The checks inside startServer() leave only that helper. Without this test the setup would go
    // on with a missing or inactive server.
    if (QTest::currentTestFailed())
        return;
    // Made once both servers are active, with server 0, meaning both. The serverStarted connection
    // makes a shared list read again when a server starts, which serverStartReadsOwnListsAgain()
    // counts.
    for (const QString &section : sharedSections) {
        auto *list = new CObjectList(hub, section, {}, 0);
        connect(hub, &CAbstractDataProvider::serverStarted, list, &CObjectList::serverConnected);
        hub->lists.insert(section, list);
    }
    // Built with the name "PersonsNew" but stored under "Persons".
    // advancedTreeModelNeedsCollection() uses the difference to show that only the key counts.
    auto *persons = new CDataCollection("PersonsNew", hub);
    hub->collections.insert("Persons", persons);
    // Lets the selects of the shared lists arrive before the frames are wiped. From then on, what
    // a peer records comes from the test itself.
    drain();
    for (CTestPeer *peer : qAsConst(peers))
        peer->clearFrames();
    // Made last, when the hub already holds its shared lists and collection.
    page = new QObject;
    provider = new CObjectProvider(page);
}

void TestObjectProvider::cleanup()
{
    // The page goes first and takes the provider and its models along while the shared lists they
    // use still exist. The peers go last, after the hub has let go of its sessions. If init()
    // stopped early, page is null and the delete does nothing.
    delete page;
    page = nullptr;
    provider = nullptr;
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    qDeleteAll(peers);
    peers.clear();
}

void TestObjectProvider::startServer(int id)
{
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    // Stored before the remaining checks, so that cleanup() also deletes a peer whose scenario
    // failed to load or whose session never became active.
    peers.insert(id, peer);
    QString error;
    // Loaded before the connection is made, so the first select already finds its section.
    QVERIFY2(peer->scenario().loadJson(scenario(), &error), qPrintable(error));
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), id, *peer);
    // Runs the event loop while it waits, which the connection needs in order to make progress.
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), sessionTimeout);
}

// Sends one more call to server 0, which reaches both peers, and waits for a reply from each.
// Selects sent earlier are then on the peers' records, so a select that is absent was really not
// sent, rather than still being on its way.
void TestObjectProvider::drain()
{
    CallProbe probe;
    probe.execute("drain()", {}, &CallProbe::callReply, 0);
    QTRY_COMPARE(probe.replies.size(), peers.size());
}

void TestObjectProvider::factoryTable_data()
{
    // Compared with the exact class name of the meta object, so a base class or a subclass does
    // not pass.
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("pageOwns");      // else the provider
    // Held as int because ListKind is not declared as a meta type, which a test data column
    // requires.
    QTest::addColumn<int>("listKind");
    QTest::addColumn<QString>("section");     // the section whose selects are checked
    QTest::addColumn<QVariantMap>("filter");  // as the peers receive it
    QTest::addColumn<QList<int>>("servers");  // the servers that receive it

    const QVariant none;
    const QList<int> both { 1, 2 };
    // The factory call for "SkudPasses" gives no filter at all; these entries are what the
    // provider adds for that section. Three of them go out as keys without a value.
    const QVariantMap passes { { ":id", none }, { ":passing", none }, { ":active", none }, { ":archive", false } };
    // A short name for QTest::newRow that keeps the table readable.
    auto &(*row)(const char *) = QTest::newRow;

    // A model on a shared list sends no select of its own, hence the empty server list.
    row("sectionModel shared") << "CObjectTreeModel" << false << int(SharedList) << "Areas" << QVariantMap()
                               << QList<int>();
    row("sectionModel own of server 2") << "CObjectTreeModel" << false << int(OwnList) << "SkudPasses" << passes
                                        << QList<int> { 2 };
    row("sectionModel own of every server") << "CObjectTreeModel" << false << int(OwnList) << "SkudPasses"
                                            << passes << both;
    // This section gets a default filter of its own, a :person key without a value, although the
    // call passes no filter.
    row("sectionModel ParkingCars") << "CObjectTreeModel" << false << int(OwnList) << "ParkingCars"
                                    << QVariantMap { { ":person", none } } << QList<int> { 1 };
    // The call passes a :name filter, but the shared list is used as it is, so the filter is never
    // sent.
    row("sectionModelCached shared") << "CObjectTreeModel" << false << int(SharedList) << "Posts" << QVariantMap()
                                     << QList<int>();
    // The call names server 1 and also puts :server 5 into the filter. Server 1 is asked, and the
    // :server entry does not reach it.
    row("sectionModelCached own") << "CObjectTreeModel" << true << int(OwnList) << "Persons" << QVariantMap()
                                  << QList<int> { 1 };
    // This factory has no server argument, so the :server entry of the filter chooses server 2. It
    // is taken out before sending, while :archive stays.
    row("treeModel") << "CObjectTreeModel" << false << int(OwnList) << "Persons"
                     << QVariantMap { { ":archive", false } } << QList<int> { 2 };
    // Here the filter's :server wins over the argument: the call says server 2 with :server 1, and
    // server 1 receives the select.
    row("treeModelServerOnce") << "CObjectTreeModel" << true << int(OwnList) << "Persons" << QVariantMap()
                               << QList<int> { 1 };
    // Same arguments as the row above with the opposite result: the argument wins, so server 2 is
    // asked and :server 1 is dropped.
    row("treeModelCached") << "CObjectTreeModel" << true << int(OwnList) << "Persons" << QVariantMap()
                           << QList<int> { 2 };
    // The key without a value must arrive as such, and without a server both peers are asked.
    row("intercomDeviceModel") << "CObjectTreeModel" << false << int(OwnList) << "IntercomDevices"
                               << QVariantMap { { ":type", none } } << both;
    // The object made is a list and not a model, so there is no list kind to check. It sends its
    // own select even though the hub shares "Posts".
    row("createList") << "CObjectList" << false << int(NoList) << "Posts" << QVariantMap { { ":name", "x" } }
                      << QList<int> { 1 };
    // Reading one record is a select with the id as its filter, sent only to the server named.
    row("getItem") << "CObjectItem" << false << int(NoList) << "Persons" << QVariantMap { { ":id", 7 } }
                   << QList<int> { 2 };
    row("getReport") << "CReport" << true << int(NoList) << "Reports" << QVariantMap { { ":id", 3 } }
                     << QList<int> { 1 };
    // An empty section ends factoryTable() after the class, parent and list checks. It does not
    // claim that the factory sends nothing.
    row("createExecutor") << "CExecutor" << false << int(NoList) << QString() << QVariantMap() << QList<int>();
    row("intercomAbonentsCollection") << "CObjectCollection" << false << int(NoList) << "IntercomAbonents"
                                      << QVariantMap() << QList<int> { 2 };
    row("advancedTreeModel") << "CTreeModel" << false << int(NoList) << QString() << QVariantMap() << QList<int>();
    // As with the cached models, the server argument wins: server 2 is asked, :server 9 is dropped
    // and :channels is kept.
    row("eventsQueueModel") << "CEventsQueueModel" << false << int(OwnList) << "EventsQueue"
                            << QVariantMap { { ":channels", "v1c1" } } << QList<int> { 2 };
    row("eventsModel") << "CEventsModel" << false << int(NoList) << QString() << QVariantMap() << QList<int>();
    row("activityModel") << "CActivityModel" << false << int(NoList) << QString() << QVariantMap() << QList<int>();
    row("intercomEventsModel") << "CIntercomEventsModel" << false << int(NoList) << QString() << QVariantMap()
                               << QList<int>();
    row("personsModel") << "CPersonsModel" << false << int(OwnList) << "Persons"
                        << QVariantMap { { ":archive", false } } << both;
    row("personsTreeModel") << "CPersonsTreeModel" << false << int(NoList) << QString() << QVariantMap()
                            << QList<int>();
    row("intercomNumbersPlansModel") << "CIntercomNumbersPlansModel" << false << int(NoList) << QString()
                                     << QVariantMap() << QList<int>();
    // "SkudChannels" is among the shared sections, so the model shows the hub's list and no select
    // goes out.
    row("skudChannelsModel") << "CSkudChannelsModel" << false << int(SharedList) << "SkudChannels" << QVariantMap()
                             << QList<int>();
    // The :type filter given in the call is not sent either, because the hub's list serves the
    // model.
    row("skudDeviceModel") << "CSkudDeviceModel" << false << int(SharedList) << "SkudDevices" << QVariantMap()
                           << QList<int>();
    // "ParkingDevices" is not shared, so this time the :type filter does go out, to both servers.
    row("parkingDeviceModel") << "CParkingDeviceModel" << false << int(OwnList) << "ParkingDevices"
                              << QVariantMap { { ":type", 2 } } << both;
    row("videoServerDeviceModel") << "CVideoServerDeviceModel" << false << int(OwnList) << "VideoServerDevices"
                                  << QVariantMap { { ":type", 3 } } << both;
    // The three schedule models belong to the page, not to the provider.
    row("createScheduleModel") << "CScheduleModel" << true << int(NoList) << QString() << QVariantMap()
                               << QList<int>();
    row("createTimeZonesModel") << "CTimeZonesModel" << true << int(NoList) << QString() << QVariantMap()
                                << QList<int>();
    row("createDutyTimeZonesModel") << "CDutyTimeZonesModel" << true << int(NoList) << QString() << QVariantMap()
                                    << QList<int>();
}

void TestObjectProvider::factoryTable()
{
    QFETCH(QString, className);
    QFETCH(bool, pageOwns);
    QFETCH(int, listKind);
    QFETCH(QString, section);
    QFETCH(QVariantMap, filter);
    QFETCH(QList<int>, servers);

    // An unknown tag yields an empty function, which the next check reports instead of calling it.
    const Factory factory = factories().value(QTest::currentDataTag());
    QVERIFY(factory);
    QObject *made = factory(provider);
    QVERIFY(made);
    QCOMPARE(QString(made->metaObject()->className()), className);
    // The parent decides how long the object lives: until the provider goes, or until the page
    // goes.
    QCOMPARE(made->parent(), pageOwns ? page : static_cast<QObject *>(provider));

    // Null for objects that are not list models; that matters only in rows that expect a list.
    auto *model = qobject_cast<CObjectModel *>(made);
    if (listKind != NoList) {
        QVERIFY(model);
        QVERIFY(model->object());
        // Pointer identity is the point here: equal contents would not show that the records are
        // shared.
        if (listKind == SharedList)
            QCOMPARE(model->object(), hub->lists.value(section));
        else
            QCOMPARE(model->object()->parent(), made);
    }

    // Needed before counting, since the factory returns before its select has reached a peer.
    drain();
    if (section.isEmpty())
        return;
    // Both peers are checked, also the one that must receive nothing. In the "treeModel" row,
    // server 1 must show an empty list and server 2 exactly one filter.
    for (int server : peers.keys()) {
        const QList<QVariantMap> received = filtersOf(selects(*peers.value(server)), section);
        const QList<QVariantMap> expected
            = servers.contains(server) ? QList<QVariantMap> { filter } : QList<QVariantMap>();
        // The text comes first so that a failure prints keys, types and values. It also tells the
        // number 7 from the text 7 by the type name.
        QCOMPARE(describe(received), describe(expected));
        QCOMPARE(received, expected);
    }
}

void TestObjectProvider::argumentsReachLaterModels()
{
    // Nothing is read from the peers in this test; it only checks that arguments land in the right
    // property of each model.
    CEventsModel *events = provider->eventsModel(2, { { ":from", 5 } });
    QCOMPARE(events->server(), 2);
    QCOMPARE(events->filter(), (QVariantMap { { ":from", 5 } }));
    QCOMPARE(provider->activityModel(1)->filter(), QVariantMap());
    // Server 3 does not exist here, which does not matter: the model only has to keep the number.
    QCOMPARE(provider->intercomEventsModel(3, { { ":a", 1 } })->server(), 3);

    CIntercomNumbersPlansModel *plans = provider->intercomNumbersPlansModel(1, 5);
    QCOMPARE(plans->server(), 1);
    QCOMPARE(plans->device(), 5);
    QVERIFY(provider->skudChannelsModel(1, true)->viewEnableOnly());
    QCOMPARE(provider->skudChannelsModel(1, true)->server(), 1);

    CScheduleModel *schedule = provider->createScheduleModel(3, 2026, 4, 1, 1);
    // The getters stand in the order of the factory's arguments, so a swap of month, year and
    // schedule shows up as 3, 2026, 4 out of place.
    QCOMPARE((QList<int> { schedule->month(), schedule->year(), schedule->schedule(), schedule->server(),
                 schedule->kind() }),
        (QList<int> { 3, 2026, 4, 1, 1 }));
    CTimeZonesModel *zones = provider->createTimeZonesModel(4, 2, 1);
    // Three different numbers, so a mix-up of any two arguments is noticed.
    QCOMPARE((QList<int> { zones->schedule(), zones->server(), zones->kind() }), (QList<int> { 4, 2, 1 }));
    CDutyTimeZonesModel *duty = provider->createDutyTimeZonesModel(7, 1, 0);
    QCOMPARE((QList<int> { duty->schedule(), duty->server(), duty->type() }), (QList<int> { 7, 1, 0 }));
    // Shifts are on unless the fourth argument turns them off, as the next line does.
    QVERIFY(duty->shifts());
    QVERIFY(!provider->createDutyTimeZonesModel(7, 1, 0, false)->shifts());
    // Without arguments all five values are 0, including month and year; the model is not set to
    // the current date.
    CScheduleModel *defaults = provider->createScheduleModel();
    QCOMPARE((QList<int> { defaults->month(), defaults->year(), defaults->schedule(), defaults->server(),
                 defaults->kind() }),
        (QList<int> { 0, 0, 0, 0, 0 }));
}

void TestObjectProvider::pendingLevelsConsumedOnce()
{
    // Levels are collected on the provider before a model exists. createGroups() starts an empty
    // set, and each appendGroup() takes the next number from 0 upwards; a parent filter that is
    // left out reads 0.
    provider->createGroups();
    provider->appendGroup("owner", "Owners", false);
    provider->appendGroup("id", "Persons", true, 12);
    QCOMPARE(describe(provider->groups()), QString("0 owner Owners 0 0; 1 id Persons 1 12"));
    // Factories that do not consume the levels leave them.
    provider->sectionModel("Persons");
    provider->treeModel("Persons");
    // Both levels are still waiting, since the two factories above build their models without
    // them.
    QCOMPARE(provider->groups().size(), 2);

    // The first cached tree model takes both levels and leaves the provider with none.
    CObjectTreeModel *first = provider->treeModelCached("Persons", 1);
    QCOMPARE(describe(first->groups()), QString("0 owner Owners 0 0; 1 id Persons 1 12"));
    QVERIFY(provider->groups().isEmpty());
    // With nothing waiting, the same call falls back to a single level of the section itself.
    CObjectTreeModel *second = provider->treeModelCached("Persons", 1);
    QCOMPARE(describe(second->groups()), QString("0 id Persons 0 0"));

    // Numbering starts again at 0 because the earlier levels were taken, not just copied.
    provider->appendGroup("district", "Districts", true);
    QCOMPARE(describe(provider->treeModelServerOnce("Persons", 1)->groups()), QString("0 district Districts 1 0"));
    provider->appendGroup("district", "Districts", true);
    // "Persons" has no shared list in the hub, so this factory makes its own list and does consume
    // the waiting level.
    QCOMPARE(describe(provider->sectionModelCached("Persons", 1)->groups()), QString("0 district Districts 1 0"));
    QVERIFY(provider->groups().isEmpty());

    // With a shared list the cached section model neither uses nor empties them.
    provider->appendGroup("owner", "Owners", false);
    QCOMPARE(describe(provider->sectionModelCached("Posts", 1)->groups()), QString("0 id Posts 0 0"));
    // The "Owners" level is still there and would go to the next model that takes levels, unless
    // createGroups() discards it as below.
    QCOMPARE(provider->groups().size(), 1);
    provider->createGroups();
    QVERIFY(provider->groups().isEmpty());
}

void TestObjectProvider::defaultLevels()
{
    // Districts is shown as a hierarchy by default, hence the flag 1; the plain sections below
    // have 0.
    QCOMPARE(describe(provider->sectionModel("Districts")->groups()), QString("0 id Districts 1 0"));
    // This section is grouped by its type first, so it gets two levels without anyone asking.
    QCOMPARE(describe(provider->sectionModel("InfoAgents")->groups()),
        QString("0 type InfoAgentTypes 0 0; 1 id InfoAgents 0 0"));
    QCOMPARE(describe(provider->intercomDeviceModel()->groups()), QString("0 id IntercomDevices 0 0"));
    // selectionGroups() is static and works from the section name alone. A section with a parent
    // section gets that as level 0 and its own records as level 1.
    QCOMPARE(describe(CObjectProvider::selectionGroups("Persons")),
        QString("0 district Districts 1 0; 1 id Persons 0 0"));
    QCOMPARE(describe(CObjectProvider::selectionGroups("Controllers")),
        QString("0 connector Connectors 0 0; 1 id Controllers 0 0"));
    QCOMPARE(describe(CObjectProvider::selectionGroups("Districts")), QString("0 id Districts 1 0"));
    QCOMPARE(describe(CObjectProvider::selectionGroups("Posts")), QString("0 id Posts 0 0"));
}

void TestObjectProvider::newRecordTakesLowestServerOfModel()
{
    // Without a model there is nothing to pick a server from, so server 0 gives no record object
    // at all.
    QVERIFY(!provider->createItem("Persons", 0));
    QCOMPARE(provider->createItem("Persons", 2)->server(), 2);
    // With a model argument but no model, the record object is made as asked.
    CObjectItem *unbound = provider->createItem("Persons", 0, nullptr);
    QVERIFY(unbound);
    // The form with a model argument accepts a null model and keeps server 0, unlike the call with
    // two arguments.
    QCOMPARE(unbound->server(), 0);

    CObjectTreeModel *model = provider->treeModel("Persons");
    // The servers are known only once rows have arrived, so the test waits for both. The lowest of
    // 1 and 2 then becomes the server of the new record.
    QTRY_COMPARE(model->object()->servers(), (QList<int> { 1, 2 }));
    CObjectItem *item = provider->createItem("Persons", 0, model);
    QCOMPARE(item->server(), 1);
    // The disconnect further down is itself the check: it returns true only if createItem() had
    // connected the item's inserted signal to the model.
    QCOMPARE(item->parent(), provider);
    // The model follows the new record once the server has stored it.
    QVERIFY(disconnect(item, &CObjectItem::inserted, model, &CObjectModel::insertedItem));
    // A model whose list has no rows yet leaves server 0.
    CObjectTreeModel *empty = provider->sectionModel("SkudPasses", 2);
    // Nothing here waits for the rows of server 2, unlike with the model above, so there is no
    // server to take and 0 remains.
    QCOMPARE(provider->createItem("SkudPasses", 0, empty)->server(), 0);
}

void TestObjectProvider::advancedTreeModelNeedsCollection()
{
    CTreeModel *tree = provider->advancedTreeModel("Persons");
    QVERIFY(tree);
    // The type comes from the hub's collection and not from the section name passed in.
    QCOMPARE(tree->type(), hub->collections.value("Persons")->type());
    // Qualified to read the QObject parent rather than a parent() of the model class.
    QCOMPARE(tree->QObject::parent(), provider);
    // The hub shares a list for this section, but a list is not enough; only a collection counts.
    QVERIFY(!provider->advancedTreeModel("Districts"));
    // This is the name the collection was built with, not the key it is stored under.
    QVERIFY(!provider->advancedTreeModel("PersonsNew"));
}

void TestObjectProvider::serverStartReadsOwnListsAgain()
{
    // Server 0 makes a list of both servers, while the next one belongs to server 2 alone. The
    // counts further down depend on this difference.
    provider->createList("Posts", 0);
    provider->createList("Posts", 2);
    provider->treeModel("SkudPasses");
    provider->sectionModel("Areas");
    provider->getItem("Persons", 7, 2);
    CScheduleModel *schedule = provider->createScheduleModel();
    // Both spies are attached before the signals are emitted, as a spy records only what happens
    // after it was made.
    QSignalSpy scheduleStarts(schedule, &CScheduleModel::serverConnected);
    QSignalSpy scheduleLosses(schedule, &CScheduleModel::serverDisconnected);
    // The first reads of the objects above have to arrive and be wiped, so that only the repeated
    // reads are counted.
    drain();
    for (CTestPeer *peer : qAsConst(peers))
        peer->clearFrames();

    // Both signals are emitted by hand; the sessions stay up, so both peers still answer the
    // following drain().
    emit hub->serverStarted(2);
    emit hub->disconnected(1);
    drain();
    auto sections = [](const CTestPeer &peer) {
        QStringList names;
        for (const Select &select : selects(peer))
            names << select.section;
        // The order in which the lists react is not part of the check, so the names are sorted.
        names.sort();
        return names;
    };
    // Lists of every server read every server again, the list of server 2
    // only that one; the hub's wiring reads its shared lists, the record
    // object made by getItem and the model on the shared "Areas" add nothing;
    // the month grid's period list reads every server.
    QCOMPARE(sections(*peers.value(2)),
        (QStringList { "Areas", "Districts", "Posts", "Posts", "Posts", "ScheduleItems", "SkudChannels", "SkudDevices",
            "SkudPasses" }));
    // "Posts" shows how the counts come about: peer 2 gets three selects, from the shared list,
    // the list of both servers and the list of server 2. Peer 1 gets two, because the last of
    // these never asks it.
    QCOMPARE(sections(*peers.value(1)),
        (QStringList { "Areas", "Districts", "Posts", "Posts", "ScheduleItems", "SkudChannels", "SkudDevices",
            "SkudPasses" }));
    // The schedule model passes on both hub signals together with the server id, 2 for the start
    // and 1 for the loss.
    QCOMPARE(scheduleStarts.count(), 1);
    QCOMPARE(scheduleStarts.first().first().toInt(), 2);
    QCOMPARE(scheduleLosses.count(), 1);
    QCOMPARE(scheduleLosses.first().first().toInt(), 1);
}

void TestObjectProvider::cardReaderFollowed()
{
    // The provider of the fixture was made while the hub's reader was ready.
    QSignalSpy ready(provider, &CObjectProvider::cardReaderReadyChanged);
    QSignalSpy finished(provider, &CObjectProvider::readCardFinish);
    // Changed before the signal, so that a receiver asking for the state already gets the new one.
    hub->readerReady = false;
    emit hub->cardReaderStateChanged();
    QCOMPARE(ready.count(), 1);
    emit hub->readCardCompleted({ { "uid", "04a1" } });
    QCOMPARE(finished.count(), 1);
    // The card data passes through the provider with its uid unchanged.
    QCOMPARE(finished.first().first().toMap().value("uid").toString(), QString("04a1"));

    // A released provider no longer follows the reader.
    delete provider;
    // The member is refilled straight away so that it does not keep pointing at the deleted
    // provider; the page owns the new one.
    provider = new CObjectProvider(page);
    QSignalSpy again(provider, &CObjectProvider::cardReaderReadyChanged);
    emit hub->cardReaderStateChanged();
    QCOMPARE(again.count(), 1);
}

void TestObjectProvider::selectionDialogAccepted()
{
    CObjectTreeModel *persons = provider->treeModel("Persons");
    // One "Persons" row from each of the two servers; the dialog is to open on records that are
    // already there.
    QTRY_COMPARE(persons->object()->rowCount(), 2);
    // QPointer turns null when its object is destroyed, which is how the test sees after the call
    // whether the dialog still exists.
    QPointer<QDialog> opened;
    QPointer<CObjectTreeModel> shown;
    QString title;
    QSize size;
    bool centred = false;
    bool parentless = false;
    bool pageGiven = false;
    // The handler copies out what it needs while the dialog is open, because by the time the
    // checks run the dialog is gone.
    whenDialogOpens([&](QDialog *dialog) {
        opened = dialog;
        title = dialog->windowTitle();
        size = dialog->size();
        // (screen left + right) / 2 - (width - 1) / 2, the same for the top.
        centred = dialog->geometry() == centredOnArea(dialog->screen()->availableGeometry(), dialog->size());
        parentless = !dialog->parent();
        QQmlContext *context = pageContext(dialog);
        QVERIFY(context);
        // Both context properties must be the very objects, since the page calls back into them.
        pageGiven = context->contextProperty("dialog").value<QObject *>() == dialog
            && context->contextProperty("provider").value<QObject *>() == provider;
        shown = qobject_cast<CObjectTreeModel *>(context->contextProperty("model").value<QObject *>());
        TestSupport::grab(dialog, "objectprovider", "selection-dialog");
        auto *selection = qobject_cast<CSelectionDialog *>(dialog);
        QVERIFY(selection);
        // Stores the choice as a page would and then accepts; only an accepted dialog hands this
        // map back to the caller.
        selection->setResult({ { "id", 7 }, { "type", "Persons" } });
        dialog->accept();
    });
    // Blocks until the handler has closed the dialog, so the captured values are complete from
    // here on.
    const QVariantMap result = provider->openSelectionDialog(persons, 1);
    QCOMPARE(result, (QVariantMap { { "id", 7 }, { "type", "Persons" } }));
    QVERIFY(opened.isNull()); // deleted, not later
    // The title used when the caller gives none.
    QCOMPARE(title, QString("Select item"));
    QCOMPARE(size.height(), 540);
    QVERIFY(centred);
    QVERIFY(parentless);
    QVERIFY(pageGiven);
    // The dialog's model shares the records and stays with the provider.
    QVERIFY(shown);
    // A separate model means that its server, columns and levels can change without touching the
    // model the caller is showing.
    QVERIFY(shown != persons);
    QCOMPARE(shown->object(), persons->object());
    QCOMPARE(shown->QObject::parent(), provider);
    QCOMPARE(shown->server(), 1);
    QCOMPARE(shown->columnCount(), 1); // shown as a list
    // The same levels that defaultLevels() expects from selectionGroups() for "Persons".
    QCOMPARE(describe(shown->groups()), QString("0 district Districts 1 0; 1 id Persons 0 0"));
}

void TestObjectProvider::selectionDialogCancelled()
{
    CObjectTreeModel *posts = provider->sectionModel("Posts");
    QPointer<QDialog> opened;
    whenDialogOpens([&](QDialog *dialog) {
        opened = dialog;
        dialog->reject();
    });
    // Cancelling gives an empty map here, whereas the advanced dialog returns an id of 0.
    QCOMPARE(provider->openSelectionDialog(posts), QVariantMap());
    QVERIFY(opened.isNull());
}

void TestObjectProvider::selectionDialogWithoutModel()
{
    // No handler is armed in this test, so the call has to return by itself. An equal window count
    // shows that no dialog was created and left behind.
    const int windows = QApplication::topLevelWidgets().size();
    QCOMPARE(provider->openSelectionDialog(), QVariantMap());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

void TestObjectProvider::cameraDialogForOwner()
{
    CImageView owner;
    QPointer<QDialog> opened;
    bool camera = false;
    bool parentless = false;
    bool modal = false;
    QObject *given = nullptr;
    whenDialogOpens([&](QDialog *dialog) {
        opened = dialog;
        // The cast result becomes true only if the dialog really is an FWebCamera.
        camera = qobject_cast<FWebCamera *>(dialog);
        parentless = !dialog->parent();
        modal = dialog->isModal();
        if (QQmlContext *context = pageContext(dialog))
            given = context->contextProperty("owner").value<QObject *>();
        dialog->reject();
    });
    provider->openCameraDialog(&owner);
    QVERIFY(camera);
    QVERIFY(parentless);
    QVERIFY(modal);
    // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
    QCOMPARE(given, static_cast<QObject *>(&owner));
    QVERIFY(opened.isNull()); // deleted once closed
}

void TestObjectProvider::advancedSelectionDialog()
{
    CTreeModel *given = provider->advancedTreeModel("Persons");
    QPointer<QDialog> opened;
    // Watched through a QPointer because the dialog's tree must be gone some time after the call,
    // while the given tree stays.
    QPointer<QObject> tree;
    QString title;
    int height = 0;
    bool centred = false;
    whenDialogOpens([&](QDialog *dialog) {
        opened = dialog;
        title = dialog->windowTitle();
        height = dialog->height();
        // (screen left + right) / 2 - (width - 1) / 2, the same for the top.
        centred = dialog->geometry() == centredOnArea(dialog->screen()->availableGeometry(), dialog->size());
        QQmlContext *context = pageContext(dialog);
        QVERIFY(context);
        tree = context->contextProperty("treeModel").value<QObject *>();
        // This dialog's result carries the server beside the id, and the map comes back to the
        // caller as it was set.
        qobject_cast<CSelectionDialog *>(dialog)->setResult({ { "id", 7 }, { "server", 1 } });
        dialog->accept();
    });
    QCOMPARE(provider->openAdvancedSelectionDialog(given, "Pick a person"),
        (QVariantMap { { "id", 7 }, { "server", 1 } }));
    QVERIFY(opened.isNull());
    QCOMPARE(title, QString("Pick a person"));
    QCOMPARE(height, 540);
    QVERIFY(centred);
    // A new tree over the hub's collection, released after the dialog.
    QVERIFY(tree);
    QVERIFY(tree != given);
    // The new tree reads the same kind of data as the given one although it is a different object.
    QCOMPARE(qobject_cast<CTreeModel *>(tree.data())->type(), given->type());
    // The tree is released with a deferred delete, and no event loop runs in the test at this
    // point to carry it out, so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tree.isNull());

    // Cancelled: the dialog's own {"id": 0}, which callers test.
    whenDialogOpens([](QDialog *dialog) { dialog->reject(); });
    QCOMPARE(provider->openAdvancedSelectionDialog(given, "Pick a person"), (QVariantMap { { "id", 0 } }));
}

void TestObjectProvider::advancedSelectionDialogWithoutCollection()
{
    const int windows = QApplication::topLevelWidgets().size();
    // A tree without a collection offers nothing to choose from, so the call must return an empty
    // map without opening a window, just as for a null tree.
    CTreeModel orphan(nullptr);
    QCOMPARE(provider->openAdvancedSelectionDialog(&orphan, "Nothing"), QVariantMap());
    QCOMPARE(provider->openAdvancedSelectionDialog(nullptr, "Nothing"), QVariantMap());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

void TestObjectProvider::itemDialogDefaultSize()
{
    QPointer<QDialog> opened;
    QSize size;
    QString title;
    bool centred = false;
    QVariantMap given;
    QImage shot;
    whenDialogOpens([&](QDialog *dialog) {
        opened = dialog;
        size = dialog->size();
        title = dialog->windowTitle();
        centred = centredOnScreen(dialog);
        QQmlContext *context = pageContext(dialog);
        QVERIFY(context);
        // Read by name while the page exists; the values are copies and can be compared after the
        // dialog has closed.
        for (const char *name : { "path", "type", "server", "uid", "params" })
            given.insert(name, context->contextProperty(name));
        QVERIFY(context->contextProperty("dialog").value<QObject *>() == dialog);
        QVERIFY(context->contextProperty("provider").value<QObject *>() == provider);
        // Grabbed before closing, as there is nothing left to draw afterwards.
        shot = TestSupport::grab(dialog, "objectprovider", "item-dialog");
        dialog->close();
    });
    // The record id comes before the server in this call, 7 and then 2. No size is given, so the
    // default of 640 by 540 applies.
    provider->openItemDialog("Items/Persons.qml", "Persons", "Person", 7, 2, { { "mode", "edit" } });
    QVERIFY(opened.isNull());
    QCOMPARE(size, QSize(640, 540));
    QCOMPARE(title, QString("Person"));
    QVERIFY(centred);
    QCOMPARE(given.value("path").toString(), QString("Items/Persons.qml"));
    QCOMPARE(given.value("type").toString(), QString("Persons"));
    QCOMPARE(given.value("server").toInt(), 2);
    QCOMPARE(given.value("uid").toInt(), 7);
    QCOMPARE(given.value("params").toMap(), (QVariantMap { { "mode", "edit" } }));
    // The page is shown: dark text on the white page.
    QVERIFY(!shot.isNull());
    // More than half of the picture must be pure white, and the next check needs rows with dark
    // text. Together they tell a loaded page from an empty one.
    QVERIFY(TestSupport::colourShare(shot, Qt::white) > 0.5);
    QVERIFY(!TestSupport::inkRows(shot, Qt::black, 100).isEmpty());

    whenDialogOpens([&](QDialog *dialog) {
        size = dialog->size();
        dialog->close();
    });
    // An explicit size replaces the default; the second handler stores it in the same variable.
    provider->openItemDialog("Items/Posts.qml", "Posts", "Post", 1, 1, {}, 800, 600);
    QCOMPARE(size, QSize(800, 600));
}

void TestObjectProvider::personsExchangeThroughTreeServer()
{
    CDataCollection *persons = hub->collections.value("Persons");
    // init() connects only the shared lists to the hub's server signal, so the collection has to
    // be told of its server directly.
    persons->onServerConnected(1);
    QTRY_COMPARE(persons->server(), 1);
    CPersonsTreeModel *tree = provider->personsTreeModel();
    // The tree takes its server from the collection, and that server alone receives the export and
    // the import below.
    QCOMPARE(tree->server(), 1);
    CExecutor *executor = provider->createExecutor();

    // Only this call has both an executor and a tree. The two that follow must send nothing, which
    // the single export frame counted below confirms.
    provider->exportJson(executor, tree);
    provider->exportJson(nullptr, tree);
    provider->exportJson(executor, nullptr);

    QTemporaryDir directory;
    const QString path = directory.filePath("persons.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"persons": []})");
    file.close();
    // Replaces the real file dialog until it is set back to null further down; a real one would
    // wait for a user.
    FilePicker::setPicker(pickFile);
    picked = PickedFile();
    picked.answer = path;
    provider->importJson(executor, tree);
    // The wording and the file pattern are part of what is checked, as the user sees them in the
    // dialog.
    QCOMPARE(picked.caption, QString("Import JSON from file"));
    QCOMPARE(picked.filter, QString("JSON (*.json)"));
    // The dialog starts on the desktop. value(0) gives an empty path on a system that reports no
    // such location.
    QCOMPARE(picked.start, QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0));
    // Cancelled: nothing is sent.
    picked.answer.clear();
    provider->importJson(executor, tree);
    // Without a tree nothing is asked or sent.
    picked = PickedFile();
    picked.answer = path;
    provider->importJson(executor, nullptr);
    provider->importJson(nullptr, tree);
    // With either argument missing the picker was never called, so the caption is still empty
    // after the reset.
    QVERIFY(picked.caption.isEmpty());
    FilePicker::setPicker(nullptr);

    drain();
    auto sent = [](const CTestPeer::Frame &frame) {
        return CPeerSectionStore::paramsList(frame.params.value("params").toByteArray());
    };
    const QList<CTestPeer::Frame> exports = peers.value(1)->frames("exportJson(params)");
    QCOMPARE(exports.size(), 1);
    // An export takes no arguments, yet its parameter list holds one empty map.
    QCOMPARE(sent(exports.first()), TParams { QVariantMap() });
    const QList<CTestPeer::Frame> imports = peers.value(1)->frames("importJson(params)");
    QCOMPARE(imports.size(), 1);
    // The file's text is sent unchanged under the key "content". Only one import arrives out of
    // four calls: one was cancelled and two lacked an argument.
    QCOMPARE(sent(imports.first()), (TParams { { { "content", R"({"persons": []})" } } }));
    // Server 2 is connected as well, so its empty record shows that the calls are not sent to both
    // servers.
    QVERIFY(peers.value(2)->frames("exportJson(params)").isEmpty());
    QVERIFY(peers.value(2)->frames("importJson(params)").isEmpty());
}

void TestObjectProvider::pagesCallFactories_data()
{
    // JavaScript text that is pasted into a QML property and evaluated there, so the arguments use
    // script syntax.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("className");
    QTest::newRow("sectionModel") << "provider.sectionModel(\"Posts\")" << "CObjectTreeModel";
    QTest::newRow("treeModelCached") << "provider.treeModelCached(\"Persons\", 1, {\":archive\": false})"
                                     << "CObjectTreeModel";
    QTest::newRow("createList") << "provider.createList(\"Posts\", 1)" << "CObjectList";
    QTest::newRow("getItem") << "provider.getItem(\"Persons\", 7, 1)" << "CObjectItem";
    QTest::newRow("createItem") << "provider.createItem(\"Persons\", 1)" << "CObjectItem";
    QTest::newRow("getReport") << "provider.getReport(3, 1)" << "CReport";
    QTest::newRow("createExecutor") << "provider.createExecutor()" << "CExecutor";
    QTest::newRow("intercomAbonentsCollection") << "provider.intercomAbonentsCollection(1)" << "CObjectCollection";
    QTest::newRow("advancedTreeModel") << "provider.advancedTreeModel(\"Persons\")" << "CTreeModel";
    QTest::newRow("eventsQueueModel") << "provider.eventsQueueModel(1, {})" << "CEventsQueueModel";
    QTest::newRow("eventsModel") << "provider.eventsModel(1)" << "CEventsModel";
    QTest::newRow("activityModel") << "provider.activityModel(1)" << "CActivityModel";
    QTest::newRow("intercomEventsModel") << "provider.intercomEventsModel(1)" << "CIntercomEventsModel";
    QTest::newRow("personsModel") << "provider.personsModel()" << "CPersonsModel";
    QTest::newRow("personsTreeModel") << "provider.personsTreeModel()" << "CPersonsTreeModel";
    QTest::newRow("intercomNumbersPlansModel") << "provider.intercomNumbersPlansModel(1, 2)"
                                               << "CIntercomNumbersPlansModel";
    QTest::newRow("skudChannelsModel") << "provider.skudChannelsModel()" << "CSkudChannelsModel";
    QTest::newRow("skudDeviceModel") << "provider.skudDeviceModel()" << "CSkudDeviceModel";
    QTest::newRow("parkingDeviceModel") << "provider.parkingDeviceModel()" << "CParkingDeviceModel";
    QTest::newRow("videoServerDeviceModel") << "provider.videoServerDeviceModel()" << "CVideoServerDeviceModel";
    QTest::newRow("createScheduleModel") << "provider.createScheduleModel()" << "CScheduleModel";
    QTest::newRow("createTimeZonesModel") << "provider.createTimeZonesModel()" << "CTimeZonesModel";
    QTest::newRow("createDutyTimeZonesModel") << "provider.createDutyTimeZonesModel(7, 1, 0)"
                                              << "CDutyTimeZonesModel";
    // The result is checked only for being valid, since no class name is given. The collection
    // made by one call is passed on to the other within the script.
    QTest::newRow("createParamsCollection") << "provider.appendParams(provider.createParamsCollection(), {a: 1})"
                                            << "";
}

// A page calls the factories from QML and gets the objects.
void TestObjectProvider::pagesCallFactories()
{
    QFETCH(QString, call);
    QFETCH(QString, className);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("provider", provider);
    QQmlComponent component(&engine);
    // The call becomes the initial value of a property, so it runs while the component is being
    // created.
    component.setData(("import QtQml 2.15\nQtObject { property var made: " + call + " }").toUtf8(), QUrl());
    QScopedPointer<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    const QVariant made = page->property("made");
    // Rows without a class name end here, because their value is not expected to be a QObject.
    if (className.isEmpty()) {
        QVERIFY(made.isValid());
        return;
    }
    QObject *object = made.value<QObject *>();
    // When the value does not convert to an object, the message names the type that QML received,
    // for example an unregistered class.
    QVERIFY2(object, qPrintable(made.typeName() ? QString(made.typeName()) : QString("no value")));
    QCOMPARE(QString(object->metaObject()->className()), className);
    // The object lives as long as its Qt parent, not as long as QML holds it.
    QPointer<QObject> kept(object);
    // Dropping the page removes the only QML reference. The garbage collector then runs, and
    // deferred deletes are delivered at once. An object without a parent could be collected here,
    // while one with a Qt parent stays.
    page.reset();
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
}

// The provider on the application hub itself: the card reader and the
// hub's helper-program clients reach it through the interface below the hub.
class TestProviderOnHub : public QObject
{
    Q_OBJECT
private slots:
    void followsCardReaderAndClientsOfHub();
    void buildsOnSharedListsOfHub();
};

void TestProviderOnHub::buildsOnSharedListsOfHub()
{
    // Declared before the page, so it is destroyed after the page and the provider, which use its
    // lists.
    CDataProvider hub;
    // Set before the provider is made, because the provider finds its hub through this global.
    g_DATAPROVIDER = &hub;
    // The hub is started first; the following check makes sure its shared lists exist, as a null
    // list would make the comparisons below meaningless.
    hub.start();
    QVERIFY(hub.object("Areas"));
    QObject page;
    auto *provider = new CObjectProvider(&page);
    QCOMPARE(provider->sectionModel("Areas")->object(), hub.object("Areas"));
    QCOMPARE(provider->skudDeviceModel()->object(), hub.object("SkudDevices"));
    QCOMPARE(provider->skudChannelsModel()->object(), hub.object("SkudChannels"));
    CObjectTreeModel *passes = provider->sectionModel("SkudPasses");
    QVERIFY(passes->object());
    // The application hub does not share this section either, so the model owns its list, as it
    // does with TestHub.
    QCOMPARE(passes->object()->QObject::parent(), passes);
    CTreeModel *persons = provider->advancedTreeModel("Persons");
    QVERIFY(persons);
    QCOMPARE(persons->type(), hub.collection("Persons")->type());
    // "Posts" has no collection in the hub, so there is no tree to build.
    QVERIFY(!provider->advancedTreeModel("Posts"));
    // Cleared before the local hub is destroyed, so that the global does not point at a dead
    // object.
    g_DATAPROVIDER = nullptr;
}

void TestProviderOnHub::followsCardReaderAndClientsOfHub()
{
    // Made before the hub so that the hub finds the fake reader, and destroyed after it.
    FakeReaderScope reader;
    reader.present({ fakeClassicCard(QByteArray::fromHex("01020304")) });
    CDataProvider hub;
    g_DATAPROVIDER = &hub;
    QSignalSpy hubReady(&hub, &CDataProvider::cardReaderStateChanged);
    QObject page;
    auto *provider = new CObjectProvider(&page);
    QSignalSpy ready(provider, &CObjectProvider::cardReaderReadyChanged);
    QSignalSpy finished(provider, &CObjectProvider::readCardFinish);
    // This check shows that the provider took its hub from the global.
    QCOMPARE(provider->dataProvider(), static_cast<CAbstractDataProvider *>(&hub));
    // Checked for null first, otherwise the comparison below would also hold for two null
    // pointers.
    QVERIFY(provider->twainProvider());
    QCOMPARE(provider->twainProvider(), hub.twainProvider());
    QCOMPARE(provider->fingerPrintProvider(), hub.fingerPrintProvider());

    // The reader is noticed asynchronously, so the test waits up to 20 seconds for the hub's
    // signal. By then the provider must have passed it on exactly once.
    QVERIFY(hubReady.wait(20000));
    QCOMPARE(ready.count(), 1);
    // The list is wrapped with fromValue() so that it keeps its QList<int> type inside the
    // variant.
    QVERIFY(hub.execCard(new QVariantHash { { "mode", 0 }, { "allowTypes", QVariant::fromValue(QList<int> { 1 }) } }));
    QTRY_COMPARE(finished.count(), 1);
    // The expected map comes from the hub's own conversion of the same four bytes, so the test
    // does not depend on how card numbers are written.
    QCOMPARE(finished.first().first().toMap(), hub.cardNumber(QByteArray::fromHex("01020304")));
    g_DATAPROVIDER = nullptr;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Both test classes run in one process under the same QApplication, which the widgets and
    // dialogs need. The combined result becomes the exit code.
    return TestSupport::runTests<TestObjectProvider, TestProviderOnHub>(argc, argv);
}

#include "tst_objectprovider.moc"
