import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items

Item {
    id: root
    width: 760
    height: 620

    // The page's edit view: the records whose tree rows stop waiting.
    QtObject {
        id: editView
        property var loaded: []
        function loadComplite(section, id) {
            var list = loaded.slice();
            list.push(section + " " + id);
            loaded = list;
        }
    }

    Component { id: panelComponent; Items.OpsDevices { width: 750; height: 600 } }
    Component { id: sectionComponent; Items.OpsSections { width: 750; height: 600 } }
    Component { id: sampleRow; Delegates.OpsSamples { width: 200; height: 30 } }
    Component { id: connectionRow; Delegates.OpsConnections { width: 200; height: 30 } }

    Component {
        id: rowModel
        QtObject {
            property string flags: ""
            function itemFlags(index) { return flags; }
            function itemName(index) { return "Line"; }
            function itemDescription(index) { return ""; }
            function itemId(index) { return 8; }
            function itemServer(index) { return 1; }
        }
    }

    EditorChecks { id: checks }

    TestCase {
        name: "AlarmPanelEditor"
        when: windowShown

        function init() { peer.reset(); editView.loaded = []; }

        function editorFor(id) {
            var editor = createTemporaryObject(panelComponent, root);
            editor.setObject(checks.recordFor("OpsDevices", id));
            if (id > 0)
                tryVerify(function() { return editor.objectName !== ""; }, 5000, "the panel " + id + " loads");
            tryVerify(function() { return editor.connectionsModel && editor.connectionsModel.object().rowCount() === 2; },
                      5000);
            return editor;
        }

        function test_connectionMode_data() {
            return [ { tag: "without a connection", id: 1, mode: 2, kind: 1, pickerShown: false, pointShown: true,
                       view: "" },
                     { tag: "with a connection", id: 2, mode: 1, kind: 2, pickerShown: true, pointShown: false,
                       view: "Line D" } ];
        }

        function test_connectionMode(data) {
            var block = editorFor(data.id).connectionBlock;
            compare(block.modeSwitch.value, data.mode);
            compare(block.typeSwitch.value, data.kind);
            compare(block.picker.visible, data.pickerShown);
            compare(block.editButton.visible, data.pickerShown);
            compare(block.pointField.visible, data.pointShown);
            compare(block.typeSwitch.visible, data.pointShown);
            compare(block.picker.view, data.view);
        }

        function test_comPortAndParity_data() {
            return [ { tag: "Odd", parity: 3, saved: 3 }, { tag: "Even", parity: 2, saved: 2 },
                     { tag: "No", parity: 1, saved: 0 } ];
        }

        function test_comPortAndParity(data) {
            var editor = editorFor(1);
            var block = editor.connectionBlock;
            compare(block.pointField.label, "Host");
            verify(!block.bitsField.visible);
            mouseClick(block.typeSwitch, block.typeSwitch.width - 20, block.typeSwitch.height / 2);
            tryCompare(editor, "objectConnectionType", 1);
            compare(block.pointField.value, "", "a new kind empties the point");
            compare(block.rateField.value, "");
            compare(block.pointField.label, "Port");
            compare(block.rateField.label, "Boudrate");
            verify(block.bitsField.visible && block.paritySwitch.visible && block.stopBitsField.visible);
            block.pointField.value = "COM7";
            block.pointField.changed();
            block.rateField.value = "19200";
            block.rateField.changed();
            block.paritySwitch.value = data.parity;
            block.paritySwitch.changed();
            verify(editor.objectConnectionEdit);
            var map = checks.savedMap(this, editor, "OpsDevices", "updateData(section, params)");
            checks.compareMap(this, map, { ":id": 1, ":connection": 0, ":connection_type": 1, ":connection_point": "COM7",
                              ":connection_rate": "19200", ":connection_parity": data.saved });
        }

        function test_clamps_data() {
            return [ { tag: "bits 9", field: "bitsField", typed: "9", shown: "8" },
                     { tag: "bits 3", field: "bitsField", typed: "3", shown: "4" },
                     { tag: "bits 6", field: "bitsField", typed: "6", shown: "6" },
                     { tag: "stop bit 0", field: "stopBitsField", typed: "0", shown: "1" },
                     { tag: "stop bit 3", field: "stopBitsField", typed: "3", shown: "2" } ];
        }

        function test_clamps(data) {
            var editor = editorFor(1);
            var field = editor.connectionBlock[data.field];
            field.value = data.typed;
            field.changed();
            compare(field.value, data.shown);
            var map = checks.savedMap(this, editor, "OpsDevices", "updateData(section, params)");
            var key = data.field === "bitsField" ? ":connection_bits" : ":connection_stopBits";
            compare(String(map[key]), data.shown);
        }

        // The first zone is written without a sign, so a stored "+00:00" is
        // not in the list.
        function test_timezone_data() {
            return [ { tag: "empty", id: 1, entry: 4, saved: "+03:00" },
                     { tag: "+00:00", id: 2, entry: 4, saved: "+03:00" },
                     { tag: "00:00", id: 3, entry: 1, saved: "00:00" } ];
        }

        function test_timezone(data) {
            var editor = editorFor(data.id);
            compare(editor.timezoneBox.value, data.entry);
            compare(editor.timezonesModel.count, 34);
            compare(editor.timezonesModel.get(0).itemView, "00:00: Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London");
            compare(editor.timezonesModel.get(0).itemIcon, "../../Images/Icons/White/TimeZones.svg");
            var map = checks.savedMap(this, editor, "OpsDevices", "updateData(section, params)");
            compare(map[":timezone"], data.saved);
        }

        function test_timezoneChosen() {
            var editor = editorFor(1);
            editor.timezoneBox.__selected(2, editor.timezonesModel.get(1).itemView, "");
            compare(checks.savedMap(this, editor, "OpsDevices", "updateData(section, params)")[":timezone"], "+01:00");
        }

        function test_subaddress_data() {
            return [ { tag: "stored 2500", id: 1, sample: 0, shown: true },
                     { tag: "stored 3000", id: 2, sample: 0, shown: false },
                     { tag: "chosen 1999", id: 1, sample: 1999, shown: false },
                     { tag: "chosen 2000", id: 2, sample: 2000, shown: true },
                     { tag: "chosen 2999", id: 2, sample: 2999, shown: true } ];
        }

        function test_subaddress(data) {
            var editor = editorFor(data.id);
            if (data.sample > 0)
                editor.sampleBox.__selected(data.sample, "Model", "");
            compare(editor.subaddressField.visible, data.shown);
        }

        function test_guardButtons_data() {
            return [ { tag: "guard(params)", button: "guardButton" },
                     { tag: "unguard(params)", button: "unguardButton" } ];
        }

        function test_guardButtons(data) {
            var editor = editorFor(1);
            verify(editor[data.button].visible);
            var sent = checks.clickedCall(this, editor[data.button], data.tag);
            compare(Number(sent.device), 1, JSON.stringify(sent));
            compare(Number(sent.section), 0);
            compare(Object.keys(sent).length, 2);
            verify(!editorFor(2)[data.button].visible, "an inactive panel");
            verify(!editorFor(0)[data.button].visible, "a new panel");
        }

        function test_newPanel() {
            var editor = editorFor(0);
            verify(!editor.deleteButton.enabled);
            compare(editor.connectionBlock.modeSwitch.value, 2);
            compare(editor.timezoneBox.value, 4);
            editor.nameField.value = "North panel";
            editor.sampleBox.__selected(3000, "Net panel", "");
            editor.activeCheck.value = true;
            var block = editor.connectionBlock;
            block.pointField.value = "10.0.0.40";
            block.pointField.changed();
            block.rateField.value = "4100";
            block.rateField.changed();
            var map = checks.savedMap(this, editor, "OpsDevices", "insertData(section, params)");
            verify(!map.hasOwnProperty(":id"));
            checks.compareMap(this, map, { ":name": "North panel", ":enable": true, ":sample": 3000, ":address": 0,
                              ":subaddress": 0, ":connection": 0, ":connection_type": 0,
                              ":connection_point": "10.0.0.40", ":connection_rate": "4100", ":connection_bits": 8,
                              ":connection_stopBits": 1, ":connection_parity": 0, ":connection_address": 1,
                              ":timezone": "+03:00" });
            tryVerify(function() { return editor.objectId > 0; }, 5000, "the reply gives the panel its id");
            compare(editView.loaded, ["OpsDevices " + editor.objectId]);
            verify(editor.deleteButton.enabled);
        }

        function test_storedSharedLine() {
            var editor = editorFor(2);
            var map = checks.savedMap(this, editor, "OpsDevices", "updateData(section, params)");
            checks.compareMap(this, map, { ":id": 2, ":name": "Panel B", ":enable": false, ":sample": 3000, ":connection": 8,
                              ":connection_type": 1, ":connection_point": "COM4", ":connection_rate": "9600",
                              ":connection_bits": 7, ":connection_parity": 2, ":connection_stopBits": 2,
                              ":connection_address": 1, ":timezone": "+03:00" });
            compare(editView.loaded, ["OpsDevices 2"], "once, when the stored panel is filled");
        }

        function test_storedParityOutOfRangeSavesNo() {
            var map = checks.savedMap(this, editorFor(3), "OpsDevices", "updateData(section, params)");
            compare(Number(map[":connection_parity"]), 0);
        }

        function test_pickingAConnection_data() {
            return [ { tag: "serial line, odd", id: 8, name: "Line D", kind: 1, point: "COM4", rate: "9600", bits: 7,
                       parity: 3, saved: 3 },
                     { tag: "network line, parity 7", id: 9, name: "Line E", kind: 0, point: "10.0.0.20", rate: "4001",
                       bits: 8, parity: 1, saved: 0 } ];
        }

        function test_pickingAConnection(data) {
            var editor = editorFor(1);
            var block = editor.connectionBlock;
            block.modeSwitch.value = 1;
            block.modeSwitch.changed();
            verify(!block.isNew);
            verify(block.picker.visible);
            block.picker.__selected(data.id, data.name, "");
            compare(editor.objectConnection, data.id);
            compare(editor.objectConnectionName, data.name);
            compare(editor.objectConnectionType, data.kind);
            compare(editor.objectConnectionParity, data.parity);
            compare(block.picker.icon, data.kind === 1 ? "../../Images/Icons/White/Uart.svg"
                                                       : "../../Images/Icons/White/Tcp.svg");
            var map = checks.savedMap(this, editor, "OpsDevices", "updateData(section, params)");
            checks.compareMap(this, map, { ":connection": data.id, ":connection_type": data.kind, ":connection_point": data.point,
                              ":connection_rate": data.rate, ":connection_bits": data.bits,
                              ":connection_parity": data.saved, ":connection_address": 1 });
            block.picker.__selected(0, "", "");
            compare(editor.objectConnection, 0);
            compare(editor.objectConnectionName, "");
        }

        function test_editAndBack() {
            var editor = editorFor(2);
            var block = editor.connectionBlock;
            compare(block.editButton.buttonText, "Edit connecton");
            mouseClick(block.editButton);
            verify(block.isEditing);
            verify(block.editingText.visible);
            verify(!block.modeSwitch.visible);
            verify(!block.picker.visible);
            verify(block.typeSwitch.visible && block.pointField.visible && block.paritySwitch.visible);
            compare(block.pointField.value, "COM4");
            compare(block.editButton.buttonText, "Back");
            waitForRendering(block.editButton, 3000);
            mouseClick(block.editButton);
            verify(!block.isEditing);
            verify(block.picker.visible);
            // Saving returns to the picker.
            waitForRendering(block.editButton, 3000);
            mouseClick(block.editButton);
            verify(block.isEditing);
            checks.savedMap(this, editor, "OpsDevices", "updateData(section, params)");
            verify(!block.isEditing);
            verify(block.picker.visible);
        }

        function test_editWithoutConnectionDoesNothing() {
            var editor = editorFor(1);
            var block = editor.connectionBlock;
            block.modeSwitch.value = 1;
            block.modeSwitch.changed();
            mouseClick(block.editButton);
            verify(!block.isEditing);
            verify(!block.editingText.visible);
        }

        function test_aboutDevice_data() {
            return [ { tag: "online", id: 1, firmname: "Maker", firmware: "Unknown", state: "Device is online",
                       icon: "Tcp.svg", colour: JBase.ColorActive },
                     { tag: "offline", id: 2, firmname: "Unknown", firmware: "Unknown",
                       state: "No connection to the device", icon: "delete.svg", colour: JBase.ColorDisable } ];
        }

        function test_aboutDevice(data) {
            var editor = editorFor(data.id);
            compare(editor.firmnameText.value, data.firmname);
            compare(editor.firmwareText.value, data.firmware);
            compare(editor.firmwareText.valueColor, String(JBase.ColorDisable));
            compare(editor.stateText.text, data.state);
            verify(String(editor.stateIcon.source).indexOf(data.icon) >= 0);
            compare(String(editor.stateText.color).toUpperCase(), String(data.colour).toUpperCase());
        }

        function test_grabPanel() {
            var editor = editorFor(2);
            checks.grab(this, editor, "alarmpanel");
        }
    }

    TestCase {
        name: "AlarmSectionEditor"
        when: windowShown

        function init() { peer.reset(); editView.loaded = []; }

        function editorFor(id) {
            var editor = createTemporaryObject(sectionComponent, root);
            editor.setObject(checks.recordFor("OpsSections", id));
            if (id > 0)
                tryVerify(function() { return editor.objectName !== ""; }, 5000, "the section " + id + " loads");
            return editor;
        }

        function test_fields() {
            var editor = editorFor(11);
            compare(editor.deviceField.value, "Panel A");
            verify(editor.deviceField.readOnly);
            compare(editor.typeBox.view, "Relay");
            compare(editor.areaBox.view, "Hall");
            compare(editor.addressField.value, "0");
            compare(editor.typesModel.count, 5);
            var offered = [];
            for (var i = 0; i < editor.typesModel.count; ++i)
                offered.push(editor.typesModel.get(i).itemValue);
            compare(offered, [1, 2, 3, 4, 6]);
            compare(editor.typesModel.get(4).itemIcon, "../../Images/Icons/White/ops_section_5.svg");
            tryVerify(function() { return editor.areasModel && editor.areasModel.object().rowCount() === 3; }, 5000);
        }

        function test_typeNames_data() {
            return [ { tag: "1", type: 1, name: "Relay" }, { tag: "2", type: 2, name: "Security tire" },
                     { tag: "3", type: 3, name: "Fire tire" }, { tag: "4", type: 4, name: "Security-fire tire" },
                     { tag: "6", type: 6, name: "Sensor" }, { tag: "5", type: 5, name: "Unknown type" },
                     { tag: "0", type: 0, name: "Unknown type" }, { tag: "7", type: 7, name: "Unknown type" } ];
        }

        function test_typeNames(data) {
            compare(editorFor(11).typeName(data.type), data.name);
        }

        function test_unknownStoredTypeIsShownAndKept() {
            var editor = editorFor(15);
            compare(editor.typeBox.view, "Unknown type");
            compare(Number(checks.savedMap(this, editor, "OpsSections", "updateData(section, params)")[":type"]), 9);
        }

        function test_groupKeepsItsStoredValues() {
            var editor = editorFor(13);
            verify(editor.nameField.visible);
            verify(editor.deviceField.visible);
            verify(!editor.typeBox.visible);
            verify(!editor.areaBox.visible);
            verify(!editor.addressField.visible);
            editor.nameField.value = "Group one";
            var map = checks.savedMap(this, editor, "OpsSections", "updateData(section, params)");
            checks.compareMap(this, map, { ":id": 13, ":name": "Group one", ":device": 1, ":type": 5, ":area": 20, ":address": 7,
                              ":group": 0 });
        }

        function test_sectionWrites() {
            var editor = editorFor(14);
            editor.typeBox.__selected(3, "Fire tire", "");
            editor.addressField.value = "12";
            var map = checks.savedMap(this, editor, "OpsSections", "updateData(section, params)");
            checks.compareMap(this, map, { ":id": 14, ":name": "Loop 2", ":device": 1, ":type": 3, ":area": 0, ":address": 12,
                              ":group": 13 });
        }

        function test_guardButtonsShown_data() {
            return [ { tag: "sensor without address", id: 12, shown: false },
                     { tag: "relay without address", id: 11, shown: true },
                     { tag: "group", id: 13, shown: true },
                     { tag: "unknown type without address", id: 15, shown: false },
                     { tag: "new section", id: 0, shown: false } ];
        }

        function test_guardButtonsShown(data) {
            var editor = editorFor(data.id);
            compare(editor.guardButton.visible, data.shown);
            compare(editor.unguardButton.visible, data.shown);
        }

        function test_guardMaps_data() {
            return [ { tag: "guard(params)", button: "guardButton" },
                     { tag: "unguard(params)", button: "unguardButton" } ];
        }

        function test_guardMaps(data) {
            var editor = editorFor(11);
            var sent = checks.clickedCall(this, editor[data.button], data.tag);
            compare(Number(sent.id), 11, JSON.stringify(sent));
            compare(Number(sent.device), 1);
            compare(Number(sent.address), 0);
            compare(Number(sent.type), 1);
            compare(Number(sent.area), 20);
            compare(Object.keys(sent).length, 5);
        }

        function test_newSectionIsInserted() {
            var editor = editorFor(0);
            verify(!editor.deleteButton.enabled);
            compare(editor.objectType, 1);
            editor.nameField.value = "New loop";
            var map = checks.savedMap(this, editor, "OpsSections", "insertData(section, params)");
            verify(!map.hasOwnProperty(":id"));
            checks.compareMap(this, map, { ":name": "New loop", ":type": 1, ":device": 0, ":area": 0, ":address": 0, ":group": 0 });
            tryVerify(function() { return editor.objectId > 0; }, 5000, "the reply gives the section its id");
            compare(editView.loaded, ["OpsSections " + editor.objectId]);
        }

        function test_grabSection() {
            var editor = editorFor(11);
            checks.grab(this, editor, "alarmsection");
        }
    }

    TestCase {
        name: "AlarmPickerRows"
        when: windowShown

        // The connection rows read their flags as the access-control ones do.
        function test_connectionRows_data() {
            return [ { tag: "10", flags: "10", colour: JBase.ColorError, icon: "Tcp.svg" },
                     { tag: "11", flags: "11", colour: JBase.ColorActive, icon: "Uart.svg" },
                     { tag: "1", flags: "1", colour: JBase.ColorDescription, icon: "Tcp.svg" } ];
        }

        function test_connectionRows(data) {
            var model = createTemporaryObject(rowModel, root, { "flags": data.flags });
            var row = createTemporaryObject(connectionRow, root, { "treeModel": model, "modelIndex": ({ "row": 0 }) });
            compare(row.tag, "OpsConnections");
            compare(String(row.iconColor).toUpperCase(), data.colour.toUpperCase());
            verify(row.icon.source.toString().indexOf("/White/" + data.icon) > 0, row.icon.source);
            compare(row.caption, "Line");
        }

        function test_sampleRow() {
            var model = createTemporaryObject(rowModel, root);
            var row = createTemporaryObject(sampleRow, root, { "treeModel": model, "modelIndex": ({ "row": 0 }) });
            compare(row.tag, "OpsSamples");
            verify(row.icon.source.toString().indexOf("/Sections/Controllers.svg") > 0, row.icon.source);
            compare(String(row.iconColor).toUpperCase(), JBase.ColorGrey.toUpperCase());
            compare(row.caption, "Line");
        }
    }
}
