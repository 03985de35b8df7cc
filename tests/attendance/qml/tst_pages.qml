import QtQuick 2.12
import QtQuick.Controls 1.4
import QtTest 1.2
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Delegates" as Delegates
import "qrc:/Dialogs/Items" as Items

// The month grid with its day editor, the schedule and duty pages and the
// fill masters, on the real models against the test peer's records.
Item {
    id: root
    width: 1000
    height: 1000

    // A page's table of the grid model with the day delegates: what they
    // read of the page.
    property var modelSchedule: null
    property bool dutyTable: false
    QtObject { id: timeZoneSelector; property int value: 1 }
    TableView {
        id: scheduleTable
        property int currentColumn: -1
        x: 0
        y: 0
        width: 700
        height: 420
        visible: false
        model: root.modelSchedule
        rowDelegate: Item { height: 60 }
        // DutyDay is Day with `duty` set.
        itemDelegate: Delegates.Day { duty: root.dutyTable; objectName: "day_" + styleData.row + "_" + styleData.column }
        TableViewColumn { role: "Mon"; width: 100 }
        TableViewColumn { role: "Tue"; width: 100 }
        TableViewColumn { role: "Wen"; width: 100 }
        TableViewColumn { role: "The"; width: 100 }
        TableViewColumn { role: "Fri"; width: 100 }
        TableViewColumn { role: "Sat"; width: 100 }
        TableViewColumn { role: "Sun"; width: 100 }
    }

    Component { id: gridComponent; Controls.ScheduleGrid { width: 560; height: 420 } }
    Component { id: scheduleComponent; Items.Schedules { width: 900; height: 1000 } }
    Component { id: dutyComponent; Items.Duties { width: 900; height: 1000 } }
    Component { id: scheduleMasterComponent; Items.ScheduleMaster { width: 900; height: 640 } }
    Component { id: dutyWeekComponent; Items.DutyWeekMaster { width: 900; height: 640 } }
    Component { id: dutyFreeComponent; Items.DutyFreeMaster { width: 900; height: 640 } }

    TestCase {
        name: "AttendancePages"
        when: windowShown

        // Waits until the server has answered a call sent behind every call
        // the page made so far.
        function roundTrip() {
            var before = peer.roundTrips();
            peer.roundTrip();
            tryVerify(function() { return peer.roundTrips() > before; }, 5000, "a round trip to the server");
        }

        readonly property var today: new Date()
        readonly property int month: today.getMonth() + 1
        readonly property int year: today.getFullYear()

        function two(n) { return n < 10 ? "0" + n : "" + n; }
        function dateText(date) { return date.getFullYear() + "-" + two(date.getMonth() + 1) + "-" + two(date.getDate()); }
        // The grid index of a day of the current month: days before the 1st back to Monday.
        function cellIndex(day) {
            var first = new Date(year, month - 1, 1);
            return (first.getDay() + 6) % 7 + day - 1;
        }

        function makeGrid(schedule, kind) {
            var model = provider.createScheduleModel(month, year, schedule, 1, kind);
            var grid = createTemporaryObject(gridComponent, root, { modelSchedule: model, isDuty: kind === 1 });
            tryVerify(function() { return model.object().isLoaded(); }, 10000);
            grid.updateItems();
            return grid;
        }

        function test_gridShowsPeriodsAndOpensEditor() {
            var grid = makeGrid(5, 0);
            var cell = findChild(grid, "cell" + cellIndex(2));
            tryCompare(findChild(cell, "start"), "text", "08:00");
            compare(findChild(cell, "end").text, "17:00");
            compare(cell.state, "current");
            compare(findChild(cell, "dayNumber").text, "2");
            // Two periods on the 2nd: two zones, the first one shown.
            verify(findChild(cell, "mark1").visible);
            verify(findChild(cell, "mark2").visible);
            verify(!findChild(cell, "mark3").visible);
            verify(Qt.colorEqual(findChild(cell, "mark1").color, "#339966"));
            verify(!Qt.colorEqual(findChild(cell, "mark2").color, "#339966"));

            mouseClick(cell);
            var editor = grid.editor;
            verify(editor.visible);
            var place = cell.mapToItem(grid, 0, 0);
            compare(editor.width, cell.width + 14);
            compare(editor.height, cell.height + 14);
            compare(editor.x, place.x - 7);
            compare(editor.y, place.y - 7);
            compare(editor.day, 2);
            compare(editor.getStart(), "08:00");
            tryCompare(editor, "opacity", 1.0);
        }

        function test_dayEditorSaves_data() {
            return [
                { tag: "insert on an empty day", schedule: 5, kind: 0, day: 3, op: "insertData(section, params)", id: 0 },
                { tag: "update of the day's period", schedule: 5, kind: 0, day: 5, op: "updateData(section, params)", id: 2 },
                { tag: "duty insert", schedule: 9, kind: 1, day: 6, op: "insertData(section, params)", id: 0 }
            ];
        }

        function test_dayEditorSaves(data) {
            var grid = makeGrid(data.schedule, data.kind);
            var cell = findChild(grid, "cell" + cellIndex(data.day));
            mouseClick(cell);
            var editor = grid.editor;
            var save = findChild(editor, "save");
            verify(!save.visible, "nothing changed yet");
            findChild(editor, "start").text = "09:00";
            // Hours above 23 become 20 in a day cell.
            findChild(editor, "end").text = "27:30";
            compare(editor.getEnd(), "20:30");
            verify(save.visible);
            var before = peer.calls(data.op);
            mouseClick(save);
            verify(!editor.visible, "the editor closes once saved");
            tryVerify(function() { return peer.calls(data.op) === before + 1; }, 10000);
            compare(peer.lastSection(data.op), data.kind === 1 ? "DutyItems" : "ScheduleItems");
            var period = dateText(new Date(year, month - 1, data.day));
            var expected = { ":period": period, ":start": "09:00:00", ":end": "20:30:59", ":parent": data.schedule };
            if (data.id > 0)
                expected[":id"] = data.id;
            if (data.kind === 1) {
                expected[":continue"] = false;
                expected[":shift"] = period;
            }
            var sent = peer.lastParams(data.op)[0];
            for (var key in expected)
                compare(String(sent[key]), String(expected[key]), key);
        }

        function test_insertAnySelectsAgain() {
            var grid = makeGrid(5, 0);
            var before = peer.calls("selectData(section, params)");
            peer.push("ScheduleItems", { operation: "insert_any" });
            tryVerify(function() { return peer.calls("selectData(section, params)") > before; }, 10000);
        }

        function test_dayEditorZones() {
            var grid = makeGrid(5, 0);
            mouseClick(findChild(grid, "cell" + cellIndex(2)));
            var editor = grid.editor;
            mouseClick(findChild(editor, "zoneBack"));
            compare(editor.timezone, 1, "no zone below 1");
            mouseClick(findChild(editor, "zoneForward"));
            compare(editor.timezone, 2);
            compare(editor.getStart(), "18:00", "the second period of the day");
            mouseClick(findChild(editor, "zoneForward"));
            compare(editor.timezone, 2, "no zone past the model's count");
            verify(Qt.colorEqual(findChild(editor, "zone2").color, "#339966"));
            verify(!Qt.colorEqual(findChild(editor, "zone1").color, "#339966"));
        }

        function test_dutyGridCellsAndRecord() {
            var grid = makeGrid(9, 1);
            var model = grid.modelSchedule;
            compare(model.object().section(), "DutyItems");
            var params = model.itemParams(4, 1);
            compare(params["continue"], false);
            compare(params.shift, dateText(new Date(year, month - 1, 4)));
            verify(model.periods(1)[0].hasOwnProperty("continue"));
        }

        function openPage(component, section, id) {
            var page = createTemporaryObject(component, root);
            var object = peer.record(section, id);
            page.setObject(object);
            if (id !== 0)
                tryVerify(function() { return object.view("name") !== ""; }, 10000);
            return page;
        }

        function test_summary_data() {
            return [
                { tag: "week", id: 5, text: "08:00-17:00", error: false },
                { tag: "no document", id: 6, text: "No rules for autofill", error: true },
                { tag: "new record", id: 0, text: "No rules for autofill", error: true }
            ];
        }

        function test_summary(data) {
            var page = openPage(scheduleComponent, "Schedules", data.id);
            tryVerify(function() { return page.summary.text.indexOf(data.text) >= 0; }, 10000);
            compare(Qt.colorEqual(page.summary.color, "#B8623D"), data.error);
            if (data.id === 5) {
                verify(page.summary.text.indexOf("Fill type: Week") >= 0, page.summary.text);
                // A day not enabled is left out.
                verify(page.summary.text.indexOf("09:00") < 0);
            }
        }

        function test_summaryRules() {
            var page = createTemporaryObject(scheduleComponent, root);
            compare(page.summaryText("{\"type\": 1, \"days\": [] } | old"), "");
            compare(page.summaryText("[1, 2]"), "");
            var cycle = page.summaryText("{\"type\": 2, \"days\": [{\"enable\": true, \"timezones\": "
                + "[{\"start\": \"20:00:00\", \"end\": \"23:59:59\"}, {\"start\": \"01:00:00\", \"end\": \"02:00:00\"}]}]}");
            compare(cycle, "Fill type: Days mask\nDay 1: 20:00-23:59, 01:00-02:00");
            var duty = createTemporaryObject(dutyComponent, root);
            verify(duty.summaryText("{\"type\": 1, \"shifts\": true, \"days\": []}").indexOf("Use shifts: Yes") >= 0);
        }

        function test_emptyNameIsNotSaved_data() {
            return [
                { tag: "schedule", component: scheduleComponent, section: "Schedules", title: "Schedules\u0060s save error..." },
                { tag: "duty", component: dutyComponent, section: "Duties", title: "Duty\u0060s save error" }
            ];
        }

        function test_emptyNameIsNotSaved(data) {
            var page = openPage(data.component, data.section, 0);
            findChild(page, "name").text = "   ";
            var inserts = peer.calls("insertData(section, params)");
            var messages = peer.messageCount();
            verify(!page.save());
            compare(peer.messageCount(), messages + 1);
            compare(peer.lastMessage().title, data.title);
            compare(peer.lastMessage().text, "Not all required fields are filled in");
            roundTrip();
            compare(peer.calls("insertData(section, params)"), inserts);
        }

        function test_dutySaveKeepsItsFields() {
            var page = openPage(dutyComponent, "Duties", 9);
            compare(page.dutyType, 1);
            findChild(page, "name").text = "Night guards";
            var updates = peer.calls("updateData(section, params)");
            verify(page.save());
            tryVerify(function() { return peer.calls("updateData(section, params)") === updates + 1; }, 10000);
            var sent = peer.lastParams("updateData(section, params)")[0];
            compare(sent[":name"], "Night guards");
            compare(Number(sent[":type"]), 1);
            compare(sent[":code"], "G");
            compare(Number(sent[":id"]), 9);
        }

        function test_dutyGuard() {
            var page = openPage(dutyComponent, "Duties", 9);
            findChild(page, "detail").text = "changed";
            verify(page.modified);
            page.openMaster();
            var guard = findChild(page, "guard");
            verify(guard.visible);
            mouseClick(findChild(page, "guardOk"));
            verify(!guard.visible);
        }

        function test_oddDutyTypeIsACycle() {
            var page = openPage(dutyComponent, "Duties", 10);
            compare(page.dutyType, 2);
        }

        function test_monthsAndYearDriveTheGrid() {
            var page = openPage(scheduleComponent, "Schedules", 5);
            tryVerify(function() { return page.modelSchedule !== null; });
            var other = month === 3 ? 4 : 3;
            mouseClick(findChild(page, "month" + other));
            compare(page.modelSchedule.month(), other);
            compare(page.modelSchedule.filter()[":parent"], 5);
            findChild(page, "year").setValue(2023);
            findChild(page, "year").emitChanged();
            compare(page.modelSchedule.year(), 2023);
            compare(dateText(page.modelSchedule.filter()[":start"]), dateText(new Date(2023, other - 1, 1)));
            var first = new Date(2023, other - 1, 1);
            var monday = new Date(2023, other - 1, 1 - (first.getDay() + 6) % 7);
            tryVerify(function() { return dateText(page.modelSchedule.date(0, 0)) === dateText(monday); }, 10000);
            compare(findChild(page.grid, "cell0").day, monday.getDate());
        }

        function test_afterMasterReadsTheSavedDocument() {
            var page = openPage(scheduleComponent, "Schedules", 7);
            tryVerify(function() { return page.summary.text.indexOf("No rules") >= 0; }, 10000);
            var master = createTemporaryObject(scheduleMasterComponent, root,
                                               { masterParams: { schedule: 7, schedule_name: "Spare" } });
            compare(findChild(master, "title").text, "Schedule: Spare");
            mouseClick(findChild(master, "fullWeekTemplate"));
            var updates = peer.calls("updateData(section, params)");
            master.model.saveData();
            tryVerify(function() { return peer.calls("updateData(section, params)") > updates; }, 10000);
            page.afterMaster();
            verify(page.summary.text.indexOf("00:00-23:59") >= 0, page.summary.text);
        }

        function test_scheduleMaster() {
            var master = createTemporaryObject(scheduleMasterComponent, root,
                                               { masterParams: { schedule: 5, schedule_name: "Office" } });
            var table = master.table;
            // The defaults first: seven days, one zone.
            compare(table.rowCount, 7);
            compare(table.columnCount, 3);
            tryVerify(function() { return master.model.settingsStart() !== undefined; });
            mouseClick(findChild(master, "fullWeekTemplate"));
            var first = new Date(year, month - 1, 1);
            var last = new Date(year, month, 0);
            compare(dateText(master.model.startDate()), dateText(first));
            compare(dateText(master.model.endDate()), dateText(last));
            compare(dateText(findChild(master, "start").value), dateText(first));
            compare(dateText(findChild(master, "end").value), dateText(last));
            for (var row = 0; row < 7; ++row) {
                compare(master.timeText(row, 1), "00:00");
                compare(master.timeText(row, 2), "23:59");
            }
            mouseClick(findChild(master, "addZone"));
            compare(master.model.timeZonesCount(), 2);
            compare(table.columnCount, 5);
            mouseClick(findChild(master, "deleteZone"));
            compare(table.columnCount, 3);
            mouseClick(findChild(master, "fiveDaysTemplate"));
            compare(table.columnCount, 3, "a template leaves one zone");
            master.setTime(0, 1, "07:30");
            compare(master.timeText(0, 1), "07:30");
            // The type and the length.
            mouseClick(findChild(findChild(master, "type"), "choice2"));
            compare(master.model.type(), 2);
            findChild(master, "length").setValue(4);
            findChild(master, "length").emitChanged();
            compare(master.model.settingsRowCount(), 4);
            waitForRendering(master);
            grabImage(master).save(testOutputDir + "/schedule-master.png");
        }

        function test_dutyMasters() {
            var week = createTemporaryObject(dutyWeekComponent, root,
                                             { masterParams: { schedule: 9, schedule_name: "Guards", type: 1, shifts: false } });
            compare(week.model.type(), 0, "a week duty lays out by weekday");
            verify(!findChild(week, "length").visible);
            verify(!findChild(week, "type").visible);
            compare(week.table.columnCount, 4);
            // A continuation cell flips its flag.
            week.model.setContinue(0, 1, true);
            compare(week.model.getContinue(0, 1), true);

            var free = createTemporaryObject(dutyFreeComponent, root,
                                             { masterParams: { schedule: 9, schedule_name: "Guards", type: 2, shifts: true } });
            compare(free.model.type(), 2);
            verify(findChild(free, "length").visible);
            mouseClick(findChild(free, "twoFromTwoDaysTemplate"));
            compare(free.model.settingsRowCount(), 4);
        }

        // A week duty's Monday-to-Friday pattern lands on weekdays at the server.
        function test_weekDutyPeriodsOnWeekdays() {
            var week = createTemporaryObject(dutyWeekComponent, root,
                                             { masterParams: { schedule: 9, schedule_name: "Guards", type: 1, shifts: false } });
            mouseClick(findChild(week, "fiveDaysTemplate"));
            var inserts = peer.calls("insertData(section, params)");
            week.model.saveData();
            tryVerify(function() { return peer.calls("insertData(section, params)") > inserts; }, 10000);
            var rows = peer.rows("DutyItems");
            verify(rows.length > 0);
            for (var i = 0; i < rows.length; ++i) {
                var period = rows[i].period;
                if (!(period instanceof Date)) {
                    var parts = String(period).split("-");
                    period = new Date(Number(parts[0]), Number(parts[1]) - 1, Number(parts[2]));
                }
                var day = period.getDay();
                var start = rows[i].start instanceof Date ? Qt.formatTime(rows[i].start, "hh:mm") : String(rows[i].start).substring(0, 5);
                var end = rows[i].end instanceof Date ? Qt.formatTime(rows[i].end, "hh:mm") : String(rows[i].end).substring(0, 5);
                // Days off are marked with an empty period.
                if (day === 0 || day === 6)
                    compare(start + "-" + end, "00:00-00:00", String(period));
                else
                    verify(start + "-" + end !== "00:00-00:00", String(period));
            }
        }

        function test_dayDelegates_data() {
            return [ { tag: "schedule", duty: false, schedule: 5, kind: 0, emptyTime: "00:00" },
                     { tag: "duty", duty: true, schedule: 9, kind: 1, emptyTime: "" } ];
        }

        function test_dayDelegates(data) {
            var model = provider.createScheduleModel(month, year, data.schedule, 1, data.kind);
            tryVerify(function() { return model.object().isLoaded(); }, 10000);
            root.dutyTable = data.duty;
            root.modelSchedule = model;
            scheduleTable.visible = true;
            var index = cellIndex(2);
            var row = Math.floor(index / 7), column = index % 7;
            var cell = null;
            tryVerify(function() { cell = findChild(scheduleTable, "day_" + row + "_" + column); return cell !== null; }, 5000);
            compare(findChild(cell, "dayNumber").text, "02");
            verify(cell.inMonth);
            if (!data.duty) {
                compare(findChild(cell, "start").text, "08:00");
                compare(findChild(cell, "end").text, "17:00");
            } else {
                compare(cell.start, data.emptyTime);
            }
            mouseClick(cell);
            compare(scheduleTable.currentColumn, column);
            compare(scheduleTable.currentRow, row);
            // A day of the month before is not picked.
            var outside = findChild(scheduleTable, "day_0_0");
            if (outside && !outside.inMonth) {
                scheduleTable.currentColumn = -1;
                mouseClick(outside);
                compare(scheduleTable.currentColumn, -1);
            }
            scheduleTable.visible = false;
            root.modelSchedule = null;
            model.deleteThis();
        }

        function test_grabSchedulePage() {
            var page = openPage(scheduleComponent, "Schedules", 5);
            var cell = findChild(page.grid, "cell" + cellIndex(2));
            tryCompare(findChild(cell, "start"), "text", "08:00");
            waitForRendering(page);
            var image = grabImage(page);
            image.save(testOutputDir + "/schedule-page.png");
            var place = cell.mapToItem(page, 0, 0);
            var found = 0;
            for (var y = place.y; y < place.y + cell.height; ++y)
                for (var x = place.x; x < place.x + cell.width; ++x)
                    if (Qt.colorEqual(image.pixel(x, y), "#339966"))
                        ++found;
            verify(found > 10, "the zone mark of a day with a period is drawn");
        }
    }
}
