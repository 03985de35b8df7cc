/*
 * Compares whole trees as text for many groupings, filters and views of the same list rows, and
 * checks that a tree kept up to date by events equals one built afresh. makeModel() is the usual
 * way in: it feeds a list, builds the model over it and hands both to owned, from which cleanup()
 * deletes them. dump() shows type and name of each node, while deepDump() adds the fields that the
 * event tests compare. Each test starts with a new hub in which init() has registered servers 1
 * and 2, since server nodes take their name, address and port from there.
 */
#include "clighthub.h"
#include "cobjecttreemodel.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctreeitem.h"
#include "modelfixture.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace ModelFixture;

namespace {

// Districts North (10) with North-East (11) below it; persons in both, one
// with no district (0), one with an empty district, one with none at all.
const char groupedRows[] = R"([
    { "id": 1, "name": "Ivanov", "district_id": 10, "district_name": "North", "district_parent": 0 },
    { "id": 2, "name": "Petrov", "district_id": 11, "district_name": "North-East", "district_parent": 10 },
    { "id": 3, "name": "Sidorov", "district_id": 0, "district_parent": 0 },
    { "id": 4, "name": "Orlov", "district_id": "", "district_parent": "" },
    { "id": 5, "name": "Kozlov", "district_id": 10, "district_name": "North", "district_parent": 0 } ])";

// Here the records themselves form the tree, through parent_id. An empty parent counts as the top
// level just as 0 does, so North and South are roots, and Harbour with Pier below it makes South
// three levels deep.
const char districtRows[] = R"([
    { "id": 10, "name": "North", "parent_id": 0 },
    { "id": 11, "name": "North-East", "parent_id": 10 },
    { "id": 12, "name": "South", "parent_id": "" },
    { "id": 13, "name": "Harbour", "parent_id": 12 },
    { "id": 14, "name": "Pier", "parent_id": 13 } ])";

// Id 17 exists on both servers, so a record can be told apart only by server and id together.
const char twoServerRows[] = R"([
    { "server": 2, "id": 17, "name": "Volkova" },
    { "server": 1, "id": 17, "name": "Zaitsev" },
    { "server": 1, "id": 18, "name": "Belov" } ])";

// Grey holds "ab" only in the name of its parent, Abbot has its type as text, and the row with id
// 0 matches by name and type but is missing from every expected tree.
const char filterRows[] = R"([
    { "id": 1, "name": "xABy", "type": 1 },
    { "id": 2, "name": "Grey", "type": 2, "parent_name": "cab" },
    { "id": 3, "name": "Stone", "type": 3 },
    { "id": 0, "name": "nameless ab", "type": 1 },
    { "id": 4, "name": "Abbot", "type": "1" } ])";

// Two rows have a cache value, 5 and 3. They come first, then the first three without one fill up
// to five, so F and G are left out.
const char cachedRows[] = R"([
    { "id": 1, "name": "A", "cache": 0 }, { "id": 2, "name": "B", "cache": 5 },
    { "id": 3, "name": "C", "cache": 0 }, { "id": 4, "name": "D", "cache": 3 },
    { "id": 5, "name": "E", "cache": 0 }, { "id": 6, "name": "F", "cache": 0 },
    { "id": 7, "name": "G", "cache": 0 } ])";

// Six cached rows are already more than five, yet one plain row, G, still follows them; H does
// not.
const char distinctCacheRows[] = R"([
    { "id": 1, "name": "A", "cache": 1 }, { "id": 2, "name": "B", "cache": 2 },
    { "id": 3, "name": "C", "cache": 3 }, { "id": 4, "name": "D", "cache": 4 },
    { "id": 5, "name": "E", "cache": 5 }, { "id": 6, "name": "F", "cache": 6 },
    { "id": 7, "name": "G", "cache": 0 }, { "id": 8, "name": "H", "cache": 0 } ])";

// Both cached rows have the value 4. The later one takes the place and the earlier one is not
// shown at all, not even among the plain rows.
const char sameCacheRows[] = R"([
    { "id": 1, "name": "Early", "cache": 4 }, { "id": 2, "name": "Late", "cache": 4 },
    { "id": 3, "name": "Plain" } ])";

// 10 is left out with everything below it; 21 and 22 name each other.
const char exclusionRows[] = R"([
    { "id": 10, "name": "Excluded", "parent_id": 0 },
    { "id": 11, "name": "Child", "parent_id": 10 },
    { "id": 12, "name": "Grandchild", "parent_id": 11 },
    { "id": 21, "name": "LoopA", "parent_id": 22 },
    { "id": 22, "name": "LoopB", "parent_id": 21 },
    { "id": 30, "name": "Orphan", "parent_id": 99 } ])";

QString lines(const QStringList &list)
{
    return list.join('\n');
}

// Every field of every node that a view or a page reads, one line per node.
void dumpFields(const CTreeItem *node, QStringList *out)
{
    // Each arg() call fills the lowest numbered places still open, so the calls must keep the
    // order of the places: the first one fills 1 to 3 and the last one 9 to 11.
    for (const CTreeItem *child : node->children()) {
        *out << QStringLiteral("%1%2:%3 row %4 id %5 server %6 depth %7 level %8 value %9 %10 %11")
                    .arg(QString(child->depth * 2, ' '), child->type(), child->name())
                    .arg(child->row)
                    .arg(child->id())
                    .arg(child->server())
                    .arg(child->depth)
                    .arg(child->level)
                    .arg(child->value().toString(), child->description(), child->flags());
        // Children follow their parent directly, so two trees with equal nodes in another order
        // give different texts.
        dumpFields(child, out);
    }
}

// Gives the full text of a tree; an empty string means that the root has no children.
QString deepDump(const CObjectModel &model)
{
    QStringList out;
    dumpFields(model.rootItem(), &out);
    return out.join('\n');
}

// Persons on two servers in four districts.
QString stormRows(bool twoServers)
{
    QStringList rows;
    // Persons 100 to 139 go round districts 10 to 13, ten in each: person 101 has i = 1 and lands
    // in 11, person 107 has i = 7 and lands in 13. With two servers every third person is on
    // server 2, and since 3 and 4 share no factor each district has people from both.
    for (int i = 0; i < 40; ++i) {
        const int district = 10 + i % 4;
        rows << QStringLiteral(R"({ "server": %1, "id": %2, "name": "Person %2", "district_id": %3,)"
                               R"( "district_name": "District %3", "district_parent": 0 })")
                    .arg(twoServers && i % 3 == 0 ? 2 : 1)
                    .arg(100 + i)
                    .arg(district);
    }
    return QLatin1Char('[') + rows.join(',') + QLatin1Char(']');
}

// Builds the map of one event. A negative district or an empty name leaves its keys out, so a
// rename does not mention the district and a move does not mention the name.
QVariantMap personEvent(const QString &operation, int id, int district, const QString &name)
{
    QVariantMap map { { "operation", operation }, { "id", id } };
    if (district >= 0) {
        map.insert("district_id", district);
        // The name is derived from the number in the same form as in stormRows(), so a moved
        // person brings the name its new group already has.
        map.insert("district_name", QStringLiteral("District %1").arg(district));
        map.insert("district_parent", 0);
    }
    if (!name.isEmpty())
        map.insert("name", name);
    return map;
}

} // namespace

// The grouped tree model: tree shapes of each grouping and view, compared as
// text, with the item model tester attached to every model.
class TestObjectTreeModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shapes_data();
    void shapes();
    void serverNodesDescribeAddressAndPort();
    void currentRecordIsAnnounced();
    void rebuildInsideRebuildDoesNothing();
    void rowInTreeCountsThreeLevels();
    void collapseKeysAreStoredOnce();
    void parentsMapHoldsEveryParentKey();
    void appendGroupReplacesOrAdds();
    void eventStormEqualsRebuild_data();
    void eventStormEqualsRebuild();
    void eventsInsideGroupsApplyInPlace();

private:
    // The defaults give a plain view of every server. The model and its list belong to owned, so a
    // test must not delete them.
    CObjectTreeModel *makeModel(const QString &rows, const QString &groups, bool hide = true,
        bool cached = false, bool reversed = false, int server = 0);

    CLightHub *hub = nullptr;
    // Points at the list made last; a test that calls makeModel() twice reaches the first list
    // only through its model.
    CObjectList *list = nullptr;
    // Models are put in front and lists at the back, so the order of deletion is models first,
    // even after several calls.
    QList<QObject *> owned;
};

void TestObjectTreeModel::init()
{
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
    // The names turn up in the expected trees as "Servers:Server 1", and the port of server 2 is
    // 4000 + 2 = 4002.
    for (int id : { 1, 2 }) {
        CRpcServer *server = hub->rpcController()->createServer(id);
        server->setName(QStringLiteral("Server %1").arg(id));
        server->setAddress(QStringLiteral("10.0.0.%1").arg(id));
        server->setPort(4000 + id);
    }
}

void TestObjectTreeModel::cleanup()
{
    // Goes from front to back while the hub still exists; the hub is deleted last.
    qDeleteAll(owned);
    owned.clear();
    list = nullptr;
    g_DATAPROVIDER = nullptr;
    delete hub;
    hub = nullptr;
}

CObjectTreeModel *TestObjectTreeModel::makeModel(
    const QString &rows, const QString &groups, bool hide, bool cached, bool reversed, int server)
{
    list = new CObjectList(nullptr, "Persons", {}, 0);
    owned.append(list);
    // The rows are in the list before the model is built, so the constructor already makes the
    // full tree.
    feed(list, rows);
    auto *model = new CObjectTreeModel(
        nullptr, list, server, "Persons", {}, ModelFixture::groups(groups), hide, cached, reversed);
    owned.prepend(model);
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    return model;
}

void TestObjectTreeModel::shapes_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("textFilter");
    QTest::addColumn<bool>("global");
    QTest::addColumn<QString>("fieldsFilter");
    QTest::addColumn<QString>("expected");

    // Persons whose district is 0 or empty stand at the top, before the district nodes. Inside
    // North the child district comes before North's own persons.
    QTest::newRow("districts nested, persons below, loose persons first")
        << groupedRows << "district:Districts:h,id:Persons" << true << false << false << 0 << "" << false << ""
        << lines({ "Persons:Sidorov", "Persons:Orlov", "Districts:North", "  Districts:North-East",
               "    Persons:Petrov", "  Persons:Ivanov", "  Persons:Kozlov" });
    QTest::newRow("one hierarchical level by parent")
        << districtRows << "id:Districts:h" << true << false << false << 0 << "" << false << ""
        << lines({ "Districts:North", "  Districts:North-East", "Districts:South", "  Districts:Harbour",
               "    Districts:Pier" });
    // The order of the top nodes turns round, but children stay below their parents, although Pier
    // is met before Harbour and Harbour before South.
    QTest::newRow("reversed walks the rows from the last")
        << districtRows << "id:Districts:h" << true << false << true << 0 << "" << false << ""
        << lines({ "Districts:South", "  Districts:Harbour", "    Districts:Pier", "Districts:North",
               "  Districts:North-East" });
    QTest::newRow("two servers in id order")
        << twoServerRows << "id:Persons" << true << false << false << 0 << "" << false << ""
        << lines({ "Servers:Server 1", "  Persons:Zaitsev", "  Persons:Belov", "Servers:Server 2",
               "  Persons:Volkova" });
    // A model of one server still shows the server node, so its persons are one level down.
    QTest::newRow("model of server 2 shows its node only")
        << twoServerRows << "id:Persons" << true << false << false << 2 << "" << false << ""
        << lines({ "Servers:Server 2", "  Persons:Volkova" });
    // "EL" finds Belov whatever the case of the letters. Server 2 has no match, yet its node
    // stays.
    QTest::newRow("text filter under server nodes is flat")
        << twoServerRows << "id:Persons" << false << false << false << 0 << "EL" << false << ""
        << lines({ "Servers:Server 1", "  Persons:Belov", "Servers:Server 2" });
    // The matches keep the order of the list although the row asks for a reversed view.
    QTest::newRow("flat filter ab matches xABy and Abbot")
        << filterRows << "id:Persons" << true << false << true << 0 << "ab" << false << ""
        << lines({ "Persons:xABy", "Persons:Abbot" });
    // Grey is found here and not in the row above, because its match is in parent_name.
    QTest::newRow("global search looks at every column")
        << filterRows << "id:Persons" << true << false << false << 0 << "AB" << true << ""
        << lines({ "Persons:xABy", "Persons:Grey", "Persons:Abbot" });
    // Stone has type 3 and would pass the fields filter, but a global search with an empty text
    // gives an empty tree.
    QTest::newRow("global search with no text finds nothing")
        << filterRows << "id:Persons" << true << false << false << 0 << "" << true << R"({"type": 3})" << "";
    // A value passes if it equals one in the list; Abbot's text "1" counts as the number 1.
    QTest::newRow("fields filter with a list of values")
        << filterRows << "id:Persons" << true << false << false << 0 << "" << false << R"({"type": [1, 2]})"
        << lines({ "Persons:xABy", "Persons:Grey", "Persons:Abbot" });
    QTest::newRow("fields filter with one value")
        << filterRows << "id:Persons" << true << false << false << 0 << "" << false << R"({"type": 3})"
        << lines({ "Persons:Stone" });
    QTest::newRow("cached: highest first, filled up to five")
        << cachedRows << "id:Persons" << true << true << false << 0 << "" << false << ""
        << lines({ "Persons:B", "Persons:D", "Persons:A", "Persons:C", "Persons:E" });
    QTest::newRow("cached: six cached and one more")
        << distinctCacheRows << "id:Persons" << true << true << false << 0 << "" << false << ""
        << lines({ "Persons:F", "Persons:E", "Persons:D", "Persons:C", "Persons:B", "Persons:A", "Persons:G" });
    QTest::newRow("cached: one record per cache value, the later")
        << sameCacheRows << "id:Persons" << true << true << false << 0 << "" << false << ""
        << lines({ "Persons:Late", "Persons:Plain" });
    // The fourth piece of the group excludes record 10, and with it 11 and 12, whose chain of
    // parents leads there: 12, 11, 10. The walk up the parents ends for 21 and 22 too, and they
    // stay, as does 30, whose parent 99 is not in the list.
    QTest::newRow("cached: exclusion chain with a cycle")
        << exclusionRows << "id:Persons::10" << true << true << false << 0 << "" << false << ""
        << lines({ "Persons:LoopA", "Persons:LoopB", "Persons:Orphan" });
    // Five is no quota to be reached at any price: rows that do not match the text are not used to
    // fill up.
    QTest::newRow("cached with a text filter")
        << cachedRows << "id:Persons" << true << true << false << 0 << "e" << false << ""
        << lines({ "Persons:E" });
}

void TestObjectTreeModel::shapes()
{
    QFETCH(QString, rows);
    QFETCH(QString, groups);
    QFETCH(bool, hide);
    QFETCH(bool, cached);
    QFETCH(bool, reversed);
    QFETCH(int, server);
    QFETCH(QString, textFilter);
    QFETCH(bool, global);
    QFETCH(QString, fieldsFilter);
    QFETCH(QString, expected);

    CObjectTreeModel *model = makeModel(rows, groups, hide, cached, reversed, server);
    // Rows without a fields filter skip the call, because setFieldsFilter() rebuilds even when
    // nothing changes.
    if (!fieldsFilter.isEmpty())
        model->setFieldsFilter(QJsonDocument::fromJson(fieldsFilter.toUtf8()).toVariant().toMap());
    model->setFilter(global, textFilter);
    QCOMPARE(dump(*model), expected);
}

// Server nodes have a description and a delegate of their own but no list row, as they are not
// records. The persons below are then looked up by server, id and type.
void TestObjectTreeModel::serverNodesDescribeAddressAndPort()
{
    CObjectTreeModel *model = makeModel(twoServerRows, "id:Persons");
    const QModelIndex second = model->index(1, 0);
    QCOMPARE(model->itemDescription(second), QString("10.0.0.2:4002"));
    QCOMPARE(model->itemDelegate(second), QString("Servers.qml"));
    QCOMPARE(model->itemRow(second), -1);
    const QModelIndex person = model->index(0, 0, second);
    QCOMPARE(model->itemDelegate(person), QString("Persons.qml"));
    QCOMPARE(model->itemRow(person), list->row(2, 17));
    QCOMPARE(model->itemIndex(2, 17, "Persons"), person);
    // Record 18 is on server 1 only; asking for it on server 2 must not lead to the person with
    // that id elsewhere.
    QVERIFY(!model->itemIndex(2, 18, "Persons").isValid());
    QCOMPARE(model->item(model->itemIndex(1, 17, "Persons"))->name(), QString("Zaitsev"));
}

void TestObjectTreeModel::currentRecordIsAnnounced()
{
    CObjectTreeModel *model = makeModel(groupedRows, "district:Districts:h,id:Persons");
    QSignalSpy viewed(model, &CObjectModel::viewedCurrentItem);
    // Set before view(), because the wanted record is looked for while the tree is rebuilt and
    // announced once when it is found.
    model->setCurrentData(5, "Persons");
    model->view();
    QCOMPARE(viewed.count(), 1);
    // The index comes from the signal and is used after view() has returned, so it has to stay
    // valid beyond the rebuild.
    const QModelIndex index = viewed.first().first().value<QModelIndex>();
    QCOMPARE(model->itemName(index), QString("Kozlov"));
    QCOMPARE(model->currentIndex(), index);
    QCOMPARE(model->itemData(index, "name").toString(), QString("Kozlov"));
}

void TestObjectTreeModel::rebuildInsideRebuildDoesNothing()
{
    CObjectTreeModel *model = makeModel(districtRows, "id:Districts:h");
    QSignalSpy begun(model, &CObjectModel::updateBegin);
    int nested = 0;
    connect(model, &QAbstractItemModel::rowsInserted, model, [&] {
        // The nested call is made for the first inserted row only. If it did start a rebuild, this
        // keeps the slot from calling itself without end, and the count of updateBegin() shows it.
        if (nested++ == 0)
            model->view();
    });
    model->view();
    QCOMPARE(begun.count(), 1);
    // Two top districts, not four: the inner call added nothing to the tree that was being built.
    QCOMPARE(model->rowCount(), 2);
}

// The rows vary what an event has to deal with: a flat tree, district groups, server nodes above
// them, nested groups and a reversed walk, once also with refresh switched off.
void TestObjectTreeModel::eventStormEqualsRebuild_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<bool>("twoServers");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<bool>("noRefresh");

    QTest::newRow("records") << "id:Persons" << false << false << false;
    QTest::newRow("records by district") << "district:Districts,id:Persons" << false << false << false;
    QTest::newRow("records by district, without refresh") << "district:Districts,id:Persons" << false << false << true;
    QTest::newRow("server nodes, records by district") << "district:Districts,id:Persons" << true << false << false;
    QTest::newRow("nested districts") << "district:Districts:h,id:Persons" << false << false << false;
    QTest::newRow("reversed records") << "id:Persons" << true << true << false;
}

// Inserts (into existing and new districts), renames, moves between
// districts and deletes (of a district's first person too), each event
// followed by a comparison with a tree built afresh from the same list.
void TestObjectTreeModel::eventStormEqualsRebuild()
{
    QFETCH(QString, groups);
    QFETCH(bool, twoServers);
    QFETCH(bool, reversed);
    QFETCH(bool, noRefresh);

    list = new CObjectList(nullptr, "Persons", {}, 0);
    owned.append(list);
    feed(list, stormRows(twoServers));
    auto *model = new CObjectTreeModel(nullptr, list, 0, "Persons", {}, ModelFixture::groups(groups), true, false, reversed);
    owned.prepend(model);
    // The tester's fatal mode: the checks of every notification without the
    // cost of a reported comparison each.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
    if (noRefresh)
        model->noneRefrash();
    // Person 107 is followed through the storm, so the current index is compared as well as the
    // tree.
    model->setCurrentData(107, "Persons");
    model->view();
    // The start value is fixed, so each run goes through the same 200 steps and a failure can be
    // repeated.
    quint32 seed = 7;
    auto next = [&seed](int bound) {
        // The product wraps at 32 bits, which is defined for unsigned numbers. The upper half is
        // used because the low bits of such a generator repeat quickly: the first call gives
        // 52332, and with a bound of 40 that is 52332 % 40 = 12.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(bound));
    };
    // Far above the fed ids 100 to 139 and counted up after every insert, so a new record does not
    // collide with an old one on either server.
    int nextId = 1000;
    for (int step = 0; step < 200; ++step) {
        // With one server the draw is skipped, so the data rows with one and with two servers run
        // through different sequences.
        const int server = twoServers && next(3) == 0 ? 2 : 1;
        // An empty list would give next() a bound of 0 and a division by zero, so -1 stands for no
        // record.
        const int held = list->rowCount() > 0 ? next(list->rowCount()) : -1;
        const int heldId = held >= 0 ? list->id(held) : 0;
        const int heldServer = held >= 0 ? list->server(held) : server;
        QVariantMap event;
        switch (next(5)) {
        case 0:
            event = personEvent("insert", nextId, 10 + next(4), QStringLiteral("New %1").arg(nextId));
            ++nextId;
            break;
        // About half of these inserts go to districts 20 to 22, outside the fed 10 to 13, so that
        // group nodes have to appear; the others go to 10.
        case 1:
            // A district nobody was in yet.
            event = personEvent("insert", nextId, next(2) ? 20 + next(3) : 10, QStringLiteral("New %1").arg(nextId));
            ++nextId;
            break;
        case 2:
            event = personEvent("update", heldId, -1, QStringLiteral("Renamed %1").arg(step));
            break;
        // The target is 10 to 14: 14 is not among the fed districts, and the draw may also name
        // the district the person is already in.
        case 3:
            event = personEvent("update", heldId, 10 + next(5), QString());
            break;
        default:
            event = personEvent("delete", heldId, -1, QString());
            break;
        }
        // An update or delete must go to the server that holds the record; an insert goes to the
        // server drawn for this step.
        const int eventServer = event.value("operation") == "insert" ? server : heldServer;
        list->receivedEvent(eventServer, "Persons", event);
        // Built after the event from the same list and with the same settings, so any difference
        // comes from how the event was applied. It is gone again before the next step.
        CObjectTreeModel fresh(nullptr, list, 0, "Persons", {}, ModelFixture::groups(groups), true, false, reversed);
        fresh.setCurrentData(107, "Persons");
        fresh.view();
        QCOMPARE(deepDump(*model), deepDump(fresh));
        // Once 107 has been deleted neither model has a current index, and the checks below are
        // left out.
        QCOMPARE(model->currentIndex().isValid(), fresh.currentIndex().isValid());
        if (fresh.currentIndex().isValid()) {
            QCOMPARE(model->currentIndex().row(), fresh.currentIndex().row());
            QCOMPARE(model->itemId(model->currentIndex()), 107);
        }
        // The number of nodes with children is compared too, since the text does not show the map
        // of parent keys.
        QCOMPARE(model->parentsCount(), fresh.parentsCount());
    }
}

// Events that leave the grouping as it is reach the rows they touch: no
// reset, one insertion, change or removal each.
void TestObjectTreeModel::eventsInsideGroupsApplyInPlace()
{
    CObjectTreeModel *model = makeModel(stormRows(false), "district:Districts,id:Persons");
    // The spies are attached after the first build, so they count only what the four events cause.
    QSignalSpy resets(model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // District 11 holds persons 101, 105, 109, ...; its first one stays.
    list->receivedEvent(1, "Persons", personEvent("insert", 500, 11, "Newcomer"));
    list->receivedEvent(1, "Persons", personEvent("update", 105, -1, "Renamed"));
    list->receivedEvent(1, "Persons", personEvent("update", 109, 12, QString()));
    list->receivedEvent(1, "Persons", personEvent("delete", 113, -1, QString()));
    // The insert gives one insertion, the rename one change, and the delete one removal. The move
    // of 109 to district 12 counts twice, as a removal here and an insertion there, which makes
    // two, two and one.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(removed.count(), 2);
    QCOMPARE(changed.count(), 1);
    // Districts stand in the order in which the rows first name them, so row 1 is district 11.
    const QModelIndex district = model->index(1, 0);
    QCOMPARE(model->itemName(district), QString("District 11"));
    QStringList names;
    for (int row = 0; row < model->rowCount(district); ++row)
        names << model->itemName(model->index(row, 0, district));
    QCOMPARE(names.first(), QString("Person 101"));
    // Person 105 keeps its second place; a rename does not move the row.
    QCOMPARE(names.at(1), QString("Renamed"));
    QVERIFY(!names.contains("Person 109"));
    QVERIFY(!names.contains("Person 113"));
    QCOMPARE(names.last(), QString("Newcomer"));
    // Ten persons at first, less 109, which moved, and 113, which was deleted, plus the new one:
    // nine.
    QCOMPARE(names.size(), 10 - 2 + 1);
}

// The number is the place in a fully expanded view, counted from the top: North 0, North-East 1,
// South 2, Harbour 3, Pier 4. The root gives 0 as well, the same as the first row.
void TestObjectTreeModel::rowInTreeCountsThreeLevels()
{
    CObjectTreeModel *model = makeModel(districtRows, "id:Districts:h");
    const QModelIndex north = model->index(0, 0);
    QCOMPARE(model->rowInTree(north), 0);
    QCOMPARE(model->rowInTree(model->index(0, 0, north)), 1);
    const QModelIndex south = model->index(1, 0);
    QCOMPARE(model->rowInTree(south), 2);
    const QModelIndex harbour = model->index(0, 0, south);
    QCOMPARE(model->rowInTree(model->index(0, 0, harbour)), 4);
    QCOMPARE(model->rowInTree(QModelIndex()), 0);

    // Four levels below the root is out of reach.
    CObjectTreeModel *deep = makeModel(R"([ { "id": 1, "name": "a", "parent_id": 0 },
        { "id": 2, "name": "b", "parent_id": 1 }, { "id": 3, "name": "c", "parent_id": 2 },
        { "id": 4, "name": "d", "parent_id": 3 } ])",
        "id:Districts:h");
    QModelIndex index = deep->index(0, 0);
    // Three steps down from "a" reach "d", which is four levels below the root.
    for (int level = 1; level < 4; ++level)
        index = deep->index(0, 0, index);
    QCOMPARE(deep->itemName(index), QString("d"));
    QCOMPARE(deep->rowInTree(index), 0);
}

// The key of a node is its depth times 10000 plus its row, so Harbour has 1 * 10000 + 0 = 10000
// and South has 1.
void TestObjectTreeModel::collapseKeysAreStoredOnce()
{
    CObjectTreeModel *model = makeModel(districtRows, "id:Districts:h");
    // South: depth 0, level 0, row 1 under the root; Harbour below it: depth 1, row 0.
    const QModelIndex south = model->index(1, 0);
    const QModelIndex harbour = model->index(0, 0, south);
    model->parentCollapsed(harbour);
    model->parentCollapsed(harbour);
    QVERIFY(model->parentIsCollapsed(10000));
    // One expand undoes two collapses, so the key was kept once and not counted.
    model->parentExpanded(harbour);
    QVERIFY(!model->parentIsCollapsed(10000));
    model->parentCollapsed(south);
    model->view();
    QVERIFY2(model->parentIsCollapsed(1), "collapsed keys stay across rebuilds");
    QCOMPARE(model->parentIndex(1), model->index(1, 0));
}

// Parent keys are read by position in ascending order: -1, 0, 1, 10000. North-East and Pier have
// no children and therefore no key.
void TestObjectTreeModel::parentsMapHoldsEveryParentKey()
{
    CObjectTreeModel *model = makeModel(districtRows, "id:Districts:h");
    // Parents: the root (-1), North (row 0: key 0), South (row 1: key 1),
    // Harbour (depth 1, row 0: key 10000).
    QCOMPARE(model->parentsCount(), 4);
    QCOMPARE(model->parentNode(0), -1);
    QCOMPARE(model->parentNode(1), 0);
    QCOMPARE(model->parentNode(3), 10000);
    // A position past either end gives -1, which is also the key of the root, so a caller has to
    // check against parentsCount() to tell them apart.
    QCOMPARE(model->parentNode(4), -1);
    QCOMPARE(model->parentNode(-1), -1);
    QCOMPARE(model->itemName(model->parentIndex(10000)), QString("Harbour"));
    QVERIFY(!model->parentIndex(2003).isValid());
}

// Without any grouping the model works with one group of type Persons. Adding a group of that type
// takes its place, so the size stays 1.
void TestObjectTreeModel::appendGroupReplacesOrAdds()
{
    CObjectTreeModel *model = makeModel(groupedRows, "");
    QCOMPARE(model->groups().size(), 1);
    QCOMPARE(model->groups().first().type, QString("Persons"));
    model->appendGroup("id", "Persons", false);
    QCOMPARE(model->groups().size(), 1);
    // Five lines have four breaks between them: the five persons stand in one flat level after the
    // change.
    QCOMPARE(dump(*model).count('\n'), 4);
}

// Entry point for main(), which cannot see the class. The object lives for this one run, and
// qExec() returns 0 when no test failed.
int runObjectTreeModelTests(int argc, char **argv)
{
    TestObjectTreeModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_objecttreemodel.moc"
