/*
 * Checks the trees that the access, parking, ops and video models build by joining a device list
 * with a channel or section list for each server. A test feeds both lists with JSON rows, and the
 * model's tree is compared as indented text or walked by index. The hub is new for each test and
 * data row, and a model tester follows the model through its rebuilds in most of the tests.
 * Further tests cover filters, collapse keys, channel collections, the current record and lists
 * that are deleted while a model still uses them.
 */
#include "cobjectlist.h"
#include "copsdevicemodel.h"
#include "cparkingdevicemodel.h"
#include "cskudchannelscollection.h"
#include "cskuddevicemodel.h"
#include "ctreeitem.h"
#include "cvideodevicemodel.h"
#include "cvideoserverdevicemodel.h"
#include "devicefixture.h"
#include "rpctestsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace DeviceFixture;

namespace {

const QStringList deviceFields { "id", "name", "descriptor", "flags", "online" };
const QStringList channelFields { "id", "name", "descriptor", "flags", "device" };
// Sections hang under a device like channels do, but group can also place one inside another
// section.
const QStringList sectionFields { "id", "name", "flags", "device", "group", "type" };

// Two servers and one the hub does not know (3); server 2's devices have ids
// of their own, one of its channels names server 1's device 1, another a
// device that does not exist.
const char devices[] = R"([
    { "server": 1, "id": 1, "name": "Controller A", "descriptor": "hall", "flags": "1" },
    { "server": 1, "id": 2, "name": "Controller B" },
    { "server": 3, "id": 1, "name": "Ghost controller" },
    { "server": 2, "id": 5, "name": "Controller C" },
    { "server": 2, "id": 6, "name": "controller d" } ])";

// A channel joins a device only when both server and device id agree. Four of the seven rows do:
// Door A1, Door A2, Door B1 and Door D1. Stray door names device 1, but server 2 has only devices
// 5 and 6, so it must not slip under server 1's Controller A.
const char channels[] = R"([
    { "server": 1, "id": 1, "name": "Door A1", "device": 1, "flags": "01" },
    { "server": 2, "id": 1, "name": "Stray door", "device": 1 },
    { "server": 1, "id": 2, "name": "Door A2", "device": 1 },
    { "server": 1, "id": 3, "name": "Door B1", "device": 2 },
    { "server": 2, "id": 4, "name": "Door D1", "device": 6 },
    { "server": 2, "id": 5, "name": "Orphan door", "device": 404 },
    { "server": 3, "id": 6, "name": "Ghost door", "device": 1 } ])";

// Ten lines, counted 0 to 9 from the top in rowInTree(). Flags stand in brackets and are left out
// when a row has none.
const char deviceTree[] = "Server 1\n  Controller A [1]\n    Door A1 [01]\n    Door A2\n  Controller B\n"
                          "    Door B1\nServer 2\n  Controller C\n  controller d\n    Door D1";

// Both panels have id 1, so sections can only be told apart by their server.
const char panels[] = R"([
    { "server": 1, "id": 1, "name": "Panel A" },
    { "server": 2, "id": 1, "name": "Panel B" } ])";

// A group of 0 or an empty string puts a section straight under its panel; otherwise it names the
// parent section. Nesting ends one level down: Sub group (id 3) is listed inside Group G (id 2),
// but Too deep, whose group is 3, is not. Foreign zone is dropped because server 2 has no panel 7.
const char sections[] = R"([
    { "server": 1, "id": 1, "name": "Zone 1", "device": 1, "group": 0, "type": 1 },
    { "server": 1, "id": 2, "name": "Group G", "device": 1, "group": 0, "type": 5 },
    { "server": 1, "id": 3, "name": "Sub group", "device": 1, "group": 2, "type": 5 },
    { "server": 1, "id": 4, "name": "Sub zone", "device": 1, "group": 2, "type": 1 },
    { "server": 1, "id": 5, "name": "Too deep", "device": 1, "group": 3, "type": 1 },
    { "server": 2, "id": 1, "name": "Zone B", "device": 1, "group": "", "type": 1 },
    { "server": 2, "id": 2, "name": "Foreign zone", "device": 7, "group": 0, "type": 1 } ])";

const char videoDevices[] = R"([
    { "server": 1, "id": 1, "name": "Camera hub", "online": 0 },
    { "server": 1, "id": 2, "name": "Recorder", "online": 1 },
    { "server": 2, "id": 3, "name": "Broken", "online": "yes" } ])";

// The flags shown for a camera are at most the first two characters of its own flags, followed by
// the online digit of its device. Cam 4 has "10101" on the online Recorder and gives "10" and "1",
// so "101"; Cam 3 has no flags and gives just "1". The text "yes" on Broken counts as 0, so Cam 5
// becomes "010".
const char videoChannels[] = R"([
    { "server": 1, "id": 1, "name": "Cam 1", "flags": "11", "device": 1 },
    { "server": 1, "id": 2, "name": "Cam 2", "flags": "0", "device": 1 },
    { "server": 1, "id": 3, "name": "Cam 3", "flags": "", "device": 2 },
    { "server": 1, "id": 4, "name": "Cam 4", "flags": "10101", "device": 2 },
    { "server": 2, "id": 5, "name": "Cam 5", "flags": "01", "device": 3 } ])";

const char videoTree[] = "Server 1\n  Camera hub\n    Cam 1 [110]\n    Cam 2 [00]\n  Recorder\n    Cam 3 [1]\n"
                         "    Cam 4 [101]\nServer 2\n  Broken\n    Cam 5 [010]";

// Counts all nodes below the given one, leaving out the node itself, so the invisible root adds
// nothing. A node without children gives 0.
int nodeCount(const CTreeItem *node)
{
    int count = 0;
    for (const CTreeItem *child : node->children())
        count += 1 + nodeCount(child);
    return count;
}

} // namespace

// The five device trees from two-server fixtures, written as indented text.
class TestDeviceTrees : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void skudTree();
    void emptyDeviceListHasNoServers();
    void filter_data();
    void filter();
    void sharedCollapseKey();
    void rowInTree();
    void collections();
    void currentRecord();
    void sharedListsGoingFirstLeaveAnEmptyTree();
    void parkingTree();
    void opsTree();
    void sectionInsertSelectsBothAgain();
    void videoTrees_data();
    void videoTrees();

private:
    // Builds the access tree that most tests start from. Its caller has no need to delete the
    // model, and tester is already attached to it on return.
    CSkudDeviceModel *skudModel();

    CDeviceHub *hub = nullptr;
    // Kept as a member because skudModel() creates it and the test goes on using it after that
    // call.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

void TestDeviceTrees::init()
{
    hub = new CDeviceHub({ 1, 2 });
    g_DATAPROVIDER = hub;
    // Just the two access lists are shared in advance. The parking, ops and video tests reach
    // their lists through the model they build.
    hub->share("SkudDevices");
    hub->share("SkudChannels");
}

void TestDeviceTrees::cleanup()
{
    // The tester goes first, so it does not watch a model while the hub and its lists are torn
    // down.
    tester.reset();
    RpcTest::releaseHub(hub);
    hub = nullptr;
}

CSkudDeviceModel *TestDeviceTrees::skudModel()
{
    auto *model = new CSkudDeviceModel(hub);
    tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Channels alone show nothing, as the tree starts from devices. The rows appear once the
    // device list is filled.
    feed(hub->object("SkudChannels"), channelFields, channels);
    feed(hub->object("SkudDevices"), deviceFields, devices);
    return model;
}

void TestDeviceTrees::skudTree()
{
    CSkudDeviceModel *model = skudModel();
    QCOMPARE(dump(*model), QString(deviceTree));
    QCOMPARE(model->objectChannels(), hub->object("SkudChannels"));
    QCOMPARE(model->object(), hub->object("SkudDevices"));
    const QModelIndex server = model->index(0, 0);
    QCOMPARE(model->itemDelegate(server), QString("Servers.qml"));
    QCOMPARE(model->itemDescription(server), QString("192.0.2.1:7001"));
    const QModelIndex device = model->index(0, 0, server);
    QCOMPARE(model->itemDelegate(device), QString("SkudDevices.qml"));
    QCOMPARE(model->itemDescription(device), QString("hall"));
    // Depth counts from the server headings: a device is at 1 and its channel at 2. The row is the
    // place among siblings, so Door A2 has row 1, while value() is the record id, 2.
    QCOMPARE(model->item(device)->depth, 1);
    const QModelIndex channel = model->index(1, 0, device);
    QCOMPARE(model->itemType(channel), QString("SkudChannels"));
    QCOMPARE(model->itemDelegate(channel), QString("SkudChannels.qml"));
    QCOMPARE(model->item(channel)->row, 1);
    QCOMPARE(model->item(channel)->depth, 2);
    QCOMPARE(model->item(channel)->value(), QVariant(2));

    // A pushed channel change rebuilds the tree.
    hub->object("SkudChannels")->receivedEvent(1, "SkudChannels", { { "operation", "update" }, { "id", 3 },
        { "name", "Door B1 renamed" } });
    // The event carries only the id and the new name. The four leading spaces check that the door
    // still sits at channel depth, so the device it was fed with is kept.
    QVERIFY(dump(*model).contains("    Door B1 renamed"));
}

// Channels are present but the device list was never filled, so there are no headings and no
// collection for server 1. The view still reports updated once, so a listener is not left waiting
// on an empty tree.
void TestDeviceTrees::emptyDeviceListHasNoServers()
{
    CSkudDeviceModel model(hub);
    feed(hub->object("SkudChannels"), channelFields, channels);
    QSignalSpy updated(&model, &CObjectModel::updated);
    model.view();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(updated.count(), 1);
    QVERIFY(!model.skudChannelsCollection(1));
}

// A filter is matched against device names only. While it is set, channels are not listed, even
// below a device that matches, and both server headings stay.
void TestDeviceTrees::filter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("tree");
    QTest::newRow("any letter case, devices only") << "CONTROLLER d" << "Server 1\nServer 2\n  controller d";
    QTest::newRow("every server lists its matches") << "troll"
                                                    << "Server 1\n  Controller A [1]\n  Controller B\n"
                                                       "Server 2\n  Controller C\n  controller d";
    QTest::newRow("channel names do not match") << "door" << "Server 1\nServer 2";
}

void TestDeviceTrees::filter()
{
    QFETCH(QString, filter);
    QFETCH(QString, tree);
    CSkudDeviceModel *model = skudModel();
    model->setFilter(filter);
    QCOMPARE(dump(*model), tree);
    model->clearFilter();
    QCOMPARE(dump(*model), QString(deviceTree));
    // A device with id 0 is listed, but never by a filter.
    feed(hub->object("SkudDevices"), deviceFields, R"([ { "server": 1, "id": 0, "name": "Controller zero" } ])");
    QVERIFY(dump(*model).contains("  Controller zero"));
    model->setFilter("zero");
    // The only device left belongs to server 1, yet both servers are headed: with a device list
    // that is not empty, headings do not depend on what is found below them.
    QCOMPARE(dump(*model), QString("Server 1\nServer 2"));
}

void TestDeviceTrees::sharedCollapseKey()
{
    CSkudDeviceModel *model = skudModel();
    const QModelIndex second = model->index(1, 0, model->index(0, 0));
    model->parentCollapsed(second);
    model->parentCollapsed(second);
    // The key comes to 11001 and names no server. Row 1 under Server 1 (Controller B) and row 1
    // under Server 2 (controller d) therefore share it, and collapsing either one marks both.
    const int key = 1 * 11000 + 1;
    QVERIFY(model->parentIsCollapsed(key));
    const QModelIndex other = model->index(1, 0, model->index(1, 0));
    QCOMPARE(model->item(other)->parentKey(other.row()), key);
    // The parent map keeps the first parent of each key: server 1's device.
    QCOMPARE(model->parentIndex(key), second);
    // -1 is the key of no parent: it maps to an invalid index, and a top row such as 0 has it as
    // its parent.
    QCOMPARE(model->parentIndex(-1), QModelIndex());
    QCOMPARE(model->parentNode(0), -1);
    // Rebuilds keep the collapsed keys.
    model->setFilter("x");
    model->clearFilter();
    QVERIFY(model->parentIsCollapsed(key));
    // Opened through server 2's device, although server 1's was collapsed, and twice. One call
    // clears the shared key.
    model->parentExpanded(model->index(1, 0, model->index(1, 0)));
    QVERIFY(!model->parentIsCollapsed(key));
    // An invalid index is not ignored: it is stored under -1.
    model->parentCollapsed(QModelIndex());
    QVERIFY(model->parentIsCollapsed(-1));
}

// All branches count as open: Server 1 is 0, Controller A 1, its doors 2 and 3, Controller B 4,
// Door B1 5, Server 2 is 6, and Door D1 at the very end is 9.
void TestDeviceTrees::rowInTree()
{
    CSkudDeviceModel *model = skudModel();
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(model->rowInTree(first), 0);
    QCOMPARE(model->rowInTree(model->index(1, 0, first)), 4);
    QCOMPARE(model->rowInTree(model->index(1, 0)), 6);
    QCOMPARE(model->rowInTree(model->index(0, 0, model->index(1, 0, model->index(1, 0)))), 9);
    QCOMPARE(model->rowInTree(QModelIndex()), 0);
}

// Collections and their items are handed out as pointers that others may hold, so repeated calls
// and rebuilds must give the same objects. The model is their parent. An unknown server gives null
// for both the collection and the item.
void TestDeviceTrees::collections()
{
    CSkudDeviceModel *model = skudModel();
    CSkudChannelsCollection *one = model->skudChannelsCollection(1);
    CSkudChannelsCollection *two = model->skudChannelsCollection(2);
    QVERIFY(one && two && one != two);
    QCOMPARE(one->server(), 1);
    QCOMPARE(two->server(), 2);
    QCOMPARE(one->parent(), model);
    QVERIFY(!model->skudChannelsCollection(3));
    QVERIFY(!model->skudChannelsCollectionItem(3, 1));
    // Items are looked up by server and channel id; 2 and 4 are Door D1.
    CSkudChannelsCollectionItem *item = model->skudChannelsCollectionItem(2, 4);
    QVERIFY(item);
    QCOMPARE(item->id(), 4);
    QCOMPARE(model->skudChannelsCollectionItem(2, 4), item);
    model->setFilter("C");
    model->clearFilter();
    QCOMPARE(model->skudChannelsCollection(1), one);
    QCOMPARE(model->skudChannelsCollectionItem(2, 4), item);
    // Asking for server 3 and rebuilding twice must not have left further collections behind.
    QCOMPARE(model->findChildren<CSkudChannelsCollection *>().size(), 2);
}

void TestDeviceTrees::currentRecord()
{
    CSkudDeviceModel *model = skudModel();
    QSignalSpy current(model, &CObjectModel::viewedCurrentItem);
    // The section is needed next to the id, because device and channel ids overlap. The record is
    // looked up when the view is built, and the two calls together give one signal.
    model->setCurrentData(3, "SkudChannels");
    model->view();
    QCOMPARE(current.count(), 1);
    const QModelIndex index = current.first().first().value<QModelIndex>();
    QCOMPARE(model->itemName(index), QString("Door B1"));
    // Door B1 is the only child of Controller B, so its row is 0 within that parent, not its place
    // in the whole tree.
    QCOMPARE(index.row(), 0);
}

void TestDeviceTrees::sharedListsGoingFirstLeaveAnEmptyTree()
{
    CSkudDeviceModel *model = skudModel();
    // The list is deleted behind the model's back. Every later rebuild has to cope without it and
    // list the devices on their own.
    delete hub->object("SkudChannels");
    model->setFilter("controller");
    QCOMPARE(dump(*model), QString("Server 1\n  Controller A [1]\n  Controller B\nServer 2\n  Controller C\n  controller d"));
    model->clearFilter();
    QVERIFY(!model->objectChannels());
    QCOMPARE(dump(*model), QString("Server 1\n  Controller A [1]\n  Controller B\nServer 2\n  Controller C\n  controller d"));
    delete hub->object("SkudDevices");
    // Losing the device list empties the tree at once, before any rebuild is asked for. The filter
    // below then runs with neither list left.
    QCOMPARE(model->rowCount(), 0);
    model->setFilter("x");
    QCOMPARE(model->rowCount(), 0);
    // This test deletes the model itself, so the tester has to be gone before that.
    tester.reset();
    delete model;
}

// Same rows and same expected tree as for the access devices; what differs is the pair of lists
// and the delegate name, which follows the list a record comes from.
void TestDeviceTrees::parkingTree()
{
    CParkingDeviceModel model(hub);
    tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.object() && model.objectChannels());
    QCOMPARE(model.object()->section(), QString("ParkingDevices"));
    QCOMPARE(model.objectChannels()->section(), QString("ParkingChannels"));
    feed(model.objectChannels(), channelFields, channels);
    feed(model.object(), deviceFields, devices);
    QString expected = QString(deviceTree);
    QCOMPARE(dump(model), expected);
    // The path leads through Server 1 and Controller A to Door A1.
    QCOMPARE(model.itemDelegate(model.index(0, 0, model.index(0, 0, model.index(0, 0)))), QString("ParkingChannels.qml"));
}

void TestDeviceTrees::opsTree()
{
    COpsDeviceModel model(hub);
    tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy appended(&model, &CObjectModel::appendItem);
    QCOMPARE(model.rowCount(), 0);
    feed(model.objectSections(), sectionFields, sections);
    feed(model.object(), deviceFields, panels);
    QCOMPARE(dump(model),
        QString("Server 1\n  Panel A\n    Zone 1\n    Group G\n      Sub group\n      Sub zone\n"
                "Server 2\n  Panel B\n    Zone B"));
    const QModelIndex group = model.index(1, 0, model.index(0, 0, model.index(0, 0)));
    QCOMPARE(model.itemDelegate(group), QString("OpsSections.qml"));
    QCOMPARE(model.itemDescription(group), QString("1"));
    const QModelIndex sub = model.index(0, 0, group);
    QCOMPARE(model.item(sub)->depth, 3);
    // Sections inside a group are not counted by rowInTree(): Sub group gives 0, not 4. Group G is
    // found at 3, after Server 1, Panel A and Zone 1.
    QCOMPARE(model.rowInTree(sub), 0);
    QCOMPARE(model.rowInTree(group), 3);
    // One announcement per node of the last build.
    appended.clear();
    // Earlier builds announced their nodes too, so the spy is emptied first. The tree above has
    // nine nodes, and view() must send nine signals.
    model.view();
    QCOMPARE(appended.count(), nodeCount(model.rootItem()));
}

// A new section is not slotted into the tree. The insert event clears both the panel and the
// section list, and the tree is built again from the rows that come back. A deletion does the same
// and also reports deletedRecord.
void TestDeviceTrees::sectionInsertSelectsBothAgain()
{
    COpsDeviceModel model(hub);
    feed(model.objectSections(), sectionFields, sections);
    feed(model.object(), deviceFields, panels);
    QSignalSpy panelsCleared(model.object(), &CObjectList::dataCleared);
    QSignalSpy sectionsCleared(model.objectSections(), &CObjectList::dataCleared);
    QSignalSpy deleted(&model, &CObjectModel::deletedRecord);
    model.objectSections()->receivedEvent(
        1, "OpsSections", { { "operation", "insert" }, { "id", 8 }, { "name", "Zone 8" }, { "device", 1 } });
    QCOMPARE(panelsCleared.count(), 1);
    QCOMPARE(sectionsCleared.count(), 1);
    // The tree comes back with the lists' answers.
    feed(model.objectSections(), sectionFields, sections);
    feed(model.object(), deviceFields, panels);
    // The two rows are the server headings.
    QCOMPARE(model.rowCount(), 2);
    model.onSectionDeleted();
    QCOMPARE(deleted.count(), 1);
    // The spies were not reset, so 2 means one more clearing after the one caused by the insert.
    QCOMPARE(panelsCleared.count(), 2);
    QCOMPARE(sectionsCleared.count(), 2);
}

void TestDeviceTrees::videoTrees_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("video devices") << false;
    QTest::newRow("video servers") << true;
}

// One body serves both video models through their common base class. They differ in the prefix of
// their list and delegate names, while rows and expected tree are the same.
void TestDeviceTrees::videoTrees()
{
    QFETCH(bool, server);
    std::unique_ptr<CDeviceTreeModel> model;
    if (server)
        model = std::make_unique<CVideoServerDeviceModel>(hub);
    else
        model = std::make_unique<CVideoDeviceModel>(hub);
    tester = std::make_unique<QAbstractItemModelTester>(
        model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString prefix = server ? "VideoServer" : "Video";
    QCOMPARE(model->object()->section(), prefix + "Devices");
    // Read by property name, since the model is held by its base type. A missing property or
    // another type would give null, which the next check catches.
    CObjectList *channelList = model->property("objectChannels").value<CObjectList *>();
    QVERIFY(channelList);
    QCOMPARE(channelList->section(), prefix + "Channels");
    feed(model->object(), deviceFields, videoDevices);
    // Devices come first here, the reverse of skudModel(), and the headings must show before any
    // channel is known.
    QCOMPARE(model->rowCount(), 2);
    feed(channelList, channelFields, videoChannels);
    QCOMPARE(dump(*model), QString(videoTree));
    const QModelIndex channel = model->index(0, 0, model->index(0, 0, model->index(0, 0)));
    QCOMPARE(model->itemDelegate(channel), prefix + "Channels.qml");
}

int runDeviceTreeTests(int argc, char **argv)
{
    TestDeviceTrees test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_devicetrees.moc"
