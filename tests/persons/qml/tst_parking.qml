import QtQuick 2.12
import QtTest 1.12
import QtQml.Models 2.3
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Common" as Common

// The parking car editor with its parking accesses and the pass car pop-up
// over the real object provider and the peers.
Item {
    id: root
    width: 1000
    height: 1000

    // What the identifier pop-ups take from the person editor.
    property int objectServer: 1
    QtObject {
        id: carPanel
        property var current: null
        function popupShown() {}
    }
    Common.Popup { id: popup }

    Loader { id: loader; width: 900; height: 900 }
    Component {
        id: passCarComponent
        Controls.PopupPassCar { panel: carPanel }
    }

    TestCase {
        name: "Parking"
        when: windowShown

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

        function open(id) {
            loader.source = "";
            loader.source = "qrc:/Dialogs/Items/ParkingCars.qml";
            loader.item.setObject(id === 0 ? provider.createItem("ParkingCars", 1) : provider.getItem("ParkingCars", id, 1));
            if (id !== 0)
                tryVerify(function() { return loader.item.number.value.length > 0; }, 3000);
            peers.clearCalls();
            return loader.item;
        }

        function init() { peers.clearCalls(); }

        function day(date) { return Qt.formatDate(date, "yyyy-MM-dd"); }

        function test_a_numberWrittenAsPlatesRead_data() {
            return [ { tag: "pasted", text: "а123вс", expected: "A123BC" },
                     { tag: "mixed", text: "Ех 7 мо", expected: "EX 7 MO" } ];
        }
        function test_a_numberWrittenAsPlatesRead(data) {
            var editor = open(0);
            editor.number.value = data.text;
            compare(editor.number.value, data.expected);
        }

        function test_a_numberTypedLetterByLetter() {
            var editor = open(0);
            var letters = "а123вс";
            var input = null;
            for (var c = 0; c < editor.number.children.length && !input; ++c)
                if (editor.number.children[c].cursorPosition !== undefined)
                    input = editor.number.children[c];
            input.forceActiveFocus();
            // Each letter as the keyboard gives it, at the cursor.
            for (var i = 0; i < letters.length; ++i)
                input.insert(input.cursorPosition, letters[i]);
            compare(editor.number.value, "A123BC");
        }

        function test_b_newCarPeriodAndSave() {
            var editor = open(0);
            var today = new Date();
            var later = new Date(today.getTime());
            later.setFullYear(later.getFullYear() + 10);
            compare(day(editor.startEdit.value), day(today));
            compare(day(editor.endEdit.value), day(later));
            verify(!editor.accessesPanel.parent.visible, "a new car has no parking accesses");
            editor.number.value = "а001мм";
            editor.mark.value = "Lada";
            mouseClick(editor.saveButton, 20, 10);
            compare(peers.messages(), ["2|Car`s save error...|Not all required fields are filled in"]);
            editor.colorEdit.value = "red";
            mouseClick(editor.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "insertData(section, params)"),
                    { ":number": "A001MM", ":color": "red", ":mark": "Lada", ":district": 0, ":owner": 0,
                      ":start": day(today) + " 00:00:00", ":end": day(later) + " 23:59:59" });
            compare(peers.refusedKeys(), []);
        }

        function test_c_storedCarHasItsParkingPanel() {
            var editor = open(205);
            var panel = editor.accessesPanel;
            verify(panel.parent.visible);
            compare(panel.type, 1);
            compare(panel.owner, 205);
            tryVerify(function() { return panel.accessesModel && panel.accessesModel.object().rowCount() === 2; }, 3000);
            var channels = panel.channelsModel;
            tryVerify(function() { return channels.rowCount() > 0; }, 3000);
            var all = panel.transfer.allChannels();
            all.sort();
            compare(all, [21, 22]);
            panel.add(all);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var maps = peers.paramMaps(1, "insertData(section, params)");
            maps.sort(function(a, b) { return a[":channel"] - b[":channel"]; });
            compare(maps, [{ ":type": 1, ":subject": 205, ":channel": 21 }, { ":type": 1, ":subject": 205, ":channel": 22 }]);
            verify(panel.rereadTimer.running);
            compare(panel.rereadTimer.interval, 500);
            tryVerify(function() { return panel.accessesModel.object().rowCount() === 4; }, 3000);
            peers.clearCalls();
            panel.removeAll();
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            var ids = peers.paramMaps(1, "deleteData(section, params)").map(function(map) { return map[":id"]; });
            ids.sort();
            compare(ids, [801, 802], "the grouped rows in one call");
            compare(peers.paramMaps(1, "deleteData(section, params)")[0][":channel"], 21);
        }

        function test_d_passCarSavesOnlyWithModelAndNumber() {
            var list = provider.createList("NeridaCars", 1, { ":person": 8, ":id": null });
            tryVerify(function() { return list.isLoaded(); }, 3000);
            carPanel.current = { "objectId": 0, "row": -1, "objectPerson": 8 };
            var car = createTemporaryObject(passCarComponent, root, { "list": list });
            tryVerify(function() { return car.__item !== null; }, 1000, "read 100 ms after it shows");
            verify(!car.saveEnable);
            car.model.value = "Kia";
            verify(!car.saveEnable);
            car.number.value = "в777ох";
            compare(car.number.value, "B777OX");
            verify(car.saveEnable);
            car.nameEdit.value = "Family";
            car.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "insertData(section, params)");
            compare(sent[":rfidType"], 0);
            compare(sent[":person"], 8);
            compare(sent[":model"], "Kia");
            compare(sent[":number"], "B777OX");
            compare(sent[":name"], "Family");
            compare(sent[":enable"], true);
            compare(peers.refusedKeys(), []);
            list.deleteThis();
        }
    }
}
