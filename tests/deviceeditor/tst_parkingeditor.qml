import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Dialogs/Items" as Items

Item {
    id: root
    width: 760
    height: 680

    // The page's edit view: the records whose tree rows stop waiting, and
    // its check of the required controls.
    QtObject {
        id: editView
        property var loaded: []
        property bool itemsFilled: true
        function loadComplite(section, id) {
            var list = loaded.slice();
            list.push(section + " " + id);
            loaded = list;
        }
        function checkItems() { return itemsFilled; }
    }

    EditorChecks { id: checks }

    Component { id: deviceComponent; Items.ParkingDevices { width: 750; height: 600 } }
    Component { id: channelComponent; Items.ParkingChannels { width: 700; height: 650 } }

    TestCase {
        name: "ParkingDeviceEditor"
        when: windowShown

        function init() { peer.reset(); editView.loaded = []; }

        function editorFor(id) {
            var editor = createTemporaryObject(deviceComponent, root);
            editor.setObject(checks.recordFor("ParkingDevices", id));
            if (id > 0)
                tryVerify(function() { return editor.objectName !== ""; }, 5000, "the device " + id + " loads");
            return editor;
        }

        function test_newDevice() {
            var editor = editorFor(0);
            verify(editor.activeCheck.value);
            verify(editor.autosyncCheck.value);
            compare(editor.timeoutField.value, "60");
            verify(editor.unknownCarSwitch.value);
            verify(!editor.deleteButton.enabled);
            verify(!editor.syncButton.visible);
            editor.nameField.value = "East barrier";
            editor.moduleBox.__selected(3, "iFlow", "");
            editor.hostField.value = "10.0.0.70";
            editor.portField.value = "8080";
            var map = checks.savedMap(this, editor, "ParkingDevices", "insertData(section, params)");
            verify(!map.hasOwnProperty(":id"));
            checks.compareMap(this, map, { ":name": "East barrier", ":module": "iFlow", ":schedule": 0,
                                           ":host": "10.0.0.70", ":port": 8080, ":login": "", ":password": "",
                                           ":enable": true, ":sync": true, ":sync_timeout": 60 });
            compare(JSON.parse(map[":allowed_types"]), { "3": true });
            tryVerify(function() { return editor.objectId > 0; }, 5000);
            compare(editView.loaded, ["ParkingDevices " + editor.objectId]);
        }

        function test_storedDevice() {
            var editor = editorFor(1);
            compare(editor.timeoutField.value, "60", "90000 is out of range");
            verify(!editor.unknownCarSwitch.value);
            compare(editor.unknownCarSwitch.shownText, "No", "the switch shows its choice");
            compare(editor.passwordField.echoMode, TextInput.Password);
            compare(editor.scheduleBox.view, "Always");
            var map = checks.savedMap(this, editor, "ParkingDevices", "updateData(section, params)");
            checks.compareMap(this, map, { ":id": 1, ":name": "Barrier", ":module": "Dahua", ":schedule": 30,
                                           ":host": "10.0.0.60", ":port": 80, ":login": "admin",
                                           ":password": "gate-pass", ":enable": true, ":sync": false,
                                           ":sync_timeout": 60 });
            compare(JSON.parse(map[":allowed_types"]), { "3": false });
        }

        function test_timeout_data() {
            return [ { tag: "90000", id: 1, shown: "60" }, { tag: "30", id: 2, shown: "30" },
                     { tag: "-1", id: 3, shown: "60" } ];
        }

        function test_timeout(data) {
            compare(editorFor(data.id).timeoutField.value, data.shown);
        }

        // Not an object, or no member "3": the switch keeps its value.
        function test_allowedTypesWithoutMember_data() {
            return [ { tag: "array", id: 2 }, { tag: "other member", id: 3 } ];
        }

        function test_allowedTypesWithoutMember(data) {
            verify(editorFor(data.id).unknownCarSwitch.value);
        }

        function test_module_data() {
            return [ { tag: "Dahua", id: 1, value: 2, view: "Dahua" },
                     { tag: "unknown name kept", id: 2, value: 1, view: "OldCam" },
                     { tag: "iFlow", id: 3, value: 3, view: "iFlow" } ];
        }

        function test_module(data) {
            var editor = editorFor(data.id);
            compare(editor.moduleBox.value, data.value);
            compare(editor.moduleBox.view, data.view);
            var map = checks.savedMap(this, editor, "ParkingDevices", "updateData(section, params)");
            compare(map[":module"], data.view, "the stored name is written back");
        }

        function test_moduleChosen_data() {
            return [ { tag: "1", value: 1, name: "HikIsapi" }, { tag: "2", value: 2, name: "Dahua" },
                     { tag: "3", value: 3, name: "iFlow" }, { tag: "9", value: 9, name: "HikIsapi" } ];
        }

        function test_moduleChosen(data) {
            var editor = editorFor(2);
            editor.moduleChosen(data.value);
            compare(editor.objectModule, data.name);
        }

        function test_syncAndClear_data() {
            return [ { tag: "sync(params)", button: "syncButton" }, { tag: "clear(params)", button: "clearButton" } ];
        }

        function test_syncAndClear(data) {
            var editor = editorFor(1);
            verify(editor[data.button].visible);
            var sent = checks.clickedCall(this, editor[data.button], data.tag);
            compare(Number(sent.device), 1, JSON.stringify(sent));
            compare(sent.module, "parking");
            verify(!editorFor(2)[data.button].visible, "Autosync on");
        }

        function test_aboutDevice_data() {
            return [ { tag: "error before online", id: 1, serial: "ABCDEFGHIJKLMNOPQRST...", firmware: "Unknown",
                       state: "Camera fault", icon: "Error.svg", colour: JBase.ColorError },
                     { tag: "online", id: 2, serial: "SHORT", firmware: "Unknown", state: "Device is online",
                       icon: "Tcp.svg", colour: JBase.ColorActive },
                     { tag: "offline", id: 3, serial: "Unknown", firmware: "Unknown",
                       state: "No connection to the device", icon: "delete.svg", colour: JBase.ColorDisable } ];
        }

        function test_aboutDevice(data) {
            var editor = editorFor(data.id);
            compare(editor.serialText.value, data.serial);
            compare(editor.firmwareText.value, data.firmware);
            compare(editor.stateText.text, data.state);
            verify(String(editor.stateIcon.source).indexOf(data.icon) >= 0);
            compare(String(editor.stateText.color).toUpperCase(), String(data.colour).toUpperCase());
        }

        function test_grabDevice() {
            var editor = editorFor(1);
            checks.grab(this, editor, "parkingdevice");
        }
    }

    TestCase {
        name: "ParkingChannelEditor"
        when: windowShown

        function init() { peer.reset(); editView.loaded = []; editView.itemsFilled = true; }

        function editorFor(id) {
            var editor = createTemporaryObject(channelComponent, root);
            editor.setObject(checks.recordFor("ParkingChannels", id));
            if (id > 0)
                tryVerify(function() { return editor.objectDevice !== 0; }, 5000, "the channel " + id + " loads");
            return editor;
        }

        function test_fields() {
            var editor = editorFor(41);
            compare(editor.deviceField.value, "Barrier");
            compare(editor.entryCameraBox.view, "Plate camera");
            compare(editor.exitCameraBox.view, "");
            compare(editor.entryZoneBox.view, "Hall");
            compare(editor.modeSwitch.value, 3);
            verify(editor.inversionSwitch.value);
            compare(editor.inversionSwitch.shownText, "Yes");
            compare(editView.loaded, ["ParkingChannels 41"]);
            var map = checks.savedMap(this, editor, "ParkingChannels", "updateData(section, params)");
            checks.compareMap(this, map, { ":id": 41, ":name": "Gate in", ":number": 2, ":device": 1, ":entry": 20,
                                           ":exit": 0, ":entrycamera": 50, ":exitcamera": 0, ":mode": 2,
                                           ":open_timeout": 5, ":close_timeout": 10, ":enable": true,
                                           ":inverse": 1 });
        }

        function test_requiredFields_data() {
            return [ { tag: "no name", id: 42, filled: true },
                     { tag: "close time-out 0", id: 43, filled: true },
                     { tag: "a required control of the page empty", id: 41, filled: false } ];
        }

        function test_requiredFields(data) {
            var editor = editorFor(data.id);
            editView.itemsFilled = data.filled;
            var before = peer.messages();
            peer.clearCalls();
            verify(!editor.save());
            compare(peer.messages(), before + 1);
            checks.roundTrip(this);
            compare(peer.calls("updateData(section, params)"), 0, "nothing is sent");
        }

        function test_gateButtons_data() {
            return [ { tag: "openGateEntry(params)", button: "entryButton", direction: 1 },
                     { tag: "openGateExit(params)", button: "exitButton", direction: 0 } ];
        }

        function test_gateButtons(data) {
            var editor = editorFor(43);
            var sent = checks.clickedCall(this, editor[data.button], data.tag);
            compare(Number(sent.channel), 43, JSON.stringify(sent));
            compare(Number(sent.direction), data.direction);
            compare(Object.keys(sent).length, 2);
        }

        function test_grabChannel() {
            var editor = editorFor(41);
            checks.grab(this, editor, "parkingchannel");
        }
    }
}
