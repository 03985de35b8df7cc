/*
 * Checks the flat or per-server tree that CSkudChannelsModel builds from the hub's "SkudChannels"
 * list. Before each test a fresh hub with servers 1 and 2 is made and published through
 * g_DATAPROVIDER, and the models are built after that. Tests feed JSON rows or push an event into
 * the list, then read the model back as indented text, by index or through its signals. Afterwards
 * the hub is released, so nothing carries over between data rows.
 */
#include "cobjectlist.h"
#include "cskudchannelsmodel.h"
#include "ctreeitem.h"
#include "devicefixture.h"
#include "rpctestsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace DeviceFixture;

namespace {

const QStringList channelFields { "id", "name", "descriptor", "flags", "enable" };

// Only Entrance has flags, so only it is written with brackets, as "Entrance [10]". Store room is
// the one disabled row.
const char oneServer[] = R"([
    { "id": 1, "name": "Entrance", "descriptor": "north", "flags": "10", "enable": true },
    { "id": 2, "name": "Store room", "enable": false },
    { "id": 3, "name": "Loading bay", "enable": true } ])";

// Server 2's rows come first; the first server holds three channels.
const char twoServers[] = R"([
    { "server": 2, "id": 11, "name": "Gate", "enable": true },
    { "server": 2, "id": 12, "name": "Barrier", "enable": true },
    { "server": 1, "id": 1, "name": "Entrance", "enable": true },
    { "server": 1, "id": 2, "name": "Store room", "enable": true },
    { "server": 1, "id": 3, "name": "Loading bay", "enable": true } ])";

} // namespace

// The access channel picker over the hub's shared channel list.
class TestChannelsModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void trees_data();
    void trees();
    void nodeFields();
    void insertedChannelBecomesCurrent();
    void rowInTree();
    void collapsedIds();

private:
    CDeviceHub *hub = nullptr;
    // Taken from the hub in init() and dropped together with it.
    CObjectList *channels = nullptr;
};

void TestChannelsModel::init()
{
    hub = new CDeviceHub({ 1, 2 });
    g_DATAPROVIDER = hub;
    channels = hub->share("SkudChannels");
}

void TestChannelsModel::cleanup()
{
    RpcTest::releaseHub(hub);
    hub = nullptr;
    channels = nullptr;
}

// In the tree column two spaces indent each level, and an empty string means no rows at all, not
// even a server heading.
void TestChannelsModel::trees_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("enabledOnly");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("tree");

    QTest::newRow("one server is flat") << oneServer << false << QString()
                                        << "Entrance [10]\nStore room\nLoading bay";
    QTest::newRow("enabled only") << oneServer << true << QString() << "Entrance [10]\nLoading bay";
    QTest::newRow("servers 2 and 1: server 1 first")
        << twoServers << false << QString()
        << "Server 1\n  Entrance\n  Store room\n  Loading bay\nServer 2\n  Gate\n  Barrier";
    // Store room and Loading bay both contain "o", but Store room is disabled, so a row has to
    // pass both tests.
    QTest::newRow("enabled only with a filter hides a disabled match")
        << oneServer << true << "o" << "Loading bay";
    QTest::newRow("a filter in capitals") << oneServer << false << "ROOM" << "Store room";
    // Only Barrier contains "ar". Server 1 keeps its heading with nothing below it, so the filter
    // removes channels, not servers.
    QTest::newRow("a filter under each server") << twoServers << false << "ar"
                                                << "Server 1\nServer 2\n  Barrier";
    QTest::newRow("no records") << "[]" << false << QString() << QString();
    // Server 3 is unknown to the hub: left out of a tree with several servers.
    QTest::newRow("unknown server left out")
        << R"([ { "server": 3, "id": 1, "name": "Lost" }, { "server": 1, "id": 1, "name": "Kept" } ])" << false
        << QString() << "Server 1\n  Kept";
}

void TestChannelsModel::trees()
{
    QFETCH(QString, rows);
    QFETCH(bool, enabledOnly);
    QFETCH(QString, filter);
    QFETCH(QString, tree);
    CSkudChannelsModel model(nullptr, 0, enabledOnly);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The model exists before the rows arrive, so it has to follow the list by itself, with the
    // tester watching the change.
    feed(channels, channelFields, rows);
    model.setFilter(filter);
    QCOMPARE(dump(model), tree);
    // The spies start after the feed and the filter, so the counts of 1 belong to view() alone.
    QSignalSpy updated(&model, &CObjectModel::updated);
    QSignalSpy cleared(&model, &CObjectModel::cleared);
    model.view();
    QCOMPARE(dump(model), tree);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(cleared.count(), 1);
}

void TestChannelsModel::nodeFields()
{
    feed(channels, channelFields, oneServer);
    // Here the list is filled first, so the model must pick up rows that are already there.
    CSkudChannelsModel model(nullptr, 1, false);
    QCOMPARE(model.server(), 1);
    const QModelIndex first = model.index(0, 0);
    QCOMPARE(model.item(first)->parentItem(), model.rootItem());
    QCOMPARE(model.itemType(first), QString("SkudChannels"));
    QCOMPARE(model.itemDelegate(first), QString("SkudChannels.qml"));
    QCOMPARE(model.itemDescription(first), QString("north"));
    QCOMPARE(model.itemFlags(first), QString("10"));
    QCOMPARE(model.itemRow(model.index(2, 0)), 2);
    QCOMPARE(model.item(first)->value(), QVariant(1));

    // The same model turns from a flat list into a tree. Indexes are fetched anew, as the old ones
    // belong to the replaced rows.
    feed(channels, channelFields, twoServers);
    const QModelIndex server = model.index(0, 0);
    QCOMPARE(model.itemDelegate(server), QString("Servers.qml"));
    QCOMPARE(model.itemDescription(server), QString("192.0.2.1:7001"));
    // A server heading is no channel record, so its row is -1.
    QCOMPARE(model.itemRow(server), -1);
    QCOMPARE(model.itemServer(model.index(1, 0, model.index(1, 0))), 2);
}

void TestChannelsModel::insertedChannelBecomesCurrent()
{
    feed(channels, channelFields, oneServer);
    CSkudChannelsModel model(nullptr, 0, true);
    QSignalSpy current(&model, &CObjectModel::viewedCurrentItem);
    // Record 9 is not in the list yet: the request is kept without a signal until the insert event
    // brings the record.
    model.insertedItem(9, "SkudChannels");
    QCOMPARE(current.count(), 0);
    QVERIFY(!model.currentIndex().isValid());
    channels->receivedEvent(1, "SkudChannels",
        { { "operation", "insert" }, { "id", 9 }, { "name", "New door" }, { "enable", true } });
    QCOMPARE(current.count(), 1);
    const QModelIndex index = current.first().first().value<QModelIndex>();
    QCOMPARE(model.itemName(index), QString("New door"));
    QCOMPARE(model.currentIndex(), index);
    // Entrance and Loading bay hold rows 0 and 1, as the disabled Store room is left out, so the
    // new door lands in row 2.
    QCOMPARE(index.row(), 2);
}

// Rows are counted from the top with every branch open: Server 1 is 0, its channels 1 to 3, Server
// 2 is 4, Gate 5 and Barrier 6. An invalid index also gives 0, the same as the first row.
void TestChannelsModel::rowInTree()
{
    feed(channels, channelFields, twoServers);
    CSkudChannelsModel model(nullptr, 0, false);
    const QModelIndex first = model.index(0, 0);
    const QModelIndex second = model.index(1, 0);
    QCOMPARE(model.rowInTree(first), 0);
    QCOMPARE(model.rowInTree(second), 4);
    QCOMPARE(model.rowInTree(model.index(1, 0, second)), 6);
    QCOMPARE(model.rowInTree(model.index(2, 0, first)), 3);
    QCOMPARE(model.rowInTree(QModelIndex()), 0);
}

void TestChannelsModel::collapsedIds()
{
    feed(channels, channelFields, twoServers);
    CSkudChannelsModel model(nullptr, 0, false);
    model.parentCollapsed(model.index(1, 0));
    // Collapsing twice counts once, since the single parentExpanded() below undoes both. The key
    // is the server's id, 2, not its row, 1.
    model.parentCollapsed(model.index(1, 0));
    QVERIFY(model.parentIsCollapsed(2));
    model.setFilter("gate");
    QVERIFY(model.parentIsCollapsed(2));
    // "gate" leaves Server 1 as an empty heading, so Server 2 is still row 1 after the rebuild.
    model.parentExpanded(model.index(1, 0));
    QVERIFY(!model.parentIsCollapsed(2));
}

int runChannelsModelTests(int argc, char **argv)
{
    // qExec() returns 0 when all tests pass, which the caller can use as an exit status.
    TestChannelsModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_channelsmodel.moc"
