import QtQuick 2.12
import QtTest 1.12

// The district editor over the real object provider and the peers.
Item {
    id: root
    width: 1000
    height: 1600

    // What the editor takes from the persons page.
    Item {
        id: editView
        property int currentDistrict: 0
        property string currentDistrictName: ""
        function loadComplite(section, id) {}
    }

    Loader { id: loader; width: 900; height: 1500 }

    TestCase {
        name: "Districts"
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

        function open(id) {
            loader.source = "";
            loader.source = "qrc:/Dialogs/Items/Districts.qml";
            loader.item.setObject(id === 0 ? provider.createItem("Districts", 1) : provider.getItem("Districts", id, 1));
            if (id !== 0)
                tryVerify(function() { return loader.item.nameEdit.value.length > 0; }, 3000);
            tryVerify(function() { var list = loader.item.districtsModel.object(); return list && list.isLoaded(); }, 3000);
            peers.clearCalls();
            return loader.item;
        }

        function types(editor) {
            var codes = [];
            for (var i = 0; i < editor.typesModel.count; ++i)
                codes.push(editor.typesModel.get(i).itemValue);
            return codes;
        }

        function init() { peers.clearCalls(); }

        function test_a_typesPerParentType_data() {
            return [ { tag: "building", parent: 5, types: [6, 7, 8] }, { tag: "entrance", parent: 6, types: [7, 8] },
                     { tag: "organization", parent: 1, types: [1, 2, 3, 4, 5] },
                     { tag: "no parent", parent: 0, types: [1, 2, 3, 4, 5] },
                     { tag: "outside 1-8", parent: 12, types: [1, 2, 3, 4, 5] } ];
        }
        function test_a_typesPerParentType(data) {
            var editor = open(0);
            editor.parentType = data.parent;
            editor.updateTypes();
            compare(types(editor), data.types);
        }

        function test_b_saveChecks_data() {
            return [
                { tag: "nothing filled", parent: 0, type: 0, name: "",
                  text: "Not all required fields are filled in" },
                { tag: "organization under a building", parent: 5, type: 1, name: "HQ",
                  text: "The district type is not specified correctly. Available types are Entrance, Flat or Room" },
                { tag: "building under an entrance", parent: 6, type: 5, name: "Tower",
                  text: "The district type is not specified correctly. Available types are Flat or Room" }
            ];
        }
        function test_b_saveChecks(data) {
            var editor = open(0);
            editor.parentType = data.parent;
            editor.districtType = data.type;
            editor.updateTypes();
            editor.nameEdit.setValue(data.name);
            mouseClick(editor.saveButton, 20, 10);
            compare(peers.messages(), ["2|District`s save error...|" + data.text]);
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 0);
        }

        function test_c_entranceIsNamedByItsNumber() {
            var editor = open(0);
            editor.parentType = 5;
            editor.nameEdit.setValue("Entrance 3");
            editor.districtType = 6;
            editor.updateTypes();
            compare(editor.nameEdit.value, "3");
            verify(editor.nameEdit.numberMode);
            compare(editor.callPrefix.value, 3);
            verify(editor.callPrefix.readOnly);
            compare(editor.description.text, "For the \"Entrance\" type, the name should only contain its number");
            mouseClick(editor.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "insertData(section, params)");
            compare(sent[":name"], "3");
            compare(sent[":type"], 6);
            compare(sent[":intercom_number"], 3);
            // The new district goes again: the persons tree of the other tests stays as it was.
            tryVerify(function() { return editor.object.id() !== 0; }, 3000);
            editor.object.deleteRecord();
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            editor.districtType = 4;
            editor.updateTypes();
            verify(!editor.nameEdit.numberMode);
            verify(!editor.callPrefix.readOnly);
        }

        function test_d_selfAndDescendantsRefused_data() {
            return [ { tag: "itself", parent: 10 }, { tag: "a descendant", parent: 11 } ];
        }
        function test_d_selfAndDescendantsRefused(data) {
            var editor = open(10);
            editor.chooseParent(data.parent, "x");
            compare(editor.parentBox.value, 0);
            compare(editor.parentBox.view, "");
            compare(peers.messages(), ["0|Error|A division cannot be subordinate to itself"]);
        }

        function test_d_parentTreeLeavesOutTheSubtree() {
            var editor = open(10);
            var model = editor.districtsModel;
            var ids = [];
            for (var row = 0; row < model.rowCount(); ++row)
                ids.push(model.itemId(model.index(row, 0)));
            compare(ids.indexOf(10), -1);
            compare(ids.indexOf(11), -1, "the district under it is not offered either");
        }

        function test_e_emptiedParentIsSavedAsNull() {
            var editor = open(11);
            compare(editor.parentBox.value, 10);
            editor.parentBox.value = 0;
            editor.parentBox.view = "";
            mouseClick(editor.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") >= 1; }, 3000);
            var sent = peers.allParams(1, "updateData(section, params)")[0];
            verify(sent.hasOwnProperty(":parent"));
            compare(sent[":parent"], null);
            compare(sent[":name"], "Sales 1");
            compare(sent[":id"], 11);
            // Back under the office, as the other tests expect it.
            peers.clearCalls();
            editor.parentBox.value = 10;
            mouseClick(editor.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") >= 1; }, 3000);
            compare(peers.allParams(1, "updateData(section, params)")[0][":parent"], 10);
        }

        function test_f_groupsAndSaveOrder() {
            var editor = open(10);
            verify(findChild(editor, "accessesGroup").visible);
            compare(editor.accessesPanel.type, 3);
            compare(editor.accessesPanel.owner, 10);
            verify(findChild(editor, "vornGroup").visible, "the district keeps time and attendance");
            verify(findChild(editor, "parkingGroup").visible);
            compare(editor.parkingPanel.type, 3);
            verify(!findChild(editor, "intercomGroup").visible, "no intercom flag");
            tryVerify(function() { return editor.accessesPanel.affiliationObject.isLoaded(); }, 3000);
            editor.accessesPanel.setAntipassback(editor.accessesPanel.antipassback === 2 ? 1 : 2);
            editor.vornGroups.affiliation.setMethod(2);
            mouseClick(editor.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 2; }, 3000);
            var writes = peers.functions(1).filter(function(name) { return /^(insert|update|delete)Data/.test(name); });
            compare(writes, ["updateData(section, params)", "insertData(section, params)", "insertData(section, params)"]);
            var inserts = peers.allParams(1, "insertData(section, params)");
            compare(inserts[0][":type"], 3);
            verify(inserts[0][":antipassback_member"] !== undefined);
            compare(inserts[1][":method"], 2);
            compare(peers.refusedKeys(), []);
        }

        function test_g_deleteAsksFirst() {
            var editor = open(11);
            findChild(editor, "delete").clicked();
            verify(editor.deletePopup.visible);
            mouseClick(findChild(editor, "deleteCancel"), 10, 10);
            verify(!editor.deletePopup.visible);
            roundTrip(1);
            compare(peers.calls(1, "deleteData(section, params)"), 0);
        }
    }
}
