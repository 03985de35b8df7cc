import QtQuick 2.12
import QtTest 1.2
import "qrc:/Dialogs" as Dialogs
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items
import "qrc:/Scripts/Attendance.js" as JAttendance

// The timesheet page, the production calendar, the accounting rule editors
// and the master against two test peers.
Item {
    id: root
    width: 1300
    height: 800

    // What the item dialogs' pages read of their dialog.
    property var params: ({})
    property int server: 1
    property int uid: 0
    property var dialog: null

    Component { id: timesheetComponent; Dialogs.WorkAccountingView { width: 1300; height: 600 } }
    Component { id: calendarComponent; Dialogs.ProductionCalendarView { width: 1300; height: 800 } }
    Component { id: rulesComponent; Items.WorkAccountingRules { width: 500; height: 600 } }
    Component { id: regimComponent; Items.RegimViolationRules { width: 500; height: 600 } }
    Component { id: absenceComponent; Items.AbsenceReasons { width: 500; height: 600 } }
    // An editor in a section editor, whose item view reports a refresh.
    Component {
        id: hostComponent
        Item {
            id: editView
            property url editor
            readonly property alias page: __loader.item
            property QtObject itemView: QtObject { signal refreshed() }
            function checkItems() { return true; }
            function loadComplite(section, id) {}
            width: 500
            height: 600
            Loader { id: __loader; anchors.fill: parent; source: editView.editor }
        }
    }
    Component { id: masterComponent; Items.WorkAccountingRulesMaster { width: 500; height: 530 } }
    Component { id: holydayComponent; Items.Holyday { width: 500; height: 530 } }
    Component { id: ruleRowComponent; Delegates.WorkAccountingRules { } }
    QtObject { id: closer; property int closed: 0; function close() { ++closed; } }

    TestCase {
        id: test
        name: "TimesheetPages"
        when: windowShown

        readonly property var today: new Date()

        function init() { peers.clearCalls(); }

        // A text on screen under the item: the wanted text whole (a label adds ":").
        function findShownText(item, wanted) {
            if (!item)
                return null;
            if (item.visible && item.width > 0 && typeof item.text === "string" && item.truncated !== true
                    && (item.text === wanted || item.text === wanted + ":"))
                return item;
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i) {
                var found = findShownText(children[i], wanted);
                if (found)
                    return found;
            }
            return null;
        }

        // The timesheet's selection arithmetic

        function test_selection_data() {
            return [
                { tag: "day 1 at its left edge", x: 341, day: 1 },
                { tag: "day 1 at its right edge", x: 374, day: 1 },
                { tag: "day 2", x: 375, day: 2 },
                { tag: "day 5", x: 340 + 35 * 4 + 17, day: 5 },
                { tag: "day 31", x: 340 + 35 * 30 + 1, day: 31 }
            ];
        }
        function test_selection(data) {
            compare(JAttendance.dayAt(data.x, 340), data.day);
        }

        function test_frameAndDrag() {
            compare(JAttendance.frameWidth(5, 5), 47);
            compare(JAttendance.frameWidth(5, 7), 117);
            compare(JAttendance.frameX(340, 5, 0), 340 + 140 - 8);
            compare(JAttendance.frameX(340, 5, 100), 340 + 140 - 8 - 100);
            // Row 0 under the header when not scrolled (offset -45); then half a row scrolled
            // away of the second row.
            compare(JAttendance.frameY(0, -45), 38);
            compare(JAttendance.frameY(2, -45), 38 + 70);
            compare(JAttendance.frameY(2, 17.5 + 35 - 45), 38 + 35 - 17.5);
            compare(JAttendance.dragEnd(5, 3), -1);
            compare(JAttendance.dragEnd(5, 5), 5);
            compare(JAttendance.dragEnd(5, 7), 7);
        }

        function test_caption_data() {
            return [
                { tag: "one day", names: ["Work"], caption: "Work" },
                { tag: "same names once, further ones in lower case", names: ["Work", "Work", "Leave"], caption: "Work, leave" },
                { tag: "compared in lower case", names: ["Leave", "leave"], caption: "Leave" },
                { tag: "three days cut to 13 and dots", names: ["Business trip", "Weekend", "Work"], caption: "Business trip..." },
                { tag: "one long day cut to 3", names: ["Business trip"], caption: "Bus..." }
            ];
        }
        function test_caption(data) {
            compare(JAttendance.selectionCaption(data.names), data.caption);
        }

        function test_description_data() {
            return [
                { tag: "one day", start: 5, end: 5, description: "05.03" },
                { tag: "two days", start: 5, end: 6, description: "05.03 - 06.03" },
                { tag: "three days with the year", start: 5, end: 7, description: "05.03.2024 - 07.03.2024" },
                { tag: "two digits", start: 9, end: 12, description: "09.03.2024 - 12.03.2024" }
            ];
        }
        function test_description(data) {
            compare(JAttendance.selectionDescription(data.start, data.end, 3, 2024), data.description);
        }

        function makeTimesheet() {
            var model = provider.workTimeModel();
            var view = createTemporaryObject(timesheetComponent, root, { treeModel: model });
            tryVerify(function() { return model.isReady(); }, 10000);
            tryCompare(view.loader, "visible", false);
            // The table has laid out its rows (the model's being ready does not say so).
            tryVerify(function() { return view.table.rowAt(400, 45 + 35 + 10) === 1; }, 10000, "the rows laid out");
            return view;
        }

        function test_timesheetCalculates() {
            var view = makeTimesheet();
            var model = view.treeModel;
            compare(model.month(), today.getMonth() + 1);
            compare(model.year(), today.getFullYear());
            var cleared = 0;
            model.cleared.connect(function() { ++cleared; });
            mouseClick(findChild(view, "calculate"));
            tryVerify(function() { return peers.calls(1, "calculateWorktime(params)") === 1; }, 5000);
            compare(peers.lastParams(1, "calculateWorktime(params)"),
                    [{ "month": today.getMonth() + 1, "year": today.getFullYear() }]);
            compare(peers.calls(2, "calculateWorktime(params)"), 0);
            // The peer tells of new results of the month: the table reloads them.
            tryVerify(function() { return cleared === 1; }, 5000);
            tryVerify(function() { return model.isReady(); }, 5000);
            compare(model.result(0, 2), 8);
        }

        // The filter column holds its controls whole, and the table starts right of it.
        function test_timesheetFilterColumnHoldsItsControls() {
            var view = makeTimesheet();
            var pane = findChild(view, "containerFilters");
            var names = ["calculate", "editMonth", "editDistrict"];
            for (var i = 0; i < names.length; ++i) {
                var item = findChild(view, names[i]);
                verify(item.mapToItem(pane, item.width, 0).x <= pane.width,
                       names[i] + " ends at " + item.mapToItem(pane, item.width, 0).x + " of " + pane.width);
            }
            verify(view.table.mapToItem(view, 0, 0).x >= pane.mapToItem(view, pane.width, 0).x, "the table is beside it");
        }

        function test_timesheetColumnsAndLabels() {
            var view = makeTimesheet();
            var days = view.treeModel.daysInMonth();
            compare(view.table.getColumn(31).visible, days >= 29);
            compare(view.table.getColumn(32).visible, days >= 30);
            compare(view.table.getColumn(33).visible, days >= 31);
            compare(view.table.getColumn(1).title, "Last name");
            compare(view.table.getColumn(3).title, "1");
            compare(view.table.columnCount, 34);
        }

        function test_timesheetSelection() {
            var view = makeTimesheet();
            var model = view.treeModel;
            var y = 45 + 35 + 10;
            view.pressAt(340 + 35 * 4 + 10, y);
            compare(view.activeRow, 1);
            compare(view.activeStart, 5);
            compare(view.activeEnd, 5);
            verify(view.editor.visible);
            compare(view.editor.width, 47);
            compare(view.editor.x, 340 + 140 - 8);
            compare(view.editor.y, 38 + 35);
            // Dragging back before the start hides the frame and keeps the end at the start.
            view.dragTo(340 + 35 * 2 + 10);
            verify(!view.editor.visible);
            compare(view.activeEnd, 5);

            view.pressAt(340 + 35 * 4 + 10, 45 + 10);
            compare(view.activeRow, 0);
            view.dragTo(340 + 35 * 6 + 10);
            compare(view.activeEnd, 7);
            compare(view.editor.width, 117);
            var month = model.month();
            var two = function(n) { return n < 10 ? "0" + n : "" + n; };
            compare(view.editorDescription.text, "05." + two(month) + "." + model.year() + " - 07." + two(month) + "."
                    + model.year());
            // Days 5 to 7 of person 101: work, the rule "Leave" on the 6th, work.
            compare(view.editorCaption.text, "Work, leave");
            compare(view.masterParams(), { "month": month, "year": model.year(), "start": 5, "end": 7,
                                           "person": 101, "person_name": "Ivanov Ivan Ivanovich" });
            // A press on the label columns hides the frame.
            view.pressAt(100, 45 + 10);
            verify(!view.editor.visible);
            view.pressAt(340 + 35 * 4 + 10, 45 + 10);
            view.dragTo(340 + 35 * 6 + 10);
            var image = settledGrab(view);
            image.save(testOutputDir + "/timesheet-selection.png");
            // The frame's border stands where the three days begin and end.
            verify(view.editor.visible);
        }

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

        // A grab of the item once `drawn` holds for it (what the test then checks).
        function grabWhen(item, drawn) {
            var image = null;
            tryVerify(function() { image = grabImage(item); return drawn(image); }, 10000, "drawn as expected");
            return image;
        }

        // Where a day cell of a row stands on the page while the table is not scrolled.
        function dayCell(view, row, day) {
            var origin = view.table.mapToItem(view, 0, 0);
            return Qt.rect(origin.x + 340 + 35 * (day - 1), origin.y + 45 + 35 * row, 35, 35);
        }
        // A colour within two and a half steps of another in each channel.
        function near(colour, expected) {
            var a = Qt.darker(colour, 1.0), b = Qt.darker(expected, 1.0);
            return Math.abs(a.r - b.r) < 2.5 / 255 && Math.abs(a.g - b.g) < 2.5 / 255 && Math.abs(a.b - b.b) < 2.5 / 255;
        }
        // `top` drawn over `bottom` at `alpha` (0-255).
        function blend(top, alpha, bottom) {
            var t = Qt.darker(top, 1.0), b = Qt.darker(bottom, 1.0), a = alpha / 255;
            return Qt.rgba(t.r * a + b.r * (1 - a), t.g * a + b.g * (1 - a), t.b * a + b.b * (1 - a), 1);
        }
        // Whether a pixel of the area is at least half-way from the background
        // to the ink, in every channel where the two differ (the edges of small
        // glyphs are mixed with the background).
        function inked(image, area, ink, background) {
            var i = Qt.darker(ink, 1.0), b = Qt.darker(background, 1.0);
            var channels = [[i.r, b.r, "r"], [i.g, b.g, "g"], [i.b, b.b, "b"]];
            for (var y = area.y; y < area.y + area.height; ++y) {
                for (var x = area.x; x < area.x + area.width; ++x) {
                    var p = Qt.darker(image.pixel(x, y), 1.0);
                    var ok = true;
                    for (var c = 0; c < 3 && ok; ++c) {
                        var span = channels[c][0] - channels[c][1];
                        var share = (p[channels[c][2]] - channels[c][1]) / span;
                        ok = Math.abs(span) < 0.02 ? Math.abs(p[channels[c][2]] - channels[c][1]) < 0.1
                                                   : share >= 0.5 && share <= 1.1;
                    }
                    if (ok)
                        return true;
                }
            }
            return false;
        }
        // The code's corner of a cell (top left) and the count's (bottom right).
        function codeArea(cell) { return Qt.rect(cell.x + 3, cell.y + 2, 18, 15); }
        function countArea(cell) { return Qt.rect(cell.x + 22, cell.y + 21, 12, 13); }

        // Days 1 to 10 are working days of the duty; person 101 (row 0) has the
        // rule "BT" (#1E88E5) on the 6th and a count of 8 on the 2nd.
        function test_timesheetDayCells_data() {
            return [
                { tag: "working day on the first row's colour", row: 0, day: 3, background: "#FAFAFA",
                  code: "#B3B3B3", count: false },
                { tag: "the second row a shade darker", row: 1, day: 3, background: "#F8F8F8", code: "#B3B3B3",
                  count: false },
                { tag: "day off", row: 0, day: 12, background: "#F8F1E8", code: "#EE999C", count: false },
                { tag: "rule colour at 0x32 over the row, white code", row: 0, day: 6,
                  background: blend("#1E88E5", 0x32, "#FAFAFA"), code: "#FFFFFF", count: false },
                { tag: "counted day", row: 0, day: 2, background: "#FAFAFA", code: "#B3B3B3", count: true }
            ];
        }
        function test_timesheetDayCells(data) {
            var view = makeTimesheet();
            var cell = dayCell(view, data.row, data.day);
            var free = Qt.point(cell.x + 8, cell.y + 28);
            var image = grabWhen(view, function(shot) {
                return near(shot.pixel(free.x, free.y), data.background)
                        && inked(shot, codeArea(cell), data.code, data.background)
                        && inked(shot, countArea(cell), "#999999", data.background) === data.count;
            });
            verify(near(image.pixel(free.x, free.y), data.background), "background " + image.pixel(free.x, free.y));
            verify(inked(image, codeArea(cell), data.code, data.background), "the code in its colour");
            compare(inked(image, countArea(cell), "#999999", data.background), data.count);
        }

        function test_timesheetDayCellsFollowTheModel() {
            var view = makeTimesheet();
            var model = view.treeModel;
            // A count on the 3rd of person 101 comes with the results' next reading.
            peers.setResult(1, 101, 3, 7);
            var cleared = 0;
            model.cleared.connect(function() { ++cleared; });
            view.calculate();
            tryVerify(function() { return cleared === 1 && model.isReady(); }, 5000);
            compare(model.result(0, 3), 7);
            var cell = dayCell(view, 0, 3);
            grabWhen(view, function(shot) { return inked(shot, countArea(cell), "#999999", "#FAFAFA"); });
            peers.setResult(1, 101, 3, -1);
            view.calculate();
            tryVerify(function() { return cleared === 2 && model.isReady(); }, 5000);
            grabWhen(view, function(shot) { return !inked(shot, countArea(cell), "#999999", "#FAFAFA"); });

            // Scrolled sideways the days move with their columns: the 6th's rule
            // colour stands four columns further left, the 10th where the 6th was.
            var before = dayCell(view, 0, 6);
            view.table.flickableItem.contentX = 4 * 35;
            compare(view.table.flickableItem.contentX, 4 * 35);
            grabWhen(view, function(image) {
                return near(image.pixel(before.x - 4 * 35 + 8, before.y + 28), blend("#1E88E5", 0x32, "#FAFAFA"))
                        && near(image.pixel(before.x + 8, before.y + 28), "#FAFAFA");
            });
        }

        function test_timesheetFilterByDistrict() {
            var view = makeTimesheet();
            peers.clearCalls();
            view.districtSelector.value = 5;
            view.updateFilter();
            tryVerify(function() { return view.treeModel.isReady(); }, 5000);
            var filter = peers.lastParams(1, "selectData(section, params)");
            verify(filter.length === 1);
        }

        // The production calendar

        function makeCalendar() {
            var model = provider.sectionModel("ProductionCalendar");
            var view = createTemporaryObject(calendarComponent, root, {});
            view.treeView.treeModel = model;
            return view;
        }

        function openYear(view, server, year) {
            view.onTreeSelected("ProductionCalendar", server, 0, year, String(year), null);
            verify(view.itemTimer.running);
            tryVerify(function() { return !view.itemWaited && view.currentObject && view.currentObject.isLoaded()
                                   && view.itemView.visible; }, 10000);
            // The days of the year before are gone, each month holds its own.
            tryVerify(function() {
                for (var m = 1; m <= 12; ++m) {
                    if (view.monthRows[m - 1].dayCells().length !== new Date(year, m, 0).getDate())
                        return false;
                }
                return true;
            }, 10000, "the months of " + year + " laid out");
        }

        function cell(view, month, day) {
            return view.monthRows[month - 1].dayCells()[day - 1];
        }

        function test_calendarColours_data() {
            return [
                { tag: "server, Saturday", month: 1, day: 6, colour: "#ffab91", editable: false },
                { tag: "server, Wednesday", month: 1, day: 3, colour: "#ff8a64", editable: false },
                { tag: "server, reduced", month: 2, day: 22, colour: "#ffb74d", editable: false },
                { tag: "by hand", month: 3, day: 8, colour: "#81c784", editable: true },
                { tag: "by hand, reduced", month: 4, day: 30, colour: "#aed581", editable: true },
                { tag: "a name that is no date: no cell", month: 5, day: 1, colour: "#00000000", editable: true },
                { tag: "ordinary day", month: 7, day: 15, colour: "#00000000", editable: true }
            ];
        }
        function test_calendarColours(data) {
            var view = makeCalendar();
            openYear(view, 1, 2024);
            compare(view.title.text, "Production calendar for 2024 year");
            var day = cell(view, data.month, data.day);
            compare(String(day.color), data.colour);
            var editor = view.openDay(day);
            compare(editor !== null, data.editable);
            compare(view.popup.visible, data.editable);
            if (editor)
                compare(editor.notWorking, day._id > 0);
        }

        function test_calendarMonthLengths() {
            var view = makeCalendar();
            openYear(view, 1, 2024);
            grabImage(view).save(testOutputDir + "/production-calendar.png");
            compare(view.monthRows[1].dayCells().length, 29);
            compare(view.monthRows[3].dayCells().length, 30);
            compare(view.monthRows[11].dayCells().length, 31);
            compare(JAttendance.daysInMonth(2, 2024), 29);
            compare(JAttendance.daysInMonth(2, 2025), 28);
            openYear(view, 2, 2025);
            compare(view.monthRows[1].dayCells().length, 28);
            // An empty year: every day is ordinary.
            for (var m = 0; m < 12; ++m) {
                var cells = view.monthRows[m].dayCells();
                for (var d = 0; d < cells.length; ++d)
                    compare(String(cells[d].color), "#00000000");
            }
        }

        function test_calendarWritesGoToTheYearsServer() {
            var view = makeCalendar();
            openYear(view, 1, 2024);
            // A day set by hand, unmarked: deleted by its day on server 1.
            var editor = view.openDay(cell(view, 3, 8));
            compare(editor.kind, 2);
            editor.notWorking = false;
            view.saveDay(editor);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 5000);
            compare(peers.lastSection(1, "deleteData(section, params)"), "ProductionCalendarItems");
            compare(peers.lastParams(1, "deleteData(section, params)"), [{ ":day": "2024-03-08" }]);

            // An ordinary day left ordinary writes nothing.
            editor = view.openDay(cell(view, 7, 15));
            verify(!editor.notWorking);
            view.saveDay(editor);
            view.deleteDay(editor);

            // The first holiday of an empty year goes to that year's server.
            openYear(view, 2, 2025);
            editor = view.openDay(cell(view, 1, 9));
            editor.notWorking = true;
            editor.kind = 2;
            view.saveDay(editor);
            tryVerify(function() { return peers.calls(2, "insertData(section, params)") === 1; }, 5000);
            compare(peers.lastParams(2, "insertData(section, params)"), [{ ":day": "2025-01-09", ":reduced": false }]);
            compare(peers.calls(1, "insertData(section, params)"), 0);
            compare(peers.calls(1, "deleteData(section, params)"), 1);

            // A reduced day by hand, deleted with its id.
            openYear(view, 1, 2024);
            editor = view.openDay(cell(view, 4, 30));
            compare(editor.kind, 1);
            view.deleteDay(editor);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 2; }, 5000);
            compare(peers.lastParams(1, "deleteData(section, params)"), [{ ":id": 5, ":day": "2024-04-30" }]);
        }

        function test_calendarSyncAndLoad() {
            var view = makeCalendar();
            tryVerify(function() { return view.treeView.treeModel.object().isLoaded(); }, 10000);
            openYear(view, 2, 2025);
            peers.clearCalls();
            view.sync();
            tryVerify(function() { return peers.calls(2, "syncProductionCalendar()") === 1; }, 5000);
            compare(peers.lastParams(2, "syncProductionCalendar()"), [{}]);
            compare(peers.calls(1, "syncProductionCalendar()"), 0);
            // Then the tree is read again.
            tryVerify(function() { return peers.calls(2, "selectData(section, params)") >= 1; }, 5000);
            compare(peers.lastSection(2, "selectData(section, params)"), "ProductionCalendar");

            peers.setPickedFile("{\"days\": []}");
            view.loadFromFile();
            tryVerify(function() { return peers.calls(2, "loadProductionCalendar(params)") === 1; }, 5000);
            compare(peers.lastParams(2, "loadProductionCalendar(params)"), [{ "file": "{\"days\": []}" }]);
            // An empty file and a cancelled dialog send nothing.
            peers.setPickedFile("");
            view.loadFromFile();
            peers.cancelPick();
            view.loadFromFile();
            // A file picked after them arrives behind anything they sent.
            peers.setPickedFile("{\"days\": [1]}");
            view.loadFromFile();
            tryVerify(function() { return peers.calls(2, "loadProductionCalendar(params)") >= 2; }, 10000);
            compare(peers.calls(2, "loadProductionCalendar(params)"), 2);
            compare(peers.lastParams(2, "loadProductionCalendar(params)"), [{ "file": "{\"days\": [1]}" }]);
        }

        function test_calendarOpensTheClickedYear() {
            var view = makeCalendar();
            tryVerify(function() { return view.treeView.treeModel.object().isLoaded(); }, 10000);
            // Both servers' nodes open with their years, drawn.
            tryVerify(function() { return view.treeView.tree.__listView.count >= 4; }, 10000, "the tree's rows");
            waitForRendering(view.treeView);
            // Server 1's node, its year 2024, server 2's node, its year 2025.
            mouseClick(view.treeView, 150, 30 * 1 + 15 + 42);
            tryVerify(function() { return view.itemValue > 0; }, 3000);
        }

        function test_calendarSameItemTwiceDoesNotReload() {
            var view = makeCalendar();
            openYear(view, 1, 2024);
            var list = view.currentObject;
            view.onTreeSelected("ProductionCalendar", 1, 0, 2024, "2024", null);
            verify(!view.itemTimer.running);
            verify(!view.itemWaited);
            compare(view.currentObject, list);
        }

        function test_holydayMaps() {
            root.params = { "day": "2024-03-08", "free": true, "decline": 0 };
            root.uid = 0;
            closer.closed = 0;
            root.dialog = closer;
            var page = createTemporaryObject(holydayComponent, root, {});
            compare(page.freeSwitch.value, 1);
            verify(!page.declineInput.visible);
            page.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 5000);
            compare(peers.lastSection(1, "insertData(section, params)"), "Holydays");
            compare(peers.lastParams(1, "insertData(section, params)"),
                    [{ ":day": "2024-03-08 00:00:00", ":free": true, ":decline": 0 }]);
            compare(closer.closed, 1);
            // A reduced working day: "Disable" and its decline.
            root.params = { "day": "2024-03-07", "free": false, "decline": 2 };
            page = createTemporaryObject(holydayComponent, root, {});
            compare(page.freeSwitch.value, 2);
            verify(page.declineInput.visible);
            compare(page.objectDecline, 2);
            page.remove();
            compare(closer.closed, 2);
            root.dialog = null;
        }

        // Rules

        function test_ruleSettings_data() {
            return [
                { tag: "type 1 of the whole day", type: 1, text: "{\"length\": 0}", outType: 1, settings: { length: 0 } },
                { tag: "type 2 with a timeout", type: 2, text: "{\"length\": 45}", outType: 2, settings: { length: 45 } },
                { tag: "type 2 without length", type: 2, text: "{}", outType: 2, settings: { length: 0 } },
                { tag: "no JSON: the type's default", type: 2, text: "not a document", outType: 2, settings: { length: 0 } },
                { tag: "type 3 no JSON: one interval", type: 3, text: "{", outType: 3, settings: [{ start: "00:00", end: "00:00" }] },
                { tag: "type 3 of an object", type: 3, text: "{\"length\": 5}", outType: 3, settings: [{ start: "00:00", end: "00:00" }] },
                { tag: "type 0", type: 0, text: "[]", outType: 1, settings: { length: 0 } },
                { tag: "type 4", type: 4, text: "{\"length\": 30}", outType: 1, settings: { length: 0 } }
            ];
        }
        function test_ruleSettings(data) {
            var read = JAttendance.ruleSettings(data.type, data.text);
            compare(read.type, data.outType);
            compare(read.settings, data.settings);
        }

        function test_ruleValues() {
            compare(JAttendance.normalTime("25:70"), "24:59");
            compare(JAttendance.normalTime("8:5"), "00:00");
            compare(JAttendance.normalTime("09:30"), "09:30");
            compare(JAttendance.normalTime("24:00"), "24:00");
            compare(JAttendance.ruleCode("rd", "Remote"), "RD");
            compare(JAttendance.ruleCode("", "  remote"), "R");
            compare(JAttendance.ruleColor(""), "#7A909D");
            compare(JAttendance.ruleColor("#42A5F6"), "#42A5F6");
            compare(JAttendance.ruleType(0), 2);
            compare(JAttendance.ruleType(3), 3);
            var intervals = [{ start: "00:00", end: "00:00" }];
            for (var i = 0; i < 10; ++i)
                intervals = JAttendance.appendInterval(intervals);
            compare(intervals.length, 8);
            for (var j = 0; j < 10; ++j)
                intervals = JAttendance.removeInterval(intervals);
            compare(intervals.length, 1);
        }

        function test_ruleUses() {
            var uses = JAttendance.ruleUses(3, 7, 3, 2024, 101, 4);
            compare(uses.length, 5);
            compare(uses[0], { ":day": "2024-03-03", ":person": 101, ":rule": 4 });
            compare(uses[4][":day"], "2024-03-07");
            compare(JAttendance.ruleUses(7, 3, 3, 2024, 101, 4).length, 0);
        }

        function test_regimParams() {
            var rule = { name: "Strict", detail: "", enable: true, remoteEntrance: 2, transitTimeout: 15,
                         enableLate: 2, late: 10, enableDelay: 1, delay: 5, enableDelaySummary: 2, delaySummary: 7,
                         enableArrival: 1, arrival: 3, enableDeparture: 2, departure: 4 };
            var params = JAttendance.regimParams(rule);
            compare(params[":enable_late"], 0);
            compare(params[":late"], 0);
            compare(params[":enable_delay"], 1);
            compare(params[":delay"], 5);
            compare(params[":delay_summary"], 0);
            compare(params[":arrival"], 3);
            compare(params[":remote_entrance"], 0);
            compare(params[":transit_timeout"], 0);
            rule.remoteEntrance = 1;
            compare(JAttendance.regimParams(rule)[":transit_timeout"], 15);
        }

        function makeRule(id) {
            var object = id > 0 ? provider.getItem("WorkAccountingRules", id, 1)
                                : provider.createItem("WorkAccountingRules", 1);
            var page = createTemporaryObject(rulesComponent, root, {});
            page.setObject(object);
            if (id > 0)
                tryVerify(function() { return page.objectName !== ""; }, 5000);
            return page;
        }

        function test_ruleEditorReadsAndNormalises() {
            var page = makeRule(3);
            compare(page.objectType, 1);
            compare(page.objectSettings, { length: 0 });
            var broken = makeRule(2);
            compare(broken.objectType, 3);
            compare(broken.objectSettings, [{ start: "00:00", end: "00:00" }]);
            compare(findChild(broken.settingsArea, "intervalButtons") !== null, true);
            for (var i = 0; i < 9; ++i)
                broken.appendInterval();
            compare(broken.objectSettings.length, 8);
            compare(broken.settingsArea.height, 35 * 8 + 35);
            compare(broken.setInterval(0, "end", "25:70"), "24:59");
            compare(broken.objectSettings[0].end, "24:59");
            for (var j = 0; j < 9; ++j)
                broken.removeInterval();
            compare(broken.objectSettings.length, 1);
        }

        function test_ruleEditorWholeDayAndTimeout() {
            var page = makeRule(1);
            var timeout = findChild(page.settingsArea, "timeout");
            compare(findChild(timeout, "wholeDay").value, 1);
            verify(!findChild(timeout, "timeoutMinutes").visible);
            var whole = findChild(timeout, "wholeDay");
            whole.value = 2;
            whole.changed();
            compare(page.objectSettings, { length: 60 });
            verify(findChild(timeout, "timeoutMinutes").visible);
            whole.value = 1;
            whole.changed();
            compare(page.objectSettings, { length: 0 });
        }

        function test_ruleEditorSaves() {
            var page = makeRule(0);
            var before = peers.messageCount();
            page.save();
            compare(peers.messageCount(), before + 1);
            compare(peers.lastMessage().title, "Rule`s save error");
            compare(peers.lastMessage().text, "Not all required fields are filled in");
            findChild(page, "name").setValue("  Remote day two ");
            findChild(page, "code").updateValue("rw");
            page.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 5000);
            var written = peers.lastParams(1, "insertData(section, params)")[0];
            compare(written[":name"], "Remote day two");
            compare(written[":code"], "RW");
            compare(written[":color"], "#7A909D");
            compare(written[":type"], 1);
            compare(JSON.parse(written[":settings"]), { length: 0 });
        }

        function test_ruleRowsUnderTwoServers() {
            var model = provider.sectionModel("WorkAccountingRules");
            tryVerify(function() { return model.object().isLoaded() && model.object().rowCount() >= 4; }, 10000);
            // With the rule an earlier case may have saved on server 1.
            var expected = { "Remote day": "RD", "Broken": "BR", "Odd": "OD", "Night": "NT", "Remote day two": "RW" };
            var colours = { "Remote day": "#42a5f6", "Broken": "#77848c", "Odd": "#ad46bc", "Night": "#5e6ac0",
                            "Remote day two": "#7a909d" };
            var seen = 0;
            function walk(parent) {
                for (var r = 0; r < model.rowCount(parent); ++r) {
                    var index = model.index(r, 0, parent);
                    if (model.itemType(index) === "WorkAccountingRules") {
                        var row = createTemporaryObject(ruleRowComponent, root, { treeModel: model, modelIndex: index });
                        var name = model.recordName(index.row, 0, index.parent);
                        compare(row.ruleCode, expected[name], name);
                        compare(String(findChild(row, "ruleCircle").color), colours[name], name);
                        compare(row.section(), "WorkAccountingRules");
                        ++seen;
                    }
                    walk(index);
                }
            }
            walk(null);
            compare(seen, model.object().rowCount());
        }

        function test_regimEditorSaves() {
            var object = provider.createItem("RegimViolationRules", 1);
            var page = createTemporaryObject(regimComponent, root, {});
            page.setObject(object);
            findChild(page, "name").setValue("Strict");
            page.objectEnableLate = false;
            page.objectLate = 12;
            page.objectEnableDelay = true;
            page.objectDelay = 5;
            page.setRemoteEntrance(true);
            compare(page.objectLate, 0);
            page.objectTransitTimeout = 20;
            page.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 5000);
            var written = peers.lastParams(1, "insertData(section, params)")[0];
            compare(written[":enable_late"], 0);
            compare(written[":late"], 0);
            compare(written[":delay"], 5);
            compare(written[":remote_entrance"], 1);
            compare(written[":transit_timeout"], 20);
            page.setRemoteEntrance(false);
            compare(page.objectTransitTimeout, 0);
            compare(page.params()[":transit_timeout"], 0);
        }

        // A stored rule shows its flags and numbers, each switch and field with its
        // caption; an unchanged save writes them back, an edit writes what is shown.
        function test_regimEditorShowsAndSavesTheStoredRule() {
            var page = createTemporaryObject(regimComponent, root, {});
            page.setObject(provider.getItem("RegimViolationRules", 1, 1));
            tryCompare(page, "objectName", "Main regime", 5000);
            var rows = { "remoteEntrance": ["Remote entrance", 2, 0], "checkLate": ["Check late", 1, 10],
                         "checkDelay": ["Check delay", 2, 0], "checkDelaySummary": ["Check summary delay", 1, 30],
                         "checkArrival": ["Check arrival", 2, 0], "checkDeparture": ["Check departure", 1, 15] };
            for (var name in rows) {
                var row = findChild(page, name);
                var sw = findChild(row, "switch");
                var minutes = findChild(row, "minutes");
                compare(sw.value, rows[name][1], name + " switch");
                compare(findShownText(sw, rows[name][0]) !== null, true, name + " caption shown");
                compare(minutes.visible, rows[name][1] === 1, name + " number shown with Yes");
                if (rows[name][1] === 1) {
                    compare(minutes.value, rows[name][2], name + " number");
                    compare(findShownText(minutes, String(rows[name][2])) !== null, true, name + " number shown");
                }
            }
            page.save();
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 5000);
            var written = peers.lastParams(1, "updateData(section, params)")[0];
            var expected = { ":id": 1, ":enable_late": 1, ":late": 10, ":enable_delay": 0, ":delay": 0,
                             ":enable_delay_summary": 1, ":delay_summary": 30, ":enable_arrival": 0, ":arrival": 0,
                             ":enable_departure": 1, ":departure": 15, ":remote_entrance": 0, ":transit_timeout": 0 };
            for (var key in expected)
                compare(written[key], expected[key], key);
            // "Check late" to "No" with a click, the departure's number typed over.
            var late = findChild(findChild(page, "checkLate"), "switch");
            mouseClick(late, late.width - 20, late.height / 2);
            tryCompare(late, "value", 2);
            var departure = findChild(findChild(page, "checkDeparture"), "minutes");
            mouseClick(departure, 20, departure.height / 2 + 5);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_2);
            keyClick(Qt.Key_5);
            compare(departure.value, 25);
            page.save();
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 2; }, 5000);
            written = peers.lastParams(1, "updateData(section, params)")[0];
            compare(written[":enable_late"], 0);
            compare(written[":late"], 0);
            compare(written[":departure"], 25);
            compare(written[":delay_summary"], 30);
        }

        function test_editorFieldLabels_data() {
            return [
                { tag: "accounting rule", editor: rulesComponent, section: "WorkAccountingRules",
                  labels: { "detail": "Detail", "code": "Code" } },
                { tag: "absence reason", editor: absenceComponent, section: "AbsenceReasons", labels: { "code": "Code" } },
                { tag: "regime violation rule", editor: regimComponent, section: "RegimViolationRules",
                  labels: { "detail": "Detail" } }
            ];
        }

        function test_editorFieldLabels(data) {
            var page = createTemporaryObject(data.editor, root, {});
            page.setObject(provider.getItem(data.section, 1, 1));
            tryVerify(function() { return page.objectName !== ""; }, 5000);
            for (var field in data.labels)
                verify(findShownText(findChild(page, field), data.labels[field]) !== null, field + " has its label");
        }

        // A refresh of the section editor's item view releases the rule editor's record.
        function test_ruleEditorReleasesItsRecordOnRefresh_data() {
            return [ { tag: "accounting rule", editor: "qrc:/Dialogs/Items/WorkAccountingRules.qml",
                       section: "WorkAccountingRules" },
                     { tag: "regime violation rule", editor: "qrc:/Dialogs/Items/RegimViolationRules.qml",
                       section: "RegimViolationRules" } ];
        }

        function test_ruleEditorReleasesItsRecordOnRefresh(data) {
            var host = createTemporaryObject(hostComponent, root, { "editor": data.editor });
            tryVerify(function() { return host.page !== null; });
            host.page.setObject(provider.getItem(data.section, 1, 1));
            tryVerify(function() { return host.page.objectName !== ""; }, 5000);
            host.itemView.refreshed();
            compare(host.page.object, null);
        }

        // The master

        function makeMaster(start, end) {
            root.params = { "month": 3, "year": 2024, "start": start, "end": end, "person": 101,
                            "person_name": "Ivanov Ivan Ivanovich" };
            root.server = 1;
            closer.closed = 0;
            root.dialog = closer;
            return createTemporaryObject(masterComponent, root, {});
        }

        function test_masterWritesDaysInOneInsert() {
            var master = makeMaster(3, 7);
            compare(master.objectStart.getDate(), 3);
            compare(master.objectEnd.getDate(), 7);
            compare(master.objectRules.section(), "WorkAccountingRulesUse");
            compare(master.objectRules.filter(), { ":person": 101 });
            master.ruleSelector.value = 2;
            master.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 5000);
            var written = peers.lastParams(1, "insertData(section, params)");
            compare(written.length, 5);
            compare(written[0], { ":day": "2024-03-03", ":person": 101, ":rule": 2 });
            compare(written[4][":day"], "2024-03-07");
            compare(closer.closed, 1);
        }

        function test_masterWithoutRuleAndBackwards() {
            var master = makeMaster(3, 4);
            master.ruleSelector.value = 2;
            master.enableSwitch.value = 2;
            master.enableSwitch.changed();
            verify(!master.objectEnable);
            compare(master.records().length, 2);
            compare(master.records()[1][":rule"], 0);
            // Only the days of month count: an end before the start writes an empty collection.
            master.endEdit.setValue(new Date(2024, 5, 1));
            compare(master.records().length, 0);
            master.save();
            compare(closer.closed, 1);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 5000);
            compare(peers.lastParams(1, "insertData(section, params)"), []);
            root.dialog = null;
        }
    }
}
