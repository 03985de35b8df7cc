import QtQuick 2.12
import QtTest 1.2
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Common" as Common

// The selectors on a page with the kit's pop-up layer: drop-down heights and
// placement, what a selection and a clear signal, the chips, the colour
// palette and the password pop-up with its record.
Item {
    id: editView
    width: 800
    height: 600

    property var bypassItems: ({})
    property alias popup: pagePopup

    function rows(count) {
        var model = Qt.createQmlObject("import QtQuick 2.12; ListModel {}", editView);
        for (var i = 1; i <= count; ++i)
            model.append({ itemValue: i, itemView: "Item " + i, itemIcon: "" });
        return model;
    }

    Controls.ComboBox { id: combo; objectName: "combo"; x: 20; y: 20 }
    Controls.ComboBox { id: lowCombo; x: 20; y: 560 }
    Controls.ComboBox { id: treeCombo; x: 300; y: 20; type: 1; treeModel: sampleTree; label: "Person"; labelWidth: 60 }
    Controls.ComboBoxAdvanced { id: advanced; x: 300; y: 300 }
    Controls.ComboBoxAdvanced { id: multy; x: 20; y: 300; multyFilter: true }
    Controls.ComboEdit { id: comboEdit; x: 560; y: 300 }
    SignalSpy { id: suggestSpy; target: comboEdit; signalName: "activatePopup" }
    SignalSpy { id: editSpy; target: comboEdit; signalName: "changed" }
    Controls.SelectColor { id: colour; x: 560; y: 20; width: 200; caption: "Colour" }

    Common.Popup { id: pagePopup }

    SignalSpy { id: comboSpy; target: combo; signalName: "changed" }
    SignalSpy { id: advancedSpy; target: advanced; signalName: "changed" }
    SignalSpy { id: multySpy; target: multy; signalName: "changed" }
    SignalSpy { id: colourSpy; target: colour; signalName: "selected" }

    // What the person editor gives its password pop-up.
    QtObject {
        id: __authenticators
        property var current: null
    }
    QtObject {
        id: listIdentity
        property var written: []
        property var row: ({})
        function value(row, field) { return listIdentity.row[field]; }
        function insertRecord(record, server) { written.push({ op: "insert", record: record, server: server }); }
        function updateRecord(record) { written.push({ op: "update", record: record }); }
        function deleteRecord(record, server) { written.push({ op: "delete", record: record, server: server }); }
    }
    property int objectServer: 3
    Component {
        id: passwordComponent
        Controls.PopupPassword {}
    }

    TestCase {
        name: "Selectors"
        when: windowShown

        function cleanup() {
            pagePopup.visible = false;
        }

        function test_listHeight_data() {
            return [
                { tag: "25 items show 10 rows", count: 25, rows: 10 },
                { tag: "3 items show 3 rows", count: 3, rows: 3 },
                { tag: "no items", count: 0, rows: 0 }
            ];
        }

        function test_listHeight(data) {
            combo.type = 0;
            combo.listModel = rows(data.count);
            combo.showPopup();
            verify(pagePopup.visible);
            var expected = data.rows * 28 + 4 * 4;
            compare(pagePopup.appearanceValue, expected);
            tryCompare(pagePopup.container, "height", expected);
            // 3 px under the field, as wide as its frame.
            compare(pagePopup.container.y, combo.y + 28 + 3);
            compare(pagePopup.container.width, combo.width);
        }

        function test_treeHeight() {
            treeCombo.showPopup();
            compare(pagePopup.appearanceValue, 200);
            compare(pagePopup.container.x, treeCombo.x + 60, "under the frame, beside the label");
            compare(pagePopup.container.width, treeCombo.width - 60);
        }

        function test_opensUpwardsAtTheBottom() {
            lowCombo.listModel = rows(5);
            lowCombo.showPopup();
            var height = 5 * 28 + 16;
            compare(pagePopup.container.y, lowCombo.y - 3 - height);
        }

        function test_downKeyOpensEscapeCloses() {
            combo.listModel = rows(3);
            combo.controller.setFocus();
            keyClick(Qt.Key_Down);
            verify(pagePopup.visible);
            keyClick(Qt.Key_Escape);
            tryCompare(pagePopup, "visible", false);
        }

        function test_selectionAndClear() {
            combo.type = 0;
            combo.listModel = rows(3);
            comboSpy.clear();
            combo.showPopup();
            combo.list.list.__choose(2, "Item 2", "");
            compare(combo.value, 2);
            compare(combo.view, "Item 2");
            compare(comboSpy.count, 1);
            verify(!combo.isNull());
            pagePopup.visible = false;
            mouseClick(findChild(combo, "clearButton"));
            compare(comboSpy.count, 2);
            verify(combo.isNull());
            compare(combo.view, "");
            // The next opening presets nothing.
            combo.showPopup();
            compare(combo.list.selected.value, 0);
        }

        function test_presetSelection() {
            combo.listModel = rows(3);
            combo.showPopup();
            combo.list.list.__choose(3, "Item 3", "");
            combo.showPopup();
            compare(combo.list.selected.value, 3);
            compare(combo.list.selected.view, "Item 3");
        }

        function test_disabled() {
            combo.setEnable(false);
            combo.listModel = rows(3);
            combo.showPopup();
            verify(!pagePopup.visible);
            verify(!findChild(combo, "clearButton").parent.visible, "buttons hidden");
            combo.setEnable(true);
        }

        function test_advancedEmitsOnce() {
            advanced.listModel = rows(3);
            advancedSpy.clear();
            advanced.showPopup();
            advanced.list.list.__choose(1, "Item 1", "");
            compare(advancedSpy.count, 1);
            compare(advanced.value, 1);
            compare(findChild(advanced, "chips").children.length - 1, 1, "one chip");
            compare(advanced.height, 28 + 29);
        }

        function test_multyKeepsOneChipPerValue() {
            multy.values = ({});
            multy.listModel = rows(3);
            multySpy.clear();
            multy.showPopup();
            multy.list.list.__choose(2, "Item 2", "");
            multy.showPopup();
            multy.list.list.__choose(2, "Item 2", "");
            multy.showPopup();
            multy.list.list.__choose(3, "Item 3", "");
            compare(multySpy.count, 3);
            compare(Object.keys(multy.values).sort(), ["2", "3"]);
            compare(multy.value, 0, "a filter of many keeps no single value");
            compare(multy.height, 28 + 2 * 29);
            pagePopup.visible = false;
            var remove = findChild(multy, "chipDelete");
            mouseClick(remove);
            compare(multySpy.count, 4);
            compare(Object.keys(multy.values).length, 1);
            compare(multy.height, 28 + 29);
        }

        function test_chipTextShortened() {
            multy.values = ({});
            multy.width = 120;
            multy.__selected(7, "A very long name of a district that cannot fit", "");
            var text = findChild(multy, "chipText").text;
            verify(text.length < 20, text);
            verify(text.endsWith(".."), text);
            multy.width = 250;
        }

        function test_comboEdit() {
            suggestSpy.clear();
            editSpy.clear();
            comboEdit.controller.setFocus();
            keyClick(Qt.Key_A);
            compare(comboEdit.value, "a");
            compare(editSpy.count, 1);
            keyClick(Qt.Key_Down);
            compare(suggestSpy.count, 1);
            comboEdit.clearListValues();
            comboEdit.appendListValue("alpha");
            comboEdit.appendListValue("alpine");
            comboEdit.showPopup();
            compare(pagePopup.appearanceValue, 2 * 28 + 16);
            compare(comboEdit.list.model.get(1).itemValue, 1);
            comboEdit.list.list.__choose(1, "alpine", "");
            compare(comboEdit.value, "alpine");
            compare(editSpy.count, 2);
        }

        function test_paletteGeometry_data() {
            return [
                { tag: "first", index: 0, column: 1, row: 1 },
                { tag: "second of the first row", index: 1, column: 2, row: 1 },
                { tag: "fifth is the second row", index: 4, column: 1, row: 2 },
                { tag: "last", index: 15, column: 4, row: 4 }
            ];
        }

        function test_paletteGeometry(data) {
            mouseClick(findChild(colour, "popupButton"));
            var palette = findChild(colour.__layer, "palette");
            verify(palette);
            var size = colour.width;
            compare(palette.size, size);
            var cell = findChild(palette, "colour" + data.index);
            // Cell i of a row or column starts at 4i + (size - 20)/4 (i - 1).
            compare(cell.x, 4 * data.column + (size - 20) / 4 * (data.column - 1));
            compare(cell.y, 4 * data.row + (size - 20) / 4 * (data.row - 1));
            compare(cell.width, (size - 20) / 4);
            colour.hidePopup();
        }

        function test_colourChosen() {
            colourSpy.clear();
            mouseClick(findChild(colour, "popupButton"));
            var cell = findChild(findChild(colour.__layer, "palette"), "colour5");
            mouseClick(cell);
            compare(colourSpy.count, 1);
            compare(colourSpy.signalArguments[0][0], "#42A5F6");
            compare(colour.value, "#42A5F6");
            compare(colour.view, "#42A5F6");
            verify(colour.__layer === null, "closed");
            colour.setValue("#EE534E");
            compare(colourSpy.count, 1, "setValue signals nothing");
        }

        function test_password_data() {
            return [
                { tag: "first empty", first: "", second: "x", state: "Empty password", save: false },
                { tag: "second empty", first: "x", second: "", state: "Empty retry password", save: false },
                { tag: "different", first: "abc", second: "abd", state: "Invalid password", save: false },
                { tag: "equal", first: "abc", second: "abc", state: "Password correct!", save: true }
            ];
        }

        function test_password(data) {
            __authenticators.current = { row: -1, objectId: 0, objectPerson: 9, cell: 4 };
            var dialog = createTemporaryObject(passwordComponent, editView);
            dialog.updateDialog();
            verify(!dialog.saveEnable, "a new identifier cannot be saved empty");
            dialog.firstPassword.value = data.first;
            dialog.secondPassword.value = data.second;
            compare(dialog.stateText, data.state);
            compare(dialog.saveEnable, data.save);
            compare(findChild(dialog, "save").isEnable, data.save);
        }

        function test_passwordRechecksAtOnce() {
            __authenticators.current = { row: -1, objectId: 0, objectPerson: 9, cell: 4 };
            var dialog = createTemporaryObject(passwordComponent, editView);
            dialog.updateDialog();
            dialog.firstPassword.value = "secret";
            dialog.secondPassword.value = "secret";
            verify(dialog.saveEnable);
            dialog.secondPassword.value = "secre";
            verify(!dialog.saveEnable);
            compare(dialog.stateText, "Invalid password");
        }

        function test_passwordSaveMap_data() {
            return [
                { tag: "insert", current: { row: -1, objectId: 0, objectPerson: 9, cell: 4 }, op: "insert" },
                { tag: "update", current: { row: 0, objectId: 21, objectPerson: 9, cell: 4 }, op: "update" }
            ];
        }

        function test_passwordSaveMap(data) {
            listIdentity.written = [];
            listIdentity.row = { enable: 1, start: "2024-01-02 03:04:05", end: "2030-01-02 03:04:05", body: "old" };
            __authenticators.current = data.current;
            var dialog = createTemporaryObject(passwordComponent, editView, { z: 2000 });
            dialog.updateDialog();
            if (data.op === "update") {
                compare(dialog.firstPassword.value, "old");
                compare(dialog.secondPassword.value, "");
                verify(dialog.saveEnable, "an existing identifier may be saved as it is");
                compare(dialog.startEdit.value.getFullYear(), 2024);
            }
            dialog.firstPassword.value = "pass word";
            dialog.secondPassword.value = "pass word";
            var start = dialog.startEdit.value;
            var end = dialog.endEdit.value;
            pagePopup.visible = true;
            mouseClick(findChild(dialog, "save"));
            compare(listIdentity.written.length, 1);
            var written = listIdentity.written[0];
            compare(written.op, data.op);
            var expected = {
                ":person": 9, ":type": 5, ":cell": 4, ":enable": true,
                ":start": Qt.formatDateTime(start, "yyyy-MM-dd hh:mm:ss"),
                ":end": Qt.formatDateTime(end, "yyyy-MM-dd hh:mm:ss"),
                ":body": "pass word", ":rfidType": 0
            };
            if (data.op === "update")
                expected[":id"] = 21;
            else
                compare(written.server, 3);
            compare(written.record, expected);
            tryCompare(pagePopup, "visible", false);
        }

        function test_passwordMasked() {
            __authenticators.current = { row: -1, objectId: 0, objectPerson: 9, cell: 4 };
            var dialog = createTemporaryObject(passwordComponent, editView);
            dialog.updateDialog();
            dialog.firstPassword.value = "abc";
            var editor = null;
            for (var i = 0; i < dialog.firstPassword.children.length; ++i) {
                if (dialog.firstPassword.children[i].echoMode !== undefined)
                    editor = dialog.firstPassword.children[i];
            }
            compare(editor.echoMode, TextInput.Password);
            compare(editor.displayText.indexOf("abc"), -1);
        }

        function test_passwordTexts() {
            __authenticators.current = { row: -1, objectId: 0, objectPerson: 9, cell: 4 };
            var dialog = createTemporaryObject(passwordComponent, editView);
            compare(dialog.width, 270);
            compare(dialog.height, 470);
            var shown = [];
            function walk(item) {
                if (item.text !== undefined && typeof item.text === "string" && item.text.length > 0)
                    shown.push(item.text);
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i]);
            }
            walk(dialog);
            ["Enter password", "Repit password", "Period limiting", "Start:", "End:", "No limits", "SAVE ITEM"]
                .forEach(function(text) { verify(shown.indexOf(text) >= 0, text); });
            var end = dialog.createEmptyEnd();
            compare(end.getFullYear(), new Date().getFullYear() + 10);
        }

        // A tree picker open on the page, as the operator sees it; the picture
        // stays beside the test output as selectors/tree-combobox.png.
        function test_grabTreeComboOpen() {
            treeCombo.showPopup();
            tryCompare(pagePopup.container, "height", 200);
            tryCompare(pagePopup.container, "opacity", 1);
            var tree = treeCombo.list.tree;
            tree.expand(sampleTree.index(0, 0));
            // The expanded rows drawn: three grabs in a row the same.
            var image = null;
            var same = 0;
            tryVerify(function() {
                var shot = grabImage(editView);
                same = image !== null && shot.equals(image) ? same + 1 : 0;
                image = shot;
                return same >= 2;
            }, 10000, "the picture settled");
            image.save(testOutputDir + "/tree-combobox.png");
            verify(treeCombo.list.model === sampleTree);
            verify(sampleTree.rowCount() > 0);
            // The container's frame is drawn where the pop-up stands.
            var c = pagePopup.container;
            var inside = image.pixel(c.x + c.width / 2, c.y + c.height - 10);
            verify(Qt.colorEqual(inside, "#F7F8FC") || inside.r > 0.9, "the list colour inside the pop-up");
        }
    }
}
