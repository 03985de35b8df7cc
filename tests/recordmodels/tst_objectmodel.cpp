/*
 * Checks the record tree model over a CObjectList that is filled with canned select replies. The
 * usual path is that fedList() makes a list of five persons, a CObjectTreeModel is built over it,
 * attachTester() puts Qt's own model checker on it, and the model's answers are compared. Later
 * changes start either at the model, through its filters, or at the list, whose record signals
 * make the model rebuild or have the list read again. init() puts a new hub into g_DATAPROVIDER
 * before a list or model is made, and cleanup() removes it after the test's locals are gone.
 */
#include "clighthub.h"
#include "cobjecttreemodel.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctreeitem.h"
#include "modelfixture.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace ModelFixture;

namespace {

// List rows 0 to 4 hold ids 1 to 5. Ivanov and Kozlov share district 10, Petrov is alone in 11,
// and the two without a district carry a type instead. No row names a server; accessorsOfNodes()
// finds such a row on server 1.
const char rows[] = R"([
    { "id": 1, "name": "Ivanov", "descriptor": "guard", "district_id": 10, "district_name": "North" },
    { "id": 2, "name": "Petrov", "descriptor": "driver", "district_id": 11, "district_name": "South" },
    { "id": 3, "name": "Sidorov", "descriptor": "cook", "type": 7 },
    { "id": 4, "name": "Orlov", "descriptor": "nurse", "type": 8 },
    { "id": 5, "name": "Kozlov", "descriptor": "chief", "district_id": 10, "district_name": "North" } ])";

// The tester is a child of the model and goes with it. In QtTest mode a broken model rule is
// reported as a failure of the running test.
void attachTester(QAbstractItemModel *model)
{
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

} // namespace

// The item model base over a record list: construction, the item model's
// answers, node accessors, filters and the record signals.
class TestObjectModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so servers created in one
    // test are not there in the next.
    void init();
    void cleanup();

    void ownListFromFilter_data();
    void ownListFromFilter();
    void givenListKeepsAnEmptyRoot();
    void rolesDataAndHeaders();
    void listViewHasOneColumn();
    void accessorsOfNodes();
    void itemServerFallsBack();
    void itemDataIsInvalidWhileRebuilding();
    void filtersRebuildWhenChanged();
    void recordSignals_data();
    void recordSignals();
    void burstSharesOneReselect();
    void deletingModelDeletesNodes();
    void modelOutlivesItsList();

private:
    CObjectList *fedList();

    CLightHub *hub = nullptr;
};

void TestObjectModel::init()
{
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
}

void TestObjectModel::cleanup()
{
    // The global is cleared before the hub is deleted, so it does not point at a hub that is being
    // destroyed.
    g_DATAPROVIDER = nullptr;
    delete hub;
    hub = nullptr;
}

// The caller owns the list. It is filled before it is returned, so a model built on it finds its
// rows in the constructor.
CObjectList *TestObjectModel::fedList()
{
    auto *list = new CObjectList(nullptr, "Persons", {}, 0);
    feed(list, rows);
    return list;
}

void TestObjectModel::ownListFromFilter_data()
{
    QTest::addColumn<QVariantMap>("filter");
    QTest::addColumn<QVariantMap>("listFilter");
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("rootType");

    // The ":server" entry is taken out of the filter and becomes the server of the model and of
    // its root; what is left goes to the list.
    QTest::newRow("server 3") << QVariantMap { { ":server", 3 }, { ":parent", 5 } }
                              << QVariantMap { { ":parent", 5 } } << 3 << "Servers";
    QTest::newRow("every server") << QVariantMap { { ":parent", 5 } } << QVariantMap { { ":parent", 5 } } << 0
                                  << "";
}

void TestObjectModel::ownListFromFilter()
{
    QFETCH(QVariantMap, filter);
    QFETCH(QVariantMap, listFilter);
    QFETCH(int, server);
    QFETCH(QString, rootType);

    // With no list given the model makes its own as a child. The 7 shows up in neither row: the
    // server is 3 when the filter names one and 0 when it does not.
    CObjectTreeModel model(nullptr, nullptr, 7, "Posts", filter);
    attachTester(&model);
    QVERIFY(model.object());
    QCOMPARE(model.object()->QObject::parent(), &model);
    QCOMPARE(model.object()->section(), QString("Posts"));
    QCOMPARE(model.object()->filter(), listFilter);
    // The model's server signals reach its own list; a list of one server answers for it alone.
    QSignalSpy connected(model.object(), &CObjectList::connected);
    emit model.serverConnected(3);
    QCOMPARE(connected.count(), server == 3 ? 1 : 0);
    QCOMPARE(model.server(), server);
    const CTreeItem *root = model.item(QModelIndex());
    // The root of a model of one server stands for that server: id, server and value are all 3 and
    // the type is "Servers". For every server it has id 0, no type and an invalid value.
    QCOMPARE(root->id(), server);
    QCOMPARE(root->server(), server);
    QCOMPARE(root->type(), rootType);
    QCOMPARE(root->name(), rootType);
    QCOMPARE(root->value(), server ? QVariant(server) : QVariant());
}

// A list handed in keeps its own section and filter, although the model is given "Posts" and a
// ":server" entry. The model takes server 3 for itself, but its root has no type and id 0.
void TestObjectModel::givenListKeepsAnEmptyRoot()
{
    // Declared before the model, so the model is destroyed first and the list outlives it. The
    // other tests with a scoped list rely on the same order.
    QScopedPointer<CObjectList> list(fedList());
    CObjectTreeModel model(nullptr, list.data(), 3, "Posts", { { ":server", 3 } });
    attachTester(&model);
    QCOMPARE(model.object(), list.data());
    QCOMPARE(model.server(), 3);
    QCOMPARE(model.item(QModelIndex())->type(), QString());
    QCOMPARE(model.item(QModelIndex())->id(), 0);
    QCOMPARE(list->section(), QString("Persons"));
    QCOMPARE(list->filter(), QVariantMap());
    QSignalSpy connected(list.data(), &CObjectList::connected);
    emit model.serverConnected(2);
    // Unlike a list the model made itself, a given list does not get the model's server signals.
    QCOMPARE(connected.count(), 0);
}

void TestObjectModel::rolesDataAndHeaders()
{
    QScopedPointer<CObjectList> list(fedList());
    CObjectTreeModel model(nullptr, list.data(), 0, "Persons", {}, {}, true);
    attachTester(&model);
    // Roles start at 257, one past Qt::UserRole, and follow the column order: id is 257, type as
    // the fifth column is 261, and cache is 262.
    const QHash<int, QByteArray> roles = model.roleNames();
    QCOMPARE(roles.size(), 6);
    QCOMPARE(roles.value(257), QByteArray("id"));
    QCOMPARE(roles.value(258), QByteArray("name"));
    QCOMPARE(roles.value(259), QByteArray("district"));
    QCOMPARE(roles.value(262), QByteArray("cache"));

    const QModelIndex fifth = model.index(4, 0);
    QCOMPARE(model.data(fifth, 258).toString(), QString("Kozlov"));
    QVERIFY2(model.data(fifth, 259).toString() == "North", "a link column shows its text");
    QCOMPARE(model.data(model.index(2, 0), 261), QVariant(7));
    // 263 is one past the last column and 256 one before the first, so both ends of the role range
    // are checked.
    QVERIFY(!model.data(fifth, 263).isValid());
    QVERIFY(!model.data(fifth, 256).isValid());
    QVERIFY(!model.data(QModelIndex(), 258).isValid());

    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("name"));
    // A column past the end gives an empty header text; a vertical header or another role gives no
    // value at all.
    QCOMPARE(model.headerData(40, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
    QVERIFY(!model.headerData(1, Qt::Vertical, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::EditRole).isValid());
    QCOMPARE(model.flags(fifth), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

void TestObjectModel::listViewHasOneColumn()
{
    QScopedPointer<CObjectList> list(fedList());
    CObjectTreeModel model(nullptr, list.data(), 0, "Persons", {}, {}, true);
    attachTester(&model);
    QCOMPARE(model.columnCount(), 6);
    QVERIFY(model.index(0, 1).isValid());
    // The switch narrows the model to column 0 without a new model; an index for column 1, valid a
    // moment before, can no longer be made.
    model.viewAsList(true);
    QCOMPARE(model.columnCount(), 1);
    QVERIFY(!model.index(0, 1).isValid());
    QVERIFY(model.index(0, 0).isValid());
}

// Goes through the accessors that QML pages use on the two kinds of node, a group node and a
// record node, and then on the root, which an invalid index stands for.
void TestObjectModel::accessorsOfNodes()
{
    QScopedPointer<CObjectList> list(fedList());
    CObjectTreeModel model(nullptr, list.data(), 0, "Persons", {},
        ModelFixture::groups("district:Districts,id:Persons"), true);
    attachTester(&model);
    // One node per district, its persons below; persons without one are not shown.
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex north = model.index(0, 0);
    QCOMPARE(model.itemType(north), QString("Districts"));
    QCOMPARE(model.itemName(north), QString("North"));
    QCOMPARE(model.itemDelegate(north), QString("Districts.qml"));
    QCOMPARE(model.itemId(north), 10);
    // A district node is made by the grouping and is no record of the list, so it has no list row.
    QCOMPARE(model.itemRow(north), -1);
    QCOMPARE(model.rowCount(north), 2);
    QCOMPARE(model.recordName(1, 0, north), QString("Kozlov"));
    // A row outside the parent gives an empty name here and a null item below, not a failure.
    QCOMPARE(model.recordName(5, 0, north), QString());
    QCOMPARE(model.item(0, 0, north)->name(), QString("Ivanov"));
    QVERIFY(!model.item(9, 0, north));

    const QModelIndex person = model.index(1, 0, north);
    QCOMPARE(model.itemDescription(person), QString("chief"));
    // Kozlov is the second child of North in the tree but the fifth row of the list: itemRow()
    // answers with the list row, 4, not with the tree row, 1.
    QCOMPARE(model.itemRow(person), 4);
    QCOMPARE(model.itemServer(person), 1);
    QCOMPARE(model.itemData(person, "name").toString(), QString("Kozlov"));
    // Without a column name the record's id is returned.
    QCOMPARE(model.itemData(person).toInt(), 5);
    QCOMPARE(model.itemView(person).toString(), QString("Kozlov"));
    QCOMPARE(model.itemView(person, "district").toString(), QString("North"));
    QCOMPARE(model.itemColumnView(person, 1).toString(), QString("Kozlov"));
    QCOMPARE(model.itemColumnData(person, 0).toInt(), 5);

    QCOMPARE(model.itemDelegate(QModelIndex()), QString("Universal.qml"));
    // index(99, 0) is out of range and so invalid, and an invalid index leads to the root item.
    QCOMPARE(model.item(model.index(99, 0)), model.item(QModelIndex()));
    QCOMPARE(model.itemView(QModelIndex()).toString(), QString());
    QVERIFY(!model.itemData(QModelIndex()).isValid());
    QVERIFY(model.checkIndex(north));
    // The invalid index does not pass here, although item() accepts it as the root.
    QVERIFY(!model.checkIndex(QModelIndex()));
    // The search takes server, id and type and goes below the direct children: from the root it
    // finds a person inside a district. The same id on server 2 is not found.
    QCOMPARE(model.item(QModelIndex())->child(1, 5, "Persons")->name(), QString("Kozlov"));
    QVERIFY(!model.item(QModelIndex())->child(2, 5, "Persons"));
}

// The server of the root index is looked up in steps: 0 with nothing known, then the active
// server, 9, while the list is empty, and the list's first server, 2, once rows are in. Server 4
// is not active and is passed over.
void TestObjectModel::itemServerFallsBack()
{
    QScopedPointer<CObjectList> list(new CObjectList(nullptr, "Persons", {}, 0));
    CObjectTreeModel model(nullptr, list.data(), 0, "Persons", {});
    attachTester(&model);
    QCOMPARE(model.itemServer(QModelIndex()), 0);
    CRpcServer *active = hub->rpcController()->createServer(9);
    active->setActive(true);
    hub->rpcController()->createServer(4);
    QCOMPARE(model.itemServer(QModelIndex()), 9);
    feed(list.data(), R"([ { "server": 5, "id": 1 }, { "server": 2, "id": 1 } ])");
    QCOMPARE(list->servers(), (QList<int> { 2, 5 }));
    QCOMPARE(model.itemServer(QModelIndex()), 2);
}

void TestObjectModel::itemDataIsInvalidWhileRebuilding()
{
    QScopedPointer<CObjectList> list(fedList());
    CObjectTreeModel model(nullptr, list.data(), 0, "Persons", {}, {}, true);
    attachTester(&model);
    QVariant during;
    QVariant columnDuring;
    // Runs in the middle of view(), right after a row went in. Row 0 is enough, so later
    // insertions are ignored and do not overwrite what was read.
    connect(&model, &QAbstractItemModel::rowsInserted, &model, [&](const QModelIndex &parent, int first) {
        if (first != 0)
            return;
        during = model.itemData(model.index(first, 0, parent), "name");
        columnDuring = model.itemColumnData(model.index(first, 0, parent), 1);
    });
    model.view();
    QVERIFY(model.isRefrashing() == false);
    // An unset QVariant is invalid too, so this check needs the next one: columnDuring holding
    // "Ivanov" proves that the slot ran during the rebuild.
    QVERIFY(!during.isValid());
    QCOMPARE(columnDuring.toString(), QString("Ivanov"));
    QCOMPARE(model.itemData(model.index(0, 0), "name").toString(), QString("Ivanov"));
}

// Counts rebuilds through updated(). Clearing an empty filter or setting the same text again costs
// none, while a fields filter rebuilds on every call, even with equal values.
void TestObjectModel::filtersRebuildWhenChanged()
{
    QScopedPointer<CObjectList> list(fedList());
    CObjectTreeModel model(nullptr, list.data(), 0, "Persons", {}, {}, true);
    attachTester(&model);
    QSignalSpy rebuilt(&model, &CObjectModel::updated);
    model.clearFilter();
    QCOMPARE(rebuilt.count(), 0);
    model.setFilter("ov");
    model.setFilter("ov");
    QCOMPARE(rebuilt.count(), 1);
    // The text is the same but the search becomes global, which counts as a change and rebuilds.
    model.setFilter(true, "ov");
    QCOMPARE(rebuilt.count(), 2);
    QVERIFY(model.isGlobalFilter());
    model.setFieldsFilter({ { "type", 7 } });
    model.setFieldsFilter({ { "type", 7 } });
    // Two more than before, one for each of the two equal calls.
    QCOMPARE(rebuilt.count(), 4);
    model.clearFilter();
    QCOMPARE(rebuilt.count(), 5);
    // clearFilter() drops the text and the field values but leaves the global flag on. With no
    // filter left, the five rows are back even so.
    QVERIFY(model.isGlobalFilter());
    QCOMPARE(model.textFilter(), QString());
    QCOMPARE(model.rowCount(), 5);
}

// Either the list is read again or the tree is rebuilt, not both. A model without refresh passes a
// delete on to its own listeners but keeps an insert to itself.
void TestObjectModel::recordSignals_data()
{
    QTest::addColumn<bool>("noRefresh");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("selectsAgain");
    QTest::addColumn<int>("rebuilds");
    QTest::addColumn<int>("relayed");

    QTest::newRow("insert selects again") << false << true << 1 << 0 << 1;
    QTest::newRow("insert without refresh rebuilds") << true << true << 0 << 1 << 0;
    QTest::newRow("delete selects again") << false << false << 1 << 0 << 1;
    QTest::newRow("delete without refresh rebuilds") << true << false << 0 << 1 << 1;
}

void TestObjectModel::recordSignals()
{
    QFETCH(bool, noRefresh);
    QFETCH(bool, insert);
    QFETCH(int, selectsAgain);
    QFETCH(int, rebuilds);
    QFETCH(int, relayed);

    QScopedPointer<CObjectList> list(fedList());
    CObjectTreeModel model(nullptr, list.data(), 0, "Persons", {}, {}, true);
    attachTester(&model);
    if (noRefresh)
        model.noneRefrash();
    QSignalSpy cleared(list.data(), &CObjectList::dataCleared);
    QSignalSpy relayedCleared(&model, &CObjectModel::dataCleared);
    QSignalSpy rebuilt(&model, &CObjectModel::updated);
    // Both signals have the same signature, so one expression can choose which of them the spy
    // listens to.
    QSignalSpy relayedSignal(&model, insert ? &CObjectModel::insertedRecord : &CObjectModel::deletedRecord);
    if (insert)
        emit list->insertedRecord();
    else
        emit list->deletedRecord();
    // The re-read goes out on the next turn of the event loop.
    QTRY_COMPARE(cleared.count(), selectsAgain);
    QCOMPARE(relayedCleared.count(), selectsAgain);
    // Selecting again empties the list; the tree is rebuilt when the reply comes.
    QCOMPARE(rebuilt.count(), rebuilds);
    QCOMPARE(relayedSignal.count(), relayed);
    // The list is empty after the re-read was asked for, since no reply is fed here; without a
    // re-read its five rows stay.
    QCOMPARE(list->rowCount(), selectsAgain ? 0 : 5);
}

// Two models on one list: a burst of events makes a single re-read of the
// list, and the next burst's re-read waits until a second has passed.
void TestObjectModel::burstSharesOneReselect()
{
    QScopedPointer<CObjectList> list(fedList());
    CObjectTreeModel first(nullptr, list.data(), 0, "Persons", {}, {}, true);
    CObjectTreeModel second(nullptr, list.data(), 0, "Persons", {}, {}, true);
    QElapsedTimer clock;
    clock.start();
    QVector<qint64> reads;
    // Notes when each re-read empties the list, in milliseconds from the start, so that the gap
    // between the two can be measured.
    connect(list.data(), &CObjectList::dataCleared, this, [&] { reads.append(clock.elapsed()); });
    QSignalSpy relayed(&first, &CObjectModel::insertedRecord);
    for (int i = 0; i < 10; ++i)
        emit list->insertedRecord();
    // The relay is not gathered: ten events give ten signals at once, while the read they ask for
    // is still to come.
    QCOMPARE(relayed.count(), 10);
    QTRY_COMPARE(reads.size(), 1);
    for (int i = 0; i < 10; ++i)
        emit list->deletedRecord();
    // The second read may wait about a second, so the limit is set to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(reads.size(), 2, 10000);
    // The check leaves 10 ms of slack below a full second.
    QVERIFY2(reads.at(1) - reads.at(0) >= 990, qPrintable(QString::number(reads.at(1) - reads.at(0))));
}

void TestObjectModel::deletingModelDeletesNodes()
{
    QScopedPointer<CObjectList> list(fedList());
    auto *model = new CObjectTreeModel(nullptr, list.data(), 0, "Persons", {}, {}, true);
    attachTester(model);
    QPointer<CTreeItem> node = model->item(model->index(3, 0));
    QVERIFY(node);
    bool validWhileGoing = true;
    // QObject clears its QPointers before it emits destroyed(), so node is null here and isValid()
    // is not called. The flag starts as true, so it also shows whether the slot ran.
    connect(node.data(), &QObject::destroyed, this, [&] { validWhileGoing = node && node->isValid(); });
    delete model;
    QVERIFY(node.isNull());
    QVERIFY(!validWhileGoing);
    // The model does not own a list it was given, so the five rows are still there.
    QCOMPARE(list->rowCount(), 5);
}

void TestObjectModel::modelOutlivesItsList()
{
    // A bare pointer, because the test itself deletes the list while the model is alive.
    CObjectList *list = fedList();
    CObjectTreeModel model(nullptr, list, 0, "Persons", {}, ModelFixture::groups("district:Districts,id:Persons"),
        true);
    attachTester(&model);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.rowCount(model.index(0, 0)), 2);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    delete list;
    // The loss of the list reaches views as one full reset; from then on object() is null and the
    // model has no rows, columns or roles.
    QCOMPARE(reset.count(), 1);
    QVERIFY(!model.object());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(model.roleNames().isEmpty());
    QVERIFY(!model.index(0, 0).isValid());
    QVERIFY(!model.itemData(QModelIndex(), "name").isValid());
    QCOMPARE(model.itemView(QModelIndex()).toString(), QString());
    QCOMPARE(model.itemServer(QModelIndex()), 0);
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().size());
    // Every rebuild after the list went is an empty tree.
    model.setFilter("ov");
    model.setFieldsFilter({ { "type", 7 } });
    model.appendGroup("id", "Persons", true);
    model.view();
    QCOMPARE(model.rowCount(), 0);
}

// The test class is known to this source only, so main() starts it through this function. The
// result is what qExec() returns, 0 when nothing failed.
int runObjectModelTests(int argc, char **argv)
{
    TestObjectModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_objectmodel.moc"
