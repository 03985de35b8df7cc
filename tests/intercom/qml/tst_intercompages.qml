import QtQuick 2.12
import QtTest 1.12
import Tessarin.Models 1.0
import "qrc:/Scripts/Intercom.js" as JIntercom

Item {
    id: root
    width: 800
    height: 600

    // An abonents collection holding persons 1 (registered) and 2 (not).
    QtObject {
        id: abonents
        function string(id, key) { return id === 1 ? "Ivanov Ivan" : id === 2 ? "Petrova Anna" : ""; }
        function number(id, key) { return id === 1 ? 1 : 0; }
    }

    IntercomNumbersPlansModel { id: plan }

    Component { id: numberComponent; Loader { source: "qrc:/Dialogs/Delegates/IntercomNumber.qml" } }
    Component { id: abonentComponent; Loader { source: "qrc:/Dialogs/Delegates/IntercomAbonent.qml" } }
    Component { id: affiliationComponent; Loader { source: "qrc:/Dialogs/Items/PersonPanels/IntercomAffiliation.qml" } }

    // A record of "IntercomAbonent" that keeps the calls made on it.
    Component {
        id: recordComponent
        QtObject {
            property int recordId: 0
            property var fields: ({})
            property var calls: []
            signal updated()
            function id() { return recordId; }
            function value(key) { return fields[key]; }
            function view(key) { return fields[key] === undefined ? "" : String(fields[key]); }
            function insertRecord(params) { calls.push({ "call": "insert", "params": params }); }
            function updateRecord(params) { calls.push({ "call": "update", "params": params }); }
            function deleteRecord() { calls.push({ "call": "delete" }); }
        }
    }

    Component { id: settingsComponent; Loader { source: "qrc:/Dialogs/Items/IntercomSettings.qml" } }

    function find(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    TestCase {
        name: "IntercomPages"
        when: windowShown

        function test_formatExample_data() {
            return [
                { tag: "BBEERRR", format: "BBEERRR", example: "0102003" },
                { tag: "1-R", format: "1-R", example: "1-3" },
                { tag: "cyrillic", format: "ДДппПП", example: "010203" },
                { tag: "single letters", format: "BER", example: "123" },
                { tag: "mixed classes in a run", format: "BД", example: "01" },
                { tag: "digits only", format: "77", example: "77" },
                { tag: "long flat", format: "RRRRR", example: "00003" }
            ];
        }

        function test_formatExample(data) {
            compare(JIntercom.formatExample(data.format), data.example);
        }

        function test_formatPattern_data() {
            return [
                { tag: "latin", format: "BBEERRR", accepted: true },
                { tag: "cyrillic", format: "ДДппПП12", accepted: true },
                { tag: "other latin letter", format: "BX", accepted: false },
                { tag: "dash", format: "1-R", accepted: false },
                { tag: "lower-case latin", format: "ber", accepted: false },
                { tag: "empty", format: "", accepted: false }
            ];
        }

        function test_formatPattern(data) {
            compare(JIntercom.formatPattern.test(data.format), data.accepted);
        }

        // The settings page does not accept letters outside the format's set.
        function test_settingsFormatField() {
            var loader = createTemporaryObject(settingsComponent, root, { width: 600, height: 500 });
            tryCompare(loader, "status", Loader.Ready);
            var format = find(loader.item, "format");
            var example = find(loader.item, "example");
            verify(format && example);
            format.text = "BBEERRR";
            compare(example.text, "Example: 0102003");
            verify(format.acceptableInput);
            format.text = "BX";
            verify(!format.acceptableInput);
            format.text = "ДпП";
            verify(format.acceptableInput);
            compare(example.text, "Example: 123");
            // The field captions are drawn in the kit's caption grey.
            var caption = format.parent.parent.children[0];
            compare(caption.text, "Format");
            verify(Qt.colorEqual(caption.color, "#808080"), "caption colour " + caption.color);
        }

        // Typing another number shows save; saving onto a number that exists changes nothing.
        function test_numberRowSave() {
            plan.clearNumbers();
            plan.fillNumbers(1, 7);
            plan.saveNumber(7, 7);
            plan.appendNumbers(1);
            plan.saveNumber(8, 12345);
            var index = plan.index(0, 0);
            compare(plan.data(index, 257), 7);
            var loader = createTemporaryObject(numberComponent, root, { width: 400, height: 30 });
            tryCompare(loader, "status", Loader.Ready);
            loader.item.treeModel = plan;
            loader.item.styleData = { "index": index, "value": 7, "row": 0 };
            var edit = find(loader.item, "numberEdit");
            var save = find(loader.item, "saveNumber");
            compare(edit.text, "7");
            verify(!save.visible);
            edit.text = "12345";
            verify(loader.item.modified);
            mouseMove(loader.item, 10, 10);
            tryVerify(function() { return save.visible; });
            save.clicked();
            compare(plan.data(plan.index(0, 0), 257), 7);
            compare(plan.data(plan.index(1, 0), 257), 12345);
            compare(plan.rowCount(), 2);
            edit.text = "";
            compare(loader.item.typedNumber, 0);
        }

        // Without an account only the create button shows; creating sends enable true.
        function test_accountPanelWithoutAccount() {
            var record = createTemporaryObject(recordComponent, root);
            var loader = createTemporaryObject(affiliationComponent, root, { width: 500 });
            tryCompare(loader, "status", Loader.Ready);
            loader.item.type = 1;
            loader.item.owner = 42;
            loader.item.object = record;
            var create = find(loader.item, "createAccount");
            verify(create.visible);
            verify(!find(loader.item, "removeAccount").visible);
            compare(loader.item.dialogHeight, 35);
            create.clicked();
            compare(record.calls.length, 1);
            compare(record.calls[0].call, "insert");
            compare(record.calls[0].params, { ":owner_type": 1, ":owner": 42, ":enable": true });
            loader.item.save();
            compare(record.calls.length, 1);
        }

        // With an account `save` writes only a change, with the save keys and ":id".
        function test_accountPanelSave() {
            var record = createTemporaryObject(recordComponent, root, { recordId: 5,
                fields: { "enable": true, "number": "101", "login": "ivanov", "password": "secret" } });
            var loader = createTemporaryObject(affiliationComponent, root, { width: 500 });
            tryCompare(loader, "status", Loader.Ready);
            loader.item.type = 3;
            loader.item.owner = 8;
            loader.item.object = record;
            verify(!find(loader.item, "createAccount").visible);
            compare(loader.item.dialogHeight, 105);
            compare(find(loader.item, "password").echoMode, TextInput.Password);
            loader.item.save();
            compare(record.calls.length, 0);
            find(loader.item, "number").text = "102";
            loader.item.save();
            compare(record.calls.length, 1);
            compare(record.calls[0].call, "update");
            compare(record.calls[0].params, { ":type": 3, ":subject": 8, ":enable": true, ":number": "102",
                ":login": "ivanov", ":password": "secret", ":id": 5 });
            find(loader.item, "enable1").clicked();
            compare(loader.item.dialogHeight, 35);
        }

        // An abonent the collection lacks shows no name and "Not registred".
        function test_abonentRows_data() {
            return [
                { tag: "registered", person: 1, name: "Ivanov Ivan", registered: true },
                { tag: "state 0", person: 2, name: "Petrova Anna", registered: false },
                { tag: "missing", person: 9, name: "", registered: false }
            ];
        }

        function test_abonentRows(data) {
            var loader = createTemporaryObject(abonentComponent, root, { width: 400, height: 30 });
            tryCompare(loader, "status", Loader.Ready);
            loader.item.abonents = abonents;
            loader.item.styleData = { "value": data.person, "row": 2 };
            compare(find(loader.item, "ordinal").text, "3");
            compare(find(loader.item, "abonentName").text, data.name);
            compare(find(loader.item, "notRegistered").visible, !data.registered);
        }
    }
}
