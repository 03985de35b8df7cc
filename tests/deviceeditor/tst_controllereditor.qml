import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items

Item {
    id: root
    width: 760
    height: 660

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

    Component { id: controllerComponent; Items.Controllers { width: 750; height: 640 } }
    Component { id: connectorComponent; Items.Connectors { width: 750; height: 600 } }
    Component { id: connectorRow; Delegates.Connectors { width: 200; height: 30 } }
    Component { id: controllerRow; Delegates.Controllers { width: 200; height: 30 } }
    Component { id: sampleRow; Delegates.Samples { width: 200; height: 30 } }
    Component {
        id: rowModel
        QtObject {
            property string flags: ""
            function itemFlags(index) { return flags; }
            function itemName(index) { return "Row"; }
            function itemDescription(index) { return "Under it"; }
            function itemId(index) { return 80; }
            function itemServer(index) { return 1; }
        }
    }

    TestCase {
        name: "ConnectorEditor"
        when: windowShown

        function init() { peer.reset(); editView.loaded = []; }

        function editorFor(id) {
            var editor = createTemporaryObject(connectorComponent, root);
            editor.setObject(checks.recordFor("Connectors", id));
            if (id > 0)
                tryVerify(function() { return editor.objectId === id && editor.pointField.value !== ""; }, 5000);
            return editor;
        }

        function test_captionsFollowTheType() {
            var editor = editorFor(70);
            compare(editor.typeSwitch.value, 1);
            compare(editor.nameField.value, "COM3");
            verify(editor.nameField.readOnly);
            compare(editor.pointField.label, "Port");
            compare(editor.rateField.label, "Rate");
            compare(editView.loaded, ["Connectors 70"]);
            editor.typeSwitch.setValue(2);
            compare(editor.pointField.label, "Address");
            compare(editor.rateField.label, "Port");
        }

        function test_storedConnectorMap() {
            var editor = editorFor(71);
            compare(editor.pointField.label, "Address");
            editor.rateField.value = "4002";
            var map = checks.savedMap(this, editor, "Connectors", "updateData(section, params)");
            checks.compareMap(this, map, { ":id": 71, ":type": 2, ":point": "10.0.0.70", ":rate": 4002, ":enable": true });
            compare(typeof map[":rate"], "number");
            verify(!map.hasOwnProperty(":name"), "the name is the server's");
        }

        function test_newConnector() {
            var editor = editorFor(0);
            verify(!editor.deleteButton.visible);
            editor.pointField.value = "COM7";
            editor.rateField.value = "19200";
            var map = checks.savedMap(this, editor, "Connectors", "insertData(section, params)");
            verify(!map.hasOwnProperty(":id"));
            checks.compareMap(this, map, { ":type": 1, ":point": "COM7", ":rate": 19200, ":enable": false });
        }
    }

    TestCase {
        name: "ControllerEditor"
        when: windowShown

        function init() { peer.reset(); editView.loaded = []; }

        function editorFor(id) {
            var editor = createTemporaryObject(controllerComponent, root);
            editor.setObject(checks.recordFor("Controllers", id));
            if (id > 0)
                tryVerify(function() { return editor.objectId === id && editor.objectConnector > 0; }, 5000,
                          "the controller " + id + " loads");
            return editor;
        }

        function savedKeys(map) {
            return Object.keys(map).sort().join(" ");
        }

        // The stored credentials are never read; saving another field leaves
        // them out of the map.
        function test_untouchedCredentialsAreNotSent() {
            var editor = editorFor(80);
            verify(editor.loginField.visible);
            compare(editor.loginField.value, "");
            editor.detailField.value = "Main hall, left";
            var map = checks.savedMap(this, editor, "Controllers", "updateData(section, params)");
            compare(savedKeys(map), ":address :attendance :connector :detail :direction :enable :entry :exit :id "
                                    + ":inversion :mode :name :sample :sync");
            checks.compareMap(this, map, { ":id": 80, ":name": "Turnstile 1", ":detail": "Main hall, left", ":sample": 6,
                                           ":connector": 70, ":address": 2, ":mode": 2, ":enable": true, ":sync": false,
                                           ":direction": 1, ":entry": 20, ":exit": 0, ":attendance": 3,
                                           ":inversion": true });
            compare(typeof map[":address"], "number");
            // The peer kept what the editor never showed.
            var stored = checks.recordFor("Controllers", 80);
            tryVerify(function() { return String(stored.value("detail")) === "Main hall, left"; }, 5000);
            compare(String(stored.value("login")), "stored-login");
            compare(String(stored.value("pass")), "stored-pass");
        }

        function test_typedCredentials_data() {
            return [ { tag: "login only", login: "op", pass: "", keys: [":login"], absent: ":pass" },
                     { tag: "password only", login: "", pass: "s3", keys: [":pass"], absent: ":login" },
                     { tag: "both", login: "op", pass: "s3", keys: [":login", ":pass"], absent: "" } ];
        }

        function test_typedCredentials(data) {
            var editor = editorFor(80);
            var fields = [[editor.loginField, data.login], [editor.passwordField, data.pass]];
            for (var i = 0; i < fields.length; ++i) {
                if (fields[i][1] === "")
                    continue;
                mouseClick(fields[i][0], fields[i][0].width - 40, fields[i][0].height / 2);
                for (var c = 0; c < fields[i][1].length; ++c)
                    keyClick(fields[i][1].charAt(c));
            }
            var map = checks.savedMap(this, editor, "Controllers", "updateData(section, params)");
            for (var k = 0; k < data.keys.length; ++k)
                verify(map.hasOwnProperty(data.keys[k]), data.keys[k]);
            if (data.login !== "")
                compare(map[":login"], data.login);
            if (data.pass !== "")
                compare(map[":pass"], data.pass);
            if (data.absent !== "")
                verify(!map.hasOwnProperty(data.absent), data.absent);
        }

        function test_newControllerSavesDirectionAndModeOne() {
            var editor = editorFor(0);
            verify(!editor.deleteButton.visible && !editor.syncButton.visible && !editor.entryDoorButton.visible);
            verify(!editor.timeZonesView.visible && !editor.passesHeader.visible);
            editor.nameField.value = "New turnstile";
            editor.directionSwitch.setValue(2);
            editor.modeSelector.value = 2;
            var map = checks.savedMap(this, editor, "Controllers", "insertData(section, params)");
            verify(!map.hasOwnProperty(":id"));
            checks.compareMap(this, map, { ":name": "New turnstile", ":direction": 1, ":mode": 1, ":login": "",
                                           ":pass": "", ":connector": 0, ":address": 0 });
        }

        function test_shownParts_data() {
            return [ { tag: "both directions", id: 80, direction: 0, switchShown: false, entry: true, exit: true,
                       inversion: true, login: true, passes: true },
                     { tag: "one direction, exit", id: 81, direction: 0, switchShown: true, entry: false, exit: true,
                       inversion: false, login: false, passes: true },
                     { tag: "one direction switched to entry", id: 81, direction: 1, switchShown: true, entry: true,
                       exit: false, inversion: false, login: false, passes: true } ];
        }

        function test_shownParts(data) {
            var editor = editorFor(data.id);
            if (data.direction > 0)
                editor.directionSwitch.setValue(data.direction);
            compare(editor.directionSwitch.visible, data.switchShown);
            compare(editor.entryZoneBox.visible, data.entry);
            compare(editor.exitZoneBox.visible, data.exit);
            compare(editor.inversionCheck.visible, data.inversion);
            compare(editor.loginField.visible, data.login);
            compare(editor.passwordField.visible, data.login);
            compare(editor.passesHeader.visible, data.passes);
            verify(editor.timeZonesView.visible && editor.modeSelector.visible && editor.attendanceList.visible);
        }

        // Clearing a picker stores 0; the passes header follows the sample.
        function test_clearedPickers() {
            var editor = editorFor(80);
            verify(editor.passesHeader.visible);
            editor.sampleBox.clear();
            verify(!editor.passesHeader.visible);
            editor.sampleBox.__selected(5, "Reader pair", "");
            verify(editor.passesHeader.visible);
            editor.connectorBox.clear();
            editor.entryZoneBox.clear();
            var map = checks.savedMap(this, editor, "Controllers", "updateData(section, params)");
            checks.compareMap(this, map, { ":sample": 5, ":connector": 0, ":entry": 0 });
        }

        function test_storedValues() {
            var editor = editorFor(81);
            compare(editView.loaded, ["Controllers 81"]);
            compare(editor.addressField.value, "0", "a negative address reads as 0");
            compare(editor.directionSwitch.value, 2);
            compare(editor.exitZoneBox.value, 20);
            compare(editor.exitZoneBox.view, "Hall");
            compare(editor.connectorBox.view, "Gate port");
            compare(editor.sampleBox.view, "Reader pair");
            // Autosync on: no synchronise and clear buttons.
            verify(!editor.syncButton.visible && !editor.clearButton.visible);
            verify(editor.entryDoorButton.visible && editor.exitDoorButton.visible);
        }

        function test_attendances_data() {
            return [ { tag: "1,3,16 with 3", id: 80, views: ["RFID", "Fingerprint", "RFID + password"],
                       values: [1, 3, 16], chosen: 3, view: "Fingerprint" },
                     { tag: "1,,5 with 0", id: 81, views: ["RFID"], values: [1], chosen: 1, view: "RFID" } ];
        }

        function test_attendances(data) {
            var editor = editorFor(data.id);
            var model = editor.attendancesModel;
            compare(model.count, data.views.length);
            for (var i = 0; i < model.count; ++i) {
                compare(model.get(i).itemView, data.views[i]);
                compare(model.get(i).itemValue, data.values[i]);
                compare(model.get(i).itemIcon, "../../Images/Icons/White/True.svg");
            }
            compare(editor.attendanceList.value, data.chosen);
            compare(editor.attendanceList.view, data.view);
            compare(editor.attendanceList.listHeight, 27 * (data.views.length + 1));
            compare(checks.savedMap(this, editor, "Controllers", "updateData(section, params)")[":attendance"],
                    data.chosen);
        }

        function test_doorAndServiceButtons_data() {
            return [ { tag: "entry", button: "entryDoorButton", operation: "openDoorEntry(params)" },
                     { tag: "exit", button: "exitDoorButton", operation: "openDoorExit(params)" },
                     { tag: "sync", button: "syncButton", operation: "sync(params)" },
                     { tag: "clear", button: "clearButton", operation: "clear(params)" } ];
        }

        function test_doorAndServiceButtons(data) {
            var editor = editorFor(80);
            var map = checks.clickedCall(this, editor[data.button], data.operation);
            compare(savedKeys(map), "controller");
            compare(map["controller"], 80);
        }

        // "Create" inserts the connector, then the controller onto it.
        function test_createInsertsTheConnectorFirst() {
            var editor = editorFor(0);
            editor.nameField.value = "On a new port";
            editor.connectionSwitch.setValue(2);
            verify(editor.typeSwitch.visible && editor.pointField.visible && !editor.connectorBox.visible);
            compare(editor.pointField.label, "Port");
            compare(editor.rateField.label, "Boudrate");
            editor.pointField.value = "COM9";
            editor.rateField.value = "19200";
            peer.clearCalls();
            verify(editor.save());
            tryVerify(function() { return peer.calls("insertData(section, params)") === 2; }, 5000);
            var calls = peer.callsOf("insertData(section, params)");
            compare(calls[0].section, "Connectors");
            checks.compareMap(this, calls[0].params, { ":type": 1, ":point": "COM9", ":rate": 19200, ":enable": true });
            compare(typeof calls[0].params[":rate"], "number");
            compare(calls[1].section, "Controllers");
            verify(calls[1].params[":connector"] > 71, "the new connector's id: " + calls[1].params[":connector"]);
            compare(calls[1].params[":name"], "On a new port", JSON.stringify(calls[1].params));
        }

        function test_createWithEthernetCaptions() {
            var editor = editorFor(0);
            editor.connectionSwitch.setValue(2);
            editor.typeSwitch.setValue(2);
            compare(editor.pointField.label, "Host");
            compare(editor.rateField.label, "Port");
            compare(editor.connectorBox.icon, "../../Images/Icons/White/Tcp.svg");
        }

        function test_failedConnectorLeavesTheControllerUnsaved() {
            var editor = editorFor(0);
            editor.nameField.value = "Never saved";
            editor.connectionSwitch.setValue(2);
            editor.pointField.value = "COM9";
            peer.refuseWrites("Connectors");
            peer.clearCalls();
            var before = peer.messages();
            verify(editor.save());
            tryVerify(function() { return peer.calls("insertData(section, params)") === 1; }, 5000);
            tryVerify(function() { return peer.messages() > before; }, 5000, "the refusal is shown");
            checks.roundTrip(this);
            compare(peer.calls("insertData(section, params)"), 1);
            compare(peer.lastSection("insertData(section, params)"), "Connectors");
        }

        // The usage records of the authenticator block belong to the controller.
        function test_cellUsageTiedToTheController() {
            var editor = editorFor(80);
            var block = editor.authenticators;
            tryVerify(function() { return block.cellItem(1, 1) && block.cellItem(1, 1).objectEnable; }, 5000);
            compare(block.usedCounts[0], 1);
            peer.clearCalls();
            mouseClick(block.cellItem(1, 2), 20, 14);
            tryVerify(function() { return peer.calls("insertData(section, params)") === 1; }, 5000);
            compare(peer.lastSection("insertData(section, params)"), "CellsUsing");
            var map = peer.lastParams("insertData(section, params)");
            compare(map[":controller"], 80);
            verify(!map.hasOwnProperty(":channel"));
            checks.compareMap(this, map, { ":cell": 2, ":type": 1, ":using": 1 });
        }

        function test_timeZonesOfTheController() {
            var editor = editorFor(80);
            tryVerify(function() { return editor.timeZonesModel && editor.timeZonesModel.rowCount() > 0; }, 5000);
            checks.grab(this, editor, "controller");
        }
    }

    TestCase {
        name: "ControllerRows"
        when: windowShown

        function test_rows_data() {
            return [ { tag: "connector 10", row: connectorRow, flags: "10", colour: JBase.ColorError, icon: "Tcp.svg" },
                     { tag: "connector 11", row: connectorRow, flags: "11", colour: JBase.ColorActive, icon: "Uart.svg" },
                     { tag: "connector 1", row: connectorRow, flags: "1", colour: JBase.ColorDescription, icon: "Tcp.svg" },
                     { tag: "controller 10", row: controllerRow, flags: "10", colour: JBase.ColorError, icon: "Controllers.svg" },
                     { tag: "controller 11", row: controllerRow, flags: "11", colour: JBase.ColorActive, icon: "Controllers.svg" },
                     { tag: "controller 1", row: controllerRow, flags: "1", colour: JBase.ColorDescription, icon: "Controllers.svg" },
                     { tag: "sample", row: sampleRow, flags: "11", colour: JBase.ColorGrey, icon: "Sections/Controllers.svg" } ];
        }

        function test_rows(data) {
            var model = createTemporaryObject(rowModel, root, { "flags": data.flags });
            var row = createTemporaryObject(data.row, root, { "treeModel": model, "modelIndex": ({ "row": 0 }) });
            compare(String(row.iconColor).toUpperCase(), data.colour.toUpperCase());
            verify(row.iconSource.endsWith(data.icon), row.iconSource);
            compare(row.caption, "Row");
        }

        function test_controllerWithoutModel() {
            var row = createTemporaryObject(controllerRow, root);
            compare(String(row.iconColor).toUpperCase(), JBase.ColorDisable.toUpperCase());
            verify(row.hasDescription);
            var sample = createTemporaryObject(sampleRow, root);
            verify(!sample.hasDescription);
        }
    }
}
