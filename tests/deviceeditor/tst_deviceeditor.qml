import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Dialogs/Controls"
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items
import "qrc:/Dialogs/Common" as Common

Item {
    id: root

    EditorChecks { id: checks }
    width: 740
    height: 1000

    Component { id: editorComponent; Items.SkudDevices { width: 720; height: 980 } }
    Component {
        id: pickerTree
        Item {
            width: 250
            height: 200
            property alias widget: __widget
            Common.TreeWidget { id: __widget; rowDelegate: Qt.resolvedUrl("qrc:/Dialogs/Delegates/SkudConnections.qml") }
        }
    }
    Component { id: blockComponent; Connection { width: 300 } }
    // A samples list without rows.
    Component {
        id: emptySamples
        QtObject {
            property QtObject list: QtObject { function row(server, id) { return -1; } }
            function object() { return list; }
        }
    }
    Component { id: connectionRow; Delegates.SkudConnections { width: 200; height: 30 } }

    // One row of the connection picker's model.
    Component {
        id: rowModel
        QtObject {
            property string flags: ""
            function itemFlags(index) { return flags; }
            function itemName(index) { return "Line"; }
            function itemDescription(index) { return ""; }
            function itemId(index) { return 5; }
            function itemServer(index) { return 1; }
        }
    }

    function rgb(hex) {
        return { "r": parseInt(hex.substr(1, 2), 16) / 255, "g": parseInt(hex.substr(3, 2), 16) / 255,
                 "b": parseInt(hex.substr(5, 2), 16) / 255 };
    }

    function colourAt(image, hex) {
        var colour = rgb(hex);
        for (var x = 0; x < image.width; ++x)
            for (var y = 0; y < image.height; ++y) {
                var p = image.pixel(x, y);
                if (Math.abs(p.r - colour.r) < 0.04 && Math.abs(p.g - colour.g) < 0.04 && Math.abs(p.b - colour.b) < 0.04)
                    return true;
            }
        return false;
    }

    TestCase {
        name: "ConnectionBlock"
        when: windowShown

        function block(changes) {
            var b = createTemporaryObject(blockComponent, root);
            for (var key in changes)
                b[key] = changes[key];
            return b;
        }

        function shown(b) {
            return [b.modeSwitch.visible, b.editingText.visible, b.typeSwitch.visible, b.pointField.visible,
                    b.rateField.visible, b.hostField.visible, b.picker.visible, b.editButton.visible,
                    b.addressField.visible];
        }

        // Mode, editing text, type, point, rate, server host, picker, edit button, address.
        function test_states_data() {
            return [
                { tag: "singleconnect", height: 120, creating: false, editing: false,
                  shown: [false, false, true, true, true, true, false, false, false] },
                { tag: "multiconnect", height: 105, creating: false, editing: false,
                  shown: [true, false, false, false, false, false, true, true, true] },
                { tag: "create_multiconnect", height: 140, creating: true, editing: false,
                  shown: [true, false, true, true, true, false, false, false, true] },
                { tag: "edit_multiconnect", height: 140, creating: false, editing: true,
                  shown: [false, true, true, true, true, false, false, true, true] }
            ];
        }

        function test_states(data) {
            var b = block({ "state": data.tag });
            compare(b.contentHeight, data.height);
            compare(b.isCreating, data.creating);
            compare(b.isEditing, data.editing);
            compare(shown(b), data.shown);
            if (data.tag === "multiconnect" || data.tag === "create_multiconnect")
                compare(b.modeSwitch.value, data.tag === "multiconnect" ? 1 : 2);
            if (data.tag === "edit_multiconnect")
                compare(b.editButton.buttonText, "Back");
        }

        function test_modeSwitchMovesBetweenSelectAndCreate() {
            var b = block({ "state": "multiconnect" });
            b.modeSwitch.value = 2;
            b.modeSwitch.changed();
            compare(b.state, "create_multiconnect");
            compare(b.contentHeight, 140);
            b.modeSwitch.value = 1;
            b.modeSwitch.changed();
            compare(b.state, "multiconnect");
        }

        function test_comPortEmptiesAndRelabels() {
            var b = block({ "point": "10.0.0.1", "rate": "80" });
            b.updateConnection();
            compare(b.pointField.label, "Host");
            compare(b.rateField.label, "Port");
            verify(b.hostField.visible);
            verify(b.browserButton.visible);
            mouseClick(b.typeSwitch, b.typeSwitch.width - 20, b.typeSwitch.height / 2);
            tryCompare(b, "type", 1);
            verify(b.isModify);
            compare(b.point, "");
            compare(b.rate, "");
            compare(b.pointField.value, "");
            compare(b.rateField.value, "");
            compare(b.pointField.label, "Port");
            compare(b.rateField.label, "Boudrate");
            verify(!b.hostField.visible);
            verify(!b.browserButton.visible);
        }

        function test_hostSetsTypeBeforePointAndRate() {
            var b = block({});
            b.type = 1;
            b.point = "COM3";
            b.rate = "9600";
            b.updateConnection();
            compare(b.pointField.value, "COM3");
            compare(b.rateField.value, "9600");
            verify(!b.isModify, "values set by the host are no change");
        }

        function test_pickingAConnection() {
            var b = block({ "server": 1, "state": "multiconnect",
                            "modelConnections": provider.sectionModelCached("SkudConnections", 1) });
            tryVerify(function() { return b.modelConnections.object().rowCount() === 3; }, 5000);
            b.picker.__selected(5, "Line A", "");
            compare(b.connection, 5);
            compare(b.picker.view, "10.0.0.5:4001");
            compare(b.point, "10.0.0.5");
            compare(b.rate, "4001");
            compare(b.link, "http://10.0.0.5");
            // A serial line is shown with a comma.
            b.type = 1;
            b.point = "COM2";
            b.rate = "19200";
            b.updateConnectionView();
            compare(b.picker.view, "COM2, 19200");
        }

        function test_editAndBackRestoresThePoint() {
            var b = block({ "server": 1, "state": "multiconnect",
                            "modelConnections": provider.sectionModelCached("SkudConnections", 1) });
            tryVerify(function() { return b.modelConnections.object().rowCount() === 3; }, 5000);
            b.picker.__selected(5, "Line A", "");
            compare(b.editButton.buttonText, "Edit connecton");
            mouseClick(b.editButton);
            compare(b.state, "edit_multiconnect");
            verify(b.pointField.visible);
            b.pointField.value = "10.0.0.66";
            b.pointField.changed();
            compare(b.point, "10.0.0.66");
            compare(b.link, "http://10.0.0.66");
            mouseClick(b.editButton);
            compare(b.state, "multiconnect");
            compare(b.point, "10.0.0.5");
            compare(b.pointField.value, "10.0.0.5");
            compare(b.picker.view, "10.0.0.5:4001");
            compare(b.link, "http://10.0.0.5");
        }

        function test_serverHostPattern_data() {
            return [ { tag: "192.168.1.300", host: "192.168.1.300", accepted: false },
                     { tag: "192.168", host: "192.168", accepted: true },
                     { tag: "10.0.0.1", host: "10.0.0.1", accepted: true },
                     { tag: "256", host: "256", accepted: false },
                     { tag: "five groups", host: "1.2.3.4.5", accepted: false },
                     { tag: "letters", host: "host.local", accepted: false } ];
        }

        function test_serverHostPattern(data) {
            var b = block({});
            b.hostField.editor.text = data.host;
            compare(b.hostField.editor.acceptableInput, data.accepted);
        }

        function test_hostEditIsStored() {
            var b = block({});
            b.hostField.editor.text = "10.1.1.1";
            compare(b.host, "10.1.1.1");
            verify(b.isModify);
        }

        function test_hostList() {
            var b = block({ "server": 1 });
            peer.clearCalls();
            b.requestHosts();
            tryCompare(b, "hostList", ["192.168.1.10", "10.0.0.2"], 5000);
            compare(peer.calls("selectHosts(params)"), 1);
            b.hostsReceived("{\"hosts\": [\"1.1.1.1\"]}");
            compare(b.hostList, []);
            b.hostsReceived("not json");
            compare(b.hostList, []);
        }

        function test_noServerAsksNothing() {
            var b = block({ "server": 0 });
            peer.clearCalls();
            b.requestHosts();
            checks.roundTrip(this);
            compare(peer.calls("selectHosts(params)"), 0);
        }

        function test_browserLink() {
            var b = block({ "point": "10.0.0.5" });
            b.updateConnection();
            peer.takeOpened();
            verify(b.browserButton.visible);
            mouseClick(b.browserButton);
            compare(peer.takeOpened(), ["http://10.0.0.5"]);
        }

        // The picker's pop-up draws its rows with the connection delegate.
        function test_pickerRowsUseTheDelegate() {
            var model = provider.sectionModelCached("SkudConnections", 1);
            tryVerify(function() { return model.rowCount() === 3; }, 5000);
            var holder = createTemporaryObject(pickerTree, root);
            holder.widget.model = model;
            holder.widget.refresh();
            var icon = null;
            tryVerify(function() { return (icon = findChild(holder.widget, "stateIcon")) !== null; }, 3000);
            var row = icon.parent;
            verify(["Line A", "Line B", "Line C"].indexOf(row.caption) >= 0, row.caption);
            compare(row.tag, "SkudConnections");
        }

        function test_connectionRows_data() {
            return [ { tag: "10", flags: "10", colour: JBase.ColorError, icon: "Tcp.svg" },
                     { tag: "11", flags: "11", colour: JBase.ColorActive, icon: "Uart.svg" },
                     { tag: "1", flags: "1", colour: JBase.ColorDescription, icon: "Tcp.svg" } ];
        }

        function test_connectionRows(data) {
            var model = createTemporaryObject(rowModel, root, { "flags": data.flags });
            var row = createTemporaryObject(connectionRow, root, { "treeModel": model, "modelIndex": ({ "row": 0 }) });
            compare(String(row.iconColor).toUpperCase(), data.colour.toUpperCase());
            verify(row.icon.source.toString().indexOf("/White/" + data.icon) > 0, row.icon.source);
            tryVerify(function() { return colourAt(grabImage(row.icon), data.colour); }, 5000,
                      "the icon is drawn in " + data.colour);
        }
    }

    TestCase {
        name: "DeviceEditor"
        when: windowShown

        function init() { peer.reset(); }

        function editorFor(id) {
            var record = id === 0 ? provider.createItem("SkudDevices", 1) : provider.getItem("SkudDevices", id, 1);
            var editor = createTemporaryObject(editorComponent, root);
            editor.setObject(record);
            if (id > 0)
                tryVerify(function() { return editor.objectName !== ""; }, 5000, "the record " + id + " loads");
            tryVerify(function() { return editor.samplesModel && editor.samplesModel.object().rowCount() === 4; }, 5000);
            return editor;
        }

        function savedMap(editor, operation) {
            peer.clearCalls();
            verify(editor.save());
            tryVerify(function() { return peer.calls(operation) === 1; }, 5000);
            compare(peer.lastSection(operation), "SkudDevices");
            return peer.lastParams(operation);
        }

        function allowedOf(editor) {
            var values = {};
            for (var i = 0; i < editor.allowedRows.children.length; ++i) {
                var row = editor.allowedRows.children[i];
                if (row.code !== undefined)
                    values[String(row.code)] = row.value;
            }
            return values;
        }

        function test_newDevice() {
            var editor = editorFor(0);
            compare(editor.codeLabel.text, "Code: 0");
            verify(editor.activeCheck.value);
            verify(editor.autosyncCheck.value);
            compare(editor.cardFormat.value, 1);
            compare(editor.timezoneBox.value, 4);
            compare(editor.timezoneBox.view, "+03:00: Moscow, St. Petersburg, Volgograd, Baghdad, Tehran");
            compare(allowedOf(editor), { "33": false, "35": false, "31": true, "6": false, "7": false, "8": false,
                                          "12": false, "13": false, "19": false });
            verify(!editor.deleteButton.enabled);
            verify(!editor.syncButton.visible);
            verify(!editor.clearButton.visible);
            compare(editor.timeoutField.value, "60");
            compare(editor.connectionBlock.state, "singleconnect");
        }

        function test_cardLength_data() {
            return [ { tag: "8 -> 6", id: 1, position: 3, saved: 6 },
                     { tag: "2 -> 3", id: 2, position: 1, saved: 3 },
                     { tag: "4 is W-34", id: 4, position: 2, saved: 4 },
                     { tag: "5 kept", id: 3, position: 1, saved: 5 } ];
        }

        function test_cardLength(data) {
            var editor = editorFor(data.id);
            compare(editor.cardFormat.value, data.position);
            compare(Number(savedMap(editor, "updateData(section, params)")[":card_length"]), data.saved);
        }

        function test_cardFormatSwitch() {
            var editor = editorFor(3);
            mouseClick(editor.cardFormat, editor.cardFormat.width - 10, editor.cardFormat.height / 2);
            tryCompare(editor, "objectCardLength", 6);
        }

        function test_timeout_data() {
            return [ { tag: "90000", id: 1 }, { tag: "-5", id: 2 } ];
        }

        function test_timeout(data) {
            var editor = editorFor(data.id);
            compare(editor.timeoutField.value, "60");
            compare(Number(savedMap(editor, "updateData(section, params)")[":sync_timeout"]), 60);
        }

        function test_timezone_data() {
            return [ { tag: "-08:00", id: 1, position: 28, value: "-08:00" },
                     { tag: "+03:30", id: 2, position: 3, value: "+03:00" },
                     { tag: "+05:45", id: 3, position: 8, value: "+05:45" },
                     { tag: "empty", id: 4, position: 3, value: "+03:00" } ];
        }

        function test_timezone(data) {
            var editor = editorFor(data.id);
            compare(editor.timezoneBox.value, data.position + 1);
            compare(editor.timezonesModel.count, 34);
            compare(savedMap(editor, "updateData(section, params)")[":timezone"], data.value);
        }

        function readers(editor) {
            var found = [];
            for (var i = 0; i < editor.readerRows.count; ++i)
                found.push([editor.readerRows.get(i).entryNumber, editor.readerRows.get(i).exitNumber]);
            return found;
        }

        function test_readers_data() {
            return [ { tag: "2 x 4", id: 1, readers: [[1, 0], [2, 0]] },
                     { tag: "2 x 5", id: 2, readers: [[1, 2], [3, 4]] } ];
        }

        function test_readers(data) {
            var editor = editorFor(data.id);
            verify(editor.readersGroup.visible);
            compare(editor.readersGroup.height, 30 * 2 + 30);
            compare(readers(editor), data.readers);
        }

        function test_readerNumberClash() {
            var editor = editorFor(2);
            // Channel 1's entry reader takes channel 2's exit reader number,
            // typed into its field and taken a second later.
            var field = findChild(findChild(findChild(editor, "readerRow1"), "reader1"), "numberField");
            var typed = Date.now();
            field.inputText = "4";
            field.changed();
            compare(readers(editor), [[1, 2], [3, 4]], "not taken at once");
            tryVerify(function() { return readers(editor)[1][1] === 0; }, 10000);
            // A second after the typing (its timer may end up to 5 % early).
            verify(Date.now() - typed >= 950, "taken after " + (Date.now() - typed) + " ms");
            compare(readers(editor), [[4, 2], [3, 0]]);
            // Its own other reader's number clears that reader.
            editor.readerNumberEdited(1, "reader1", "2");
            compare(readers(editor), [[2, 0], [3, 0]]);
            // Only one or two digits are taken.
            editor.readerNumberEdited(2, "reader1", "123");
            editor.readerNumberEdited(2, "reader1", "x");
            compare(readers(editor), [[2, 0], [3, 0]]);
            editor.readerSecureFlipped(2, "reader1");
            var saved = JSON.parse(savedMap(editor, "updateData(section, params)")[":channels_settings"]);
            compare(saved, [{ "reader1": { "number": 2, "secure": false }, "reader2": { "number": 0, "secure": false } },
                            { "reader1": { "number": 3, "secure": true }, "reader2": { "number": 0, "secure": false } }]);
        }

        function test_numberExample_data() {
            return [ { tag: "BBERRR", format: "BBERRR", example: "012003" },
                     { tag: "12R", format: "12R", example: "123" },
                     { tag: "Cyrillic", format: "ДДпППП", example: "012003" },
                     { tag: "mixed", format: "B0EE", example: "1002" } ];
        }

        function test_numberExample(data) {
            var editor = editorFor(1);
            compare(editor.numberExample.text, "Example: 012003");
            editor.numberFormat.value = data.format;
            editor.numberFormat.changed();
            compare(editor.numberExample.text, "Example: " + data.example);
            compare(savedMap(editor, "updateData(section, params)")[":intercom_number_format"], data.format);
        }

        function test_numberFormatPattern_data() {
            return [ { tag: "BER09", text: "BER09", accepted: true }, { tag: "ДпП", text: "ДпП", accepted: true },
                     { tag: "X", text: "BX", accepted: false } ];
        }

        function test_numberFormatPattern(data) {
            var editor = editorFor(1);
            compare(editor.numberFormat.validator.regExp.test(data.text), data.accepted);
        }

        function districtIds(editor) {
            var ids = [];
            for (var i = 0; i < editor.districtRows.count; ++i)
                ids.push(editor.districtRows.get(i).districtId);
            return ids;
        }

        function test_districts() {
            var editor = editorFor(1);
            // 99 is unknown to the district tree: not shown, kept in the list.
            compare(districtIds(editor), [10]);
            compare(editor.districtRows.get(0).districtIcon, "../../Images/Icons/White/Districts_5.svg");
            editor.currentDistrict = 11;
            editor.addDistrict();
            editor.addDistrict();
            compare(districtIds(editor), [10, 11]);
            var remove = findChild(findChild(editor, "district10"), "removeDistrict");
            remove.clicked();
            compare(districtIds(editor), [11]);
            compare(JSON.parse(savedMap(editor, "updateData(section, params)")[":intercom_number_districts"]), [99, 11]);
        }

        function test_sampleSelectsRecommendedProtocol() {
            var editor = editorFor(0);
            compare(editor.protocolsModel.count, 0);
            editor.sampleBox.__selected(1, "Controller A", "");
            compare(editor.objectSample, 1);
            compare(editor.protocolsModel.count, 2);
            compare(editor.protocolsModel.get(1).itemView, "Fast (recomended)");
            compare(editor.protocolBox.value, 2);
            compare(editor.protocolBox.view, "Fast (recomended)");
            compare(editor.versionsModel.count, 3);
            compare(editor.versionBox.value, 4);
            compare(editor.versionBox.view, "v.4 (recomended)");
            compare(editor.connectionBlock.rate, "6000");
            compare(editor.connectionBlock.state, "singleconnect");
            verify(!editor.loginRow.visible, "the protocol needs no login");
        }

        function test_sharedLineProtocol() {
            var editor = editorFor(0);
            editor.sampleBox.__selected(2, "Bus reader", "");
            compare(editor.protocolBox.value, 7);
            compare(editor.connectionBlock.state, "create_multiconnect");
            compare(editor.connectionBlock.address, 1);
            compare(editor.connectionBlock.addressField.value, "1");
            var stored = editorFor(2);
            compare(stored.connectionBlock.state, "multiconnect");
            compare(stored.connectionBlock.connection, 5);
            compare(stored.connectionBlock.address, 1);
        }

        function test_protocolChangeRebuildsVersions() {
            var editor = editorFor(1);
            compare(editor.protocolBox.value, 2);
            compare(editor.versionBox.value, 5);
            compare(editor.versionBox.view, "v.5");
            var rate = editor.connectionBlock.rate;
            editor.protocolBox.__selected(1, "Wire", "");
            compare(editor.objectProtocol, 1);
            compare(editor.versionsModel.count, 2);
            compare(editor.versionsModel.get(1).itemView, "v.2 (recomended)");
            compare(editor.versionBox.value, 2);
            compare(editor.connectionBlock.rate, rate);
            verify(editor.loginRow.visible);
        }

        function test_insertMap() {
            var editor = editorFor(0);
            editor.nameField.value = "  New gate ";
            editor.sampleBox.__selected(1, "Controller A", "");
            var map = savedMap(editor, "insertData(section, params)");
            verify(!map.hasOwnProperty(":id"));
            var expected = { ":name": "New gate", ":sample": 1, ":connection": 0, ":connection_type": 0,
                ":connection_point": "", ":connection_rate": "6000", ":connection_host": "", ":address": 0,
                ":login": "", ":password": "", ":enable": true, ":sync": true, ":sync_timeout": 60,
                ":card_length": 3, ":timezone": "+03:00", ":device_protocol": 2, ":device_protocol_version": 4,
                ":channels_settings": "[]", ":sip_server": 0, ":sip_host": "", ":sip_login": "", ":sip_password": "",
                ":stun_host": "", ":sip_number": "", ":display_number": "", ":concierge_number": "",
                ":sip_port": 0, ":stun_port": 0, ":intercom_number_format": "R", ":intercom_number_districts": "[]",
                ":rfidinterface": 0 };
            for (var key in expected)
                compare(String(map[key]), String(expected[key]), key);
            compare(JSON.parse(map[":allowed_types"]), { "33": false, "35": false, "31": true, "6": false, "7": false,
                                                          "8": false, "12": false, "13": false, "19": false });
        }

        function test_updateMap() {
            var editor = editorFor(1);
            compare(editor.passwordField.echoMode, TextInput.Password);
            compare(editor.sipPasswordField.echoMode, TextInput.Password);
            var map = savedMap(editor, "updateData(section, params)");
            var expected = { ":id": 1, ":name": "Gate", ":sample": 1, ":connection": 0, ":connection_type": 0,
                ":connection_point": "10.0.0.7", ":connection_rate": "5000", ":connection_host": "192.168.0.2",
                ":address": 0, ":login": "admin", ":password": "gate-secret", ":enable": true, ":sync": false,
                ":sync_timeout": 60, ":card_length": 6, ":timezone": "-08:00", ":device_protocol": 2,
                ":device_protocol_version": 5, ":sip_server": 1, ":sip_host": "sip.local", ":sip_login": "gate",
                ":sip_password": "sip-secret", ":stun_host": "stun.local", ":sip_number": "100",
                ":display_number": "101", ":concierge_number": "900", ":sip_port": 5060, ":stun_port": 3478,
                ":intercom_number_format": "BBERRR", ":intercom_number_districts": "[10,99]", ":rfidinterface": 0 };
            for (var key in expected)
                compare(String(map[key]), String(expected[key]), key);
            compare(JSON.parse(map[":allowed_types"]), { "33": true, "35": false, "31": false, "6": false, "7": false,
                                                          "8": false, "12": false, "13": false, "19": false, "99": true });
            compare(JSON.parse(map[":channels_settings"]).length, 2);
        }

        function test_serialRecordKeepsPointAndRate() {
            var editor = editorFor(2);
            compare(editor.connectionBlock.type, 1);
            compare(editor.connectionBlock.point, "COM3");
            compare(editor.connectionBlock.rate, "9600");
            var map = savedMap(editor, "updateData(section, params)");
            compare(String(map[":connection_point"]), "COM3");
            compare(String(map[":connection_rate"]), "9600");
            compare(Number(map[":connection"]), 5);
        }

        function test_syncAndClear_data() {
            return [ { tag: "sync(params)", button: "syncButton" }, { tag: "clear(params)", button: "clearButton" } ];
        }

        function test_syncAndClear(data) {
            var editor = editorFor(1);
            verify(editor[data.button].visible);
            verify(!editor.externalGroup.visible);
            peer.clearCalls();
            mouseClick(editor[data.button]);
            tryVerify(function() { return peer.calls(data.tag) === 1; }, 5000);
            var sent = peer.lastParams(data.tag);
            compare(Number(sent.device), 1, JSON.stringify(sent));
            compare(sent.module, "skud");
            var autosync = editorFor(2);
            verify(!autosync[data.button].visible);
            verify(autosync.externalGroup.visible);
        }

        function test_memoryState() {
            var editor = editorFor(1);
            var rows = editor.memoryRows;
            compare(rows.get(0).valueText, "25/100");
            verify(rows.get(0).shown);
            compare(rows.get(0).bar, 0.25);
            verify(!rows.get(1).shown);
            compare(rows.get(2).valueText, "50/50");
            verify(!rows.get(3).shown);
            compare(editor.memoryGroup.height, 80);
        }

        function test_stateLine_data() {
            return [ { tag: "online", id: 1, text: "Device is online", icon: "Tcp.svg", colour: JBase.ColorActive },
                     { tag: "error", id: 2, text: "Bad reply", icon: "Error.svg", colour: JBase.ColorError },
                     { tag: "offline", id: 3, text: "No connection to the device", icon: "delete.svg",
                       colour: JBase.ColorDisable } ];
        }

        function test_stateLine(data) {
            var editor = editorFor(data.id);
            compare(editor.stateText.text, data.text);
            verify(editor.stateIcon.source.toString().indexOf(data.icon) > 0);
            compare(String(editor.stateText.color).toUpperCase(), data.colour.toUpperCase());
            if (data.id === 1) {
                compare(editor.serialText.value, "SN-0123456789-ABCDEF...");
                compare(editor.firmwareText.value, "2.4.1");
            } else {
                compare(editor.firmwareText.value, "Unknown");
                compare(editor.firmwareText.valueColor.toUpperCase(), JBase.ColorDisable.toUpperCase());
            }
        }

        // Texts the record keeps as JSON given as something else read as
        // their empty forms: the editor loads to its end.
        function test_garbageTexts() {
            var editor = editorFor(3);
            compare(editor.codeLabel.text, "Code: 3");
            compare(readers(editor), [[1, 0]]);
            compare(allowedOf(editor)["31"], true);
            compare(editor.districtRows.count, 0);
            compare(editor.protocolsModel.count, 0);
            compare(editor.versionsModel.count, 0);
            verify(editor.loginRow.visible);
            compare(editor.numberExample.text, "Example: 3");
            var map = savedMap(editor, "updateData(section, params)");
            compare(map[":intercom_number_districts"], "[]");
            compare(map[":channels_settings"], "[{\"reader1\":{\"number\":1,\"secure\":false},\"reader2\":{\"number\":0,\"secure\":false}}]");
            compare(JSON.parse(map[":allowed_types"])["31"], true);
            var lobby = editorFor(4);
            compare(allowedOf(lobby)["31"], true);
            compare(lobby.protocolsModel.count, 0);
        }

        function test_unreadableSampleKeepsSettings_data() {
            return [ { tag: "not json", sample: 3 }, { tag: "empty", sample: 4 }, { tag: "no row", sample: 42 } ];
        }

        function test_unreadableSampleKeepsSettings(data) {
            var editor = editorFor(1);
            editor.sampleBox.__selected(data.sample, "Other", "");
            compare(editor.objectSample, data.sample);
            compare(editor.protocolsModel.count, 2, "the previous model's protocols stay");
            compare(editor.protocolBox.value, 2);
        }

        function test_emptySampleList() {
            var editor = createTemporaryObject(editorComponent, root);
            editor.samplesModel = createTemporaryObject(emptySamples, root);
            editor.setObject(provider.getItem("SkudDevices", 1, 1));
            tryVerify(function() { return editor.objectName !== ""; }, 5000);
            compare(editor.protocolsModel.count, 0);
            verify(editor.loginRow.visible);
            compare(editor.codeLabel.text, "Code: 1");
        }

        function test_grabEditor() {
            var editor = editorFor(1);
            checks.roundTrip(this);
            waitForRendering(editor, 3000);
            var done = false;
            editor.grabToImage(function(result) { result.saveToFile(peer.outputPath("editor")); done = true; });
            tryVerify(function() { return done; }, 3000);
        }
    }
}
