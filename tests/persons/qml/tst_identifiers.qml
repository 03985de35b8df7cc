import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs/Common" as Common
import "qrc:/Scripts/Authenticators.js" as JAuth

Item {
    id: root
    width: 1100
    // Tall enough for the whole person editor: the identifier cells stand
    // below the access rights and time and attendance groups.
    height: 2400

    // The host page of the editor: it reports loading and holds the pop-up layer.
    Item {
        id: editView
        anchors.fill: parent
        property var loaded: []
        function loadComplite(section, id) { loaded.push(section + ":" + id); }
    }
    Common.Popup { id: popup }

    Component {
        id: editorComponent
        Loader {
            width: 1000
            height: 2380
            source: "qrc:/Dialogs/Items/Persons.qml"
        }
    }

    TestCase {
        name: "Identifiers"
        when: windowShown

        // Waits until server `server` has answered a call sent behind every
        // call the page made so far (and delivered what it pushed before).
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 5000, "a round trip to server " + server);
        }

        property var host: null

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

        function textInputOf(item) {
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i) {
                if (children[i].inputMask !== undefined)
                    return children[i];
            }
            return null;
        }

        function editor() {
            return host ? host.item : null;
        }

        function panel() {
            return editor().identifiers;
        }

        function openPerson(id) {
            if (popup.visible) {
                popup.hide();
                tryCompare(popup, "visible", false);
            }
            host = createTemporaryObject(editorComponent, root);
            tryVerify(function() { return host.item !== null; });
            host.item.setObject(provider.getItem("Persons", id, 1));
            tryVerify(function() { return editor().personId === id && editor().fio.lastname.length > 0; }, 3000);
            tryVerify(function() { return editor().listIdentity !== null && editor().listIdentity.isLoaded(); }, 3000,
                      "the identifiers arrived");
            if (editor().listCars)
                tryVerify(function() { return editor().listCars.isLoaded(); }, 3000);
        }

        function showTab(type) {
            var tab = panel().tabAt(type);
            verify(tab !== null, "tab " + type);
            mouseClick(tab, 10, 10);
            compare(panel().currentType, type);
            tryVerify(function() { return panel().cellAt(0) !== null && panel().cellAt(0).type === type; });
            // The row of cells has slid in: the cell's loader sits in the row.
            tryVerify(function() {
                var cell = panel().cellAt(0);
                return cell && cell.parent && cell.parent.parent && cell.parent.parent.x === 0;
            }, 10000, "the row of cells slid in");
        }

        // Clicks a cell and waits until its pop-up has loaded its values.
        function openCell(type, cell) {
            showTab(type);
            var item = panel().cellAt(cell - 1);
            mouseClick(item, 20, 20);
            tryVerify(function() { return editor().identifierPopup !== null && popup.visible; }, 2000);
            // The cell's loader stops once the pop-up holds its values.
            tryVerify(function() { return !item.loading; }, 5000, "the cell's loader stops");
            return editor().identifierPopup;
        }

        function init() {
            peers.clearCalls();
        }

        // The fixed moment the state table is judged at.
        readonly property date now: new Date(2026, 5, 15, 12, 0, 0)

        function test_a_states_data() {
            return [
                { tag: "no record", record: null, caption: "Empty", icon: "New", color: "#339966", op: "New", text: "" },
                { tag: "disabled", record: { enable: 0, start: "2026-01-01 00:00:00", end: "2027-01-01 00:00:00" },
                  caption: "None active", icon: "False", color: "#EE7E4E", op: "Edit", text: "01.01.26 - 01.01.27" },
                { tag: "before", record: { enable: 1, start: "2026-06-15 12:00:01", end: "2027-01-01 00:00:00" },
                  caption: "Out of period", icon: "Timer", color: "#EE7E4E", op: "Edit", text: "15.06.26 - 01.01.27" },
                { tag: "within", record: { enable: 1, start: "2026-06-15 12:00:00", end: "2026-06-15 12:00:00" },
                  caption: "Active", icon: "True", color: "#339966", op: "Edit", text: "15.06.26 - 15.06.26" },
                { tag: "after", record: { enable: true, start: "2020-01-01 00:00:00", end: "2026-06-14 23:59:59" },
                  caption: "Out of period", icon: "Timer", color: "#EE7E4E", op: "Edit", text: "01.01.20 - 14.06.26" },
                { tag: "unreadable end", record: { enable: 1, start: "2020-01-01 00:00:00", end: "someday" },
                  caption: "Out of period", icon: "Timer", color: "#EE7E4E", op: "Edit", text: "01.01.20 - " },
                { tag: "enable as text 0", record: { enable: "0", start: "2020-01-01 00:00:00", end: "2090-01-01 00:00:00" },
                  caption: "None active", icon: "False", color: "#EE7E4E", op: "Edit", text: "01.01.20 - 01.01.90" }
            ];
        }

        function test_a_states(data) {
            compare(JAuth.caption(data.record, now), data.caption);
            compare(JAuth.icon(data.record, now), "../../Images/Icons/White/" + data.icon + ".svg");
            compare(JAuth.color(data.record, now), data.color);
            compare(JAuth.operationIcon(data.record), "../../Images/Icons/White/" + data.op + ".svg");
            compare(JAuth.description(data.record), data.text);
        }

        function test_a_noLimitsIsTenYearsOn() {
            var end = JAuth.noLimits(new Date(2024, 1, 29, 10, 30, 0));
            compare(end.getFullYear(), 2034);
            compare(end.getMonth(), 2, "29 February of a common year rolls to March");
            compare(end.getDate(), 1);
        }

        function test_b_tabsCountTheRecordsOfTheirKind() {
            openPerson(7);
            var expected = { 1: 4, 2: 2, 3: 2, 5: 1, 6: 1, 7: 1 };
            for (var type in expected)
                tryVerify(function() { return panel().tabAt(Number(type)).text.indexOf("(" + expected[type] + ")") > 0; }, 2000,
                          "tab " + type + ": " + panel().tabAt(Number(type)).text);
            compare(panel().tabAt(1).text, "Keys (4)");
            compare(panel().tabAt(7).text, "Cars (1)");
        }

        function test_c_cellsTakeTheFirstRowOfTheirCellAndKind_data() {
            return [
                { tag: "keys", type: 1, captions: ["Active", "Active", "Active", "Empty", "None active", "Empty"] },
                { tag: "ble, first of two rows", type: 2, captions: ["Out of period", "Empty", "Empty", "Empty", "Empty", "Empty"] },
                { tag: "finger, cell 7 nowhere", type: 3, captions: ["Empty", "Empty", "Empty", "Empty", "Empty", "Active"] },
                { tag: "password, kind 4 nowhere", type: 5, captions: ["Empty", "Active", "Empty", "Empty", "Empty", "Empty"] },
                { tag: "face", type: 6, captions: ["Active"] },
                { tag: "cars in list order", type: 7, captions: ["Active", "Empty", "Empty", "Empty", "Empty", "Empty"] }
            ];
        }

        function test_c_cellsTakeTheFirstRowOfTheirCellAndKind(data) {
            openPerson(7);
            showTab(data.type);
            var captions = [];
            for (var i = 0; i < data.captions.length; ++i)
                captions.push(panel().cellAt(i).caption);
            compare(captions, data.captions);
            verify(panel().cellAt(data.captions.length) === null, "no further cell");
            if (data.type === 1) {
                compare(panel().cellAt(0).description, "01.01.20 - 01.01.90");
                compare(panel().cellAt(0).objectId, 101);
                compare(panel().cellAt(3).description, "");
                compare(panel().cellAt(4).stateIcon, "../../Images/Icons/White/False.svg");
                compare(String(panel().cellAt(4).indicatorColor), "#ee7e4e");
            }
        }

        function test_d_withoutParkingOrPhotoNothingExtra() {
            openPerson(8);
            verify(panel().tabAt(7) === null, "no Cars tab without the parking flag");
            compare(panel().tabAt(6).text, "Face (0)");
            showTab(6);
            var cell = panel().cellAt(0);
            verify(findChild(cell, "faceHint").visible);
            compare(findChild(cell, "faceHint").text, "First, specify person`s photo...");
            mouseClick(cell, 20, 20);
            // Whatever the click asked of the server has been answered.
            roundTrip(1);
            verify(!popup.visible, "no pop-up without a photo");
            verify(!cell.loading);
        }

        function test_e_cardReadFillsItsCell() {
            openPerson(7);
            var dialog = openCell(1, 6);
            verify(!dialog.saveButton.isEnable, "nothing read yet");
            provider.emitate();
            tryCompare(dialog, "code", "04A22B6A1C5E80");
            verify(!panel().cellAt(5).loading, "the loader stops once the pop-up is open");
            var before = new Date();
            mouseClick(dialog.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "insertData(section, params)");
            compare(sent[":person"], 7);
            compare(sent[":type"], 1);
            compare(sent[":cell"], 6);
            compare(sent[":enable"], 1);
            compare(sent[":body"], "04A22B6A1C5E80");
            compare(sent[":rfidType"], 0);
            var start = JAuth.parse(sent[":start"]);
            var end = JAuth.parse(sent[":end"]);
            verify(Math.abs(start.getTime() - before.getTime()) < 60000, sent[":start"]);
            compare(end.getFullYear(), before.getFullYear() + 10);
            compare(end.getMonth(), before.getMonth());
            compare(end.getDate(), before.getDate());
            compare(peers.calls(2, "insertData(section, params)"), 0, "on the person's server only");
            compare(peers.refusedKeys(), []);
            tryCompare(popup, "visible", false);
            tryCompare(panel().cellAt(5), "caption", "Active", 3000);
            tryCompare(panel().tabAt(1), "text", "Keys (5)", 3000);
        }

        // A card number typed key by key past its 16 hex digits is refused as
        // a whole: the message says why, the field shows the number it had
        // before the typing, and the number cut to 16 digits is never saved.
        function test_e_overlongCardNumberIsNeverSaved_data() {
            return [
                { tag: "empty cell", cell: 4, before: "" },
                { tag: "the person's card", cell: 1, before: "C1" }
            ];
        }
        function test_e_overlongCardNumberIsNeverSaved(data) {
            openPerson(7);
            var dialog = openCell(1, data.cell);
            var edit = findChild(dialog, "rfidEdit");
            edit.setFormat(2);
            var input = textInputOf(edit.field);
            compare(input.text, data.before);
            mouseClick(input, input.width - 2, input.height / 2);
            tryVerify(function() { return input.activeFocus; }, 3000);
            input.cursorPosition = input.text.length;
            var digits = "123456789abcdef12".slice(0, 17 - data.before.length);
            for (var i = 0; i < digits.length; ++i)
                keyClick(digits.charAt(i));
            compare(peers.messages(), ["1|Card number|A hexadecimal card number has at most 16 digits"]);
            compare(input.text, data.before, "the field shows the number before the typing");
            compare(dialog.code, data.before);
            mouseClick(dialog.saveButton, 20, 10);
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 0);
            if (data.before === "") {
                compare(peers.calls(1, "updateData(section, params)"), 0);
                return;
            }
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "updateData(section, params)")[":body"], data.before);
        }

        function test_f_existingRecordsUpdateAndDelete() {
            openPerson(7);
            var dialog = openCell(6, 1);
            verify(dialog.existing);
            verify(dialog.enableSwitch.value);
            mouseClick(dialog.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "updateData(section, params)");
            compare(sent[":id"], 111);
            compare(sent[":type"], 6);
            compare(sent[":cell"], 1);
            compare(sent[":body"], "FACE7");
            compare(sent[":rfidType"], 0);
            compare(sent[":start"], "2020-01-01 00:00:00");
            compare(sent[":end"], "2090-01-01 00:00:00");
            tryCompare(popup, "visible", false);

            dialog = openCell(5, 2);
            compare(dialog.__item.objectId, 110, "the kit's password pop-up");
            dialog.remove();
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "deleteData(section, params)")[":id"], 110);
            tryCompare(popup, "visible", false);
            tryCompare(panel().cellAt(1), "caption", "Empty", 3000);
            compare(peers.refusedKeys(), []);
        }

        function test_g_bleRepliesWithoutAContextCannotSave_data() {
            return [
                { tag: "empty", reply: "" },
                { tag: "no JSON", reply: "uid=1;context=2" },
                { tag: "no context", reply: "{\"uid\": \"U7\"}" }
            ];
        }

        function test_g_bleRepliesWithoutAContextCannotSave(data) {
            peers.answerValue(1, "createBleContext(params)", data.reply);
            openPerson(7);
            var dialog = openCell(2, 3);
            tryVerify(function() { return peers.calls(1, "createBleContext(params)") === 1; }, 3000);
            tryCompare(dialog, "waiting", false, 3000);
            compare(dialog.context, "");
            verify(!dialog.saveButton.isEnable);
            verify(!dialog.sendLink.enabled);
            mouseClick(dialog.saveButton, 20, 10);
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 0);
        }

        function test_h_newBleKey() {
            peers.answerValue(1, "createBleContext(params)", "{\"uid\": \"U9\", \"context\": \"CTX-NINE-0123\"}");
            openPerson(7);
            var dialog = openCell(2, 2);
            tryCompare(dialog, "context", "CTX-NINE-0123", 3000);
            var asked = peers.lastParams(1, "createBleContext(params)");
            compare(asked["start"], Qt.formatDateTime(dialog.startEdit.value, "yyyy-MM-dd hh:mm:ss"));
            compare(asked["end"], Qt.formatDateTime(dialog.endEdit.value, "yyyy-MM-dd hh:mm:ss"));
            compare(peers.calls(2, "createBleContext(params)"), 0);
            verify(dialog.saveButton.isEnable);
            compare(peers.qrText(dialog.qrHex), "CTX-NINE-0123", "the QR picture holds the context");

            var period = Qt.formatDate(dialog.startEdit.value, "yyyyMMdd") + "-" + Qt.formatDate(dialog.endEdit.value, "yyyyMMdd");
            peers.removeSavedFile();
            dialog.saveContext();
            compare(peers.proposedFile(), "BLE Ivanov I. " + period + ".cgb|*.cgb");
            compare(peers.savedFile(), "CTX-NINE-0123");

            verify(dialog.sendLink.enabled);
            compare(dialog.sendLink.text, "Send to 8(912)345-67-89");
            mouseClick(dialog.sendLink, 10, 10);
            tryVerify(function() { return peers.calls(1, "sendBle(params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "sendBle(params)");
            compare(sent["recipient"], "8(912)345-67-89");
            compare(sent["name"], "BLE Ivanov I. " + period + ".cgb");
            compare(sent["content"], "CTX-NINE-0123");
            compare(sent["description"], "BLE owner: Ivanov I., valid from "
                    + Qt.formatDateTime(dialog.startEdit.value, "yyyy-MM-dd hh:mm:ss") + " to "
                    + Qt.formatDateTime(dialog.endEdit.value, "yyyy-MM-dd hh:mm:ss"));

            mouseClick(dialog.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var written = peers.lastParams(1, "insertData(section, params)");
            compare(written[":type"], 2);
            compare(written[":cell"], 2);
            compare(written[":body"], "U9");
            compare(written[":rfidType"], 0);
            compare(written[":context"], "CTX-NINE-0123");
            compare(peers.refusedKeys(), []);
        }

        function test_h_existingBleKeyAsksItsServer() {
            peers.answerValue(1, "getBleContext(params)", "{\"uid\": \"U1\", \"context\": \"CTX-ONE\"}");
            openPerson(7);
            var dialog = openCell(2, 1);
            tryCompare(dialog, "context", "CTX-ONE", 3000);
            compare(peers.lastParams(1, "getBleContext(params)")["id"], 105);
            compare(peers.calls(1, "createBleContext(params)"), 0);
            mouseClick(dialog.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            var written = peers.lastParams(1, "updateData(section, params)");
            compare(written[":id"], 105);
            compare(written[":enable"], 1);
            compare(written[":end"], "2021-03-04 00:00:00");
        }

        function typeInto(edit, text) {
            var input = textInputOf(edit);
            input.forceActiveFocus();
            for (var i = 0; i < text.length; ++i) {
                var length = input.text.length;
                input.insert(input.cursorPosition, text[i]);
                tryVerify(function() { return input.text.length === length + 1; }, 10000, "typed " + text[i]);
            }
        }

        function test_i_carNumberTurnsLatinAndSavesWithTheDistrict() {
            openPerson(7);
            var dialog = openCell(7, 2);
            verify(!dialog.existing);
            verify(!dialog.saveButton.isEnable);
            typeInto(dialog.model, "Niva");
            verify(!dialog.saveButton.isEnable, "model alone");
            typeInto(dialog.number, "а123вс");
            compare(dialog.number.value, "A123BC");
            verify(dialog.saveButton.isEnable, "after an edit model and number suffice");
            mouseClick(dialog.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "insertData(section, params)");
            compare(sent[":owner"], 7);
            compare(sent[":district"], 11);
            compare(sent[":mark"], "Niva");
            compare(sent[":number"], "A123BC");
            compare(sent[":color"], "");
            verify(sent[":id"] === undefined);
            compare(peers.refusedKeys(), []);
        }

        function test_i_loadedCarNeedsModelColorAndNumber() {
            openPerson(7);
            var dialog = openCell(7, 1);
            verify(dialog.existing);
            compare(dialog.number.value, "A001AA");
            verify(dialog.saveButton.isEnable);
            dialog.colorEdit.value = "";
            dialog.edited = false;
            verify(!dialog.saveButton.isEnable, "loaded values without a colour");
            typeInto(dialog.colorEdit, "r");
            verify(dialog.saveButton.isEnable);
            dialog.remove();
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "deleteData(section, params)")[":id"], 201);
        }
    
        function test_j_recognitionPanelOpensTheQrPopup() {
            openPerson(8);
            tryVerify(function() { return editor().listNerida !== null && editor().listNerida.isLoaded(); }, 3000);
            var nerida = findChild(editor(), "neridaAuthenticators");
            verify(findChild(editor(), "passesGroup").visible);
            tryCompare(nerida.cellAt(1), "caption", "Active", 3000);
            compare(nerida.cellAt(0).caption, "Empty");
            mouseClick(findChild(nerida, "neridaTab7"), 10, 10);
            tryCompare(nerida.cellAt(0), "caption", "None active", 3000);
            mouseClick(findChild(nerida, "neridaTab1"), 10, 10);
            mouseClick(nerida.cellAt(1), 20, 20);
            tryVerify(function() { return editor().identifierPopup !== null && popup.visible; }, 2000);
            tryVerify(function() { return !nerida.cellAt(1).loading; }, 5000, "the cell's loader stops");
            var dialog = editor().identifierPopup;
            compare(dialog.__item.objectId, 401);
            verify(dialog.existing);
            verify(!nerida.cellAt(1).loading);
            compare(String(dialog.list), String(editor().listNerida));
        }

        function openQr(cell) {
            openPerson(8);
            tryVerify(function() { return editor().listNerida !== null && editor().listNerida.isLoaded(); }, 3000);
            var nerida = findChild(editor(), "neridaAuthenticators");
            mouseClick(findChild(nerida, "neridaTab1"), 10, 10);
            tryVerify(function() { return nerida.cellAt(cell) !== null; });
            mouseClick(nerida.cellAt(cell), 20, 20);
            tryVerify(function() { return editor().identifierPopup !== null && popup.visible; }, 2000);
            return editor().identifierPopup;
        }

        // A new QR identifier asks its server for a code, then for the
        // picture of that code; saving writes the QR record.
        function test_k_newQrCode() {
            peers.answerValue(1, "createQr(params)", "00a1b2c3");
            peers.answerValue(1, "createQrContext(params)", provider.qr("QR-00a1b2c3"));
            var dialog = openQr(0);
            tryCompare(dialog, "code", "00a1b2c3", 3000);
            compare(peers.lastParams(1, "createQr(params)"), {});
            tryVerify(function() { return peers.calls(1, "createQrContext(params)") === 1; }, 3000);
            var asked = peers.lastParams(1, "createQrContext(params)");
            compare(asked["format"], 0);
            compare(asked["value"], "00a1b2c3");
            compare(asked["start"], Qt.formatDateTime(dialog.startEdit.value, "yyyy-MM-dd hh:mm:ss"));
            compare(asked["end"], Qt.formatDateTime(dialog.endEdit.value, "yyyy-MM-dd hh:mm:ss"));
            tryCompare(dialog, "hasPicture", true, 3000);
            compare(peers.qrText(dialog.qrImage.source()), "QR-00a1b2c3", "the picture shown is the server's");
            compare(peers.calls(2, "createQr(params)"), 0, "on the owner's server only");

            findChild(editor(), "phone").value = "8(900)111-22-33";
            findChild(dialog, "name").value = "Guest pass";
            mouseClick(dialog.sendLink, 10, 10);
            tryVerify(function() { return peers.calls(1, "sendQr(params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "sendQr(params)");
            compare(sent["recipient"], "8(900)111-22-33");
            compare(sent["qr"], String(0xa1b2c3));
            compare(sent["description"], "Pass owner: Loose L., finish "
                    + Qt.formatDateTime(dialog.endEdit.value, "yyyy-MM-dd hh:mm:ss"));

            verify(dialog.saveButton.isEnable);
            mouseClick(dialog.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var written = peers.lastParams(1, "insertData(section, params)");
            compare(written[":person"], 8);
            compare(written[":type"], 1);
            compare(written[":name"], "Guest pass");
            compare(written[":body"], "00a1b2c3");
            compare(written[":rfidType"], 1);
            compare(written[":enable"], 1);
            verify(written[":id"] === undefined);
            compare(peers.refusedKeys(), []);
        }

        function test_k_createQrWithoutACode_data() {
            return [ { tag: "empty", answer: "" }, { tag: "no number", answer: "xyz" }, { tag: "zero", answer: "0|0" } ];
        }
        function test_k_createQrWithoutACode(data) {
            peers.answerValue(1, "createQr(params)", data.answer);
            var dialog = openQr(0);
            tryVerify(function() { return peers.calls(1, "createQr(params)") === 1; }, 3000);
            tryCompare(dialog, "failed", true, 3000);
            verify(findChild(dialog, "qrUpdate").visible, "the update icon");
            verify(!dialog.saveButton.isEnable);
            compare(peers.calls(1, "createQrContext(params)"), 0);
            mouseClick(dialog.sendLink, 10, 10);
            roundTrip(1);
            compare(peers.calls(1, "sendQr(params)"), 0, "nothing to send at decimal 0");
        }

        function test_k_saveNeedsACode_data() {
            return [ { tag: "empty", code: "", enabled: false }, { tag: "0|0", code: "0|0", enabled: false },
                     { tag: "code", code: "0f", enabled: true } ];
        }
        function test_k_saveNeedsACode(data) {
            peers.answerValue(1, "createQrContext(params)", "");
            var dialog = openQr(1);
            dialog.code = data.code;
            compare(dialog.saveButton.isEnable, data.enabled);
            compare(String(dialog.saveButton.children[0].color).toUpperCase(), data.enabled ? "#EE7E4E" : "#CBCBCB");
        }

        // An existing code asks for its picture at once; a reply that is no
        // hexadecimal shows none.
        function test_k_existingCodeWithABadPicture() {
            peers.answerValue(1, "createQrContext(params)", "not a picture");
            var dialog = openQr(1);
            tryVerify(function() { return peers.calls(1, "createQrContext(params)") === 1; }, 3000);
            compare(peers.calls(1, "createQr(params)"), 0);
            compare(peers.lastParams(1, "createQrContext(params)")["value"], "QR-8");
            tryCompare(dialog, "pending", "", 3000);
            verify(!dialog.hasPicture);
            verify(!findChild(dialog, "qr").visible);
            mouseClick(dialog.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "updateData(section, params)")[":id"], 401);
        }

        function test_j_withoutTheFlagNoRecognitionPanel() {
            openPerson(7);
            verify(editor().listNerida === null);
            verify(!findChild(editor(), "passesGroup").visible);
        }
}
}
