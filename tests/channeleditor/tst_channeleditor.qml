import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs/Controls"
import "qrc:/Dialogs/Items" as Items

Item {
    id: root
    width: 720
    height: 760

    // A channel record as the page's item view hands it over: link, view
    // and value of each field, and the calls the editor made.
    Component {
        id: recordComponent
        QtObject {
            property int recordId: 4
            property int recordServer: 1
            property var fields: ({})
            property var calls: []
            signal updated()
            function id() { return recordId; }
            function server() { return recordServer; }
            function section() { return "SkudChannels"; }
            function link(name) { var v = fields[name]; return typeof v === "object" && v !== null ? v.link : v; }
            function view(name) { var v = fields[name]; return v === undefined ? "" : (typeof v === "object" && v !== null ? v.view : String(v)); }
            function value(name) { return link(name); }
            function insertRecord(map) { calls.push({ "call": "insert", "map": map }); }
            function updateRecord(map) { calls.push({ "call": "update", "map": map }); }
            function execute(f, params) { calls.push({ "call": f, "map": params }); }
            function deleteThis() { calls.push({ "call": "delete" }); }
        }
    }

    // A record list of the authenticator block with the calls made on it.
    Component {
        id: listComponent
        QtObject {
            property var rows: []
            property var calls: []
            signal updated()
            signal insertedRecord()
            signal deletedRecord()
            function rowCount() { return rows.length; }
            function value(row, field) { return rows[row][field]; }
            function view(row, field) { var v = rows[row][field]; return v === undefined ? "" : String(v); }
            function insertRecord(map, server) { calls.push({ "call": "insert", "map": map, "server": server }); }
            function deleteRecord(map, server) { calls.push({ "call": "delete", "map": map, "server": server }); }
            function needUpdate() { calls.push({ "call": "refresh" }); }
        }
    }

    Component { id: editorComponent; Items.SkudChannels {} }
    Component { id: authenticatorsComponent; AuthenticatorsSettings { width: 280; height: 110 } }

    function baseFields() {
        return { "name": "Main door", "number": 2, "device": { "link": 7, "view": "Controller 7" },
                 "entrycamera": { "link": 11, "view": "Hall camera" }, "exitcamera": 0,
                 "entry": { "link": 3, "view": "Hall" }, "exit": { "link": 0, "view": "" },
                 "mode": 1, "regime": 13, "lock_type": 2, "open_timeout": 4, "close_timeout": 5,
                 "close_timeout_handicap": 9, "lock_timeout": 6, "lock_timeout_handicap": 12,
                 "emmarine_count": 6, "ble_count": 0, "fingers_count": 2, "retina_count": 0, "password_count": 6,
                 "attendance": "1,13,99", "enable": false, "handicap": true, "inverse": true, "lock_relay": 1,
                 "antipassback_enable": true, "antipassback": true, "card_length": 5, "pass_type": 2,
                 "locktypes": "[1,2]" };
    }

    function views(model) {
        var found = [];
        for (var i = 0; i < model.count; ++i)
            found.push(model.get(i).itemView + "=" + model.get(i).itemValue);
        return found;
    }

    TestCase {
        name: "ChannelEditor"
        when: windowShown

        function init() { provider.takeMessages(); editView.takeLoaded(); }

        function editorFor(changes, id) {
            var fields = baseFields();
            for (var key in changes)
                fields[key] = changes[key];
            var record = createTemporaryObject(recordComponent, root, { "fields": fields, "recordId": id === undefined ? 4 : id });
            var editor = createTemporaryObject(editorComponent, root);
            editor.setObject(record);
            return { "editor": editor, "record": record };
        }

        function test_updateWritesEveryField() {
            var e = editorFor({});
            compare(editView.takeLoaded(), ["SkudChannels 4"]);
            compare(e.editor.codeLabel.text, "Code: 4");
            verify(e.editor.save());
            compare(e.record.calls.length, 1);
            compare(e.record.calls[0].call, "update");
            compare(e.record.calls[0].map, { ":name": "Main door", ":number": 2, ":device": 7, ":entry_camera": 11,
                     ":exit_camera": 0, ":entry": 3, ":exit": 0, ":mode": 1, ":inverse": 1, ":regime": 13,
                     ":open_timeout": 4, ":close_timeout": 5, ":close_timeout_handicap": 9, ":lock_timeout": 6,
                     ":lock_timeout_handicap": 12, ":lock_relay": 1, ":lock_type": 2, ":antipassback": 1,
                     ":enable": false, ":card_length": 5, ":pass_type": 2, ":id": 4 });
        }

        function test_newRecordIsInsertedWithoutId() {
            var e = editorFor({}, 0);
            e.editor.nameField.inputText = "  Back door ";
            e.editor.closeTimeout.inputText = "3";
            e.editor.lockTimeout.inputText = "7";
            // A new record has no lock type until the operator picks one.
            verify(!e.editor.save());
            provider.takeMessages();
            e.editor.lockType.value = 1;
            verify(e.editor.save());
            compare(e.record.calls[0].call, "insert");
            verify(!e.record.calls[0].map.hasOwnProperty(":id"));
            compare(e.record.calls[0].map[":name"], "Back door");
            compare(e.record.calls[0].map[":pass_type"], 1);
            compare(e.record.calls[0].map[":lock_type"], 1);
        }

        // A record of the peer's server instead of the stand-in: what the
        // editor writes must reach the server's store, every key within the
        // section's fields.
        function peerRecord(id) {
            var record = channels.channelRecord(id);
            if (id > 0)
                tryVerify(function() { return record.view("name") !== ""; }, 5000);
            return record;
        }

        function test_peerUpdateKeepsEveryField() {
            var record = peerRecord(4);
            var editor = createTemporaryObject(editorComponent, root);
            editor.setObject(record);
            compare(editor.nameField.inputText, "Main door");
            editor.nameField.inputText = "Main door, east";
            verify(editor.save());
            tryVerify(function() { return channels.storedRow("SkudChannels", 4).name === "Main door, east"; }, 5000);
            var sent = peerCalls.lastParams("updateData(section, params)")[0];
            compare(sent[":id"], 4);
            compare(channels.refusedKeys(), []);
            // The fields the operator did not touch are written back as read.
            var stored = channels.storedRow("SkudChannels", 4);
            compare(stored.device_id, 7);
            compare(stored.entry_camera, 11);
            compare(stored.entry_id, 3);
            compare(stored.regime, 13);
            compare(stored.lock_type, 2);
            compare(stored.close_timeout_handicap, 9);
            compare(stored.pass_type, 2);
        }

        function test_peerInsertHasNoId() {
            var before = channels.rowsOf("SkudChannels");
            var record = peerRecord(0);
            var editor = createTemporaryObject(editorComponent, root);
            editor.setObject(record);
            editor.nameField.inputText = "Back door";
            editor.closeTimeout.inputText = "3";
            editor.lockTimeout.inputText = "7";
            editor.lockType.value = 1;
            verify(editor.save());
            tryVerify(function() { return channels.rowsOf("SkudChannels") === before + 1; }, 5000);
            var sent = peerCalls.lastParams("insertData(section, params)")[0];
            verify(!sent.hasOwnProperty(":id"));
            compare(sent[":name"], "Back door");
            compare(channels.refusedKeys(), []);
        }

        function test_pickersWriteTheirChoice() {
            var e = editorFor({});
            compare(e.editor.entryCamera.value, 11);
            compare(e.editor.entryCamera.view, "Hall camera");
            compare(e.editor.entryZone.view, "Hall");
            verify(e.editor.entryCamera.isEnable);
            e.editor.entryCamera.__selected(12, "Yard camera", "");
            e.editor.exitZone.__selected(8, "Yard", "");
            verify(e.editor.save());
            compare(e.record.calls[0].map[":entry_camera"], 12);
            compare(e.record.calls[0].map[":exit"], 8);
            compare(e.record.calls[0].map[":entry"], 3);
        }

        function test_pickersWithoutTheRightKeepTheirValues() {
            provider.deny(["Areas", "VideoServerDevices"]);
            var e = editorFor({});
            provider.deny([]);
            verify(!e.editor.entryCamera.isEnable);
            verify(!e.editor.exitZone.isEnable);
            verify(e.editor.save());
            compare(e.record.calls[0].map[":entry_camera"], 11);
            compare(e.record.calls[0].map[":entry"], 3);
        }

        function test_twoWayChoicesAndModeTiles() {
            var e = editorFor({ "inverse": true, "lock_relay": 0, "antipassback": false, "mode": 0 });
            // Inversion reads "Yes" / "No", relay "Normaly close" / "Normaly open".
            mouseClick(findChild(e.editor.inversion, "segment2"));
            mouseClick(findChild(e.editor.relay, "segment2"));
            mouseClick(findChild(e.editor.antipassback, "segment2"));
            mouseClick(findChild(e.editor.controllerMode, "Block"));
            compare(e.editor.controllerMode.value, 1);
            verify(e.editor.save());
            var map = e.record.calls[0].map;
            compare(map[":inverse"], 0);
            compare(map[":lock_relay"], 1);
            compare(map[":antipassback"], 1);
            compare(map[":mode"], 1);
        }

        function test_attendance_data() {
            return [
                { tag: "1,13,99", text: "1,13,99", regime: 0, entries: ["RFID=1", "RFID + fingerprint=13"], view: "RFID" },
                { tag: "stored regime shown", text: "1,13,99", regime: 13, entries: ["RFID=1", "RFID + fingerprint=13"], view: "RFID + fingerprint" },
                { tag: "channel codes 15 and 16", text: "15, 16,,x", regime: 16, entries: ["RFID + password=15", "RFID + face=16"], view: "RFID + face" },
                { tag: "empty", text: "", regime: 0, entries: [], view: "" },
            ];
        }

        function test_attendance(data) {
            var e = editorFor({ "attendance": data.text, "regime": data.regime });
            compare(views(e.editor.attendanceModel), data.entries);
            compare(e.editor.attendance.view, data.view);
            // Regime 0 is written back as 0 although the first entry shows.
            compare(e.editor.attendance.value, data.regime);
        }

        function test_lockTypes_data() {
            return [
                { tag: "empty", text: "", stored: 3, entries: ["Mechanical=1"], type: 1 },
                { tag: "no JSON", text: "magnetic", stored: 3, entries: ["Mechanical=1"], type: 1 },
                { tag: "JSON object", text: "{\"a\": 2}", stored: 2, entries: ["Mechanical=1"], type: 1 },
                { tag: "allowed kept", text: "[2,3,4]", stored: 3, entries: ["Magnetic=2", "Turnstile=3", "Barrier=4"], type: 3 },
                { tag: "unknown codes skipped", text: "[7,4]", stored: 1, entries: ["Barrier=4"], type: 7 },
                { tag: "empty array", text: "[]", stored: 2, entries: ["Mechanical=1"], type: 0 },
            ];
        }

        function test_lockTypes(data) {
            var e = editorFor({ "locktypes": data.text, "lock_type": data.stored });
            compare(views(e.editor.lockTypeModel), data.entries);
            compare(e.editor.objectLockType, data.type);
        }

        function test_antipassbackAndHandicap() {
            var e = editorFor({ "antipassback_enable": false, "antipassback": true, "handicap": false });
            verify(!e.editor.antipassbackRow.visible);
            verify(!e.editor.closeHandicapRow.visible);
            verify(!e.editor.lockHandicapRow.visible);
            verify(e.editor.save());
            compare(e.record.calls[0].map[":antipassback"], 0);
            var shown = editorFor({});
            verify(shown.editor.antipassbackRow.visible);
            verify(shown.editor.closeHandicapRow.visible);
        }

        function test_requiredFields_data() {
            return [ { tag: "name", field: "nameField" }, { tag: "close timeout", field: "closeTimeout" },
                     { tag: "lock timeout", field: "lockTimeout" } ];
        }

        function test_requiredFields(data) {
            var e = editorFor({});
            e.editor[data.field].inputText = " ";
            verify(!e.editor.save());
            compare(e.record.calls.length, 0);
            var messages = provider.takeMessages();
            compare(messages.length, 1);
            compare(messages[0].type, 2);
            compare(messages[0].title, "Device channel`s save error...");
            compare(messages[0].text, "Not all required fields are filled in");
        }

        function test_doorButtonsGoThroughTheRecord() {
            var e = editorFor({ "enable": false });
            mouseClick(e.editor.entryButton);
            tryVerify(function() { return e.record.calls.length === 1; }, 10000, "the entry door's call");
            mouseClick(e.editor.exitButton);
            tryVerify(function() { return e.record.calls.length === 2; });
            compare(e.record.calls, [{ "call": "openDoorEntry(params)", "map": { "channel": 4, "direction": 1 } },
                                     { "call": "openDoorExit(params)", "map": { "channel": 4, "direction": 0 } }]);
        }

        function test_stateListOfTheLiveChannel() {
            var e = editorFor({}, 1);
            channels.push(1, { "state": 2, "state_moment": "2026-12-01T08:00:00", "lock_state": 2,
                               "lock_state_moment": "2026-12-01T08:01:00", "door_state": 0,
                               "door_state_moment": "2026-12-01T08:02:00", "fire_state": false,
                               "crack_state": false, "defect_state": false, "sabotage_state": false,
                               "auth_person": "" });
            tryVerify(function() { return e.editor.stateList.entries.length === 3; });
            var texts = e.editor.stateList.entries.map(function(x) { return x.header ? "# " + x.text : x.caption; });
            compare(texts, ["# States", "Lock is cracked", "Door is closed"]);
            waitForRendering(e.editor, 3000);
            var image = grabImage(e.editor);
            image.save(channels.outputDir() + "/channeleditor.png");
        }

        function test_leavingReleasesTheRecord() {
            var e = editorFor({});
            e.editor.__release();
            compare(e.record.calls, [{ "call": "delete" }]);
        }
    }

    TestCase {
        name: "Authenticators"
        when: windowShown

        function block(props, rows) {
            var list = createTemporaryObject(listComponent, root, { "rows": rows || [] });
            var cells = createTemporaryObject(listComponent, root);
            props.objectCellsUsing = list;
            props.objectCells = cells;
            props.server = 1;
            props.channelId = 4;
            var b = createTemporaryObject(authenticatorsComponent, root, props);
            b.start();
            return { "block": b, "list": list, "cells": cells };
        }

        function test_startsOnTheFirstEnabledType() {
            var b = block({ "enableFingers": true, "countFingers": 6 }).block;
            compare(b.currentPage, 2);
            compare(b.panelX, -2 * b.width);
            var none = block({}).block;
            compare(none.currentPage, 0);
            compare(none.panelX, 0);
        }

        function test_lastRecordOfACellCounts() {
            var b = block({ "enableEmMarine": true, "countEmMarine": 6 },
                          [{ "type": 1, "cell": 2, "using": 1, "usingid": 5 }, { "type": 1, "cell": 2, "using": 0, "usingid": 6 },
                           { "type": 5, "cell": 1, "using": 1, "usingid": 8 }]).block;
            compare(b.usedCounts, [0, 0, 0, 0, 1]);
            // The cell shows its first record.
            compare(b.cellItem(1, 2).objectEnable, true);
            compare(b.cellItem(1, 2).objectId, 5);
        }

        function test_passwordSwitchDeletesOnlyItsOwnRecord() {
            var b = block({ "enablePassword": true, "countPassword": 6 },
                          [{ "type": 5, "cell": 3, "using": 1, "usingid": 21 }, { "type": 5, "cell": 5, "using": 1, "usingid": 22 }]);
            mouseClick(b.block.cellItem(5, 3), 20, 14);
            compare(b.list.calls, [{ "call": "delete", "map": { ":id": 21 }, "server": 1 },
                                   { "call": "insert", "map": { ":cell": 3, ":type": 5, ":using": 0, ":channel": 4 }, "server": 1 },
                                   { "call": "refresh" }]);
        }

        function test_keysOnlyInsert() {
            var b = block({ "enableEmMarine": true, "countEmMarine": 6 }, [{ "type": 1, "cell": 1, "using": 1, "usingid": 3 }]);
            mouseClick(b.block.cellItem(1, 1), 20, 14);
            compare(b.list.calls, [{ "call": "insert", "map": { ":cell": 1, ":type": 1, ":using": 0, ":channel": 4 }, "server": 1 }]);
        }

        function test_inertTabsAndCells() {
            var b = block({ "enableEmMarine": true, "countEmMarine": 6, "enableBle": false, "countBle": 0 });
            var bleTab = b.block.tabs.children[1];
            mouseClick(bleTab);
            compare(b.block.currentPage, 0);
            var bleCell = b.block.cellItem(2, 1);
            compare(String(bleCell.iconColor).toLowerCase(), "#2fb8623d");
            mouseClick(bleCell, 20, 14);
            compare(b.list.calls.length, 0);
        }

        function test_descriptionPopupInsertsACell() {
            var b = block({ "enableEmMarine": true, "countEmMarine": 6 });
            b.block.editDescription(2, 1, "Old");
            tryCompare(b.block.descriptionPopup, "opacity", 1);
            b.block.saveDescription();
            compare(b.cells.calls, [{ "call": "insert", "map": { ":cell": 2, ":type": 1, ":description": "Old" }, "server": 1 }]);
            tryCompare(b.block.descriptionPopup, "visible", false);
        }
    }
}
