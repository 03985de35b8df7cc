/*
 * Builds a small collection of three persons on one server and checks what a tree model makes of
 * it: which rows it lays out, where they sit and what the nodes report. Before each test a fresh
 * hub, global data provider and collection are set up, and afterwards they are torn down together.
 * The models live on the stack of the test functions, so they are gone before the collection,
 * except where a test deletes the collection on purpose. Most layout checks turn the model's map
 * of positions to nodes into short strings and compare those.
 */
#include "cdatacollection.h"
#include "cdatacollectionitem.h"
#include "clighthub.h"
#include "cpeercollections.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctreemodel.h"
#include "ctreenode.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The third flag is what marks a record as archived; without it the flags keep their default.
CPeerCollections::Record record(int id, const QString &name, const QString &description, bool archived = false)
{
    CPeerCollections::Record result;
    result.id = id;
    result.name = name;
    result.description = description;
    if (archived)
        result.flags = { 0, 0, 1 };
    return result;
}

// The rows of the model as "y:id".
QStringList rows(const QMap<int, CTreeNode *> &nodes)
{
    // The map is sorted by its key, so the strings come out from top to bottom and can be compared
    // as a list.
    QStringList result;
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it)
        result << QStringLiteral("%1:%2").arg(it.key()).arg(it.value()->id());
    return result;
}

} // namespace

// The tree model over a section collection: layout in rows of 30 px, the
// archive switch, the filter, the visible window, collapse kept across
// rebuilds, selection marks, and a collection that goes first.
class TestTreeModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutAndArchive();
    void filterIsUpperCased();
    void visibleRows_data();
    void visibleRows();
    void collapseKeptAcrossRebuilds();
    void selectionIsDroppedByRebuild();
    void serverLostLeavesNoRows();
    void lookups();
    void withoutCollection();
    void collectionGoesFirst();

private:
    CDataCollection *collection = nullptr;
    CLightHub *hub = nullptr;
};

void TestTreeModel::init()
{
    hub = new CLightHub;
    // The global has to point at the new hub before the server and the collection are made.
    g_DATAPROVIDER = hub;
    hub->rpcController()->createServer(2)->setUsing(true);
    collection = new CDataCollection("PersonsNew", hub);
    // Petrov, id 2, is the archived one. A model that hides the archive therefore shows ids 1 and
    // 3, which gives the height of 60 that the tests start from.
    collection->applySelect(2,
        CPeerCollections::body({ record(1, "Ivanova", "guard"), record(2, "Petrov", "driver", true),
            record(3, "Sidorova", "Cook") }));
}

void TestTreeModel::cleanup()
{
    // The global is cleared first so that it never points at a deleted hub. The collection is the
    // hub's child and is deleted with it.
    g_DATAPROVIDER = nullptr;
    delete hub;
    hub = nullptr;
    collection = nullptr;
}

void TestTreeModel::layoutAndArchive()
{
    CTreeModel model(collection);
    QCOMPARE(model.server(), 2);
    QCOMPARE(model.type(), QString("Persons"));
    QCOMPARE(rows(model.nodes(0, 1000)), (QStringList { "0:1", "30:3" }));
    QCOMPARE(model.contentHeight(), 60);
    // The spy starts after the first build, so the single signal counted below belongs to the
    // archive switch, which takes the height from 60 to 90.
    QSignalSpy height(&model, &CTreeModel::contentHeightChanged);
    model.viewArchive(true);
    QVERIFY(model.isViewArchive());
    QCOMPARE(rows(model.nodes(0, 1000)), (QStringList { "0:1", "30:2", "60:3" }));
    QCOMPARE(model.contentHeight(), 90);
    QCOMPARE(height.count(), 1);
    QCOMPARE(model.nodePosition(model.node("Persons", 3)), 60);
    QCOMPARE(model.node("Persons", 3)->level(), 0);
    QVERIFY(!model.isEmpty());
    QVERIFY(!model.isLoading());
}

// Matching ignores case and covers the description as well as the name: "co" finds Sidorova
// through "Cook", and "ova" finds two names.
void TestTreeModel::filterIsUpperCased()
{
    CTreeModel model(collection);
    QSignalSpy updated(&model, &CTreeModel::updated);
    QVERIFY(model.setFilter("co"));
    QCOMPARE(model.filter(), QString("CO"));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(rows(model.nodes(0, 1000)), QStringList { "0:3" });
    QCOMPARE(model.node("Persons", 3)->item(2)->name(), QString("Sidorova"));
    // "Co" becomes "CO" again, equal to the filter in force, so the call returns false and nothing
    // is rebuilt or announced.
    QVERIFY(!model.setFilter("Co"));
    QCOMPARE(updated.count(), 1);
    QVERIFY(model.setFilter("ova"));
    QCOMPARE(rows(model.nodes(0, 1000)), (QStringList { "0:1", "30:3" }));
    QVERIFY(model.setFilter(""));
    QCOMPARE(model.contentHeight(), 60);
}

// With the archive shown, three rows fill 0 to 90. A row counts when any part of it lies in the
// window: 15 to 75 cuts the first and the last row and still gets both. A negative top or one past
// the end gives an empty map.
void TestTreeModel::visibleRows_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("first row only") << 0.0 << 0.0 << QStringList { "0:1" };
    QTest::newRow("partly inside") << 15.0 << 75.0 << QStringList { "0:1", "30:2", "60:3" };
    QTest::newRow("above the top") << -1.0 << 100.0 << QStringList();
    QTest::newRow("below the content") << 91.0 << 200.0 << QStringList();
    QTest::newRow("last row") << 60.0 << 89.5 << QStringList { "60:3" };
}

void TestTreeModel::visibleRows()
{
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(QStringList, shown);
    CTreeModel model(collection);
    model.viewArchive(true);
    QCOMPARE(rows(model.nodes(top, bottom)), shown);
}

void TestTreeModel::collapseKeptAcrossRebuilds()
{
    CTreeModel model(collection);
    CTreeNode *node = model.node("Persons", 3);
    model.collapse(node);
    QVERIFY(model.node("Persons", 3)->isCollapsed());
    // The event changes another item than the collapsed one, so the state of node 3 has to be
    // carried through a rebuild it did not cause. Nodes are looked up anew after each step instead
    // of being kept.
    collection->receivedEvent(2, "Persons", { { "operation", "update" }, { "id", 1 }, { "name", "Ivanova A." } });
    QVERIFY2(model.node("Persons", 3)->isCollapsed(), "collapsed after the collection's update");
    QVERIFY(model.node("Persons", 1)->isExpanded());
    model.expand(model.node("Persons", 3));
    model.update();
    QVERIFY(model.node("Persons", 3)->isExpanded());
}

void TestTreeModel::selectionIsDroppedByRebuild()
{
    CTreeModel model(collection);
    QSignalSpy updated(&model, &CTreeModel::updated);
    model.appendSelected(3);
    QVERIFY(model.node("Persons", 3)->isSelected());
    QCOMPARE(updated.count(), 1);
    // No node has id 77, so the call passes without an update signal.
    model.appendSelected(77);
    QCOMPARE(updated.count(), 1);
    model.removeSelected(3);
    QVERIFY(!model.node("Persons", 3)->isSelected());
    model.appendSelected(1);
    model.clearSelection();
    QVERIFY(!model.node("Persons", 1)->isSelected());
    model.appendSelected(1);
    model.update();
    QVERIFY(!model.node("Persons", 1)->isSelected());
}

// Losing the server must end the loading state and empty the model, while the disconnected state
// tells this apart from a server that simply has no items.
void TestTreeModel::serverLostLeavesNoRows()
{
    CTreeModel model(collection);
    collection->onServerDisconnected(2);
    QVERIFY(!model.isLoading());
    QVERIFY(model.isDisconnected());
    QVERIFY(model.isEmpty());
    QVERIFY(model.nodes(0, 1000).isEmpty());
    QCOMPARE(model.contentHeight(), 0);
}

void TestTreeModel::lookups()
{
    CTreeModel model(collection);
    // Id 2 is archived and has no row, so the node after 1 is 3. The last node and an unknown id
    // both give null.
    QCOMPARE(model.nextNode("Persons", 1)->id(), 3);
    QVERIFY(!model.nextNode("Persons", 3));
    QVERIFY(!model.nextNode("Persons", 99));
    QVERIFY(!model.node("Districts", 1));
    CTreeNode *node = model.node("Persons", 1);
    QCOMPARE(node->item(2)->description(), QString("guard"));
    // Counting an item on a node also raises the count of the root above it.
    node->appendItemsCount();
    QCOMPARE(model.root()->itemsCount(), 1);
    QCOMPARE(model.nodePosition(nullptr), -1);
    model.collapseAll();
    model.expandAll();
    QCOMPARE(model.contentHeight(), 60);
    model.expand(nullptr);
    model.collapse(nullptr);
}

void TestTreeModel::withoutCollection()
{
    CTreeModel model;
    QVERIFY(!model.isLoading());
    QVERIFY(model.isEmpty());
    QCOMPARE(model.type(), QString());
    QCOMPARE(model.server(), 0);
    // Without a collection the call has to pass quietly.
    model.execute(2, "archivatePersons(params)", {});
    // The filter is accepted with nothing to show and is kept: it already applies when the
    // collection is set below.
    QVERIFY(model.setFilter("a"));
    QVERIFY(model.nodes(0, 100).isEmpty());
    model.setCollection(nullptr);
    model.setCollection(collection);
    // "A" in Ivanova and Sidorova; the archived Petrov stays out.
    QCOMPARE(rows(model.nodes(0, 1000)), (QStringList { "0:1", "30:3" }));
}

void TestTreeModel::collectionGoesFirst()
{
    CTreeModel model(collection);
    QCOMPARE(model.contentHeight(), 60);
    // Deleting the child also takes it out of the hub, so cleanup does not delete it a second
    // time. The model must notice by itself and answer as if it had no collection.
    delete collection;
    collection = nullptr;
    QVERIFY(!model.collection());
    QVERIFY(model.nodes(0, 1000).isEmpty());
    QCOMPARE(model.contentHeight(), 0);
    QCOMPARE(model.server(), 0);
    model.viewArchive(true);
    model.refrash();
    QVERIFY(model.isEmpty());
}

int runTreeModelTests(int argc, char **argv)
{
    // The result is the number of failed tests, 0 when all pass.
    TestTreeModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_treemodel.moc"
