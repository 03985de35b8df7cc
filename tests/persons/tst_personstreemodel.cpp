/*
 * Checks the person tree and the intercom tree against small hand-made district and person
 * records. Before each test function or data row, init builds a new hub with server 2 and fills
 * its two collections. A test may replace those records through load, and it then constructs a
 * model, which finds the hub through the global g_DATAPROVIDER. The laid-out rows are turned into
 * text by dump and compared with the expected lines, so level, order and counts are checked
 * together. Look-ups by server and id are compared as lists and maps.
 */
#include "cdatacollection.h"
#include "cintercomdistrictsmodel.h"
#include "cpeercollections.h"
#include "cpersonstreemodel.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctreenode.h"
#include "personshub.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds one record, with parent 0 standing for the top level. Each character of flags becomes one
// number, so "101" gives 1, 0, 1, and a character that is no digit gives 0. The intercom look-up
// returns a district's first number as its type. For persons, "101" makes Kozlov archived while
// "100" leaves Petrov in the normal view.
CPeerCollections::Record item(int id, const QString &name, int parent, const QString &flags = QString())
{
    CPeerCollections::Record result;
    result.id = id;
    result.name = name;
    result.parent = parent;
    for (const QChar digit : flags)
        result.flags.append(quint8(digit.isDigit() ? digit.digitValue() : 0));
    return result;
}

// One line per laid-out row: its level, type and id, and the count where the row shows one.
QString dump(const CTreeModel &model)
{
    QStringList lines;
    // The range covers the full content height, so every laid-out row is included. QMap iterates
    // in ascending key order, which keeps the lines in a fixed order for the comparison.
    const QMap<int, CTreeNode *> rows = model.nodes(0, model.contentHeight());
    for (CTreeNode *node : rows) {
        QString line = QStringLiteral("%1 %2 %3").arg(node->level()).arg(node->type()).arg(node->id());
        if (node->countIsVisible())
            line += QStringLiteral(" (%1)").arg(node->itemsCount());
        lines.append(line);
    }
    return lines.join('\n');
}

QString lines(const QStringList &list)
{
    return list.join('\n');
}

// The maps are compared whole, so a look-up checked against this must return exactly these two
// keys; an additional one would fail the test.
QVariantMap named(int id, const QString &name)
{
    return { { "id", id }, { "name", name } };
}

} // namespace

// The district and person trees over the collections as the test server
// sends them: nesting, counts, the archive view, the three look-ups, and the
// buildings and entrances of the intercom tree.
class TestPersonsTreeModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void districtsBeforePersonsWithOwnCounts();
    void archivedPersonsOnlyInArchiveView();
    void personDistrict_data();
    void personDistrict();
    void personsOfADistrict();
    void loopsAndUnknownDistrictsStayOut();
    void filterListsMatchingPersons();
    void emptyCollectionsGiveAnEmptyTree();
    void collapsedDistrictStaysCollapsed();
    void intercomShowsBuildingsAndEntrances();
    void intercomSwitchesRebuildOnChange();
    void intercomDistrictNames();

private:
    void load(const QVector<CPeerCollections::Record> &districts, const QVector<CPeerCollections::Record> &persons);

    CPersonsHub *hub = nullptr;
    CDataCollection *districts = nullptr;
    CDataCollection *persons = nullptr;
};

void TestPersonsTreeModel::init()
{
    hub = new CPersonsHub;
    // A model built while g_DATAPROVIDER is null reports server 0, so the hub has to be in place
    // before a test constructs its model.
    g_DATAPROVIDER = hub;
    hub->rpcController()->createServer(2)->setUsing(true);
    districts = new CDataCollection("DistrictsNew", hub);
    persons = new CDataCollection("PersonsNew", hub);
    // The keys differ from the names the collections were constructed with. Nodes report these
    // shorter keys as their type, and the tests look nodes up by them.
    hub->collections.insert("Districts", districts);
    hub->collections.insert("Persons", persons);
    // North (10) > North-East (11), North-West (12); South (20) > Harbour (21).
    load({ item(10, "North", 0, "3"), item(11, "North-East", 10, "4"), item(20, "South", 0, "3"),
             item(12, "North-West", 10, "4"), item(21, "Harbour", 20, "5") },
        { item(1, "Ivanov", 10), item(2, "Petrov", 11, "100"), item(3, "Sidorov", 0), item(4, "Orlov", 12),
            item(5, "Kozlov", 10, "101"), item(6, "Belova", 11) });
}

void TestPersonsTreeModel::cleanup()
{
    // Cleared before the deletion, so the global never points at a hub that is being destroyed.
    g_DATAPROVIDER = nullptr;
    delete hub;
    hub = nullptr;
}

// Replaces what server 2 held in both collections instead of adding to it, so a test that calls
// this starts from its own records and not from those of init.
void TestPersonsTreeModel::load(
    const QVector<CPeerCollections::Record> &districtItems, const QVector<CPeerCollections::Record> &personItems)
{
    districts->applySelect(2, CPeerCollections::body(districtItems));
    persons->applySelect(2, CPeerCollections::body(personItems));
}

void TestPersonsTreeModel::districtsBeforePersonsWithOwnCounts()
{
    CPersonsTreeModel model;
    QCOMPARE(model.server(), 2);
    // A count covers only the persons directly in a district: North shows 1 for Ivanov, although
    // three more persons stand in its nested districts. Kozlov is archived and is neither listed
    // nor counted. Sidorov has no district and follows the top-level districts.
    QCOMPARE(dump(model),
        lines({ "0 Districts 10 (1)", "1 Districts 11 (2)", "2 Persons 2", "2 Persons 6", "1 Districts 12 (1)",
            "2 Persons 4", "1 Persons 1", "0 Districts 20 (0)", "1 Districts 21 (0)", "0 Persons 3" }));
    QCOMPARE(model.contentHeight(), 10 * CTreeModel::rowHeight);
    QVERIFY(!model.isEmpty());
    QVERIFY(!model.isLoading());
}

void TestPersonsTreeModel::archivedPersonsOnlyInArchiveView()
{
    CPersonsTreeModel model;
    QVERIFY(!model.node("Persons", 5));
    model.viewArchive(true);
    QVERIFY(model.node("Persons", 5));
    // Ivanov and Kozlov: the count follows the archive view, so it rises from 1 to 2.
    QCOMPARE(model.node("Districts", 10)->itemsCount(), 2);
    QVERIFY(model.persons(2, 10, false).contains(5));
}

void TestPersonsTreeModel::personDistrict_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("in a district") << 2 << named(11, "North-East");
    QTest::newRow("without a district") << 3 << named(0, "");
    QTest::newRow("not in the collection") << 77 << named(0, "");
    QTest::newRow("of a district that is gone") << 6 << named(0, "");
}

void TestPersonsTreeModel::personDistrict()
{
    QFETCH(int, person);
    QFETCH(QVariantMap, expected);
    // Belova (6) keeps the district 11 that the reload below no longer holds.
    load({ item(10, "North", 0, "3"), item(11, "North-East", 10, "4") },
        { item(2, "Petrov", 11), item(3, "Sidorov", 0), item(6, "Belova", 13) });
    CPersonsTreeModel model;
    QCOMPARE(model.personDistrict(2, person), expected);
    // District 13 is Belova's parent but was not loaded, so the look-up gives id 0 and an empty
    // name. The same answer is expected for server 1, which init never creates.
    QCOMPARE(model.district(2, 13), named(0, ""));
    QCOMPARE(model.district(1, 10), named(0, ""));
    QCOMPARE(model.district(2, 10), named(10, "North"));
}

void TestPersonsTreeModel::personsOfADistrict()
{
    CPersonsTreeModel model;
    QCOMPARE(model.persons(2, 10, false), (QVariantList { 1, 5 }));
    // Without the third argument nested districts are included. The district's own persons come
    // first (1, 5), then those of North-East (2, 6) and North-West (4). Archived Kozlov is in the
    // list although the archive view is off.
    QCOMPARE(model.persons(2, 10), (QVariantList { 1, 5, 2, 6, 4 }));
    QCOMPARE(model.persons(2, 10, true), model.persons(2, 10));
    // District 0 means the top level: Sidorov, who has no district, comes first, followed by the
    // persons of the whole tree.
    QCOMPARE(model.persons(2, 0), (QVariantList { 3, 1, 5, 2, 6, 4 }));
    QCOMPARE(model.persons(2, 0, false), (QVariantList { 3 }));
    QCOMPARE(model.persons(2, 21), QVariantList());
    QCOMPARE(model.persons(1, 10), QVariantList());
}

// Districts 30 and 31 are each other's parent, 40 is its own parent, and 0 has the id that stands
// for the top level. None of them can be reached from the top, so neither they nor their persons
// get a row.
void TestPersonsTreeModel::loopsAndUnknownDistrictsStayOut()
{
    load({ item(10, "Top", 0, "1"), item(30, "LoopA", 31, "9"), item(31, "LoopB", 30, "3"),
             item(40, "Self", 40, "2"), item(0, "Zero", 0, "2") },
        { item(1, "In loop", 30), item(2, "Nowhere", 99), item(3, "Top one", 10) });
    CPersonsTreeModel model;
    QCOMPARE(dump(model), lines({ "0 Districts 10 (1)", "1 Persons 3" }));
    // The search below 30 goes to 31 and back to 30. It must still end, and must list person 1
    // once.
    QCOMPARE(model.persons(2, 30), (QVariantList { 1 }));
    QCOMPARE(model.persons(2, 40), QVariantList());
    CIntercomDistrictsModel intercom;
    QCOMPARE(dump(intercom), QString());
}

void TestPersonsTreeModel::filterListsMatchingPersons()
{
    CPersonsTreeModel model;
    QSignalSpy updated(&model, &CTreeModel::updated);
    QVERIFY(model.setFilter("ov"));
    QCOMPARE(updated.count(), 1);
    // The matches stand in one flat list at level 0, without their districts. Belova matches too,
    // since the text may stand anywhere in the name. Kozlov joins only with the archive view,
    // which keeps the filter.
    QCOMPARE(dump(model), lines({ "0 Persons 1", "0 Persons 2", "0 Persons 3", "0 Persons 4", "0 Persons 6" }));
    model.viewArchive(true);
    QCOMPARE(dump(model),
        lines({ "0 Persons 1", "0 Persons 2", "0 Persons 3", "0 Persons 4", "0 Persons 5", "0 Persons 6" }));
}

void TestPersonsTreeModel::emptyCollectionsGiveAnEmptyTree()
{
    load({}, {});
    CPersonsTreeModel model;
    QCOMPARE(dump(model), QString());
    QVERIFY(model.isEmpty());
    QCOMPARE(model.persons(2, 0), QVariantList());

    // From here the models are built with no hub at all, and they must give empty answers instead
    // of failing.
    g_DATAPROVIDER = nullptr;
    CPersonsTreeModel bare;
    QCOMPARE(bare.server(), 0);
    QVERIFY(bare.isEmpty());
    QVERIFY(!bare.isLoading());
    QCOMPARE(bare.personDistrict(2, 1), named(0, ""));
    CIntercomDistrictsModel bareIntercom;
    QCOMPARE(bareIntercom.district(2, 21).value("type").toInt(), 0);
    // Put back before the models above go out of scope. A failed check returns earlier and skips
    // this line, but cleanup deletes through the hub member and does not depend on it.
    g_DATAPROVIDER = hub;
}

void TestPersonsTreeModel::collapsedDistrictStaysCollapsed()
{
    CPersonsTreeModel model;
    model.collapse(model.node("Districts", 11));
    QCOMPARE(dump(model),
        lines({ "0 Districts 10 (1)", "1 Districts 11 (2)", "1 Districts 12 (1)", "2 Persons 4", "1 Persons 1",
            "0 Districts 20 (0)", "1 Districts 21 (0)", "0 Persons 3" }));
    // The reload drops Belova and adds person 7, so the count stays 2 with different persons. The
    // node is looked up again by id after the reload instead of keeping the earlier pointer.
    persons->applySelect(2, CPeerCollections::body({ item(2, "Petrov", 11), item(7, "New", 11) }));
    QVERIFY(model.node("Districts", 11)->isCollapsed());
    QCOMPARE(model.node("Districts", 11)->itemsCount(), 2);
    model.expandAll();
    QVERIFY(model.node("Persons", 7));
    // The rows above it are North, North-East and Petrov, so person 7 starts at three row heights.
    QCOMPARE(model.nodePosition(model.node("Persons", 7)), 3 * CTreeModel::rowHeight);
}

void TestPersonsTreeModel::intercomShowsBuildingsAndEntrances()
{
    // Building 1 at the top with entrances; a building under an organization;
    // an entrance at the top; a flat under an entrance.
    load({ item(1, "Main 5", 0, "5"), item(2, "2", 1, "6"), item(3, "1", 1, "6"), item(4, "Head office", 0, "1"),
             item(5, "Annex", 4, "5"), item(6, "Yard", 0, "6"), item(7, "Flat 9", 2, "7"), item(8, "Lift", 2, "6"),
             item(9, "Odd", 0, "") },
        {});
    CIntercomDistrictsModel model;
    QVERIFY(model.viewBuildings());
    QVERIFY(model.viewEntrances());
    // Only types 5 and 6 get rows. Annex is a building but is lost with its organization, which is
    // not shown. Entrances 2 and 3 keep the order of the records, not that of their names "2" and
    // "1".
    QCOMPARE(dump(model),
        lines({ "0 Districts 1 (0)", "1 Districts 2 (0)", "2 Districts 8 (0)", "1 Districts 3 (0)",
            "0 Districts 6 (0)" }));
}

void TestPersonsTreeModel::intercomSwitchesRebuildOnChange()
{
    load({ item(1, "Main 5", 0, "5"), item(2, "2", 1, "6"), item(6, "Yard", 0, "6") }, {});
    CIntercomDistrictsModel model;
    QSignalSpy buildings(&model, &CIntercomDistrictsModel::viewBuildingsChanged);
    QSignalSpy updated(&model, &CTreeModel::updated);
    // Both switches start on, so setting the same value again must neither signal nor rebuild.
    model.setViewBuildings(true);
    QCOMPARE(buildings.count(), 0);
    QCOMPARE(updated.count(), 0);
    model.setViewBuildings(false);
    QCOMPARE(buildings.count(), 1);
    QCOMPARE(updated.count(), 1);
    // Hiding buildings also removes entrance 2, which stands under building 1. Yard has no
    // building above it and stays.
    QCOMPARE(dump(model), lines({ "0 Districts 6 (0)" }));
    // Set by name through the meta-object, which also checks that the switch is a declared
    // property.
    model.setProperty("viewEntrances", false);
    QCOMPARE(dump(model), QString());
    model.setViewBuildings(true);
    QCOMPARE(dump(model), lines({ "0 Districts 1 (0)" }));
}

void TestPersonsTreeModel::intercomDistrictNames()
{
    load({ item(1, "Main 5", 0, "5"), item(2, "2", 1, "6"), item(3, "Lost", 50, "6"), item(4, "Room", 0, "8") }, {});
    CIntercomDistrictsModel model;
    const QVariantMap entrance = model.district(2, 2);
    // An entrance is named together with its building. Entrance 3 below has a parent that does not
    // exist, so it keeps its bare name.
    QCOMPARE(entrance.value("name").toString(), QString("Main 5, entrance 2"));
    QCOMPARE(entrance.value("type").toInt(), 6);
    QCOMPARE(entrance.value("id").toInt(), 2);
    QCOMPARE(model.district(2, 1),
        (QVariantMap { { "id", 1 }, { "name", "Main 5" }, { "type", 5 } }));
    QCOMPARE(model.district(2, 3).value("name").toString(), QString("Lost"));
    // The look-up is not limited to what the tree shows: type 8 gets no row but is still found.
    QCOMPARE(model.district(2, 4).value("type").toInt(), 8);
    QCOMPARE(model.district(2, 99), (QVariantMap { { "id", 0 }, { "name", "" }, { "type", 0 } }));
}

// Lets a caller run this class along with others in one program. The result is that of qExec: 0
// when everything passed.
int runPersonsTreeModelTests(int argc, char **argv)
{
    TestPersonsTreeModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_personstreemodel.moc"
