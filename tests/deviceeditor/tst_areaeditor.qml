import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items

Item {
    id: root
    width: 520
    height: 900

    QtObject {
        id: editView
        property var loaded: []
        function loadComplite(section, id) {
            var list = loaded.slice();
            list.push(section + " " + id);
            loaded = list;
        }
        function checkItems() { return true; }
    }

    EditorChecks { id: checks }

    Component { id: editorComponent; Items.Areas { width: 500; height: 880 } }
    Component { id: areaRow; Delegates.Areas { width: 200; height: 30 } }
    Component {
        id: rowModel
        QtObject {
            property string flags: ""
            function itemFlags(index) { return flags; }
            function itemName(index) { return "Hall"; }
            function itemDescription(index) { return ""; }
            function itemId(index) { return 20; }
            function itemServer(index) { return 1; }
        }
    }

    TestCase {
        name: "AreaEditor"
        when: windowShown

        function init() { peer.reset(); editView.loaded = []; }

        function editorFor(id) {
            var editor = createTemporaryObject(editorComponent, root);
            editor.setObject(checks.recordFor("Areas", id));
            if (id > 0)
                tryVerify(function() { return editor.objectName !== ""; }, 5000, "the area " + id + " loads");
            return editor;
        }

        function updated(editor) {
            return checks.savedMap(this, editor, "Areas", "updateData(section, params)");
        }

        function test_ownerRulesClamped() {
            var editor = editorFor(20);
            compare(editor.codeLabel.text, "Code: 20");
            compare(editor.typeBox.view, "Work area");
            verify(editor.ownerInBox.visible);
            compare(editor.ownerInBox.modeSwitch.value, 1, "0 shows Normal");
            compare(editor.ownerOutBox.modeSwitch.value, 3, "7 shows Free");
            verify(!editor.ownerOutBox.exitSwitch.visible);
            verify(editor.ownerInBox.exitSwitch.visible);
            compare(editor.ownerInBox.description.text,
                    "When the owner is in the premises, entry for employees and visitors is permitted only upon presentation of a pass; leaving the premises is prohibited");
            compare(editor.ownerOutBox.description.text,
                    "When the owner is out the area, free entry and exit to the territory is allowed");
            compare(editor.ownerOutBox.description.y, 90);
            compare(editor.ownerInBox.description.y, 145);
            compare(editView.loaded, ["Areas 20"]);
            checks.compareMap(this, updated(editor), { ":name": "Hall", ":type": 1, ":owner_enable": true,
                ":owner_in": 1, ":owner_in_exit": false, ":owner_out": 3, ":owner_out_exit": true,
                ":antipassback_type": 0, ":antipassback_timeout": 60, ":antipassback_area_count": 0 });
        }

        function test_ownerBoxes_data() {
            return [ { tag: "1 yes", mode: 1, exit: 2, colour: JBase.ColorGreen, background: "#80ebfff3",
                       start: "When the owner is out the premises, entry and exit for employees and visitors is permitted" },
                     { tag: "1 no", mode: 1, exit: 1, colour: JBase.ColorAttantion, background: "#80faeee8",
                       start: "When the owner is out the premises, entry for employees and visitors is permitted" },
                     { tag: "2 yes", mode: 2, exit: 2, colour: JBase.ColorError, background: "#60ffdad9",
                       start: "When the owner is out the premises, entry for employees and visitors is prohibited; exit" },
                     { tag: "2 no", mode: 2, exit: 1, colour: JBase.ColorError, background: "#60ffdad9",
                       start: "When the owner is out the premises, entry and exit for employees and visitors are prohibited" },
                     { tag: "3", mode: 3, exit: 1, colour: JBase.ColorAttantion, background: "#80faeee8",
                       start: "When the owner is out the area" } ];
        }

        function test_ownerBoxes(data) {
            var editor = editorFor(22);
            var box = editor.ownerOutBox;
            box.modeSwitch.value = data.mode;
            box.modeSwitch.changed();
            box.exitSwitch.setValue(data.exit);
            box.exitSwitch.changed();
            compare(box.description.text.indexOf(data.start), 0, box.description.text);
            compare(String(box.description.color).toUpperCase(), data.colour.toUpperCase());
            compare(String(box.color), data.background);
            var map = updated(editor);
            compare(Number(map[":owner_out"]), data.mode);
            compare(String(map[":owner_out_exit"]), String(data.mode === 3 || data.exit === 2));
        }

        function test_ownerRulesOff() {
            var editor = editorFor(22);
            editor.ownerSwitch.setValue(1);
            editor.ownerSwitch.changed();
            verify(!editor.ownerInBox.visible);
            checks.compareMap(this, updated(editor), { ":owner_enable": false, ":owner_in": 1, ":owner_in_exit": true,
                                                      ":owner_out": 1, ":owner_out_exit": true });
        }

        function test_temporaryProhibition() {
            var editor = editorFor(21);
            verify(editor.timeoutField.visible);
            compare(editor.prohibitionSwitch.value, 2);
            compare(editor.antipassbackText.text, "You can re‑enter the territory only after 15 minutes or by skipping 2 areas");
            compare(String(editor.antipassbackText.color).toUpperCase(), JBase.ColorEventItemAttantion.toUpperCase());
            editor.areaCountField.value = "0";
            editor.areaCountField.changed();
            compare(editor.antipassbackText.text, "You can re‑enter the territory only after 15 minutes");
            checks.compareMap(this, updated(editor), { ":antipassback_type": 2, ":antipassback_timeout": 15,
                                                      ":antipassback_area_count": 0 });
        }

        function test_choosingTemporary() {
            var editor = editorFor(22);
            editor.prohibitionSwitch.setValue(2);
            editor.prohibitionSwitch.changed();
            editor.timeoutField.value = "15";
            editor.timeoutField.changed();
            editor.areaCountField.value = "2";
            editor.areaCountField.changed();
            compare(editor.antipassbackText.text, "You can re‑enter the territory only after 15 minutes or by skipping 2 areas");
            checks.compareMap(this, updated(editor), { ":antipassback_type": 2, ":antipassback_timeout": 15,
                                                      ":antipassback_area_count": 2 });
        }

        function test_constantAndOff_data() {
            return [ { tag: "Constant", id: 21, control: "prohibitionSwitch", value: 1, type: 1,
                       text: "Re‑entry is completely prohibited; to successfully enter the territory, you must first exit",
                       colour: JBase.ColorEventItemAlarm },
                     { tag: "Enable No", id: 21, control: "antipassbackSwitch", value: 1, type: 0,
                       text: "The repeat pass prohibition is disabled", colour: JBase.ColorEventItemDefault } ];
        }

        function test_constantAndOff(data) {
            var editor = editorFor(data.id);
            editor[data.control].setValue(data.value);
            editor[data.control].changed();
            verify(!editor.timeoutField.visible);
            compare(editor.antipassbackText.text, data.text);
            compare(String(editor.antipassbackText.color).toUpperCase(), data.colour.toUpperCase());
            checks.compareMap(this, updated(editor), { ":antipassback_type": data.type, ":antipassback_timeout": 60,
                                                      ":antipassback_area_count": 0 });
        }

        function test_requiredFields_data() {
            return [ { tag: "timeout 0", name: "Store", timeout: "0" },
                     { tag: "no name", name: "  ", timeout: "15" } ];
        }

        function test_requiredFields(data) {
            var editor = editorFor(21);
            editor.nameField.value = data.name;
            editor.timeoutField.value = data.timeout;
            editor.timeoutField.changed();
            var before = peer.messages();
            peer.clearCalls();
            verify(!editor.save());
            compare(peer.messages(), before + 1);
            checks.roundTrip(this);
            compare(peer.calls("updateData(section, params)"), 0);
        }

        function test_newArea() {
            var editor = editorFor(0);
            verify(!editor.deleteButton.enabled);
            editor.nameField.value = " Roof ";
            editor.typeBox.__selected(3, "Out area", "");
            var map = checks.savedMap(this, editor, "Areas", "insertData(section, params)");
            checks.compareMap(this, map, { ":name": "Roof", ":type": 3, ":owner_enable": false, ":owner_in": 1,
                ":owner_in_exit": true, ":owner_out": 1, ":owner_out_exit": true, ":antipassback_type": 0,
                ":antipassback_timeout": 60, ":antipassback_area_count": 0 });
        }

        function test_unknownType() {
            var editor = editorFor(22);
            compare(editor.typeBox.view, "");
            compare(editor.typeBox.icon, "../../Images/Icons/White/Areas_1.svg");
        }

        function test_grabEditor() {
            var editor = editorFor(20);
            checks.grab(this, editor, "area");
        }
    }

    TestCase {
        name: "AreaRow"
        when: windowShown

        function test_icon_data() {
            return [ { tag: "1", flags: "1", icon: "Areas_1.svg" }, { tag: "4", flags: "4", icon: "Areas_4.svg" },
                     { tag: "5", flags: "5", icon: "Areas_1.svg" }, { tag: "empty", flags: "", icon: "Areas_1.svg" } ];
        }

        function test_icon(data) {
            var model = createTemporaryObject(rowModel, root, { "flags": data.flags });
            var row = createTemporaryObject(areaRow, root, { "treeModel": model, "modelIndex": ({ "row": 0 }) });
            verify(row.icon.source.toString().indexOf("/White/" + data.icon) > 0, row.icon.source);
            compare(String(row.iconColor).toUpperCase(), JBase.ColorGrey.toUpperCase());
            compare(row.section(), "Areas");
        }
    }
}
