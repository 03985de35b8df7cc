/*
 * Drives CPersonsModel with records written out as literals and compares the tree it builds with
 * expected text. QTest calls init() before each test or data row, which puts a fresh hub in
 * g_DATAPROVIDER and registers the districts list in it, all before a model exists. makeModel()
 * then feeds the districts first and the model's own person records second. Tests read the outcome
 * through dump(), the index functions or signal spies, and cleanup() takes the objects down in the
 * reverse order of their creation.
 */
#include "cpeersectionstore.h"
#include "cpersonsmodel.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctreeitem.h"
#include "modelfixture.h"
#include "personshub.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace ModelFixture;

namespace {

// North (10) holds North-East (11), which holds Pier (13); South (12) stands alone.
const char districtRows[] = R"([
    { "id": 10, "name": "North", "parent_id": 0, "flags": "3" },
    { "id": 11, "name": "North-East", "parent_id": 10, "flags": "4" },
    { "id": 12, "name": "South", "parent_id": 0, "flags": "1" },
    { "id": 13, "name": "Pier", "parent_id": 11, "flags": "5" } ])";

// Persons in every district, one without a district, one of a district nobody knows.
const char personRows[] = R"([
    { "id": 1, "name": "Ivanov", "district_id": 10 },
    { "id": 2, "name": "Petrov", "district_id": 11 },
    { "id": 3, "name": "Sidorov", "district_id": 0 },
    { "id": 4, "name": "Orlov", "district_id": 99 },
    { "id": 5, "name": "Kozlov", "district_id": 13 } ])";

// One line per item: its level, type and id.
QString dump(const CTreeItem *node)
{
    // Walks depth first, so a child's whole subtree follows it before its next sibling. The number
    // printed is the level stored in the item, not the depth of the recursion: Sidorov is a child
    // of the root and still prints as "1 Persons 3".
    QStringList lines;
    for (const CTreeItem *child : node->children()) {
        lines.append(QStringLiteral("%1 %2 %3").arg(child->level).arg(child->itemType).arg(child->itemId));
        const QString below = dump(child);
        // A leaf yields an empty string; appending it would put a blank line into the text and
        // break the comparison.
        if (!below.isEmpty())
            lines.append(below);
    }
    return lines.join('\n');
}

// Joins the same way as dump(), so an expected tree can be written one item per string.
QString lines(const QStringList &list)
{
    return list.join('\n');
}

} // namespace

// The persons tree of the record lists: both layouts, the filtered and the
// cached view, the counts per district, the flattened position, collapsed ids
// and rows that cannot be placed, with the item model tester on every model.
class TestPersonsModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layouts_data();
    void layouts();
    void countsIncludeSubDistricts();
    void serverLayoutCountsNothing();
    void cacheViewShowsFiveByValue();
    void cacheViewNeedsTheField();
    void emptyListsStillAnnounceTheRebuild();
    void rowInTreeLooksThreeLevelsDeep();
    void collapsedIdsAreSharedByKinds();
    void currentItemIsAnnounced();
    void loopingDistrictsAreLeftOut();
    void districtChangeRebuilds();

private:
    // The returned model belongs to the owned list and dies in cleanup(), so callers must not
    // delete it.
    CPersonsModel *makeModel(const QString &districts, const QString &persons, bool hideServerOnce,
        bool cached = false);

    CPersonsHub *hub = nullptr;
    CObjectList *districts = nullptr;
    // The order here is the order of deletion: the districts list is appended and models are
    // prepended, so a model always goes before the list it may still be using.
    QList<QObject *> owned;
};

void TestPersonsModel::init()
{
    hub = new CPersonsHub;
    g_DATAPROVIDER = hub;
    for (int id : { 1, 2 }) {
        CRpcServer *server = hub->rpcController()->createServer(id);
        server->setName(QStringLiteral("Server %1").arg(id));
        server->setAddress(QStringLiteral("10.0.0.%1").arg(id));
        // Server 1 gets port 4001, which serverLayoutCountsNothing() reads back as part of the
        // server's description.
        server->setPort(4000 + id);
    }
    districts = new CObjectList(nullptr, "Districts", {}, 0);
    owned.append(districts);
    // The model's constructor is not given this list; the hub entry under "Districts" is the only
    // link set up here.
    hub->lists.insert("Districts", districts);
}

void TestPersonsModel::cleanup()
{
    // Runs while the hub is still alive and g_DATAPROVIDER still points to it, so destructors can
    // reach both.
    qDeleteAll(owned);
    owned.clear();
    g_DATAPROVIDER = nullptr;
    delete hub;
    hub = nullptr;
}

// Builds a model over the shared districts list. The parameters are named differently from the
// declaration because the body needs the member called districts.
CPersonsModel *TestPersonsModel::makeModel(
    const QString &districtJson, const QString &personJson, bool hideServerOnce, bool cached)
{
    feed(districts, districtJson);
    auto *model = new CPersonsModel(nullptr, {}, hideServerOnce, cached, false);
    owned.prepend(model);
    // Attached before the persons arrive, so the rebuild they cause is checked as well. It is a
    // child of the model and is deleted with it; its failures count against the running test.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    feed(model->object(), personJson);
    return model;
}

// The column names must match the QFETCH names in layouts(). An empty filter column means that no
// filter is set at all.
void TestPersonsModel::layouts_data()
{
    QTest::addColumn<QString>("districts");
    QTest::addColumn<QString>("persons");
    QTest::addColumn<bool>("hideServerOnce");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one server: districts at the top, persons under them, loose persons last")
        << districtRows << personRows << true << ""
        << lines({ "0 Districts 10", "1 Districts 11", "2 Districts 13", "3 Persons 5", "2 Persons 2",
               "1 Persons 1", "0 Districts 12", "1 Persons 3" });
    // Records that name no server end up under server 1, as the expected row shows.
    QTest::newRow("first flag off: a server row with its districts and no persons")
        << districtRows << personRows << false << ""
        << lines({ "0 Servers 1", "1 Districts 10", "2 Districts 11", "3 Districts 13", "1 Districts 12" });
    // hideServerOnce is true here too, but records from two servers bring the server rows back,
    // and the persons are then not shown.
    QTest::newRow("two servers: each server row holds its own districts")
        << R"([ { "server": 1, "id": 10, "name": "North", "parent_id": 0 },
                { "server": 2, "id": 20, "name": "East", "parent_id": 0 },
                { "server": 2, "id": 21, "name": "East-1", "parent_id": 20 } ])"
        << R"([ { "server": 2, "id": 7, "name": "Volkova", "district_id": 20 },
                { "server": 1, "id": 7, "name": "Zaitsev", "district_id": 10 } ])"
        << true << ""
        << lines({ "0 Servers 1", "1 Districts 10", "0 Servers 2", "1 Districts 20", "2 Districts 21" });
    // Matching ignores case and looks anywhere in the name: "ab" finds "xABy" and "Abbot". The
    // record with id 0 matches by name and is still dropped.
    QTest::newRow("one server, filter ab: a flat list of matching persons without id 0")
        << districtRows
        << R"([ { "id": 1, "name": "xABy", "district_id": 10 }, { "id": 2, "name": "Grey" },
                { "id": 0, "name": "nameless ab" }, { "id": 4, "name": "Abbot", "district_id": 12 } ])"
        << true << "ab" << lines({ "0 Persons 1", "0 Persons 4" });
    QTest::newRow("two servers, filter: each server row lists its matching persons")
        << districtRows
        << R"([ { "server": 1, "id": 1, "name": "Belov" }, { "server": 2, "id": 2, "name": "Bella" },
                { "server": 2, "id": 3, "name": "Orlov" } ])"
        << true << "EL" << lines({ "0 Servers 1", "0 Persons 1", "0 Servers 2", "0 Persons 2" });
    // Server 9 gets no row, yet server 2 keeps its own although it is the only one left to show.
    QTest::newRow("a server the hub does not know gets no row")
        << "[]" << R"([ { "server": 9, "id": 1, "name": "Nobody" }, { "server": 2, "id": 2, "name": "Bella" } ])"
        << true << "" << lines({ "0 Servers 2" });
}

void TestPersonsModel::layouts()
{
    // This local text hides the member list of the same name; makeModel() still feeds the member.
    QFETCH(QString, districts);
    QFETCH(QString, persons);
    QFETCH(bool, hideServerOnce);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    CPersonsModel *model = makeModel(districts, persons, hideServerOnce);
    if (!filter.isEmpty())
        model->setFilter(filter);
    QCOMPARE(dump(model->rootItem()), expected);
}

void TestPersonsModel::countsIncludeSubDistricts()
{
    CPersonsModel *model = makeModel(districtRows, personRows, true);
    // Ivanov is directly in 10, Petrov in 11 and Kozlov in 13, so 10 gives 1 + 1 + 1 = 3 and 11
    // gives 2.
    QCOMPARE(model->personsInDistrict(10), 3);
    QCOMPARE(model->personsInDistrict(11), 2);
    QCOMPARE(model->personsInDistrict(13), 1);
    QCOMPARE(model->personsInDistrict(12), 0);
    // Counted though shown nowhere.
    QCOMPARE(model->personsInDistrict(99), 1);
    // Sidorov has district_id 0, but persons without a district are not counted under 0.
    QCOMPARE(model->personsInDistrict(0), 0);
    const QModelIndex north = model->index(0, 0);
    QCOMPARE(model->itemDelegate(north), QString("PersonsDistricts.qml"));
    QCOMPARE(model->itemFlags(north), QString("3"));
    QCOMPARE(model->itemName(north), QString("North"));
    QCOMPARE(model->itemDelegate(model->index(2, 0)), QString("Persons.qml"));
}

// With hideServerOnce off the same records that give 3 for district 10 elsewhere give 0, and
// setting a filter that matches all five names does not change that.
void TestPersonsModel::serverLayoutCountsNothing()
{
    CPersonsModel *model = makeModel(districtRows, personRows, false);
    for (int district : { 10, 11, 12, 13, 99 })
        QCOMPARE(model->personsInDistrict(district), 0);
    const QModelIndex server = model->index(0, 0);
    QCOMPARE(model->itemName(server), QString("Server 1"));
    QCOMPARE(model->itemDescription(server), QString("10.0.0.1:4001"));
    QCOMPARE(model->itemDelegate(server), QString("Servers.qml"));
    model->setFilter("ov");
    for (int district : { 10, 11, 99 })
        QCOMPARE(model->personsInDistrict(district), 0);
}

// Eight records shrink to five rows in falling order of cache: 7, 3, 2, 1, 0. Of the two records
// with 7 only the later one, id 4, appears; of the three with 0 only the first, id 2.
void TestPersonsModel::cacheViewShowsFiveByValue()
{
    CPersonsModel *model = makeModel("[]",
        R"([ { "id": 1, "name": "A", "cache": 3 }, { "id": 2, "name": "B", "cache": 0 },
             { "id": 3, "name": "C", "cache": 7 }, { "id": 4, "name": "D", "cache": 7 },
             { "id": 5, "name": "E", "cache": 0 }, { "id": 6, "name": "F", "cache": 1 },
             { "id": 7, "name": "G", "cache": 2 }, { "id": 8, "name": "H", "cache": 0 } ])",
        true, true);
    QCOMPARE(dump(model->rootItem()),
        lines({ "0 Persons 4", "0 Persons 1", "0 Persons 7", "0 Persons 6", "0 Persons 2" }));
    // The filter searches all records, not just the five on show: id 8 was absent from the list
    // above.
    model->setFilter("h");
    QCOMPARE(dump(model->rootItem()), lines({ "0 Persons 8" }));
}

void TestPersonsModel::cacheViewNeedsTheField()
{
    auto *model = new CPersonsModel(nullptr, {}, true, true, false);
    owned.prepend(model);
    // The metadata passed here has no cache field. Both records are stored, but the cached view
    // has nothing to order them by and stays empty.
    CObjectList::selectReply(model->object(), 1, true, "id:Std\nname:Std\n&id\nname",
        CPeerSectionStore::table({ { 1, "A" }, { 2, "B" } }));
    QCOMPARE(model->object()->recordsCount(), 2);
    QCOMPARE(model->rowCount(), 0);
}

void TestPersonsModel::emptyListsStillAnnounceTheRebuild()
{
    auto *model = new CPersonsModel(nullptr, {}, true, false, false);
    owned.prepend(model);
    // The spies are connected after construction and before the reply, so they count only the
    // signals of this one rebuild.
    QSignalSpy cleared(model, &CPersonsModel::cleared);
    QSignalSpy updated(model, &CPersonsModel::updated);
    CObjectList::selectReply(model->object(), 1, true, personsMetadata(), CPeerSectionStore::table({}));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->rowInTree(QModelIndex()), 0);
}

// Positions count rows from the top as if everything were expanded: North 0, North-East 1, Pier 2.
// A result of 0 is ambiguous, as it stands for the first row, for an item that was not found and
// for an invalid index.
void TestPersonsModel::rowInTreeLooksThreeLevelsDeep()
{
    CPersonsModel *model = makeModel(districtRows, personRows, true);
    const QModelIndex north = model->index(0, 0);
    const QModelIndex northEast = model->index(0, 0, north);
    const QModelIndex pier = model->index(0, 0, northEast);
    const QModelIndex kozlov = model->index(0, 0, pier);
    QCOMPARE(model->itemId(pier), 13);
    QCOMPARE(model->rowInTree(north), 0);
    QCOMPARE(model->rowInTree(northEast), 1);
    QCOMPARE(model->rowInTree(pier), 2);
    // Petrov follows Pier; Kozlov on the fourth level is never found.
    QCOMPARE(model->rowInTree(model->index(1, 0, northEast)), 3);
    QCOMPARE(model->itemId(kozlov), 5);
    QCOMPARE(model->rowInTree(kozlov), 0);
    // South: North, North-East, Pier, Petrov, Ivanov come first.
    QCOMPARE(model->rowInTree(model->index(1, 0)), 5);
}

void TestPersonsModel::collapsedIdsAreSharedByKinds()
{
    // The district and the server share the id 3 on purpose: parentIsCollapsed() takes only an id,
    // so it cannot tell the two kinds apart.
    CPersonsModel *model = makeModel(R"([ { "id": 3, "name": "Three", "parent_id": 0 } ])",
        R"([ { "server": 3, "id": 5, "name": "Far" } ])", false);
    hub->rpcController()->createServer(3)->setName("Server 3");
    // Server 3 did not exist when the persons were fed, so the tree has to be rebuilt before its
    // row can be found.
    model->view();
    const QModelIndex server = model->index(0, 0);
    QCOMPARE(model->itemId(server), 3);
    model->parentCollapsed(server);
    // Collapsing twice counts once: the single parentExpanded() below is enough to clear the id.
    // The mark also outlives view(), because it is kept by id and not in the node.
    model->parentCollapsed(server);
    QVERIFY(model->parentIsCollapsed(3));
    model->view();
    QVERIFY(model->parentIsCollapsed(3));
    // The rebuild made the node anew.
    model->parentExpanded(model->index(0, 0));
    QVERIFY(!model->parentIsCollapsed(3));
}

void TestPersonsModel::currentItemIsAnnounced()
{
    CPersonsModel *model = makeModel(districtRows, personRows, true);
    QSignalSpy viewed(model, &CPersonsModel::viewedCurrentItem);
    // Only remembers the wanted item. The index stays invalid until the next view() finds Petrov
    // in the new tree and emits viewedCurrentItem once.
    model->setCurrentData(2, "Persons");
    QVERIFY(!model->currentIndex().isValid());
    model->view();
    QCOMPARE(viewed.count(), 1);
    QCOMPARE(model->itemId(model->currentIndex()), 2);
    QCOMPARE(model->itemName(model->currentIndex()), QString("Petrov"));
    // The registry of parents lists the districts that received children, by
    // id: South (12) holds nobody, Sidorov stands at the top.
    QCOMPARE(model->parentsCount(), 3);
    QCOMPARE(model->parentNode(0), 10);
    QCOMPARE(model->itemId(model->parentIndex(13)), 13);
}

// Districts 21 and 22 are each other's parent and 5 is its own, so none can be reached from the
// top; the one with id 0 is dropped as well. The person in 21 vanishes from the tree with it but
// is still counted, once, despite the cycle.
void TestPersonsModel::loopingDistrictsAreLeftOut()
{
    CPersonsModel *model = makeModel(R"([ { "id": 10, "name": "Top", "parent_id": 0 },
        { "id": 21, "name": "LoopA", "parent_id": 22 }, { "id": 22, "name": "LoopB", "parent_id": 21 },
        { "id": 5, "name": "Self", "parent_id": 5 }, { "id": 0, "name": "Zero", "parent_id": 0 } ])",
        R"([ { "id": 1, "name": "In loop", "district_id": 21 }, { "id": 2, "name": "Top one", "district_id": 10 } ])",
        true);
    QCOMPARE(dump(model->rootItem()), lines({ "0 Districts 10", "1 Persons 2" }));
    QCOMPARE(model->personsInDistrict(21), 1);
}

void TestPersonsModel::districtChangeRebuilds()
{
    CPersonsModel *model = makeModel(districtRows, personRows, true);
    QSignalSpy updated(model, &CPersonsModel::updated);
    // Only the districts list is touched, so the update must come from the model following that
    // list. With 10, 11 and 13 gone, Ivanov, Petrov and Kozlov have no district to stand under,
    // and only Sidorov, who never had one, remains.
    feed(districts, R"([ { "id": 12, "name": "South", "parent_id": 0 } ])");
    // One feed may cause more than one rebuild, so the exact number is left open.
    QVERIFY(updated.count() >= 1);
    QCOMPARE(dump(model->rootItem()), lines({ "0 Districts 12", "1 Persons 3" }));
}

// Returns the result of qExec, which is 0 only when no test failed.
int runPersonsModelTests(int argc, char **argv)
{
    TestPersonsModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_personsmodel.moc"
