import QtQuick 2.12
import QtTest 1.12

Item {
    id: root
    width: 1200
    height: 800

    // A stand-in for the section page around an editor: the required-field
    // check the editors ask of it.
    Item {
        id: editView
        anchors.fill: parent
        property var popup: null
        function checkItems() { return true; }
        function loadComplite(section, id) {}
    }

    // One item of each kind the property bubble edits.
    readonly property string everyKind: "<!DOCTYPE plan>\n<scene>\n"
        + "<element type=\"BACKGROUND\" sx=\"600\" sy=\"400\" ex=\"700\" ey=\"480\"/>\n"
        + "<element type=\"WALL\" sx=\"30\" sy=\"30\" ex=\"300\" ey=\"30\" wallType=\"1\" color=\"#6D7480\"/>\n"
        + "<element type=\"DOOR\" sx=\"60\" sy=\"150\" ex=\"120\" ey=\"150\" channelId=\"7\"/>\n"
        + "<element type=\"AREA\" sx=\"200\" sy=\"200\" ex=\"400\" ey=\"350\" objectId=\"3\"/>\n"
        + "<element type=\"LABEL\" sx=\"450\" sy=\"100\" ex=\"600\" ey=\"100\" text=\"Hall\" size=\"14\"/>\n"
        + "<element type=\"CAMERA\" sx=\"500\" sy=\"250\" ex=\"523\" ey=\"273\" channelId=\"5\"/>\n"
        + "</scene>\n"

    function count(text, type) {
        return text.split("type=\"" + type + "\"").length - 1;
    }

    TestCase {
        id: editor
        name: "PlanEditor"
        when: windowShown

        // Waits until server `server` has answered a call sent behind every
        // call the page made so far.
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 5000, "a round trip to server " + server);
        }

        property var page: null

        function cleanup() {
            if (page)
                setup.closePage(page);
            page = null;
            peers.clearCalls();
        }

        function open(id, server) {
            page = setup.openPage("Items/Plans", id, server === undefined ? 1 : server, editView);
            verify(page !== null, "the editor opens");
            page.width = root.width;
            page.height = root.height;
            if (id > 0)
                tryVerify(function() { return page.objectId === id && page.objectCaption !== ""; }, 10000, "the record is read");
            return page;
        }

        function button(name) {
            return findChild(page.tools, "tool_" + name);
        }

        function test_toolButtonsSetTheModes_data() {
            return [
                { tag: "walls", mode: "wallsMode", key: Qt.Key_1 },
                { tag: "doors", mode: "doorsMode", key: Qt.Key_2 },
                { tag: "windows", mode: "windowsMode", key: Qt.Key_3 },
                { tag: "areas", mode: "areasMode", key: Qt.Key_4 },
                { tag: "labels", mode: "labelsMode", key: Qt.Key_5 },
                { tag: "cameras", mode: "camerasMode", key: Qt.Key_6 },
                { tag: "backgrounds", mode: "backgroundsMode", key: Qt.Key_7 }
            ];
        }

        function test_toolButtonsSetTheModes(data) {
            open(1);
            verify(button("edit").isChecked, "select is checked at first");
            mouseClick(button(data.tag));
            verify(page.scene[data.mode], "the button sets " + data.mode);
            for (var i = 0; i < page.toolNames.length; ++i)
                compare(button(page.toolNames[i]).isChecked, page.toolNames[i] === data.tag, page.toolNames[i]);
            mouseClick(button("edit"));
            verify(page.scene.editMode, "select sets the edit mode");
            verify(button("edit").isChecked && !button(data.tag).isChecked);

            // The scene's shortcut checks the same button.
            page.scene.forceActiveFocus();
            keyClick(data.key, Qt.ControlModifier);
            verify(page.scene[data.mode], "Ctrl+key sets " + data.mode);
            verify(button(data.tag).isChecked && !button("edit").isChecked, "Ctrl+key checks the button");
        }

        function test_saveWritesTheRecord_data() {
            return [
                { tag: "update of plan 1", id: 1, fn: "updateData(section, params)", angle: 15, scale: 80, h: 4, v: 6 },
                { tag: "new plan", id: 0, fn: "insertData(section, params)", angle: 0, scale: 100, h: 0, v: 0 }
            ];
        }

        function test_saveWritesTheRecord(data) {
            open(data.id);
            page.nameField.value = "  План 2  ";
            page.descriptionField.value = "Склад";
            page.scene.loadXML(root.everyKind);
            peers.clearCalls();
            mouseClick(page.saveButton);
            tryVerify(function() { return peers.calls(1, data.fn) === 1; }, 5000, data.fn);
            var sent = peers.lastParams(1, data.fn);
            compare(peers.lastSection(1, data.fn), "Plans");
            compare(sent[":name"], "План 2");
            compare(sent[":description"], "Склад");
            compare(sent[":content"], page.scene.createXML());
            compare(count(sent[":content"], "DOOR"), 1);
            compare(Number(sent[":angle"]), data.angle);
            compare(Number(sent[":scale"]), data.scale);
            compare(Number(sent[":horizontal"]), data.h);
            compare(Number(sent[":vertical"]), data.v);
            compare(sent[":id"] === undefined ? 0 : Number(sent[":id"]), data.id);
            compare(peers.updates(), 1, "the provider re-reads its lists");
        }

        function test_emptyNameIsRefused() {
            open(1);
            page.nameField.value = "   ";
            mouseClick(page.saveButton);
            compare(peers.messages(), ["2|Plan`s save error|Not all required fields are filled in"]);
            roundTrip(1);
            compare(peers.calls(1, "updateData(section, params)"), 0);
            compare(peers.updates(), 0);
        }

        function test_deleteAsksFirst() {
            open(5);
            verify(page.deleteButton.enabled);
            mouseClick(page.deleteButton);
            verify(page.confirmation.visible);
            compare(findChild(page.confirmation, "confirmationText").text,
                    "The current territory plan will be deleted! Continue?");
            mouseClick(page.confirmCancel);
            verify(!page.confirmation.visible);
            roundTrip(1);
            compare(peers.calls(1, "deleteData(section, params)"), 0, "Cancel deletes nothing");

            mouseClick(page.deleteButton);
            mouseClick(page.confirmOk);
            verify(!page.confirmation.visible);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 5000);
            compare(peers.lastSection(1, "deleteData(section, params)"), "Plans");
            compare(Number(peers.lastParams(1, "deleteData(section, params)")[":id"]), 5);
            compare(peers.updates(), 1);
        }

        function test_newPlanHasNoDelete() {
            open(0);
            verify(!page.deleteButton.enabled);
            mouseClick(page.deleteButton);
            verify(!page.confirmation.visible);
        }

        // Selects the item of that kind by a press on it and gives its editor.
        function select(x, y, type) {
            // The bubble of the last item would take the press.
            page.deleteComponents();
            page.flickable.contentX = 0;
            page.flickable.contentY = 0;
            mouseClick(page.scene, x, y);
            tryVerify(function() { return page.propertyPopup.visible && page.propertyEditor.item; }, 3000,
                      "the bubble shows for " + type);
            compare(page.scene.currentItem().typeNumber(), type);
            return page.propertyEditor.item;
        }

        function test_propertyEditorsWriteTheirKeys() {
            open(2);
            page.scene.loadXML(root.everyKind);
            var item;

            var wall = select(150, 30, 3);
            compare(wall.objectName, "wallEditor");
            wall.kind.value = 3;
            wall.kind.changed();
            wall.colour.selectItem("#EE534E");
            item = page.scene.currentItem();
            compare(Number(item.data("wallType")), 3);
            compare(String(item.data("color")).toUpperCase(), "#EE534E");

            var door = select(90, 150, 4);
            door.first.value = 8;
            door.first.view = "Выход";
            door.first.changed();
            door.second.value = 7;
            door.second.view = "Вход";
            door.second.changed();
            item = page.scene.currentItem();
            compare(Number(item.data("channelId")), 8);
            compare(item.data("channelName"), "Выход");
            compare(Number(item.data("channelId2")), 7);
            compare(item.data("channelName2"), "Вход");
            mouseClick(findChild(door, "flipHorizontalButton"));
            verify(Boolean(item.data("flipHorizontal")));
            mouseClick(findChild(door, "flipVerticalButton"));
            verify(Boolean(item.data("flipVertical")));
            mouseClick(door.openButton);
            verify(setup.doorOpen(page.scene, 8), "the open preview shows");
            mouseClick(door.openButton);
            verify(!setup.doorOpen(page.scene, 8), "and hides again");

            var area = select(300, 300, 2);
            area.zone.value = 4;
            area.zone.view = "Склад";
            area.zone.changed();
            area.colour.selectItem("#42A5F6");
            area.opacityField.value = "120";
            area.opacityField.changed();
            item = page.scene.currentItem();
            compare(Number(item.data("objectId")), 4);
            compare(item.data("objectName"), "Склад");
            compare(String(item.data("color")).toUpperCase(), "#42A5F6");
            compare(Number(item.data("opacity")), 120);

            var label = select(520, 107, 6);
            label.textField.text = "Холл";
            label.textField.forceActiveFocus();
            label.textField.text = "Холл 2";
            label.family.view = "DejaVu Sans";
            label.family.changed();
            label.sizeField.value = "20";
            label.sizeField.changed();
            mouseClick(findChild(label, "boldButton"));
            mouseClick(findChild(label, "italicButton"));
            item = page.scene.currentItem();
            compare(item.data("text"), "Холл 2");
            compare(item.data("font"), "DejaVu Sans");
            compare(Number(item.data("size")), 20);
            verify(Boolean(item.data("bold")) && Boolean(item.data("italic")));

            var camera = select(511, 261, 7);
            camera.channel.value = 5;
            camera.channel.view = "Камера холла";
            camera.channel.changed();
            camera.stream.setValue(2);
            camera.stream.changed();
            item = page.scene.currentItem();
            compare(Number(item.data("channelId")), 5);
            compare(item.data("channelName"), "Камера холла");
            compare(Number(item.data("stream")), 0, "the main stream is 0");

            var background = select(650, 440, 1);
            var picture = peers.pictureUrl("floor.png");
            background.file.selectItem(picture, "", "");
            item = page.scene.currentItem();
            compare(item.data("src"), peers.hexOf(picture));
            compare(item.data("name"), "floor.png");

            // The written keys travel in the document.
            var document = page.scene.createXML();
            verify(document.indexOf("wallType=\"3\"") > 0, document);
            verify(document.indexOf("objectId=\"4\"") > 0);
            verify(document.indexOf("name=\"floor.png\"") > 0);
        }

        function test_characteristicsButtonHidesTheBubble() {
            open(2);
            page.scene.loadXML(root.everyKind);
            select(150, 30, 3);
            mouseClick(page.characteristicsButton);
            verify(!page.propertyPopup.visible);
            mouseClick(page.scene, 90, 150);
            verify(!page.propertyPopup.visible, "no bubble while unchecked");
        }

        function test_importAndExport() {
            open(2);
            page.scene.loadXML(root.everyKind);
            var target = peers.fileUrl("export.xml");
            verify(page.exportFile(target));
            var written = peers.readFile(target);
            compare(written, page.scene.createXML());
            compare(count(written, "CAMERA"), 1);

            var source = peers.fileUrl("import.xml", "<!DOCTYPE plan>\n<scene>\n"
                + "<element type=\"WALL\" sx=\"10\" sy=\"10\" ex=\"90\" ey=\"10\"/>\n"
                + "<element type=\"WALL\" sx=\"10\" sy=\"10\" ex=\"10\" ey=\"90\"/>\n</scene>\n");
            verify(page.importFile(source));
            var now = page.scene.createXML();
            compare(count(now, "WALL"), 2);
            compare(count(now, "DOOR"), 0);
            verify(!page.importFile(peers.fileUrl("missing.xml")), "a missing file is refused");
            compare(count(page.scene.createXML(), "WALL"), 2, "and changes nothing");
        }

        // Records whose content cannot give a plan, and a new record.
        function test_badRecordsOpenEmpty_data() {
            return [
                { tag: "empty content", id: 2, walls: 0 },
                { tag: "malformed content", id: 3, walls: 0 },
                { tag: "2 MB content", id: 4, walls: 1 },
                { tag: "id 0", id: 0, walls: 0 }
            ];
        }

        function test_badRecordsOpenEmpty(data) {
            open(data.id);
            compare(count(page.scene.createXML(), "WALL"), data.walls);
            compare(count(page.scene.createXML(), "DOOR"), 0);
            compare(page.objectScale, 100);
            verify(page.modelChannels !== null && page.modelAreas !== null && page.modelVideoChannels !== null);
        }

        function test_noRightsLeaveTheChoosersEmpty() {
            open(1, 2);
            compare(page.objectServer, 2);
            compare(page.modelAreas, null);
            compare(page.modelChannels, null);
            compare(page.modelVideoChannels, null);
            page.scene.loadXML(root.everyKind);
            var door = select(90, 150, 4);
            verify(!door.first.isEnable && !door.second.isEnable);
            var area = select(300, 300, 2);
            verify(!area.zone.isEnable);
            area.colour.selectItem("#42A5F6");
            compare(String(page.scene.currentItem().data("color")).toUpperCase(), "#42A5F6", "the rest still edits");
        }

        function test_loadedPlanIsNotReloaded() {
            open(1);
            page.scene.loadXML(root.everyKind);
            page.object.updated();
            compare(count(page.scene.createXML(), "CAMERA"), 1, "the record's update does not reload the editor");
        }
    }

    TestCase {
        id: monitor
        name: "PlanView"
        when: windowShown

        property var page: null

        function cleanup() {
            if (page)
                setup.closePage(page);
            page = null;
            peers.clearCalls();
        }

        // A call of the test's own behind every call made so far: once it is
        // answered, the server has seen them all and the page has had their answers.
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 10000, "a round trip to server " + server);
        }

        function open(id, server) {
            page = setup.openPage("PlanView", id, server === undefined ? 1 : server, root);
            verify(page !== null, "the page opens");
            page.width = root.width;
            page.height = root.height;
            tryVerify(function() { return page.objectContent !== ""; }, 10000, "the plan is read");
            var visits = page.scene.visitsList();
            if (visits)
                tryVerify(function() { return visits.isLoaded(); }, 5000);
            tryVerify(function() { var v = page.scene.visitModel(3); return v && v.recordsCount() === 2; }, 5000,
                      "the office's visitors");
            page.flickable.cancelFlick();
            page.flickable.contentX = 0;
            page.flickable.contentY = 0;
            return page;
        }

        function test_searchReachesTheScene() {
            open(1);
            page.searchInput.text = "смирнова";
            tryVerify(function() { return setup.flashStep(page.scene, 3) === 1; }, 2000, "the office flashes");
            mouseClick(page.clearButton);
            compare(page.searchInput.text, "");
            // Its flash no longer runs: nothing lights it again.
            tryVerify(function() { return !setup.flashing(page.scene, 3); }, 10000, "clear stops the flash");
            compare(setup.flashStep(page.scene, 3), 0, "clear stops the flash");
        }

        function test_zoomKeepsTheCentre() {
            open(1);
            mouseClick(page.settingsButton);
            verify(page.zoomPanel.visible);
            page.flickable.contentX = 300;
            page.flickable.contentY = 200;
            var cx = (300 + page.flickable.width / 2) / page.zoom;
            var cy = (200 + page.flickable.height / 2) / page.zoom;
            page.zoomSlider.value = 50;
            fuzzyCompare(page.zoom, 1.5, 0.0001);
            compare(page.zoomText.text, "50%");
            fuzzyCompare(page.flickable.contentWidth, 3000, 0.5);
            fuzzyCompare((page.flickable.contentX + page.flickable.width / 2) / 1.5, cx, 0.5);
            fuzzyCompare((page.flickable.contentY + page.flickable.height / 2) / 1.5, cy, 0.5);
            fuzzyCompare(page.scene.scale, 1.5, 0.0001);
            page.zoomSlider.value = -100;
            fuzzyCompare(page.zoom, 0.03, 0.0001, "never below 0.03");
            page.zoomSlider.value = -33.7;
            compare(page.zoomText.text, "-33%");
            mouseClick(page.settingsButton);
            verify(!page.zoomPanel.visible);
        }

        // The demo's floor plan (plan 6) on a page whose view is 400 x 300,
        // centred on the plan's point (240, 165): its background picture
        // covers (20, 20) to (460, 310), its outer walls of #6D7480, 15
        // thick, run on x = 30 and 450 and y = 30 and 300. The slider is
        // dragged from 0 through every fifth value to each value of the path;
        // at each the plan is drawn at that scale about its top-left corner,
        // that point at the centre of the view as far as the content allows.
        function test_zoomDrawsThePlan_data() {
            return [
                { tag: "-100", path: [-100] },
                { tag: "-50", path: [-50] },
                { tag: "50", path: [50] },
                { tag: "85", path: [85] },
                { tag: "100", path: [100] },
                { tag: "-100 and back to 0", path: [-100, 0] },
                { tag: "85, 100 and back to 0", path: [85, 100, 0] }
            ];
        }

        function test_zoomDrawsThePlan(data) {
            page = setup.openPage("PlanView", 6, 1, root);
            verify(page !== null);
            page.width = 400;
            page.height = 342;
            tryVerify(function() { return page.objectContent !== ""; }, 10000, "the plan is read");
            // Its icon reaches over the view's first row.
            page.clearButton.visible = false;
            var view = page.flickable;
            view.cancelFlick();
            compare(view.width, 400);
            compare(view.height, 300);
            view.contentX = 240 - 200;
            view.contentY = 165 - 150;
            var walls = [[30, 165], [450, 165], [180, 30], [150, 300]];
            var value = 0;
            for (var i = 0; i < data.path.length; ++i) {
                var target = data.path[i];
                while (value !== target) {
                    value += target > value ? Math.min(5, target - value) : -Math.min(5, value - target);
                    page.zoomSlider.value = value;
                }
                var s = Math.max(0.03, 1 + target / 100);
                fuzzyCompare(page.scene.scale, s, 0.0001);
                var x = Math.max(0, Math.min(240 * s - 200, 2000 * s - 400));
                var y = Math.max(0, Math.min(165 * s - 150, 2000 * s - 300));
                fuzzyCompare(view.contentX, x, 1, "x at " + target);
                fuzzyCompare(view.contentY, y, 1, "y at " + target);
                // What of the plan's picture the view shows.
                var box = Qt.rect(20 * s - x, 20 * s - y, 440 * s, 290 * s);
                var name = "zoom-" + data.tag.replace(/[^-0-9]+/g, "_") + "-" + target;
                var drawn = function() {
                    if (!setup.grabShown(view, name))
                        return false;
                    var ink = setup.inkBox(page.color);
                    if (Math.abs(ink.x - Math.max(0, box.x)) > 3 || Math.abs(ink.y - Math.max(0, box.y)) > 3
                        || Math.abs(ink.x + ink.width - Math.min(400, box.x + box.width)) > 3
                        || Math.abs(ink.y + ink.height - Math.min(300, box.y + box.height)) > 3)
                        return false;
                    // The walls' middles, where they lie in view, from half the size on.
                    for (var w = 0; s >= 0.5 && w < walls.length; ++w) {
                        var px = Math.round(walls[w][0] * s - x), py = Math.round(walls[w][1] * s - y);
                        if (px >= 0 && py >= 0 && px < 400 && py < 300 && !setup.shows(px, py, "#6D7480"))
                            return false;
                    }
                    return true;
                };
                tryVerify(drawn, 10000, "the plan drawn at " + target + " %, its picture at " + box
                          + " in the view (see " + name + ".png)");
            }
        }

        // The doors of the plan: 7 alone; 7 and 8; 9 (disabled) and 8; 9 and 77 (unknown).
        function test_doorPopups_data() {
            return [
                { tag: "one enabled channel", x: 112, kind: "DoorManager", width: 220, channels: [7] },
                { tag: "two enabled channels", x: 222, kind: "DoorsManager", width: 460, channels: [7, 8] },
                { tag: "one of two enabled", x: 322, kind: "DoorManager", width: 220, channels: [8] },
                { tag: "none enabled, one unknown", x: 402, kind: "", width: 0, channels: [] }
            ];
        }

        function test_doorPopups(data) {
            open(1);
            tryVerify(function() { var c = page.scene.skudChannel(7); return c && c.isEnable(); }, 5000, "live states");
            mouseClick(page.scene, data.x, 30);
            if (data.kind === "") {
                // Whatever the click asked of the server has been answered.
                roundTrip(1);
                compare(page.popups.children.length, 0, "nothing opens");
                return;
            }
            tryVerify(function() { return page.popupItem !== null; }, 2000, "a popup opens");
            var holder = page.popupItem;
            compare(holder.width, data.width);
            var manager = holder.children[0];
            if (data.kind === "DoorManager") {
                compare(manager.channel.id(), data.channels[0]);
                peers.clearCalls();
                mouseClick(manager.entryButton);
                tryVerify(function() { return peers.calls(1, "openDoorEntry(params)") === 1; }, 5000);
                compare(Number(peers.lastParams(1, "openDoorEntry(params)")["channel"]), data.channels[0]);
            } else {
                compare(manager.channel1.id(), data.channels[0]);
                compare(manager.channel2.id(), data.channels[1]);
            }
            // A popup that would pass the right edge goes to the left of the point.
            page.viewDoorManager(7, 1100, 30);
            compare(page.popupItem.x, 1100 - 220);
        }

        function test_areaPopupListsTheVisitors() {
            open(1);
            mouseClick(page.scene, 135, 168);
            tryVerify(function() { return page.popupItem !== null && page.popupItem.objectName === "popupComponent"; }, 2000,
                      "the area popup opens");
            var popup = page.popupItem;
            compare(popup.width, 310);
            compare(popup.height, 360);
            compare(popup.area, 3);
            compare(popup.server, 1);
            compare(popup.count, 2);
            compare(popup.countText.text, "2 visitors");
            tryVerify(function() { return findChild(popup.list, "visitRow") !== null; }, 2000, "rows are drawn");
            peers.pushVisit(1, { "operation": "insert", "id": 9, "actual": 1, "area_id": 3, "person_id": 8,
                                 "person_name": "Новиков", "post_id": 1, "post_name": "Инженер", "district_id": 1,
                                 "district_name": "Отдел 5", "photo": "", "start": "2026-03-01 09:00:00" });
            tryCompare(popup.countText, "text", "3 visitors", 5000);
            var image = grabImage(page);
            image.save(setup.outputPath("monitoring-area"));
        }

        function test_badRecords_data() {
            return [
                { tag: "empty content", id: 2 },
                { tag: "malformed content", id: 3 },
                { tag: "id 0", id: 0 }
            ];
        }

        // The page opens and stays usable: search and zoom work without a plan.
        function test_badRecords(data) {
            page = setup.openPage("PlanView", data.id, 1, root);
            verify(page !== null);
            // The record's reading has been answered.
            roundTrip(1);
            compare(page.scene.createXML().indexOf("<element"), -1);
            page.searchInput.text = "x";
            page.zoomSlider.value = 20;
            fuzzyCompare(page.zoom, 1.2, 0.0001);
        }

        function test_bigRecord() {
            page = setup.openPage("PlanView", 4, 1, root);
            tryVerify(function() { return page.objectContent.length > 2000000; }, 10000);
            compare(count(page.scene.createXML(), "WALL"), 1);
        }

        function test_noRightsLeaveTheChoosersEmpty() {
            page = setup.openPage("PlanView", 1, 2, root);
            tryVerify(function() { return page.objectContent !== ""; }, 10000);
            compare(page.modelAreas, null);
            compare(page.modelChannels, null);
            compare(page.modelVideoChannels, null);
            compare(count(page.scene.createXML(), "DOOR"), 4, "the plan is drawn all the same");
        }
    }
}
