import QtQuick 2.12
import QtTest 1.12
import Tessarin.Models 1.0

// The abonent account master and the devices affiliation panel over a
// provider, a districts list and an affiliation list that keep the calls
// made on them.
Item {
    id: root
    width: 900
    height: 700

    property var lists: []

    // A record list: two buildings and a flat; rows of the affiliation model.
    Component {
        id: listComponent
        QtObject {
            property string section: ""
            property var filter: null
            property var calls: []
            property bool deleted: false
            property var rows: [ { "id": 5, "type": 5, "name": "House 5" }, { "id": 6, "type": 7, "name": "Flat 6" },
                                 { "id": 7, "type": "5", "name": "House 7" } ]
            signal dataLoaded()
            signal executed(var result)
            function rowCount() { return rows.length; }
            function id(row) { return rows[row].id; }
            function value(row, key) { return rows[row][key]; }
            function view(row, key) { return String(rows[row][key]); }
            function execute(operation, params, server) { calls.push({ "call": operation, "params": params, "server": server }); }
            function insertRecords(collection, server) { calls.push({ "call": "insertRecords", "params": collection, "server": server }); }
            function deleteRecord(filter, server) { calls.push({ "call": "deleteRecord", "params": filter, "server": server }); }
            function deleteRecords(collection, server) { calls.push({ "call": "deleteRecords", "params": collection, "server": server }); }
            function refrash() { calls.push({ "call": "refrash" }); }
            function deleteThis() { deleted = true; }
        }
    }

    QtObject {
        id: provider
        function createList(section, server, filter) {
            var list = listComponent.createObject(root, { "section": section, "filter": filter });
            root.lists.push(list);
            return list;
        }
        function createParamsCollection() { return []; }
        function appendParams(collection, map) { collection.push(map); return collection; }
    }

    // The owner's bindings: device 3 under SIP 101, device 4 under 102 and a restriction.
    QtObject {
        id: affiliationModel
        property var list: listComponent.createObject(root)
        property var rows: [ { "id": 31, "device": 3, "number": 101, "restriction": 0 },
                             { "id": 32, "device": 4, "number": 102, "restriction": 1, "restriction_type": 3,
                               "restriction_owner": 8 } ]
        function object() { return list; }
        function rowCount() { return rows.length; }
        function index(row, column) { return row; }
        function itemId(index) { return rows[index].id; }
        function itemData(index, key) { return rows[index][key]; }
    }

    Component { id: masterComponent; Loader { source: "qrc:/Dialogs/Items/IntercomAbonentsMaster.qml" } }
    Component {
        id: panelComponent
        Loader { source: "qrc:/Dialogs/Items/PersonPanels/IntercomDevicesAffiliation.qml" }
    }

    function find(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    TestCase {
        name: "IntercomMasters"
        when: windowShown

        function init() {
            root.lists = [];
            affiliationModel.list.calls = [];
        }

        function openMaster() {
            var loader = createTemporaryObject(masterComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            compare(root.lists.length, 1);
            var list = root.lists[0];
            compare(list.section, "Districts");
            compare(list.filter, {});
            list.dataLoaded();
            return loader;
        }

        // The four switches name their first position after the operation; "Skip" stays.
        function test_masterRelabels_data() {
            return [
                { tag: "Append", operation: 1, text: "Append" },
                { tag: "Fill", operation: 2, text: "Create" },
                { tag: "Clear", operation: 3, text: "Remove" }
            ];
        }

        function test_masterRelabels(data) {
            var master = openMaster().item;
            find(master, "operation" + data.operation).clicked();
            var names = ["buildings", "entrances", "flats", "persons"];
            for (var i = 0; i < names.length; ++i) {
                compare(find(master, names[i] + "First").buttonText, data.text);
                compare(find(master, names[i] + "Skip").buttonText, "Skip");
            }
        }

        // Only buildings get a slider; the chosen ones and the switches make the map.
        function test_masterParams() {
            var loader = openMaster();
            var master = loader.item;
            var list = root.lists[0];
            verify(find(master, "building5") !== null);
            verify(find(master, "building7") !== null);
            verify(find(master, "building6") === null);
            compare(master.params(), { "mode": 1, "buildings": false, "entrances": false, "flats": true,
                                       "persons": true, "districts": [] });
            mouseClick(find(master, "building7"));
            find(master, "operation2").clicked();
            find(master, "buildingsFirst").clicked();
            find(master, "personsSkip").clicked();
            find(master, "execute").clicked();
            compare(list.calls.length, 1);
            compare(list.calls[0].call, "manageAbonentsAccounts(params)");
            compare(list.calls[0].params, { "mode": 2, "buildings": true, "entrances": false, "flats": true,
                                            "persons": false, "districts": [7] });
            verify(find(master, "loader").visible);
            list.executed(true);
            verify(!find(master, "loader").visible);
            loader.destroy();
            tryCompare(list, "deleted", true);
        }

        function openPanel() {
            var loader = createTemporaryObject(panelComponent, root, { width: 800, height: 300 });
            tryCompare(loader, "status", Loader.Ready);
            loader.item.type = 1;
            loader.item.owner = 42;
            loader.item.server = 2;
            loader.item.devicesAffiliationModel = affiliationModel;
            return loader.item;
        }

        // "CONTINUE" ignores 0; a number gives one insert of every device, re-read 200 ms later.
        function test_affiliationInsert() {
            var panel = openPanel();
            var list = affiliationModel.list;
            panel.askNumber([3, 4]);
            verify(panel.numberPopup.visible);
            find(panel, "continue").clicked();
            compare(list.calls.length, 0);
            verify(panel.numberPopup.visible);
            find(panel, "sipNumber").text = "77";
            var inserted = Date.now();
            find(panel, "continue").clicked();
            compare(list.calls.length, 1);
            compare(list.calls[0].call, "insertRecords");
            compare(list.calls[0].server, 2);
            compare(list.calls[0].params, [ { ":type": 1, ":subject": 42, ":device": 3, ":number": 77 },
                                            { ":type": 1, ":subject": 42, ":device": 4, ":number": 77 } ]);
            verify(!panel.numberPopup.visible);
            tryCompare(list.calls, "length", 2, 10000);
            // Re-read 200 ms later (its timer may end up to 5 % early).
            verify(Date.now() - inserted >= 190, "re-read after " + (Date.now() - inserted) + " ms");
            compare(list.calls[1].call, "refrash");
        }

        // All to the left deletes every binding in one call; the restriction call has no colons.
        function test_affiliationRemove() {
            var panel = openPanel();
            var list = affiliationModel.list;
            panel.removeAll();
            compare(list.calls.length, 1);
            compare(list.calls[0].call, "deleteRecords");
            compare(list.calls[0].params, [ { ":id": 31, ":type": 1, ":subject": 42, ":device": 3 },
                                            { ":id": 32, ":type": 1, ":subject": 42, ":device": 4 } ]);
            panel.removeRestriction(1);
            compare(list.calls[1].call, "removeIntercomDevicesRestrictions(params)");
            compare(list.calls[1].params, { "type": 3, "subject": 8, "device": 4 });
            compare(list.calls[2].call, "refrash");
        }

        // Nothing chosen: no popup, nothing sent.
        function test_affiliationNothingChosen() {
            var panel = openPanel();
            panel.takeAll();
            verify(!panel.numberPopup.visible);
            compare(affiliationModel.list.calls.length, 0);
        }
    }

    // The plan editor's drop of persons from the persons tree, through the tree's drag signals.
    IntercomNumbersPlansModel { id: dragPlan }

    QtObject {
        id: districtPersons
        property var asked: []
        function persons(server, id, recursive) { asked.push([server, id, recursive]); return [21, 22, 21]; }
        function setFilter(text) { }
    }

    Component { id: plansComponent; Loader { source: "qrc:/Dialogs/Items/IntercomNumbersPlans.qml" } }

    TestCase {
        name: "PlanDrag"
        when: windowShown

        property var page: null

        function init() {
            dragPlan.clearNumbers();
            dragPlan.appendNumbers(2);
            districtPersons.asked = [];
            var loader = createTemporaryObject(plansComponent, root, { width: 900, height: 600 });
            tryCompare(loader, "status", Loader.Ready);
            page = loader.item;
            page.planModel = dragPlan;
            page.personsModel = districtPersons;
        }

        // Both trees stand where the page's layout put them, drawn.
        function settled() {
            var last = null;
            tryVerify(function() {
                var plan = find(page, "planTree").mapToGlobal(0, 0);
                var persons = find(page, "personsTree").mapToGlobal(0, 0);
                var at = [plan.x, plan.y, persons.x, persons.y].join(",");
                var still = at === last;
                last = at;
                return still;
            }, 10000, "the page laid out");
            waitForRendering(page);
        }

        function abonentsOf(row) {
            return dragPlan.rowCount(dragPlan.index(row, 0));
        }

        // A screen point over a row of the plan tree (rows are 30 high; the editor
        // adds 10 and 15 to a drag position).
        function overRow(row) {
            var tree = find(page, "planTree");
            return tree.mapToGlobal(20, row * 30 + 2);
        }

        function drag(type, id, end) {
            var tree = find(page, "personsTree");
            tree.dragBegined(type, id, 1, "Node", overRow(0), "", "");
            verify(find(page, "dragLabel").visible);
            tree.dragMoved(end);
            tree.dragFinished(end);
            verify(!find(page, "dragLabel").visible);
        }

        function test_personDropped_data() {
            return [ { tag: "Persons", type: "Persons" }, { tag: "PersonsNew", type: "PersonsNew" } ];
        }

        // A person dropped on the second number joins it alone.
        function test_personDropped(data) {
            settled();
            drag(data.type, 31, overRow(1));
            compare(abonentsOf(0), 0);
            compare(abonentsOf(1), 1);
            compare(districtPersons.asked.length, 0);
            verify(!dragPlan.isHovered(dragPlan.index(1, 0)));
        }

        // A district adds its recursive persons once each, asked once.
        function test_districtDropped() {
            settled();
            drag("Districts", 10, overRow(0));
            compare(districtPersons.asked, [[1, 10, true]]);
            compare(abonentsOf(0), 2);
            compare(abonentsOf(1), 0);
        }

        // The accounts master calls the device record with the mode and the first number.
        function test_accountsMasterMaps() {
            var calls = [];
            page.object = { "execute": function(operation, params) { calls.push([operation, params]); } };
            find(page, "executeAccounts").clicked();
            find(page, "accountsMode2").clicked();
            find(page, "accountsFrom").text = "40";
            find(page, "executeAccounts").clicked();
            compare(calls, [["manageAbonentsAccounts(params)", { "mode": 1, "from": 1 }],
                            ["manageAbonentsAccounts(params)", { "mode": 2, "from": 40 }]]);
            page.object = null;
        }

        // A drop outside the plan adds nothing.
        function test_dropOutside() {
            settled();
            var outside = find(page, "planTree").mapToGlobal(-200, -200);
            drag("Persons", 31, outside);
            compare(abonentsOf(0), 0);
            compare(abonentsOf(1), 0);
            compare(districtPersons.asked.length, 0);
        }
    }
}
