import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items

Item {
    id: root
    width: 520
    height: 1000

    QtObject {
        id: editView
        property var loaded: []
        function loadComplite(section, id) {
            var list = loaded.slice();
            list.push(section + " " + id);
            loaded = list;
        }
        function checkItems() { return true; }
    }

    Component { id: editorComponent; Items.VisorSettings { width: 500; height: 980 } }
    Component { id: visorRow; Delegates.VisorSettings { width: 200; height: 30 } }

    TestCase {
        name: "VisorEditor"
        when: windowShown

        function init() {
            visorPeer.reset();
            editView.loaded = [];
        }
        // A call of the test's own answered: the peer has seen every call
        // made before it and the page has had their answers.
        function roundTrip() {
            var before = visorPeer.roundTrips();
            visorPeer.roundTrip();
            tryVerify(function() { return visorPeer.roundTrips() > before; }, 10000, "a round trip to the peer");
        }

        function editorFor(id) {
            var editor = createTemporaryObject(editorComponent, root);
            var item = id > 0 ? provider.getItem("VisorSettings", id, 1) : provider.createItem("VisorSettings", 1);
            editor.setObject(item);
            if (id > 0)
                tryVerify(function() { return editor.objectName !== ""; }, 5000, "the visor " + id + " loads");
            tryVerify(function() { return editor.modelChannels && editor.channelTable.count === 6; }, 5000, "the channels");
            // The stored channels are marked a moment after the list came.
            var marking = findChild(editor, "markChannelsTimer");
            verify(marking);
            // A re-read of a list the provider already held has been answered
            // (its update restarts the marking) before the marking is awaited.
            roundTrip();
            tryVerify(function() { return !marking.running; }, 5000, "the stored channels are marked");
            return editor;
        }
        function rowItem(editor, index) {
            var list = editor.channelTable;
            list.positionViewAtIndex(index, ListView.Contain);
            for (var i = 0; i < list.contentItem.children.length; ++i) {
                var row = list.contentItem.children[i];
                if (row.objectName === "channelRow" && row.recordId === index + 1)
                    return row;
            }
            return null;
        }
        function savedSettings(editor, operation) {
            visorPeer.clearCalls();
            verify(editor.save());
            tryVerify(function() { return visorPeer.calls(operation) === 1; }, 5000);
            var params = visorPeer.lastParams(operation)[0];
            return { "params": params, "settings": JSON.parse(params[":settings"]) };
        }

        function test_aFifthChannelDropsTheFirst() {
            var editor = editorFor(2);
            compare(editor.selectedIds, []);
            for (var i = 0; i < 5; ++i)
                mouseClick(rowItem(editor, i));
            compare(editor.selectedIds, [2, 3, 4, 5]);
            verify(!rowItem(editor, 0).chosen);
            verify(rowItem(editor, 4).chosen);
            mouseClick(rowItem(editor, 2));
            compare(editor.selectedIds, [2, 4, 5], "a chosen row clicked again leaves the list");
            var saved = savedSettings(editor, "updateData(section, params)");
            compare(saved.params[":channels"], "v5c,v4c,v2c,");
            compare(saved.settings.channels, "v5c,v4c,v2c,");
        }

        function test_missingKeysAndStreamType() {
            var editor = editorFor(5);
            compare(editView.loaded, ["VisorSettings 5"]);
            compare(editor.nameField.value, "Old visor");
            compare(editor.detailField.value, "Hall");
            compare(editor.userField.value, 5);
            compare(editor.switchSide.value, 2);
            compare(editor.switchAlarmEnable.value, 2);
            compare(editor.switchGroupModeEnable.value, 2, "missing: Disable");
            compare(editor.switchGroupMode.value, 2, "missing: Current");
            compare(editor.swithStreamType.value, 2, "main stream");
            compare(editor.selectedIds, [2, 3]);
            var saved = savedSettings(editor, "updateData(section, params)");
            compare(saved.params[":id"], 5);
            compare(saved.params[":name"], "Old visor");
            compare(saved.params[":user"], 5);
            compare(saved.params[":channels"], "v3c,v2c,", "the row listed last stands first");
            compare(saved.settings, { "side": 2, "alarmEnable": 0, "modeEnable": 1, "groupModeEnable": 0,
                                      "groupMode": 2, "openEnable": 1, "historyEnable": 1, "videoRealtimeEnable": 1,
                                      "videoStreamType": 1, "videoArchiveEnable": 1, "channels": "v3c,v2c," });
            editor.swithStreamType.setValue(1);
            compare(savedSettings(editor, "updateData(section, params)").settings.videoStreamType, 0);
        }

        function test_settingsThatAreNoObject_data() {
            return [ { tag: "broken JSON", visor: 4 }, { tag: "an array", visor: 6 }, { tag: "empty", visor: 2 } ];
        }
        function test_settingsThatAreNoObject(data) {
            var editor = editorFor(data.visor);
            compare(editor.switchSide.value, 1);
            compare(editor.switchModeEnable.value, 1);
            compare(editor.switchGroupModeEnable.value, 2);
            compare(editor.switchGroupMode.value, 2);
            compare(editor.swithStreamType.value, 1);
            compare(editor.switchVideoArchiveEnable.value, 1);
        }

        function test_emptyNameIsRefused() {
            var editor = editorFor(2);
            editor.nameField.value = "   ";
            visorPeer.clearCalls();
            verify(!editor.save());
            compare(visorPeer.lastMessage(), { "title": "Visor`s save error", "text": "Not all required fields are filled in" });
            roundTrip();
            compare(visorPeer.calls("updateData(section, params)"), 0);
            compare(visorPeer.calls("insertData(section, params)"), 0);
        }

        function test_insertThenUpdate() {
            var editor = editorFor(0);
            verify(!editor.deleteButton.enabled);
            editor.nameField.value = "  Side gate ";
            mouseClick(rowItem(editor, 0));
            var saved = savedSettings(editor, "insertData(section, params)");
            verify(!saved.params.hasOwnProperty(":id"));
            compare(saved.params[":name"], "Side gate");
            compare(saved.params[":channels"], "v1c,");
            compare(saved.settings.groupMode, 2);
            tryVerify(function() { return editor.object.id() > 0; }, 5000, "the record has its id");
            var id = editor.object.id();
            var again = savedSettings(editor, "updateData(section, params)");
            compare(again.params[":id"], id);
            compare(visorPeer.stored("VisorSettings", id).name, "Side gate");
        }

        function test_channelSearch() {
            var editor = editorFor(1);
            compare(editor.selectedIds, [1, 2, 3, 4, 5, 6], "the stored channels are marked");
            editor.channelSearch.text = "gate";
            tryCompare(editor.channelTable, "count", 1, 3000);
            editor.channelSearch.text = "";
            tryCompare(editor.channelTable, "count", 6, 3000);
        }

        function test_rowDelegate() {
            var row = createTemporaryObject(visorRow, root);
            compare(row.section(), "VisorSettings");
            verify(row.icon.visible);
            row.setWaiting(true);
            verify(row.loader.visible);
            verify(!row.icon.visible);
            row.setWaiting(false);
            verify(row.icon.visible);
        }

        function test_editorGrab() {
            var editor = editorFor(5);
            var done = false;
            editor.grabToImage(function(result) { result.saveToFile(visorPeer.outputPath("editor")); done = true; });
            tryVerify(function() { return done; }, 3000);
        }
    }
}
