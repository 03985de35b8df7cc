import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs/Common" as Common
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Scripts/Rfid.js" as JRfid
import "qrc:/Scripts/Base.js" as JBase

Item {
    id: root
    width: 600
    height: 700

    property int objectServer: 1
    property var listIdentity: null
    // What the person editor gives the QR pop-up.
    property var executor: null
    property string personFio: "Ivanov I."
    property string personPhone: "8(912)345-67-89"
    Common.Popup { id: popup }

    // A record list of the hosting page: rows as maps, the last filter set.
    component FakeList: QtObject {
        property var rows: []
        property var filter: null
        property int filters: 0
        signal updated()
        function setFilter(value) { filter = value; ++filters; }
        function rowCount() { return rows.length; }
        function id(row) { return rows[row].id; }
        function value(row, column) { return rows[row][column]; }
        function link(row, column) { var v = rows[row][column + "_id"]; return v === undefined ? 0 : v; }
        function view(row, column) { var v = rows[row][column + "_name"]; return v === undefined ? "" : v; }
        function publish(values) { rows = values; updated(); }
    }

    // The identifier panel: its current cell is a new card of person 7.
    QtObject {
        id: panelStub
        property var current: ({ "objectId": 0, "row": -1, "objectPerson": 7, "cell": 6 })
        function popupShown() {}
    }

    Component { id: fakeList; FakeList {} }

    // The fingerprint program's client: records the requests, answers the
    // templates it is given.
    QtObject {
        id: fingerStub
        property var requests: []
        property var made: ({})
        signal needPressFinger()
        signal needRiseFinger()
        signal createFingerError()
        signal createFingerSuccess()
        signal moduleFingerError()
        function createTemplates(vendor) { requests = requests.concat([vendor]); }
        function templates() { return made; }
    }
    // The identifier list of the editor: keeps what is written.
    component WritingList: FakeList {
        property var inserted: []
        property var updatedRecords: []
        function insertRecord(values, server) { inserted = inserted.concat([values]); }
        function updateRecord(values, server) { updatedRecords = updatedRecords.concat([values]); }
        function server(row) { return 1; }
    }
    Component { id: writingList; WritingList {} }
    Component {
        id: qrComponent
        Controls.PopupQr { panel: panelStub }
    }
    Rectangle { id: stage; x: 0; y: 0; width: 330; height: 640; color: "#ffffff"; visible: false }
    Component {
        id: fingerComponent
        Controls.PopupFingerPrint { panel: panelStub; fingerProvider: fingerStub }
    }
    Component {
        id: popupComponent
        Controls.PopupRfid { panel: panelStub }
    }

    // What the pass editor gives its identifier pop-ups.
    property int passId: 31
    QtObject {
        id: identifiers
        property var currentItem: ({ "objectId": 0, "row": -1 })
    }
    Component {
        id: passCardComponent
        Controls.PopupPassRfid { }
    }
    Component {
        id: passFingerComponent
        Controls.PopupPassFingerPrint { fingerProvider: fingerStub }
    }
    Component { id: emMarineComponent; Controls.InputEmMarine { width: 400 } }
    // The fingerprint dialog of a pass over the peer's pass identifiers.
    property int uid: 0
    property int server: 1
    property var params: ({ "pass": 33 })
    Component {
        id: passFingerItem
        Loader { width: 420; height: 220; source: "qrc:/Dialogs/Items/PassFingerPrint.qml" }
    }

    Component { id: settingsComponent; Loader { width: 600; height: 700; source: "qrc:/Dialogs/Items/SkudRfidSettings.qml" } }

    TestCase {
        name: "CardPopups"
        when: windowShown

        // The item's picture once three grabs in a row are the same.
        function settledGrab(item) {
            var last = null;
            var same = 0;
            tryVerify(function() {
                var shot = grabImage(item);
                same = last !== null && shot.equals(last) ? same + 1 : 0;
                last = shot;
                return same >= 2;
            }, 10000, "the picture settled");
            return last;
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

        function openPopup(properties) {
            var dialog = createTemporaryObject(popupComponent, root, properties || {});
            tryVerify(function() { return dialog.__item !== null; }, 2000, "loaded");
            return dialog;
        }

        function saveColor(dialog) {
            return String(dialog.saveButton.children[0].color).toUpperCase();
        }

        function test_a_hexInput_data() {
            return [
                { tag: "digits and letters", typed: "09afAF", hex: "09afaf" },
                { tag: "Russian layout, upper", typed: "ФИСВУА", hex: "abcdef" },
                { tag: "Russian layout, lower", typed: "фисвуа", hex: "abcdef" },
                { tag: "other letters dropped", typed: "g1Zх2 -я", hex: "12" },
                { tag: "mixed", typed: "0ф1Б2c", hex: "0a12c" }
            ];
        }
        function test_a_hexInput(data) {
            compare(JRfid.filterHex(data.typed), data.hex);
        }

        function test_a_decimalInput_data() {
            return [
                { tag: "digits", typed: "0123456789", decimal: "0123456789" },
                { tag: "hex letters dropped", typed: "12ab3F", decimal: "123" },
                { tag: "Cyrillic dropped", typed: "4ф5 6", decimal: "456" }
            ];
        }
        function test_a_decimalInput(data) {
            compare(JRfid.filterDecimal(data.typed), data.decimal);
        }

        function test_b_shortcut_data() {
            return [
                { tag: "four", code: "abcd", shortcut: "00abcd" },
                { tag: "six", code: "123456", shortcut: "123456" },
                { tag: "eight", code: "12345678", shortcut: "345678" },
                { tag: "one", code: "7", shortcut: "000007" }
            ];
        }
        function test_b_shortcut(data) {
            compare(JRfid.shortcut(data.code), data.shortcut);
        }

        function test_b_sameCodeAfterPadding() {
            verify(JRfid.sameCode("00abcd", "abcd"));
            verify(JRfid.sameCode("ABCD", "0abcd"));
            verify(!JRfid.sameCode("1abcd", "abcd"));
        }

        // The field typed through in both views keeps the value in hex.
        function test_c_fieldFiltersTypedText() {
            var dialog = openPopup();
            var edit = findChild(dialog, "rfidEdit");
            edit.setFormat(2);
            edit.setTyped("ФИ12zz");
            compare(dialog.code, "ab12");
            edit.setFormat(1);
            compare(edit.field.value, "43794", "0xab12 shown as decimal");
            edit.setTyped("1x0");
            compare(dialog.code, "a");
            compare(edit.field.value, "10");
        }

        function test_d_duplicateCheck_data() {
            return [
                { tag: "four characters", typed: "abcd", shortcut: "00abcd",
                  found: { "id": 555, "body": "00abcd", "fio": "Petrov Petr" }, exists: true },
                { tag: "eight characters", typed: "12345678", shortcut: "345678",
                  found: { "id": 556, "body": "12345678", "fio": "Sidorov Sid" }, exists: true },
                { tag: "another code of the same shortcut", typed: "12345678", shortcut: "345678",
                  found: { "id": 557, "body": "99345678", "fio": "Other" }, exists: false },
                { tag: "nothing found", typed: "abcdef", shortcut: "abcdef", found: null, exists: false }
            ];
        }
        function test_d_duplicateCheck(data) {
            var cards = createTemporaryObject(fakeList, root);
            var dialog = openPopup({ "listExistCards": cards });
            var edit = findChild(dialog, "rfidEdit");
            edit.setFormat(2);
            var typed = Date.now();
            edit.setTyped(data.typed);
            tryCompare(cards, "filters", 1, 10000);
            // A second after the typing (5 % for the timer).
            verify(Date.now() - typed >= 950, "looked up after " + (Date.now() - typed) + " ms");
            compare(cards.filter[":shortcut"], data.shortcut);
            compare(cards.filter[":body"], data.typed);
            cards.publish(data.found ? [ data.found ] : []);
            var owner = findChild(dialog, "owner");
            compare(dialog.saveButton.isEnable, !data.exists);
            compare(saveColor(dialog), data.exists ? "#CBCBCB" : "#EE7E4E");
            compare(owner.visible, data.exists);
            if (data.exists)
                compare(owner.text, "Owner: " + data.found.fio);
        }

        // The identifier being edited found under its own id is no duplicate.
        function test_d_ownRecordIsNoDuplicate() {
            var cards = createTemporaryObject(fakeList, root);
            var dialog = openPopup({ "listExistCards": cards });
            dialog.__item = { "objectId": 555, "row": -1, "objectPerson": 7, "cell": 6 };
            findChild(dialog, "rfidEdit").setTyped("abcd");
            tryCompare(cards, "filters", 1, 2000);
            cards.publish([ { "id": 555, "body": "abcd", "fio": "Me" } ]);
            verify(!dialog.codeExists);
        }

        function stamp(date) {
            return JBase.formatedDate(date, "yyyy-MM-dd hh:mm:ss");
        }

        function test_e_doorReaderListening() {
            var events = createTemporaryObject(fakeList, root);
            var dialog = openPopup({ "listEvents": events });
            dialog.channel = 4;
            var get = findChild(dialog, "get");
            mouseClick(get);
            compare(dialog.eventsListen, 1);
            compare(events.filter[":channel"], 4);
            compare(events.filter[":period"], stamp(dialog.eventsPeriod));
            var older = new Date(dialog.eventsPeriod.getTime() - 5000);
            events.publish([ { "id": 1, "period": stamp(older), "body": "0old", "person_id": 7, "person_name": "Ivanov" } ]);
            compare(dialog.code, "", "an older event leaves the field");
            compare(dialog.eventsListen, 1, "and keeps listening");
            var newer = new Date(dialog.eventsPeriod.getTime() + 2000);
            events.publish([ { "id": 1, "period": stamp(older), "body": "0old" },
                             { "id": 2, "period": stamp(newer), "body": "04a1b2", "person_id": 9, "person_name": "Old Oleg" } ]);
            compare(dialog.code, "04a1b2");
            compare(dialog.eventsListen, 0);
            compare(findChild(dialog, "owner").text, "Owner: Old Oleg");
            events.publish([ { "id": 3, "period": stamp(new Date(newer.getTime() + 1000)), "body": "ffff" } ]);
            compare(dialog.code, "04a1b2", "listening stopped");
        }

        // "Get..." with no reader chosen does not wait: the pop-up asks for a reader.
        function test_e_getWithoutReaderAsksForOne() {
            var events = createTemporaryObject(fakeList, root);
            var dialog = openPopup({ "listEvents": events });
            var get = findChild(dialog, "get");
            var hint = findChild(dialog, "readerHint");
            verify(!hint.visible);
            mouseClick(get);
            compare(dialog.eventsListen, 0, "nothing is listened to");
            compare(get.buttonText, "Get...");
            verify(hint.visible && hint.text.length > 0, "the hint is shown");
            dialog.channel = 4;
            mouseClick(get);
            compare(dialog.eventsListen, 1);
            compare(events.filter[":channel"], 4);
        }

        function test_e_eventWithoutPersonEmptiesTheOwner() {
            var events = createTemporaryObject(fakeList, root);
            var dialog = openPopup({ "listEvents": events });
            dialog.ownerText = "Owner: someone";
            dialog.listen();
            events.publish([ { "id": 2, "period": stamp(new Date(dialog.eventsPeriod.getTime() + 1000)), "body": "77" } ]);
            compare(dialog.code, "77");
            compare(dialog.ownerText, "");
        }

        function test_e_unreadablePeriodIsIgnored_data() {
            return [ { tag: "text", period: "yesterday" }, { tag: "empty", period: "" },
                     { tag: "missing", period: undefined } ];
        }
        function test_e_unreadablePeriodIsIgnored(data) {
            var events = createTemporaryObject(fakeList, root);
            var dialog = openPopup({ "listEvents": events });
            dialog.listen();
            events.publish([ { "id": 2, "period": data.period, "body": "77" } ]);
            compare(dialog.code, "");
            compare(dialog.eventsListen, 1);
        }

        // A plain card read through the real provider fills the field in
        // both views.
        function test_f_plainReadFillsDecimalAndHex() {
            var dialog = openPopup();
            var edit = findChild(dialog, "rfidEdit");
            edit.setFormat(2);
            provider.emitate();
            compare(dialog.code, "04A22B6A1C5E80");
            compare(edit.field.value, "04A22B6A1C5E80");
            edit.setFormat(1);
            compare(edit.field.value, "1304207254380160");
        }
        function openFinger() {
            fingerStub.requests = [];
            fingerStub.made = {};
            var list = createTemporaryObject(writingList, root);
            var dialog = createTemporaryObject(fingerComponent, root, { "list": list });
            tryVerify(function() { return dialog.__item !== null; }, 2000, "loaded");
            return dialog;
        }

        function test_i_fingerprintEnrolment_data() {
            return [
                { tag: "Hikvision", vendor: 10, request: "Hikvision" },
                { tag: "ZKTeco", vendor: 11, request: "ZkTeco" },
                { tag: "Anwiz", vendor: 12, request: "Anviz" },
                { tag: "Dahua", vendor: 13, request: "Dahua" }
            ];
        }
        function test_i_fingerprintEnrolment(data) {
            var dialog = openFinger();
            compare(findChild(dialog, "vendor" + data.vendor).text, data.tag);
            mouseClick(findChild(dialog, "vendor" + data.vendor), 5, 5);
            mouseClick(findChild(dialog, "finger_l3"), 5, 5);
            verify(!dialog.saveButton.isEnable, "nothing enrolled yet");
            mouseClick(findChild(dialog, "enrol"));
            compare(fingerStub.requests, [ data.request ]);
            var state = findChild(dialog, "fingerState");
            var picture = findChild(dialog, "fingerPicture");
            fingerStub.needPressFinger();
            compare(state.text, "Press finger");
            verify(String(picture.source).indexOf("Images/Icons/Elements/finger_press.svg") >= 0, picture.source);
            compare(picture.status, Image.Ready);
            fingerStub.needRiseFinger();
            compare(state.text, "Rise finger");
            verify(String(picture.source).indexOf("finger_rise.svg") >= 0);
            fingerStub.made = { "Hikvision": "hik-t", "ZkTeco": "zk-t", "Anviz": "an-t", "Dahua": "" };
            fingerStub.createFingerSuccess();
            compare(state.text, "Fingerprint created");
            verify(String(picture.source).indexOf("finger_success.svg") >= 0);
            compare(findChild(dialog, "vendor10").text, "Hikvision \u2713");
            compare(findChild(dialog, "vendor13").text, "Dahua", "no template, no mark");
            verify(dialog.saveButton.isEnable);
            mouseClick(dialog.saveButton, 20, 10);
            compare(dialog.list.inserted.length, 1);
            var written = dialog.list.inserted[0];
            compare(written[":person"], 7);
            compare(written[":type"], 3);
            compare(written[":cell"], 6);
            compare(written[":body"], "l3");
            compare(written[":hikvision"], "hik-t");
            compare(written[":zkteco"], "zk-t");
            compare(written[":anviz"], "an-t");
            compare(written[":dahua"], "");
            compare(written[":rfidType"], 0);
        }

        function test_i_fingerprintFailures_data() {
            return [
                { tag: "enrolment error", signal: "createFingerError", text: "Error create fingerprint" },
                { tag: "module error", signal: "moduleFingerError", text: "Fingerprint module error" },
                { tag: "templates lacking every vendor", signal: "createFingerSuccess", text: "Error create fingerprint" }
            ];
        }
        function test_i_fingerprintFailures(data) {
            var dialog = openFinger();
            dialog.enrol();
            fingerStub.made = { "Hikvision": undefined };
            fingerStub[data.signal]();
            compare(findChild(dialog, "fingerState").text, data.text);
            verify(String(findChild(dialog, "fingerPicture").source).indexOf("finger_error.svg") >= 0);
            verify(!dialog.saveButton.isEnable);
        }

        // The card number of the card editors in its three views; typed
        // text in each view is the same number.
        function test_g_emMarineViews_data() {
            // 0x0100a1b2: vendor 1 (bits 24 up), code 0xa1b2 = 41394.
            return [
                { tag: "Default", format: 0, shown: "1,41394", typed: "1,41394" },
                { tag: "Decimal", format: 1, shown: "16818610", typed: "16818610" },
                { tag: "Hex", format: 2, shown: "100a1b2", typed: "100A1B2" }
            ];
        }
        function test_g_emMarineViews(data) {
            var input = createTemporaryObject(emMarineComponent, root);
            compare(input.format, 0, "opens in the Default view");
            compare(findChild(input, "view0").text, "Default");
            input.value = "100a1b2";
            input.setFormat(data.format);
            compare(input.field.value, data.shown);
            input.value = "";
            var changes = 0;
            input.changed.connect(function() { ++changes; });
            input.setTyped(data.typed);
            compare(input.value, "100a1b2");
            compare(changes, 1);
        }

        function test_g_emMarineDefaultInput_data() {
            return [
                { tag: "code only", typed: "255", value: "ff" },
                { tag: "letters refused", typed: "2x,1y0", value: "" },
                { tag: "second comma refused", typed: "0,1,2", value: "" },
                { tag: "nothing", typed: "abc", value: "" }
            ];
        }
        function test_g_emMarineDefaultInput(data) {
            var input = createTemporaryObject(emMarineComponent, root);
            input.setTyped(data.typed);
            compare(input.value, data.value);
        }

        // Typed card numbers within the limits of their view (code 24 bits,
        // vendor 16 bits, decimal and hex 64 bits) are taken; any other text
        // is refused with a message and the number stays as it was.
        function test_g_cardNumberLimits_data() {
            return [
                { tag: "largest code", format: 0, typed: "1,16777215", value: "1ffffff" },
                { tag: "code past 24 bits", format: 0, typed: "1,16777216", value: null },
                { tag: "largest vendor", format: 0, typed: "65535,0", value: "ffff000000" },
                { tag: "vendor 256", format: 0, typed: "256,0", value: "100000000" },
                { tag: "vendor past 16 bits", format: 0, typed: "65536,0", value: null },
                { tag: "vendor of 11 digits", format: 0, typed: "99999999999,1", value: null },
                { tag: "vendor of 13 digits", format: 0, typed: "9999999999999,1", value: null },
                { tag: "three parts", format: 0, typed: "12,34,56", value: null },
                { tag: "sign, point and exponent", format: 0, typed: "-12.5e3", value: null },
                { tag: "largest decimal", format: 1, typed: "18446744073709551615", value: "ffffffffffffffff" },
                { tag: "decimal past 63 bits", format: 1, typed: "9223372036854775808", value: "8000000000000000" },
                { tag: "decimal past 64 bits", format: 1, typed: "18446744073709551616", value: null },
                { tag: "largest hex", format: 2, typed: "FFFFFFFFFFFFFFFF", value: "ffffffffffffffff" },
                { tag: "hex of 17 digits", format: 2, typed: "1ffffffffffffffff", value: null }
            ];
        }
        function test_g_cardNumberLimits(data) {
            peers.clearCalls();
            var input = createTemporaryObject(emMarineComponent, root);
            input.value = "ff";
            input.setFormat(data.format);
            var shownBefore = input.field.value;
            var changes = 0;
            input.changed.connect(function() { ++changes; });
            input.setTyped(data.typed);
            if (data.value !== null) {
                compare(input.value, data.value);
                compare(input.lastError, "");
                compare(peers.messages().length, 0);
                return;
            }
            compare(input.value, "ff", "the number stays");
            compare(input.field.value, shownBefore, "the field shows it again");
            compare(changes, 0);
            verify(input.lastError.length > 0);
            var shown = peers.messages();
            compare(shown.length, 1);
            compare(shown[0], "1|Card number|" + input.lastError);
        }

        // A card read by the desktop reader fills the card editor's field.
        function test_g_emMarineReadCard() {
            var input = createTemporaryObject(emMarineComponent, root);
            input.setFormat(2);
            provider.setCardRevers(false);
            provider.emitate();
            compare(input.value, "04A22B6A1C5E80");
            provider.setCardRevers(true);
            provider.emitate();
            compare(input.value, "805E1C6A2BA204", "byte order reversed by the operator's setting");
            provider.setCardRevers(false);
        }

        // The QR choice of the person's card pop-up: the server makes the code
        // and its picture; saving writes a QR identifier.
        function test_j_cardPopupQrChoice() {
            peers.clearCalls();
            executor = provider.createExecutor();
            executor.acceptEmpty = true;
            peers.answerValue(1, "createQr(params)", "00beef01");
            peers.answerValue(1, "createQrContext(params)", provider.qr("00beef01"));
            var list = createTemporaryObject(writingList, root);
            var dialog = openPopup({ "list": list });
            compare(findChild(dialog, "rfidType1").text, "QR code");
            verify(!findChild(dialog, "qrArea").visible);
            mouseClick(findChild(dialog, "rfidType1"), 5, 5);
            tryCompare(dialog, "code", "00beef01", 3000);
            tryVerify(function() { return peers.calls(1, "createQrContext(params)") === 1; }, 3000);
            var asked = peers.lastParams(1, "createQrContext(params)");
            compare(asked["value"], "00beef01");
            compare(asked["start"], Qt.formatDateTime(dialog.startEdit.value, "yyyy-MM-dd hh:mm:ss"));
            tryCompare(findChild(dialog, "qrArea"), "hasPicture", true, 3000);
            verify(!findChild(dialog, "reader").visible, "no card reader for a QR code");
            mouseClick(dialog.saveButton, 20, 10);
            compare(list.inserted.length, 1);
            compare(list.inserted[0][":rfidType"], 1);
            compare(list.inserted[0][":body"], "00beef01");
            compare(list.inserted[0][":person"], 7);
            executor = null;
        }

        function openPassCard(list, existing) {
            identifiers.currentItem = existing ? { "objectId": 61, "row": 0 } : { "objectId": 0, "row": -1 };
            var dialog = createTemporaryObject(passCardComponent, root, { "list": list });
            tryVerify(function() { return dialog.__item !== null; }, 2000, "loaded");
            return dialog;
        }

        // The card pop-up of a pass writes a pass identifier, with no period.
        function test_l_passCardPopup_data() {
            return [ { tag: "new", existing: false }, { tag: "existing", existing: true } ];
        }
        function test_l_passCardPopup(data) {
            var list = createTemporaryObject(writingList, root);
            list.rows = [ { "id": 61, "body": "p1", "rfidType": 0 } ];
            var dialog = openPassCard(list, data.existing);
            verify(!findChild(dialog, "start").visible, "a pass has its own period");
            compare(dialog.code, data.existing ? "p1" : "");
            findChild(dialog, "rfidEdit").setFormat(2);
            findChild(dialog, "rfidEdit").setTyped("0a0b0c");
            mouseClick(dialog.saveButton, 20, 10);
            var written = data.existing ? list.updatedRecords[0] : list.inserted[0];
            var expected = { ":pass": 31, ":type": 1, ":body": "0a0b0c", ":rfidType": 0 };
            if (data.existing)
                expected[":id"] = 61;
            compare(written, expected);
        }

        // A pass's QR picture is drawn here from the code: no picture call
        // goes to the server.
        function test_l_passQrDrawnHere() {
            peers.clearCalls();
            executor = provider.createExecutor();
            executor.acceptEmpty = true;
            peers.answerValue(1, "createQr(params)", "00c0de42");
            var list = createTemporaryObject(writingList, root);
            var dialog = openPassCard(list, false);
            mouseClick(findChild(dialog, "rfidType1"), 5, 5);
            tryCompare(dialog, "code", "00c0de42", 3000);
            var area = findChild(dialog, "qrArea");
            tryCompare(area, "hasPicture", true, 3000);
            compare(peers.qrText(area.image.source()), "00c0de42");
            compare(peers.calls(1, "createQrContext(params)"), 0);
            mouseClick(dialog.saveButton, 20, 10);
            compare(list.inserted[0], { ":pass": 31, ":type": 1, ":body": "00c0de42", ":rfidType": 1 });
            executor = null;
        }

        function test_m_passFingerprintPopup() {
            fingerStub.requests = [];
            var list = createTemporaryObject(writingList, root);
            identifiers.currentItem = { "objectId": 0, "row": -1 };
            var dialog = createTemporaryObject(passFingerComponent, root, { "list": list });
            tryVerify(function() { return dialog.__item !== null; }, 2000, "loaded");
            mouseClick(findChild(dialog, "enrol"));
            fingerStub.made = { "Hikvision": "", "ZkTeco": "zk-p", "Anviz": "", "Dahua": "dh-p" };
            fingerStub.createFingerSuccess();
            mouseClick(dialog.saveButton, 20, 10);
            compare(list.inserted[0], { ":pass": 31, ":type": 3, ":body": "r2", ":rfidType": 0,
                                         ":hikvision": "", ":zkteco": "zk-p", ":anviz": "", ":dahua": "dh-p" });
        }

        // A finger that another fingerprint of the owner holds is shown as in
        // use and cannot be saved; another finger can.
        function test_m_fingerInUse() {
            var dialog = openFinger();
            dialog.list.rows = [ { "id": 301, "type": 3, "body": "l2" }, { "id": 302, "type": 1, "body": "l4" } ];
            dialog.__item = { "objectId": 0, "row": -1, "objectPerson": 7, "cell": 6 };
            dialog.enrol();
            fingerStub.made = { "Hikvision": "hik-t" };
            fingerStub.createFingerSuccess();
            mouseClick(findChild(dialog, "finger_l2"), 5, 5);
            compare(findChild(dialog, "fingerState").text, "The finger is currently in use");
            verify(String(findChild(dialog, "fingerPicture").source).indexOf("finger_error.svg") >= 0);
            verify(!dialog.saveButton.isEnable);
            mouseClick(findChild(dialog, "finger_l4"), 5, 5);
            compare(findChild(dialog, "fingerState").text, "Fingerprint created", "a card's body is no finger");
            verify(dialog.saveButton.isEnable);
        }

        // The fingerprint dialog of a pass: its prompts, the signals of the
        // end and the record written on the peer within the section's fields
        // (for a pass of its own: the passes test reads pass 31's cells).
        function test_n_passFingerPrintItem() {
            peers.clearCalls();
            var host = createTemporaryObject(passFingerItem, root);
            tryVerify(function() { return host.item !== null; });
            var item = host.item;
            item.fingerProvider = fingerStub;
            var finished = 0;
            var failed = 0;
            item.complited.connect(function() { ++finished; });
            item.error.connect(function() { ++failed; });
            var state = findChild(item, "fingerState");
            compare(state.text, "Fingerprint template is empty...");
            verify(!findChild(item, "save").isEnable);
            fingerStub.requests = [];
            mouseClick(findChild(item, "enrol"));
            compare(fingerStub.requests, [ "Hikvision" ], "the operator's vendor");
            fingerStub.createFingerError();
            compare(state.text, "Error create fingerprint template");
            compare(failed, 1);
            mouseClick(findChild(item, "enrol"));
            fingerStub.needPressFinger();
            compare(state.text, "Press finger");
            fingerStub.made = { "Hikvision": "hik-pass" };
            fingerStub.createFingerSuccess();
            compare(state.text, "Get finger print template success!");
            compare(finished, 1);
            mouseClick(findChild(item, "finger_l1"), 5, 5);
            mouseClick(findChild(item, "save"), 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "insertData(section, params)"),
                    { ":pass": 33, ":type": 3, ":body": "l1", ":rfidType": 0, ":hikvision": "hik-pass",
                      ":zkteco": "", ":anviz": "", ":dahua": "" });
            compare(peers.refusedKeys(), []);
        }

        // The pop-up layer takes the pop-up's height once it is loaded and
        // moves up so that the save button stays inside the page.
        function test_o_layerFollowsThePopup() {
            popup.container.y = popup.height - 250;
            popup.appearanceValue = 200;
            popup.show();
            var dialog = createTemporaryObject(popupComponent, popup.container);
            tryVerify(function() { return dialog.__item !== null; }, 2000, "loaded");
            tryCompare(popup.container, "height", dialog.height, 1000);
            verify(dialog.height > 250);
            compare(popup.container.y, popup.height - dialog.height - 10);
            var save = dialog.saveButton.mapToItem(popup, 0, dialog.saveButton.height);
            verify(save.y <= popup.height, "the save button inside the layer");
            popup.hide();
        }

        // What the operator sees, grabbed under Xvfb: the card pop-up after a
        // card was read and the QR pop-up with its picture, which zbarimg
        // reads back from the grab.
        function test_z_grabs() {
            if (Qt.platform.pluginName !== "xcb")
                skip("grabs are taken under Xvfb (test_persons_grabs)");
            var cardPath = peers.outputPath("card-popup.png");
            stage.visible = true;
            var card = createTemporaryObject(popupComponent, stage, { "listExistCards": createTemporaryObject(fakeList, root) });
            tryVerify(function() { return card.__item !== null; }, 2000);
            findChild(card, "rfidEdit").setFormat(2);
            provider.emitate();
            compare(card.code, "04A22B6A1C5E80");
            var cardGrab = settledGrab(card);
            cardGrab.save(cardPath);
            var shown = stage.children.length;
            card.destroy();
            tryVerify(function() { return stage.children.length === shown - 1; }, 10000, "the card pop-up gone");

            executor = provider.createExecutor();
            executor.acceptEmpty = true;
            peers.answerValue(1, "createQr(params)", "00c0ffee");
            peers.answerValue(1, "createQrContext(params)", provider.qr("00c0ffee"));
            var qr = createTemporaryObject(qrComponent, stage, { "list": createTemporaryObject(fakeList, root) });
            tryCompare(qr, "hasPicture", true, 10000);
            var qrPath = peers.outputPath("qr-popup.png");
            settledGrab(qr).save(qrPath);
            compare(peers.qrTextOfFile(qrPath), "00c0ffee", "the QR on screen holds the code");
            stage.visible = false;
        }

        // Every key of the settings record read from the server, changed and
        // written back; the seed goes to its own section by "Apply" only.
        function test_h_settingsRoundTrip() {
            peers.clearCalls();
            var host = createTemporaryObject(settingsComponent, root);
            tryVerify(function() { return host.item !== null; });
            var page = host.item;
            page.setObject(provider.getItem("SkudRfidSettings", 1, 1));
            tryVerify(function() { return findChild(page, "cellTessarin").field.text === "3"; }, 3000);
            var expected = { "enable_visit_deviation": false, "enable_encription": true, "enable_tessarin": true,
                "enable_tessarin_ultralight": false, "enable_tessarin_classic": true, "enable_tessarin_plus": false,
                "enable_tessarin_desfire": true, "enable_hiksvision": false, "enable_hikvision_classic": true };
            for (var key in expected)
                compare(findChild(page, key).value, expected[key], key);
            compare(findChild(page, "cellHikvision").field.text, "5");
            tryCompare(findChild(page, "ssid"), "text", "00112233445566778899aabbccddeeff", 3000);

            mouseClick(findChild(page, "enable_visit_deviation"), 5, 10);
            mouseClick(findChild(page, "enable_hiksvision"), 5, 10);
            findChild(page, "cellTessarin").field.text = "7";
            mouseClick(findChild(page, "saveItem"));
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "updateData(section, params)");
            expected["enable_visit_deviation"] = true;
            expected["enable_hiksvision"] = true;
            for (key in expected)
                compare(Boolean(sent[":" + key]), expected[key], key);
            compare(Number(sent[":cell_tessarin"]), 7);
            compare(Number(sent[":cell_hikvision"]), 5);
            compare(sent[":id"], 1);
            verify(sent[":ssid"] === undefined, "the seed is not part of the settings record");

            findChild(page, "ssid").text = "ffeeddccbbaa99887766554433221100";
            mouseClick(findChild(page, "applySsid"));
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 2; }, 3000);
            sent = peers.lastParams(1, "updateData(section, params)");
            compare(sent[":ssid"], "ffeeddccbbaa99887766554433221100");
            compare(sent[":id"], 1);
            compare(peers.refusedKeys(), []);
            compare(peers.calls(2, "updateData(section, params)"), 0);
        }
    }
}
