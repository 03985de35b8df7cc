import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items

Item {
    id: root
    width: 760
    height: 620

    QtObject {
        id: editView
        property var loaded: []
        function loadComplite(section, id) {
            var list = loaded.slice();
            list.push(section + " " + id);
            loaded = list;
        }
    }

    EditorChecks { id: checks }

    Component { id: editorComponent; Items.IntercomDevices { width: 750; height: 600 } }
    Component { id: deviceRow; Delegates.IntercomDevices { width: 200; height: 30 } }
    Component {
        id: rowModel
        QtObject {
            property string flags: ""
            function itemFlags(index) { return flags; }
            function itemName(index) { return "Door"; }
            function itemDescription(index) { return "Porch"; }
            function itemId(index) { return 61; }
            function itemServer(index) { return 1; }
        }
    }

    TestCase {
        name: "IntercomDeviceEditor"
        when: windowShown

        function init() { peer.reset(); editView.loaded = []; }

        function editorFor(id) {
            var editor = createTemporaryObject(editorComponent, root);
            editor.setObject(checks.recordFor("IntercomDevices", id));
            if (id > 0)
                tryVerify(function() { return editor.objectHost !== ""; }, 5000, "the device " + id + " loads");
            return editor;
        }

        function test_newDevice() {
            var editor = editorFor(0);
            compare(editor.nameField.value, "New device");
            compare(editor.moduleBox.value, 1);
            compare(editor.moduleBox.view, "Hikvision");
            compare(editor.portField.value, "80");
            verify(editor.activeCheck.value);
            verify(!editor.deleteButton.visible);
            editor.hostField.value = "10.0.0.90";
            var map = checks.savedMap(this, editor, "IntercomDevices", "insertData(section, params)");
            verify(!map.hasOwnProperty(":id"));
            checks.compareMap(this, map, { ":name": "New device", ":module": "Hikvision", ":host": "10.0.0.90",
                                           ":port": "80", ":user": "", ":password": "", ":enable": true });
            tryVerify(function() { return editor.objectId > 0; }, 5000);
            compare(editView.loaded[editView.loaded.length - 1], "IntercomDevices " + editor.objectId);
        }

        function test_blankNameIsNotSaved() {
            var editor = editorFor(61);
            editor.nameField.value = "   ";
            peer.clearCalls();
            verify(!editor.save());
            checks.roundTrip(this);
            compare(peer.calls("updateData(section, params)"), 0);
        }

        function test_storedDevice() {
            var editor = editorFor(61);
            compare(editor.moduleBox.value, 3);
            compare(editor.passwordField.echoMode, TextInput.Password);
            verify(editor.deleteButton.visible);
            // Every fill of a stored record reports it.
            verify(editView.loaded.length >= 1);
            verify(editView.loaded.every(function(entry) { return entry === "IntercomDevices 61"; }), editView.loaded);
            var map = checks.savedMap(this, editor, "IntercomDevices", "updateData(section, params)");
            checks.compareMap(this, map, { ":id": 61, ":name": "Door station", ":module": "BasIP", ":host": "10.0.0.80",
                                           ":port": "8080", ":user": "admin", ":password": "door-pass",
                                           ":enable": true });
        }

        function test_moduleChosen_data() {
            return [ { tag: "1", value: 1, name: "Hikvision" }, { tag: "2", value: 2, name: "Acuvox" },
                     { tag: "3", value: 3, name: "BasIP" }, { tag: "7", value: 7, name: "Hikvision" } ];
        }

        function test_moduleChosen(data) {
            var editor = editorFor(62);
            editor.moduleBox.__selected(data.value, data.name, "");
            compare(checks.savedMap(this, editor, "IntercomDevices", "updateData(section, params)")[":module"], data.name);
        }

        function test_aboutDevice_data() {
            return [ { tag: "40 characters", id: 61, firmware: "V2.1.0  2023-01-01 rev 1234567",
                       serial: "SN-1234567890-ABCDEF...", state: "Device is online", colour: JBase.ColorActive },
                     { tag: "30 characters", id: 62, firmware: "V1.0 Build Date 2023-01-01 r12", serial: "Unknown",
                       state: "No connection to the device", colour: JBase.ColorDisable } ];
        }

        function test_aboutDevice(data) {
            var editor = editorFor(data.id);
            compare(editor.firmwareText.value, data.firmware);
            compare(editor.serialText.value, data.serial);
            compare(editor.stateText.text, data.state);
            compare(String(editor.stateText.color).toUpperCase(), String(data.colour).toUpperCase());
        }

        function test_grabEditor() {
            var editor = editorFor(61);
            checks.grab(this, editor, "intercomdevice");
        }
    }

    TestCase {
        name: "IntercomDeviceRow"
        when: windowShown

        function test_flags_data() {
            return [ { tag: "10", flags: "10", colour: JBase.ColorError },
                     { tag: "11", flags: "11", colour: JBase.ColorActive },
                     { tag: "0", flags: "0", colour: JBase.ColorDescription },
                     { tag: "01", flags: "01", colour: JBase.ColorDescription } ];
        }

        function test_flags(data) {
            var model = createTemporaryObject(rowModel, root, { "flags": data.flags });
            var row = createTemporaryObject(deviceRow, root, { "treeModel": model, "modelIndex": ({ "row": 0 }) });
            compare(String(row.iconColor).toUpperCase(), data.colour.toUpperCase());
            compare(row.caption, "Door");
            compare(row.description, "Porch");
            compare(row.section(), "IntercomDevices");
            compare(row.id(), 61);
            row.setWaiting(true);
            verify(row.waiting);
        }
    }
}
