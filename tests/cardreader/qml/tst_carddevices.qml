import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs/Common" as Common
import "qrc:/Dialogs/Controls" as Controls

Item {
    id: root
    width: 600
    height: 700

    property int objectServer: 1
    Common.Popup { id: popup }

    // The identifier list of the editor: keeps what is written.
    component WritingList: QtObject {
        property var rows: []
        property var inserted: []
        signal updated()
        function setFilter(value) {}
        function rowCount() { return rows.length; }
        function id(row) { return rows[row].id; }
        function value(row, column) { return rows[row][column]; }
        function link(row, column) { return 0; }
        function view(row, column) { return ""; }
        function insertRecord(values, server) { inserted = inserted.concat([values]); }
    }
    Component { id: writingList; WritingList {} }
    QtObject {
        id: panelStub
        property var current: ({ "objectId": 0, "row": -1, "objectPerson": 7, "cell": 2 })
        function popupShown() {}
    }
    Component {
        id: cardComponent
        Controls.PopupRfid { panel: panelStub }
    }
    Component { id: fieldComponent; Controls.RfidEdit { width: 300 } }
    Component {
        id: fingerComponent
        Controls.PopupFingerPrint { panel: panelStub }
    }

    // The hub's reads and jobs, as the provider repeats them.
    property var begins: 0
    property var finished: []
    Connections {
        target: provider
        function onReadCardBegin() { ++root.begins; }
        function onReadCardFinish(params) { root.finished = root.finished.concat([params]); }
    }

    TestCase {
        name: "CardDevices"
        when: windowShown

        // The UID 3a4b5c6d as the hub gives it: least significant byte first, 7 bytes.
        readonly property string cardCode: "0000006d5c4b3a"
        readonly property string transportTrailer: "ffffffffffffff078069ffffffffffff"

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

        function requireReader() {
            if (devices.readerMissing.length > 0)
                skip(devices.readerMissing);
            tryVerify(function() { return provider.readCardReady(); }, 10000, "the reader is ready");
        }

        function init() {
            root.begins = 0;
            root.finished = [];
        }

        // The reader button follows the reader: lost with the card script,
        // back when it returns.
        function test_a_readerButtonFollowsTheReader() {
            requireReader();
            var field = createTemporaryObject(fieldComponent, root);
            var button = findChild(field, "reader");
            verify(field.readerReady);
            verify(button.enabledState);
            devices.stopCard();
            tryVerify(function() { return !field.readerReady; }, 8000, "reader lost");
            verify(!button.enabledState);
            verify(devices.startCard("3a4b5c6d"));
            tryVerify(function() { return field.readerReady; }, 8000, "reader back");
            verify(button.enabledState);
        }

        // A plain read from the field's button fills it; both views show the
        // card's number.
        function test_b_plainReadFillsDecimalAndHex() {
            requireReader();
            var field = createTemporaryObject(fieldComponent, root);
            field.setFormat(2);
            mouseClick(findChild(field, "reader"), 10, 10);
            compare(root.begins, 1, "one plain job");
            tryVerify(function() { return field.value.length > 0; }, 10000, "the card was read");
            verify(!field.reading);
            compare(field.value, cardCode);
            compare(field.field.value, cardCode);
            field.setFormat(1);
            compare(field.field.value, String(parseInt("6d5c4b3a", 16)));
        }

        // With the peer's encryption on, the card pop-up offers the three
        // encrypted operations; each builds one job per enabled scheme (own
        // scheme in sector 1, the other in sector 2), seen on the card.
        function test_c_encryptedWriteReadClear() {
            requireReader();
            var dialog = createTemporaryObject(cardComponent, root, { "list": createTemporaryObject(writingList, root),
                                                                     "listExistCards": createTemporaryObject(writingList, root) });
            tryVerify(function() { return dialog.__item !== null; }, 2000, "loaded");
            verify(dialog.encryption);
            compare(root.begins, 0, "no plain read at opening with encryption on");
            var edit = findChild(dialog, "rfidEdit");
            verify(!findChild(edit, "reader").visible, "the encrypted operations replace the reader button");
            compare(devices.block(7), "");

            mouseClick(findChild(dialog, "writeEncripted"), 10, 10);
            compare(root.begins, 2);
            tryVerify(function() { return root.finished.length === 2; }, 20000, "jobs back");
            verify(devices.block(7).length === 32 && devices.block(7) !== transportTrailer, devices.block(7));
            verify(devices.block(11).length === 32 && devices.block(11) !== transportTrailer, devices.block(11));
            verify(devices.block(7) !== devices.block(11), "each scheme has keys of its own");
            compare(dialog.code, cardCode);

            dialog.code = "";
            mouseClick(findChild(dialog, "readEncripted"), 10, 10);
            compare(root.begins, 4);
            tryVerify(function() { return root.finished.length === 4; }, 20000, "jobs back");
            compare(root.finished[2]["code"], cardCode, "read with the keys just written");
            compare(root.finished[3]["code"], cardCode);
            compare(dialog.code, cardCode);

            mouseClick(findChild(dialog, "clearEncripted"), 10, 10);
            compare(root.begins, 6);
            tryVerify(function() { return root.finished.length === 6; }, 20000, "jobs back");
            compare(devices.block(7), transportTrailer);
            compare(devices.block(11), transportTrailer);
            compare(dialog.code, cardCode, "a clear leaves the number as it was");

            // Cleared again from an empty field: it stays empty.
            dialog.code = "";
            mouseClick(findChild(dialog, "clearEncripted"), 10, 10);
            tryVerify(function() { return root.finished.length === 8; }, 20000, "jobs back");
            compare(dialog.code, "");
        }

        function openFinger() {
            var list = createTemporaryObject(writingList, root);
            var dialog = createTemporaryObject(fingerComponent, root, { "list": list });
            tryVerify(function() { return dialog.__item !== null; }, 2000, "loaded");
            verify(dialog.fingerProvider !== null, "the hub's fingerprint client");
            return dialog;
        }

        // Enrolment through the fingerprint program: its prompts in turn,
        // then the templates it made in the record's vendor fields.
        function test_d_fingerprintThroughTheProgram() {
            devices.clearHelper();
            devices.scriptFingerprint([ { "code": 5, "delay": 300 }, { "code": 6, "delay": 400 },
                { "code": -1, "delay": 400, "templates": { "Hikvision": "hik-bytes", "ZkTeco": "zk-bytes", "Dahua": "dh-bytes" } } ]);
            var dialog = openFinger();
            mouseClick(findChild(dialog, "vendor11"), 5, 5);
            mouseClick(findChild(dialog, "finger_r4"), 5, 5);
            mouseClick(findChild(dialog, "enrol"));
            var state = findChild(dialog, "fingerState");
            tryCompare(state, "text", "Press finger", 8000);
            tryCompare(state, "text", "Rise finger", 3000);
            tryCompare(state, "text", "Fingerprint created", 3000);
            compare(devices.helperReceived(), "ZkTeco");
            compare(findChild(dialog, "vendor12").text, "Anwiz", "no template, no mark");
            compare(findChild(dialog, "vendor11").text, "ZKTeco \u2713");
            mouseClick(dialog.saveButton, 20, 10);
            compare(dialog.list.inserted.length, 1);
            var written = dialog.list.inserted[0];
            compare(written[":body"], "r4");
            compare(devices.bytesText(written[":hikvision"]), "hik-bytes");
            compare(devices.bytesText(written[":zkteco"]), "zk-bytes");
            compare(devices.bytesText(written[":dahua"]), "dh-bytes");
            compare(written[":anviz"], "");
        }

        function test_e_fingerprintProgramFailures_data() {
            return [
                { tag: "enrolment failed", answers: [ { "code": 5 }, { "code": 2, "delay": 200 } ],
                  text: "Error create fingerprint" },
                { tag: "templates of no vendor", answers: [ { "code": -1, "templates": { "Other": "x" } } ],
                  text: "Error create fingerprint" },
                { tag: "templates unreadable", answers: [ { "code": -1 } ], text: "Error create fingerprint" }
            ];
        }
        function test_e_fingerprintProgramFailures(data) {
            devices.scriptFingerprint(data.answers);
            var dialog = openFinger();
            mouseClick(findChild(dialog, "enrol"));
            tryCompare(findChild(dialog, "fingerState"), "text", data.text, 8000);
            verify(!dialog.saveButton.isEnable);
        }
    }
}
