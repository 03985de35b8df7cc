import QtQuick 2.12
import QtTest 1.12
import QtQml.Models 2.3
import "qrc:/Dialogs/Items" as Items
import "qrc:/Scripts/Affiliation.js" as JAffiliation

// The time and attendance settings and the work areas of an owner over the
// real object provider and the peers.
Item {
    id: root
    width: 900
    height: 900

    property var list: null
    property var models: null

    Items.VornAffiliation {
        id: vorn
        width: 800
        affiliationType: 1
        affiliationSubject: 7
        affiliationServer: 1
        affiliationObject: root.list
    }

    Items.WorkAreas {
        id: work
        y: 500
        width: 800
        height: 300
        type: 1
        owner: 7
        server: 1
        areasModel: root.models ? root.models.areas : null
        workAreasModel: root.models ? root.models.workAreas : null
    }
    property var workAreasModel: root.models ? root.models.workAreas : null
    property var ownAreasModel: root.models ? root.models.ownAreas : null

    Items.WorkAreas {
        id: own
        y: 500
        x: 0
        width: 800
        height: 300
        visible: false
        target: "OwnAreas"
        type: 1
        owner: 7
        server: 1
        areasModel: root.models ? root.models.areas : null
        workAreasModel: root.models ? root.models.ownAreas : null
    }

    TestCase {
        name: "Vorn"
        when: windowShown

        // Waits until server `server` has answered a call sent behind every
        // call the page made so far (and delivered what it pushed before).
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 5000, "a round trip to server " + server);
        }

        function findChild(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i) {
                var found = findChild(children[i], name);
                if (found)
                    return found;
            }
            return null;
        }
        function findAll(item, name, found) {
            if (!item)
                return found;
            if (item.objectName === name)
                found.push(item);
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i)
                findAll(children[i], name, found);
            return found;
        }

        function init() { peers.clearCalls(); }

        function show(id, type, subject) {
            vorn.affiliationType = type || 1;
            vorn.affiliationSubject = subject || 70;
            var next = provider.createList("SkudAffiliation", 1, { ":id": id });
            tryVerify(function() { return next.isLoaded(); }, 3000);
            var old = root.list;
            root.list = next;
            if (old)
                old.deleteThis();
            compare(root.list.rowCount(), id === 999 ? 0 : 1);
        }

        function test_a_normalisation_data() {
            return [
                { tag: "method 2 interval 1", id: 611, method: 2, interval: 3, move: 1, moveCheck: 1, fine: 1, overtime: 1, base: 2 },
                { tag: "method 1 interval 5, move -1, check and fine 0", id: 612, method: 1, interval: 1, move: 1, moveCheck: 1,
                  fine: 1, overtime: 2, base: 1 },
                { tag: "method 7, move 2, overtime 3, base 5", id: 613, method: 1, interval: 2, move: 2, moveCheck: 2,
                  fine: 3, overtime: 1, base: 1 }
            ];
        }
        function test_a_normalisation(data) {
            show(data.id, 1, 70);
            compare(vorn.method, data.method);
            compare(vorn.interval, data.interval);
            compare(vorn.intervalBox.view, vorn.intervalName(data.interval));
            compare(vorn.move, data.move, "the switch is the stored move + 1");
            compare(vorn.moveCheck, data.moveCheck);
            compare(vorn.fine, data.fine);
            compare(vorn.overtime, data.overtime);
            compare(vorn.base, data.base);
        }

        function test_a_normaliseTable_data() {
            return [
                { tag: "move below 0", input: { move: -1 }, key: "move", value: 0 },
                { tag: "move above 1", input: { move: 2 }, key: "move", value: 1 },
                { tag: "moveCheck 0", input: { moveCheck: 0 }, key: "moveCheck", value: 1 },
                { tag: "fine 0", input: { fine: 0 }, key: "fine", value: 1 },
                { tag: "method 7", input: { method: 7 }, key: "method", value: 1 },
                { tag: "method 0", input: { method: 0 }, key: "method", value: 1 },
                { tag: "sum by week", input: { method: 2, interval: 2 }, key: "interval", value: 3 },
                { tag: "sum by year kept", input: { method: 2, interval: 6 }, key: "interval", value: 6 },
                { tag: "normal by week kept", input: { method: 1, interval: 2 }, key: "interval", value: 2 },
                { tag: "visits interval kept", input: { method: 3, interval: 5 }, key: "interval", value: 5 },
                { tag: "overtime 3", input: { overtime: 3 }, key: "overtime", value: 1 },
                { tag: "object 0", input: { object: 0 }, key: "object", value: 1 }
            ];
        }
        function test_a_normaliseTable(data) {
            var base = { move: 0, moveCheck: 1, fine: 1, method: 1, interval: 1, overtime: 1, object: 1 };
            for (var key in data.input)
                base[key] = data.input[key];
            compare(JAffiliation.normalise(base)[data.key], data.value);
        }

        function test_b_ownerAndRollingBack_data() {
            return [
                { tag: "own", id: 611, type: 1, subject: 7, owner: "Ivanov Ivan 1", rolling: true },
                { tag: "inherited from the post", id: 613, type: 1, subject: 7, owner: "Guard 1", rolling: false },
                { tag: "no record", id: 999, type: 1, subject: 7, owner: "Not assigned...", rolling: false }
            ];
        }
        function test_b_ownerAndRollingBack(data) {
            show(data.id, data.type, data.subject);
            compare(findChild(vorn, "ownerLabel").text, data.owner);
            compare(findChild(vorn, "rollingBack").visible, data.rolling);
            if (!data.rolling)
                return;
            mouseClick(findChild(vorn, "rollingBack"), 10, 10);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            compare(peers.paramMaps(1, "deleteData(section, params)"), [{ ":id": 611 }]);
        }

        function test_c_unchangedWritesNothing() {
            show(612, 1, 70);
            vorn.save();
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 0);
        }

        function test_c_visitsSaveZeroesTheHiddenValues() {
            show(612, 1, 70);
            vorn.base = 2;
            mouseClick(findChild(findChild(vorn, "method"), "choice3"), 10, 10);
            compare(vorn.method, 3);
            verify(!findChild(vorn, "violationRow").visible);
            verify(!findChild(vorn, "baseRow").visible);
            vorn.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "insertData(section, params)");
            compare(sent[":method"], 3);
            compare(sent[":violationRule"], 0);
            compare(sent[":interval"], 0);
            compare(sent[":object"], 1, "whatever the hidden base holds (2)");
            compare(sent[":type"], 1);
            compare(sent[":subject"], 70);
            compare(sent[":fineInterval"], 15);
            compare(sent[":move"], 0);
            compare(peers.refusedKeys(), []);
        }

        function test_c_methodChangesTheIntervals() {
            show(612, 1, 70);
            vorn.setMethod(2);
            compare(vorn.interval, 3);
            compare(vorn.intervalBox.view, "Month");
            vorn.setMethod(1);
            compare(vorn.interval, 1);
            compare(vorn.intervalBox.view, "Day");
        }

        function test_d_accountRowForAPersonOnly_data() {
            return [ { tag: "person", type: 1, shown: true }, { tag: "post", type: 2, shown: false },
                     { tag: "district", type: 3, shown: false } ];
        }
        function test_d_accountRowForAPersonOnly(data) {
            show(612, data.type, 70);
            compare(findChild(vorn, "codeRow").visible, data.shown);
            // Rows 35 px apart from 70: duty, rule, base, overtime (and the account), then the caption and "Move person".
            compare(findChild(vorn, "dutyRow").y, 70);
            compare(vorn.dialogOffset, data.shown ? 245 : 210);
            compare(vorn.dialogHeight, vorn.dialogOffset + 70, "the lower rows hidden with \"No\"");
            mouseClick(findChild(findChild(vorn, "move"), "choice2"), 10, 10);
            compare(vorn.dialogHeight, vorn.dialogOffset + 140);
            verify(findChild(vorn, "fineRow").visible);
        }

        // The work areas of person 7 on server 1.
        function initModels() {
            if (root.models)
                return;
            provider.createGroups();
            root.models = { "areas": provider.sectionModel("Areas", 1, true),
                            "workAreas": provider.treeModelServerOnce("WorkAreas", 1, { ":type": 1, ":subject": 7 }),
                            "ownAreas": provider.treeModelServerOnce("OwnAreas", 1, { ":type": 1, ":subject": 7 }) };
            tryVerify(function() { return root.models.areas.rowCount() === 3 && root.models.workAreas.rowCount() === 2
                                          && root.models.ownAreas.rowCount() === 1; }, 3000);
        }

        function test_e_threeSelectedAreasInOneInsert() {
            initModels();
            work.areasTable.selection.select(0, 2);
            mouseClick(findChild(work, "right"), 10, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var maps = peers.paramMaps(1, "insertData(section, params)");
            maps.sort(function(a, b) { return a[":area"] - b[":area"]; });
            compare(maps, [{ ":type": 1, ":subject": 7, ":area": 81 }, { ":type": 1, ":subject": 7, ":area": 82 },
                           { ":type": 1, ":subject": 7, ":area": 83 }]);
            compare(work.areasTable.selection.count, 0);
            verify(work.itemTimer.running);
            compare(work.itemTimer.interval, 200);
            tryVerify(function() { return root.models.workAreas.object().rowCount() === 5; }, 3000);
        }

        function test_f_removeOneAndAll() {
            initModels();
            var model = root.models.workAreas;
            var index = model.index(0, 0);
            var id = model.itemId(index);
            work.deleteWorkArea(index);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            var sent = peers.paramMaps(1, "deleteData(section, params)");
            compare(sent.length, 1);
            compare(sent[0][":id"], id);
            compare(sent[0][":type"], 1);
            compare(sent[0][":subject"], 7);
            verify(sent[0][":area"] >= 81);
            tryVerify(function() { return model.object().rowCount() === 4; }, 3000);
            peers.clearCalls();
            mouseClick(findChild(work, "allLeft"), 10, 10);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            compare(peers.paramMaps(1, "deleteData(section, params)").length, 4, "one call with every record");
            tryVerify(function() { return model.object().rowCount() === 0; }, 3000);
        }

        function test_da_liftCallPerTarget_data() {
            return [ { tag: "work areas", view: work, call: "removeWorkAreasRestrictions(params)",
                       map: { "type": 2, "subject": 1, "area": 82 }, model: "workAreas" },
                     { tag: "own areas", view: own, call: "removeOwnAreasRestrictions(params)",
                       map: { "type": 3, "subject": 11, "area": 83 }, model: "ownAreas" } ];
        }
        function test_da_liftCallPerTarget(data) {
            initModels();
            data.view.visible = true;
            tryVerify(function() { return findAll(data.view.workAreasView, "areaName", []).length >= 1; }, 3000);
            var buttons = findAll(data.view.workAreasView, "liftButton", []);
            var shown = buttons.filter(function(button) { return button.visible; });
            var rows = findAll(data.view.workAreasView, "areaName", []).filter(function(row) { return row.text !== ""; });
            verify(shown.length === 1, "only the restricted area has the button");
            if (data.tag === "work areas")
                compare(rows.length, 2);
            shown[0].clicked();
            tryVerify(function() { return peers.calls(1, data.call) === 1; }, 3000);
            compare(peers.lastParams(1, data.call), data.map);
            data.view.visible = data.tag === "work areas";
        }

        function test_h_areaIcons_data() {
            return [ { tag: "kind 3", flags: "3", icon: "Areas_3.svg" }, { tag: "no number", flags: "x", icon: "Areas_1.svg" },
                     { tag: "outside 1-4", flags: "9", icon: "Areas_1.svg" }, { tag: "empty", flags: "", icon: "Areas_1.svg" } ];
        }
        function test_h_areaIcons(data) {
            verify(work.areaIcon(data.flags).endsWith("/White/" + data.icon));
        }
    }
}
