import QtQuick 2.12
import QtTest 1.12

// The observer layout editor in the generic section page, the observer
// screen and the list row, against the peer's section store and video module.
Item {
    id: root
    width: 1100
    height: 800

    Component { id: editViewComponent; Loader { source: "qrc:/Dialogs/EditView.qml"; width: 1100; height: 800 } }
    Component { id: screenComponent; Loader { source: "qrc:/Dialogs/ObserverView.qml"; width: 800; height: 600 } }
    Component { id: rowComponent; Loader { source: "qrc:/Dialogs/Delegates/Observers.qml" } }

    // A stand-in player of a cell for the resolution menu.
    Component {
        id: cellComponent
        Item {
            property alias player: __player
            x: 100; y: 50; width: 300; height: 200
            Item {
                id: __player
                property var offered: []
                x: 1; y: 1; width: 298; height: 198
                function dimentions() { return offered; }
                function selectDimention(value) { chosen = value; }
                property int chosen: -1
            }
        }
    }

    function cellsOf(grid) {
        var items = JSON.parse(grid.toJson()).items;
        var cells = [];
        for (var key in items)
            cells.push([items[key].row, items[key].column, items[key].rows_count, items[key].columns_count,
                        items[key].channel, items[key].channel_name]);
        cells.sort();
        return JSON.stringify(cells);
    }

    TestCase {
        name: "ObserverEditor"
        when: windowShown

        property var editPage: null
        property var object: null

        function init() {
            var loader = createTemporaryObject(editViewComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            editPage = loader.item;
            peer.clearCalls();
        }

        function cleanup() {
            if (editPage)
                editPage.itemView.refreshed();
            object = null;
        }

        // A call of the test's own behind every call made so far: once it is
        // answered, the peer has seen them all and the page has had their answers.
        function roundTrip() {
            var before = peer.roundTrips();
            peer.roundTrip();
            tryVerify(function() { return peer.roundTrips() > before; }, 10000, "a round trip to the peer");
        }

        function open(id) {
            object = id > 0 ? provider.getItem("Observers", id, 1) : provider.createItem("Observers", 1);
            var updates = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'updated' }", root);
            updates.target = object;
            editPage.itemView.loadForSection(object, "Observers", {});
            editPage.itemView.visible = true;
            var page = editPage.itemView.page;
            verify(page !== null);
            if (id > 0)
                tryVerify(function() { return page.objectId === id && page.nameField.value !== ""; }, 5000);
            else // the new record's columns arrive and the page reads it again
                tryVerify(function() { return updates.count > 0; }, 5000);
            return page;
        }

        function channelEntry(page, index) {
            tryVerify(function() { return page.channels.contentItem.children[0].children.length === 3; }, 5000);
            return page.channels.contentItem.children[0].children[index];
        }

        function test_newRecordShowsOneEmptyCell() {
            var page = open(0);
            compare(cellsOf(page.grid), JSON.stringify([[0, 0, 1, 1, 0, ""]]));
            verify(!page.deleteButton.isEnable);
            // Anything the new record asked for has been answered.
            roundTrip();
            compare(page.channels.contentHeight, 0);
            compare(page.listVideoChannels, null);
        }

        function test_templatesResetBothSizes_data() {
            return [
                { tag: "1x1", index: 0, size: 1, cells: 1 }, { tag: "2x2", index: 1, size: 2, cells: 4 },
                { tag: "3x3", index: 2, size: 3, cells: 9 }, { tag: "3x3 joined", index: 3, size: 3, cells: 6 },
                { tag: "4x4", index: 4, size: 4, cells: 16 }, { tag: "4x4 centre", index: 5, size: 4, cells: 13 },
                { tag: "4x4 corner", index: 6, size: 4, cells: 8 }
            ];
        }

        function test_templatesResetBothSizes(data) {
            var page = open(5);
            page.rowsField.text = "7";
            page.columnsField.text = "9";
            var button = page.templateButtons.itemAt(data.index);
            mouseClick(button);
            compare(page.rowsField.text, String(data.size));
            compare(page.columnsField.text, String(data.size));
            compare(JSON.parse(cellsOf(page.grid)).length, data.cells);
            compare(page.grid.items().length, data.size * data.size);
        }

        function test_sizeFieldsNeverBelowOne() {
            var page = open(5);
            page.rowsField.text = "0";
            compare(page.rowsField.text, "1");
            page.columnsField.text = "";
            compare(page.columnsField.text, "1");
            page.rowsField.text = "2";
            page.columnsField.text = "3";
            page.applyFreeSize();
            compare(JSON.parse(cellsOf(page.grid)).length, 6);
            compare(JSON.parse(page.grid.toJson()).columns.count, 3);
        }

        function test_channelListTintsByState() {
            var page = open(5);
            var names = [], tints = [];
            for (var i = 0; i < 3; ++i) {
                var entry = channelEntry(page, i);
                names.push(entry.channelName);
                tints.push(String(entry.tint));
                compare(entry.y, 30 * i);
            }
            compare(names, ["Gate", "Yard", "Hall"]);
            compare(tints, ["#6bc57f", "#b8623d", "#cdcbc6"]);
            compare(page.channels.contentHeight, 90);
        }

        function test_dropOnCellPlaysTheChannel() {
            var page = open(5);
            var entry = channelEntry(page, 0);
            var cell = page.grid.item(1, 1);
            compare(cell.active(), false);
            var target = cell.mapToItem(entry, cell.width / 2, cell.height / 2);
            mousePress(entry, 20, 15);
            mouseMove(entry, 60, 20, 0, Qt.LeftButton);
            verify(page.dragMark.visible);
            mouseMove(entry, target.x, target.y, 0, Qt.LeftButton);
            compare(entry.target, cell);
            mouseRelease(entry, target.x, target.y);
            verify(!page.dragMark.visible);
            compare(cell.active(), true);
            compare(cell.channelName(), "Gate");
            tryVerify(function() { return peer.playedChannels().indexOf(1) >= 0; }, 5000);
            verify(cell.player().isClosable);
        }

        function test_dropOnHeadersDoesNothing() {
            var page = open(5);
            var entry = channelEntry(page, 1);
            var before = page.grid.toJson();
            var header = page.grid.mapToItem(entry, 100, 8);
            mousePress(entry, 20, 15);
            mouseMove(entry, header.x, header.y, 0, Qt.LeftButton);
            compare(entry.target, null);
            mouseRelease(entry, header.x, header.y);
            compare(page.grid.toJson(), before);
        }

        function test_saveSendsTrimmedNameAndLayout() {
            var page = open(5);
            compare(cellsOf(page.grid), JSON.stringify([[0, 0, 1, 1, 1, "Gate"], [0, 1, 1, 1, 2, "Yard"],
                                                        [1, 0, 1, 1, 3, "Hall"], [1, 1, 1, 1, 0, ""]]));
            page.nameField.setValue("  Entrance 2  ");
            page.save();
            tryVerify(function() { return peer.calls("updateData(section, params)") === 1; }, 5000);
            var params = peer.lastParams("updateData(section, params)")[0];
            compare(params[":name"], "Entrance 2");
            compare(params[":settings"], page.grid.toJson());
            compare(params[":id"], 5);
        }

        function test_insertOfNewLayout() {
            var page = open(0);
            page.nameField.setValue("Lobby ");
            mouseClick(page.templateButtons.itemAt(1));
            compare(page.rowsField.text, "2");
            page.save();
            tryVerify(function() { return peer.calls("insertData(section, params)") === 1; }, 5000);
            var params = peer.lastParams("insertData(section, params)")[0];
            compare(params[":name"], "Lobby");
            compare(JSON.parse(params[":settings"]).rows.count, 2);
            verify(params[":id"] === undefined);
            // Read back with its id, the layout offers the server's channels.
            tryVerify(function() { return page.objectId > 0; }, 5000);
            verify(page.deleteButton.isEnable);
            channelEntry(page, 0);
        }

        function test_emptyNameShowsTheRequiredFieldMessage() {
            var page = open(0);
            var messages = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'messageCreated' }", root);
            messages.target = provider.dataProvider();
            page.nameField.setValue("");
            page.save();
            compare(messages.count, 1);
            compare(messages.signalArguments[0][0], 2);
            compare(messages.signalArguments[0][1], "Observer`s save error...");
            compare(messages.signalArguments[0][2], "Not all required fields are filled in");
            roundTrip();
            compare(peer.calls("insertData(section, params)"), 0);
        }
    }

    TestCase {
        name: "ObserverScreen"
        when: windowShown

        property var record: null
        readonly property string peerLayout: peer.layout()

        function screenOf(id) {
            record = provider.getItem("Observers", id, 1);
            peer.setScreenObject(record);
            var loader = createTemporaryObject(screenComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            return loader;
        }

        function cleanup() {
            peer.setScreenObject(null);
            if (record)
                record.deleteThis();
            record = null;
        }

        function test_showsTheSavedCellsAndChannels() {
            peer.clearCalls();
            var page = screenOf(5).item;
            tryCompare(page, "objectSettings", peerLayout, 5000);
            compare(cellsOf(page.grid), JSON.stringify([[0, 0, 1, 1, 1, "Gate"], [0, 1, 1, 1, 2, "Yard"],
                                                        [1, 0, 1, 1, 3, "Hall"], [1, 1, 1, 1, 0, ""]]));
            verify(!page.grid.editMode);
            compare(page.grid.item(0, 1).player().caption, "Yard");
            tryVerify(function() { return peer.playedChannels().length >= 3; }, 5000);
            compare(peer.playedChannels().slice().sort(), [1, 2, 3]);
            var cell = page.grid.item(1, 0);
            compare(cell.width, (800 - 10) / 2);
            compare(cell.player().width, cell.width - 2);
        }

        function test_unreadableSettingsShowOneEmptyCell() {
            var page = screenOf(6).item;
            tryCompare(page, "objectSettings", "rows: 2", 5000);
            compare(cellsOf(page.grid), JSON.stringify([[0, 0, 1, 1, 0, ""]]));
        }

        function test_channelGoneFromTheServerIsStillAsked() {
            peer.clearCalls();
            var page = screenOf(7).item;
            tryVerify(function() { return page.grid.item(0, 0).active(); }, 5000);
            compare(page.grid.item(0, 0).player().caption, "Gone");
            tryVerify(function() { return peer.playedChannels().indexOf(99) >= 0; }, 5000);
        }

        function test_fullScreenFillsThePageAndGoesBack() {
            var loader = screenOf(5);
            var page = loader.item;
            tryCompare(page, "objectSettings", peerLayout, 5000);
            var cell = page.grid.item(0, 1);
            var player = cell.player();
            player.position = 1;
            compare(page.grid.isFullscreen, true);
            compare(player.parent, page.fullscreen.container);
            compare(Qt.rect(player.x, player.y, player.width, player.height), Qt.rect(0, 0, 800, 600));
            verify(page.fullscreen.visible);
            loader.width = 900;
            loader.height = 650;
            compare(player.width, 900);
            compare(player.height, 650);
            compare(page.fullscreen.container.width, 900);
            player.position = 0;
            compare(page.grid.isFullscreen, false);
            compare(player.parent, cell);
            compare(Qt.rect(player.x, player.y, player.width, player.height),
                    Qt.rect(1, 1, cell.width - 2, cell.height - 2));
            compare(cell.width, (900 - 10) / 2);
        }

        function test_resolutionMenuOfferedClasses() {
            var page = screenOf(5).item;
            var cell = createTemporaryObject(cellComponent, page);
            cell.player.offered = [2, 3];
            var menu = page.showDimentions(cell.player);
            compare(menu.height, 72);
            var shown = [];
            for (var i = 0; i < menu.children.length; ++i) {
                var child = menu.children[i];
                if (child.visible && child.text !== undefined)
                    shown.push([child.y, child.text]);
            }
            shown.sort(function(a, b) { return a[0] - b[0]; });
            compare(JSON.stringify(shown), JSON.stringify([[0, "Auto"], [24, "VGA"], [48, "HD"]]));
            compare(page.popup.container.x, 100 + 1 + 298 - 75);
            compare(page.popup.container.y, 50 + 1 + 200 - 35 - 72);
            mouseClick(menu.children[2]); // the VGA button of the repeater
            compare(cell.player.chosen, 2);
        }
    }

    TestCase {
        name: "ObserverRow"
        when: windowShown

        function test_rowNameAndWaiting() {
            var loader = createTemporaryObject(rowComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            var row = loader.item;
            compare(row.section(), "Observers");
            compare(row.id(), 0);
            row.setWaiting(true);
            verify(row.waiting);
            row.setWaiting(false);
            verify(!row.waiting);
        }

        // A layout's name starts beside the icon, however wide the row.
        function test_rowNameStartsBesideTheIcon() {
            var loader = createTemporaryObject(rowComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            var row = loader.item;
            row.width = 300;
            var model = { itemName: function(index) { return "Lobby"; }, itemId: function(index) { return 1; } };
            row.treeModel = model;
            row.modelIndex = {};
            var name = findChild(row, "name");
            compare(name.text, "Lobby");
            compare(name.x, 30);
            compare(name.width, 270);
            verify(name.horizontalAlignment === Text.AlignLeft);
        }
    }
}
