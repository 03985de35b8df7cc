import QtQuick 2.12
import QtTest 1.12

Item {
    id: root
    width: 1200
    height: 700

    Component {
        id: pageComponent
        Loader { anchors.fill: parent }
    }

    // Access events coming in while a test runs, one every 25 ms.
    Timer {
        id: feeder
        interval: 25
        repeat: true
        property int next: 20000
        onTriggered: journalPeer.push("Events", { "operation": "insert", "id": next++, "period": "now", "type": 1 })
    }

    TestCase {
        name: "JournalPages"
        when: windowShown

        function openPage(view, section) {
            journalPeer.newModel(section);
            var host = createTemporaryObject(pageComponent, root, { "source": "qrc:/Dialogs/" + view + ".qml" });
            tryVerify(function() { return host.item !== null; }, 5000, view + " loads");
            var page = host.item;
            var journal = section === "Activity" ? page.activityModel : page.eventsModel;
            tryVerify(function() { return journal.recordsCount() > 0; }, 5000, "the journal's map arrives");
            return page;
        }

        function journalOf(page) {
            return page.activityModel !== undefined ? page.activityModel : page.eventsModel;
        }

        function find(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i) {
                var found = find(children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        function shownChoices(page) {
            var column = page.filters.contentItem.children[0].children;
            var choices = column[column.length - 1].children;
            var names = [];
            var previous = null;
            for (var i = 0; i < choices.length; ++i) {
                if (!choices[i].visible)
                    continue;
                names.push(choices[i].objectName);
                if (previous)
                    compare(choices[i].y, previous.y + previous.height + 6, "no gap above " + choices[i].objectName);
                previous = choices[i];
            }
            return names;
        }

        function choose(control, keys) {
            var values = {};
            for (var i = 0; i < keys.length; ++i)
                values[keys[i]] = { value: keys[i], view: String(keys[i]), icon: "" };
            control.__values = values;
            control.changed();
        }

        function cleanup() {
            feeder.stop();
            journalPeer.setRights({ "SkudDevices": 1, "Persons": 2, "Districts": 2, "Posts": 2 });
        }

        function test_a_controlsFollowTheRights_data() {
            return [
                { tag: "every right", rights: { "SkudDevices": 1, "Persons": 2, "Districts": 1, "Posts": 1 },
                  shown: ["editType", "editDirection", "editDoors", "editDevices", "editPersons", "editDistricts",
                          "editPosts", "editCategory"] },
                { tag: "no rights", rights: {}, shown: ["editType", "editDirection", "editCategory"] },
                { tag: "districts only", rights: { "Districts": 2 },
                  shown: ["editType", "editDirection", "editDistricts", "editCategory"] }
            ];
        }

        function test_a_controlsFollowTheRights(data) {
            journalPeer.setRights(data.rights);
            var page = openPage("EventsView", "Events");
            compare(shownChoices(page), data.shown);
            compare(page.doorsModel !== null, data.rights["SkudDevices"] !== undefined);
            compare(page.postsModel !== null, data.rights["Posts"] !== undefined);
        }

        function test_b_typeAndDoorChoicesAskANewMap() {
            var page = openPage("EventsView", "Events");
            journalPeer.clearCalls();
            choose(find(page, "editType"), [31, 32]);
            tryVerify(function() { return journalPeer.mapCalls("Events") === 1; });
            choose(find(page, "editDoors"), [5]);
            tryVerify(function() { return journalPeer.mapCalls("Events") === 2; });
            var sent = journalPeer.lastMapFilter();
            verify(sent[":filter"].indexOf("(SKUD_Events.[type] = 31 OR SKUD_Events.[type] = 32) AND (SKUD_Events.channel = 5)") > 0,
                   sent[":filter"]);
            compare(journalPeer.refusals().length, 0);
            var events = page.eventsModel.buildFilter(page.editStart.value, page.editEnd.value, "", {}).eventsFilter;
            compare(events.types.length, 0);
        }

        function test_c_startMovesTheEndThenOneNewMap() {
            var page = openPage("EventsView", "Events");
            journalPeer.clearCalls();
            var past = new Date(2026, 2, 9, 8, 30, 0);
            page.editStart.value = past;
            page.editStart.changed();
            var end = page.editEnd.value;
            compare([end.getFullYear(), end.getMonth(), end.getDate(), end.getHours(), end.getMinutes(), end.getSeconds()],
                    [2026, 2, 9, 23, 59, 59]);
            tryVerify(function() { return journalPeer.mapCalls("Events") >= 1; });
            // Two round trips: whatever the first map's answer made the page
            // ask has reached the peer too.
            verify(journalPeer.roundTrip());
            verify(journalPeer.roundTrip());
            compare(journalPeer.mapCalls("Events"), 1);
            compare(journalPeer.lastMapFilter()[":finish"], "2026-03-09 23:59:59");
        }

        // An end before the start: the journal comes out empty and the page
        // says why, once for each filter asked with that period.
        function test_c_reversedPeriodIsShown() {
            var page = openPage("EventsView", "Events");
            var text = "The end of the journal period is before its start.";
            var shown = journalPeer.errorMessages().length;
            var start = new Date();
            start.setHours(23, 0, 0, 0);
            page.editStart.value = start;
            page.editStart.changed();
            compare(journalPeer.errorMessages().length, shown, "a start alone moves the end after it");
            var end = new Date();
            end.setHours(1, 0, 0, 0);
            page.editEnd.value = end;
            page.editEnd.changed();
            compare(journalPeer.errorMessages().slice(shown), [text]);
            tryVerify(function() { return page.eventsModel.recordsCount() === 0; }, 5000, "nothing in the period");
            end.setHours(23, 30, 0, 0);
            page.editEnd.value = end;
            page.editEnd.changed();
            compare(journalPeer.errorMessages().slice(shown), [text]);
        }

        function test_d_searchAndClear() {
            var page = openPage("EventsView", "Events");
            journalPeer.clearCalls();
            page.input.inputText = "O'Brien";
            find(page, "buttonSearch").clicked();
            tryVerify(function() { return journalPeer.mapCalls("Events") === 1; });
            compare(journalPeer.lastMapFilter()[":search_str"], "O'BRIEN");
            verify(journalPeer.lastMapFilter()[":search"].indexOf("'%O''BRIEN%'") > 0);
            find(page, "buttonClear").clicked();
            tryVerify(function() { return journalPeer.mapCalls("Events") === 2; });
            compare(journalPeer.lastMapFilter()[":search"], "");
            compare(journalPeer.lastMapFilter()[":search_str"], "");
            compare(page.input.inputText, "");
        }

        function test_e_followsTheBottom() {
            var page = openPage("EventsView", "Events");
            var table = page.table;
            var flick = table.flickableItem;
            tryVerify(function() { return table.scrolled; });
            tryVerify(function() { return table.scrollAmount() - table.scrollValue() <= 1; }, 5000, "opens at the newest row");
            var before = page.eventsModel.recordsCount();
            var now = new Date();
            journalPeer.push("Events", { "operation": "insert", "id": 5000, "period": "now", "type": 1 });
            tryVerify(function() { return page.eventsModel.recordsCount() === before + 1; });
            tryVerify(function() { return table.scrollAmount() - table.scrollValue() <= 1; }, 5000, "follows a new row");

            flick.contentY = flick.originY + table.scrollAmount() - 71;
            var kept = flick.contentY;
            journalPeer.push("Events", { "operation": "insert", "id": 5001, "period": "now", "type": 1 });
            tryVerify(function() { return page.eventsModel.recordsCount() === before + 2; });
            // The row is announced to the view (at once or with the next rows).
            tryVerify(function() { return table.__rowsSeen === before + 2; }, 10000, "the row reaches the view");
            compare(flick.contentY, kept, "scrolled up by more than 70: the view stays");

            flick.contentY = flick.originY + table.scrollAmount() - 70;
            journalPeer.push("Events", { "operation": "insert", "id": 5002, "period": "now", "type": 1 });
            tryVerify(function() { return page.eventsModel.recordsCount() === before + 3; });
            tryVerify(function() { return table.scrollAmount() - table.scrollValue() <= 1; }, 5000, "within 70: follows");

            // A burst: the rows come to the view together, many more than 70
            // pixels of them, and the view still follows them to the newest.
            for (var id = 5003; id < 5013; ++id)
                journalPeer.push("Events", { "operation": "insert", "id": id, "period": "now", "type": 1 });
            tryVerify(function() { return table.rowCount === before + 13; }, 5000, "the burst reaches the view");
            tryVerify(function() { return table.scrollAmount() - table.scrollValue() <= 1; }, 5000, "follows the burst");
            compare(page.eventsModel.recordsCount(), before + 13);
        }

        // The journal cells of `model` under `item`, appended to `cells`.
        function cellsOf(item, model, cells) {
            if (item.row !== undefined && item.model === model)
                cells.push(item);
            for (var i = 0; i < item.children.length; ++i)
                cellsOf(item.children[i], model, cells);
            return cells;
        }

        // The rows that leave the view under a flood are given to the rows
        // coming into it: every row in view, and each of its cells, shows the
        // row at its place, none the row it showed before.
        function test_e_rowsInViewShowTheirOwnRows() {
            var page = openPage("EventsView", "Events");
            var table = page.table;
            var flick = table.flickableItem;
            tryVerify(function() { return table.scrolled && atTheEnd(table); }, 5000, "opens at the newest row");
            var rows = table.rowCount;
            feeder.start();
            tryVerify(function() { return table.rowCount >= rows + 60; }, 20000, "60 more rows");
            feeder.stop();
            // The last push may still be on its way when the feeder stops.
            var last = feeder.next - 1;
            tryVerify(function() { return table.rowCount === page.eventsModel.recordsCount() && atTheEnd(table)
                                   && Number(page.eventsModel.value(table.rowCount - 1, "id")) === last; },
                      5000, "at the newest row, the last pushed");
            var checked = 0;
            var containers = flick.contentItem.children;
            for (var i = 0; i < containers.length; ++i) {
                var container = containers[i];
                if (!container.visible || container.rowItem === undefined || !container.rowItem
                        || container.y + table.rowHeight <= flick.contentY || container.y >= flick.contentY + flick.height)
                    continue;
                var row = Math.round(container.y / table.rowHeight);
                compare(container.rowItem.rowIndex, row, "the row at " + container.y);
                var cells = cellsOf(container.rowItem, page.eventsModel, []);
                verify(cells.length >= 8, "the cells of row " + row);
                for (var k = 0; k < cells.length; ++k)
                    compare(cells[k].row, row, "a cell of row " + row);
                ++checked;
            }
            verify(checked >= 10, checked + " rows in view checked");
            compare(Number(page.eventsModel.value(table.rowCount - 1, "id")), last, "the newest row is the last pushed");
        }

        function atTheEnd(table) {
            return table.scrollAmount() - table.scrollValue() <= 1;
        }

        // Scrolled up while events come in, the operator goes back to the
        // newest row: the view follows the rows that come after.
        function test_e_reachingTheEndFollowsAgain_data() {
            return [ { tag: "scroll bar dragged past the end" }, { tag: "wheel" }, { tag: "End key" } ];
        }

        function test_e_reachingTheEndFollowsAgain(data) {
            var page = openPage("EventsView", "Events");
            var table = page.table;
            var flick = table.flickableItem;
            tryVerify(function() { return table.scrolled; });
            tryVerify(function() { return atTheEnd(table); }, 5000, "opens at the newest row");
            flick.contentY = flick.originY + table.scrollAmount() / 2;
            var moreRows = function(count) {
                var rows = table.rowCount;
                tryVerify(function() { return table.rowCount >= rows + count; }, 20000, count + " more rows");
            };
            feeder.start();
            moreRows(10);
            verify(!atTheEnd(table), "scrolled up: the view stays");
            if (data.tag === "wheel") {
                mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120 * 2000);
            } else if (data.tag === "End key") {
                table.forceActiveFocus();
                keyClick(Qt.Key_End);
            } else {
                var bar = table.__verticalScrollBar;
                var handle = bar.__panel.subControlRect("handle");
                var x = handle.x + handle.width / 2;
                var groove = bar.__panel.subControlRect("groove");
                var grab = handle.y + handle.height / 2;
                mousePress(bar, x, grab);
                // The last move seen short of the end (a busy program sees
                // only some of them) and rows coming in; let go past the end.
                mouseMove(bar, x, grab + (groove.y + groove.height - handle.y - handle.height) * 0.9);
                moreRows(20);
                mouseRelease(bar, x, bar.height + 200);
            }
            moreRows(10);
            tryVerify(function() { return atTheEnd(table); }, 5000, "at the newest row");
            moreRows(20);
            feeder.stop();
            tryVerify(function() { return atTheEnd(table); }, 5000, "follows the rows after it");
        }

        function test_e_releasedJournalLeavesTheTable() {
            var page = openPage("EventsView", "Events");
            var table = page.table;
            tryVerify(function() { return table.scrolled; });
            verify(table.journal === page.eventsModel);
            var errors = journalPeer.scriptErrors().length;
            page.eventsModel.deleteThis();
            tryVerify(function() { return table.journal === null; }, 5000, "the table lets the released journal go");
            // Its rows gone, the view has moved back to the top, and asked
            // nothing of the journal in its release.
            tryVerify(function() { return table.flickableItem.contentY === table.flickableItem.originY; });
            compare(journalPeer.scriptErrors().slice(errors), []);
        }

        function test_f_cameraPopup() {
            var page = openPage("EventsView", "Events");
            var row = 0;
            tryVerify(function() { return page.eventsModel.rowVisible(page.eventsModel.recordsCount() - 1); });
            row = page.eventsModel.recordsCount() - 1;
            // The generated journal has no cameras: a value of 0 does nothing.
            compare(Number(page.eventsModel.value(row, "entry_camera")), 0);
            page.showCamera(row, "entry_camera");
            verify(!page.videoPopup.visible);
            compare(page.player.state, 0); // stopped

            var noon = new Date();
            noon.setHours(12, 0, 0, 0);
            journalPeer.push("Events", { "operation": "insert", "id": 6000, "period": noon, "type": 1, "entry_camera": 7 });
            tryVerify(function() { return Number(page.eventsModel.value(page.eventsModel.recordsCount() - 1, "entry_camera")) === 7; });
            page.showCamera(page.eventsModel.recordsCount() - 1, "entry_camera");
            verify(page.videoPopup.visible);
            compare(page.player.channel, 7);
            compare(page.player.server, 1);
            compare(page.player.mode, 1);
            compare(page.player.state, 1); // playing
            compare(Qt.formatDateTime(page.player.from, "hh:mm:ss"), "11:59:50");
            compare(Qt.formatDateTime(page.player.to, "hh:mm:ss"), "12:00:10");
            compare([page.videoPopup.x, page.videoPopup.y, page.videoPopup.width, page.videoPopup.height], [50, 80, 400, 300]);
            verify(!page.player.mute);
            verify(!page.player.controlPanel.positionEnable);
            verify(!page.player.controlPanel.calendarEnable);
            // The peer is asked for the event's seconds of camera 7, and a moment later
            // the pop-up shows its picture, not the grey cover of a player without one.
            tryVerify(function() { return journalPeer.playFrom(7) === "11:59:50"; }, 5000);
            var image = null;
            var origin = page.videoPopup.mapToItem(page, 0, 0);
            var probes = 0, pictured = 0;
            var pictureShown = function() {
                image = grabImage(page);
                probes = 0;
                pictured = 0;
                for (var x = origin.x + 20; x < origin.x + 380; x += 36) {
                    for (var y = origin.y + 20; y < origin.y + 280; y += 26) {
                        var c = image.pixel(x, y);
                        ++probes;
                        var offCover = Math.abs(c.r - 0xCF / 255) + Math.abs(c.g - 0xD2 / 255) + Math.abs(c.b - 0xD9 / 255) > 0.15;
                        var offPanel = c.r + c.g + c.b < 2.85;
                        if (offCover && offPanel)
                            ++pictured;
                    }
                }
                return pictured > probes / 2;
            };
            tryVerify(pictureShown, 20000, "the pop-up shows the picture");
            image.save(journalPeer.outputPath("camera-popup"));
            verify(pictured > probes / 2, pictured + " of " + probes + " points show the picture");
            var shade = find(page, "videoShade");
            mouseClick(shade, 600, 500);
            verify(!page.videoPopup.visible);
            compare(page.player.state, 0); // stopped
            compare(page.videoPopup.width, 0);
        }

        function test_g_intercomTypesAndDevice() {
            var page = openPage("IntercomEventsView", "IntercomEvents");
            journalPeer.clearCalls();
            choose(find(page, "editType"), [3, 6]);
            choose(find(page, "editDevices"), [12]);
            tryVerify(function() { return journalPeer.mapCalls("IntercomEvents") === 2; });
            var sent = journalPeer.lastMapFilter()[":filter"];
            verify(sent.indexOf("INTERCOM_Events.period >= '") === 0, sent);
            verify(sent.indexOf("AND (INTERCOM_Events.[type] = 3 OR INTERCOM_Events.[type] = 6) AND (INTERCOM_Events.device = 12)") > 0, sent);
            compare(journalPeer.refusals().length, 0);
        }

        function test_h_activityRecordPanel() {
            var page = openPage("ActivityView", "Activity");
            var model = page.activityModel;
            // Far from the cached window (once the view has told the journal
            // where it stands): nothing is opened.
            tryVerify(function() { return !model.rowVisible(0) || model.recordsCount() < 150; }, 10000,
                      "the window away from the first row");
            verify(!page.openRecord(0));
            journalPeer.clearCalls();
            choose(find(page, "editType"), [8]);
            choose(find(page, "editUsers"), [5]);
            tryVerify(function() { return journalPeer.mapCalls("Activity") === 2; });
            var sent = journalPeer.lastMapFilter()[":filter"];
            verify(sent.indexOf("timestamp >= '") === 0 && sent.indexOf("AND (operation = 8) AND (user = 5)") > 0, sent);
        }

        Component {
            id: panelComponent
            Loader { anchors.fill: parent }
        }

        function test_i_activityProperties_data() {
            return [
                { tag: "door and mode", data: "{\"door\": 5, \"mode\": 2}", text: "door: 5 \nmode: 2 \n" },
                { tag: "empty text", data: "", text: "" },
                { tag: "no JSON", data: "door=5", text: "" },
                { tag: "an array", data: "[1, 2]", text: "" }
            ];
        }

        function test_i_activityProperties(data) {
            var panel = Qt.createComponent("qrc:/Dialogs/Items/Activity.qml");
            compare(panel.status, Component.Ready, panel.errorString());
            var item = panel.createObject(root);
            compare(item.dataLines(data.data), data.text);
            item.destroy();
        }

        // What the operator sees: the filter column, the 1-pixel split line
        // in the border colour, and the table's header band; kept as pictures.
        function test_z_grabs() {
            var views = [["EventsView", "Events"], ["IntercomEventsView", "IntercomEvents"], ["ActivityView", "Activity"]];
            for (var i = 0; i < views.length; ++i) {
                var page = openPage(views[i][0], views[i][1]);
                tryVerify(function() { return page.table.scrolled; });
                var journal = journalOf(page);
                tryVerify(function() { return journal.rowVisible(journal.recordsCount() - 1); }, 5000, "the last rows are loaded");
                var image = null;
                var line = page.filters.width;
                var drawn = function() {
                    image = grabImage(page);
                    return Qt.colorEqual(image.pixel(line, 400), "#E6E6E6") && Qt.colorEqual(image.pixel(line + 300, 44), "#E6E6E6")
                        && Qt.colorEqual(image.pixel(line + 300, 30), "#FAFAFA");
                };
                tryVerify(drawn, 10000, views[i][0] + " drawn");
                image.save(journalPeer.outputPath(views[i][0]));
                verify(Qt.colorEqual(image.pixel(line, 400), "#E6E6E6"), views[i][0] + " split line");
                verify(Qt.colorEqual(image.pixel(line + 300, 44), "#E6E6E6"), views[i][0] + " header line");
                verify(Qt.colorEqual(image.pixel(line + 300, 30), "#FAFAFA"), views[i][0] + " header band");
            }
        }
    }
}
