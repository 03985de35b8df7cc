import QtQuick 2.12
import QtTest 1.2
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Common" as Common

// The rules of the date and time controls, each driven the way a page or an
// operator drives it: typed text, keys at a cursor, functions of the control.
Item {
    id: editView
    width: 800
    height: 600

    property var bypassItems: ({})
    property alias popup: pagePopup

    Controls.CalendarAdvinced { id: calendar; x: 10; y: 10 }
    Controls.CalendarNew { id: calendarNew; x: 300; y: 10 }
    Controls.DateEdit { id: dateEdit; x: 10; y: 300 }
    Controls.DateTimeEdit { id: dateTimeEdit; x: 10; y: 340 }
    Controls.TimestampEdit { id: timestamp; x: 300; y: 300 }
    Controls.TimeEdit { id: timeEdit; x: 300; y: 340 }
    InputTime { id: inputTime; x: 10; y: 400 }
    Controls.SelectDaysMask { id: daysMask; x: 560; y: 10 }
    Controls.SelectMonth { id: selectMonth; x: 480; y: 300; year: 2025; month: 6 }
    SignalSpy { id: monthSpy; target: selectMonth; signalName: "changed" }

    Common.Popup { id: pagePopup }

    SignalSpy { id: dateSpy; target: dateEdit; signalName: "changed" }
    SignalSpy { id: timeSpy; target: timeEdit; signalName: "changed" }
    SignalSpy { id: inputSpy; target: inputTime; signalName: "changed" }

    TestCase {
        name: "DateTime"
        when: windowShown

        function two(n) { return n < 10 ? "0" + n : "" + n; }

        function test_validateDate_data() {
            var year = new Date().getFullYear();
            return [
                { tag: "31 February of a leap year", text: "31.02.2024", expected: "29.02.2024" },
                { tag: "31 April", text: "31.04.2023", expected: "30.04.2023" },
                { tag: "month 13 and year 999", text: "15.13.0999", expected: "15.12." + year },
                { tag: "day 0", text: "00.05.2023", expected: "01.05.2023" },
                { tag: "single digits", text: "5.3.2022", expected: "05.03.2022" }
            ];
        }

        function test_validateDate(data) {
            compare(calendar.validateDate(data.text), data.expected);
        }

        // The date field corrects typed text in place once it is complete.
        function test_dateEditTyping_data() {
            return [
                { tag: "31.02.2024", text: "31.02.2024", shown: "29.02.2024", signals: 1 },
                { tag: "31.04.2023", text: "31.04.2023", shown: "30.04.2023", signals: 1 },
                { tag: "eight characters", text: "12.03.20", shown: "", signals: 0 }
            ];
        }

        function test_dateEditTyping(data) {
            var start = new Date(2020, 0, 1);
            dateEdit.setValue(start);
            dateSpy.clear();
            var editor = findChild(dateEdit, "editor");
            editor.text = data.text;
            compare(dateSpy.count, data.signals);
            if (data.signals === 0) {
                compare(dateEdit.value.getTime(), start.getTime(), "value unchanged");
                return;
            }
            compare(editor.text, data.shown);
            compare(dateEdit.value.getDate(), parseInt(data.shown.substr(0, 2), 10));
            compare(dateEdit.value.getMonth() + 1, parseInt(data.shown.substr(3, 2), 10));
        }

        function test_dateTimeEditTyping() {
            var editor = findChild(dateTimeEdit, "editor");
            editor.text = "31.04.2023 25:61:07";
            compare(editor.text, "30.04.2023 23:59:07");
            compare(dateTimeEdit.value.getHours(), 23);
        }

        // Keys at a cursor of a timestamp field, as an operator types them.
        function test_timestampKeys_data() {
            return [
                { tag: "digit on a separator steps over it", type: 0, text: "01.01.2024", cursor: 2,
                  keys: [Qt.Key_5], expected: "01.12.2024", cursorAfter: 4 },
                { tag: "day beyond the month", type: 0, text: "15.02.2023", cursor: 0,
                  keys: [Qt.Key_3], expected: "28.02.2023", cursorAfter: 1 },
                { tag: "year below 2000", type: 0, text: "01.01.2024", cursor: 6,
                  keys: [Qt.Key_1], expected: "01.01.2000", cursorAfter: 7 },
                { tag: "nothing at the end", type: 0, text: "01.01.2024", cursor: 10,
                  keys: [Qt.Key_7], expected: "01.01.2024", cursorAfter: 10 },
                { tag: "backspace over a separator", type: 0, text: "11.11.2024", cursor: 3,
                  keys: [Qt.Key_Backspace], expected: "10.11.2024", cursorAfter: 1 },
                { tag: "backspace in the month", type: 0, text: "11.11.2024", cursor: 5,
                  keys: [Qt.Key_Backspace], expected: "11.10.2024", cursorAfter: 4 },
                { tag: "backspace at the start", type: 0, text: "11.11.2024", cursor: 0,
                  keys: [Qt.Key_Backspace], expected: "11.11.2024", cursorAfter: 0 },
                { tag: "delete is a zero", type: 0, text: "11.11.2024", cursor: 0,
                  keys: [Qt.Key_Delete], expected: "01.11.2024", cursorAfter: 1 },
                { tag: "hours of a timestamp", type: 1, text: "01.01.2024 10:20:30", cursor: 11,
                  keys: [Qt.Key_9], expected: "01.01.2024 23:20:30", cursorAfter: 12 },
                { tag: "minutes clamped, then overwritten", type: 1, text: "01.01.2024 10:20:30", cursor: 14,
                  keys: [Qt.Key_7, Qt.Key_5], expected: "01.01.2024 10:55:30", cursorAfter: 17 },
                { tag: "nothing at 19", type: 1, text: "01.01.2024 10:20:30", cursor: 19,
                  keys: [Qt.Key_1], expected: "01.01.2024 10:20:30", cursorAfter: 19 }
            ];
        }

        function test_timestampKeys(data) {
            timestamp.type = data.type;
            var format = data.type === 0 ? "dd.MM.yyyy" : "dd.MM.yyyy hh:mm:ss";
            timestamp.setValue(Date.fromLocaleString(Qt.locale("ru_RU"), data.text, format));
            var editor = findChild(timestamp, "editor");
            compare(editor.text, data.text);
            timestamp.controller.setFocus();
            editor.cursorPosition = data.cursor;
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i]);
            compare(editor.text, data.expected);
            compare(editor.cursorPosition, data.cursorAfter);
            compare(Qt.formatDateTime(timestamp.value, data.type === 0 ? "dd.MM.yyyy" : "dd.MM.yyyy hh:mm:ss"),
                    data.expected);
        }

        function test_timestampDownOpensCalendar() {
            timestamp.type = 0;
            timestamp.controller.setFocus();
            keyClick(Qt.Key_Down);
            verify(pagePopup.visible);
            compare(pagePopup.appearanceValue, 250);
            keyClick(Qt.Key_Escape);
            tryCompare(pagePopup, "visible", false);
        }

        function test_timeEdit_data() {
            return [
                { tag: "out of range", text: "25:61:7", expected: "23:59:07", slider: 23 * 60 + 59 },
                { tag: "in range", text: "08:05:09", expected: "08:05:09", slider: 8 * 60 + 5 }
            ];
        }

        function test_timeEdit(data) {
            timeEdit.setTimeString("00:00:00");
            timeSpy.clear();
            compare(timeEdit.validateTimeString(data.text), data.expected);
            var editor = findChild(timeEdit, "editor");
            editor.text = data.expected;
            compare(timeEdit.timeString, data.expected);
            compare(findChild(timeEdit, "slider").value, data.slider);
            verify(timeSpy.count >= 1);
        }

        // A time of hours and minutes, as records keep a task's start, shows whole
        // with its seconds.
        function test_timeEditTakesHoursAndMinutes() {
            timeEdit.setTimeString("03:00");
            compare(timeEdit.timeString, "03:00:00");
            compare(findChild(timeEdit, "editor").displayText, "03:00:00");
            compare(findChild(timeEdit, "slider").value, 180);
        }

        function test_timeEditHourButtons() {
            timeEdit.setTimeString("23:10:00");
            mouseClick(findChild(timeEdit, "plus"));
            compare(timeEdit.timeString, "23:10:00", "no hour past 23");
            mouseClick(findChild(timeEdit, "minus"));
            compare(timeEdit.timeString, "22:10:00");
            timeEdit.setTimeString("00:10:00");
            mouseClick(findChild(timeEdit, "minus"));
            compare(timeEdit.timeString, "00:10:00", "no hour below 0");
        }

        function test_inputTime_data() {
            return [
                { tag: "24:00 kept", text: "24:00", expected: "24:00" },
                { tag: "24:75", text: "24:75", expected: "24:59" },
                { tag: "hours above 24", text: "31:10", expected: "24:10" },
                { tag: "one digit counts as 00", text: "7:30", expected: "00:30" }
            ];
        }

        function test_freshTimeFieldsSignalNothing() {
            var input = createTemporaryObject(inputTimeComponent, editView);
            // The mask's first text is not normalised into a value.
            compare(input.value, "");
            var time = createTemporaryObject(timeEditComponent, editView);
            compare(time.timeString, "00:00:00");
        }

        function test_inputTime(data) {
            inputSpy.clear();
            var editor = findChild(inputTime, "editor");
            editor.text = data.text;
            compare(editor.text, data.expected);
            compare(inputTime.value, data.expected);
            verify(inputSpy.count >= 1);
        }

        function chosenDays(mask) {
            var days = [];
            for (var d = 1; d <= 31; ++d) {
                if (mask.getValue(d))
                    days.push(d);
            }
            return days;
        }

        function test_daysMask() {
            compare(daysMask.type, 2);
            compare(daysMask.value, "1111111");
            compare(chosenDays(daysMask), [1, 2, 3, 4, 5, 6, 7]);
            // Each day cell's frame tells the operator which days are chosen.
            verify(findChild(daysMask, "day7").border.color === findChild(daysMask, "day1").border.color);
            verify(findChild(daysMask, "day8").border.color !== findChild(daysMask, "day7").border.color);
            daysMask.setPeriodType(1);
            compare(daysMask.value, "1000000");
            daysMask.setPeriodType(2);
            compare(daysMask.value.length, 31);
            compare(chosenDays(daysMask), [1]);
            mouseClick(findChild(daysMask, "day31"));
            compare(chosenDays(daysMask), [1, 31]);
            daysMask.setParams(1, "");
            compare(daysMask.value, "0000000");
            daysMask.setParams(2, "1111111");
        }

        function test_calendarGrid() {
            calendar.setValue(new Date(2025, 5, 1));
            var first = calendar._daysArray[0];
            compare(first.getFullYear(), 2025);
            compare(first.getMonth(), 4);
            compare(first.getDate(), 26);
            compare(first.getDay(), 1, "a Monday");
            compare(calendar._daysArray.length, 42);
            var last = calendar._daysArray[41];
            compare(last.getMonth(), 6);
            compare(last.getDate(), 6);
        }

        function test_calendarPicksDay() {
            calendar.setValue(new Date(2025, 5, 1));
            var spy = createTemporaryObject(signalSpyComponent, editView, { target: calendar, signalName: "selected" });
            mouseClick(findChild(calendar, "day10"));
            compare(spy.count, 1);
            compare(calendar.selectedDate.getDate(), 5);
            compare(calendar.selectedDate.getMonth(), 5);
        }

        function test_calendarNewMarksAvailable() {
            calendarNew.availableDays = [new Date(2025, 5, 3)];
            calendarNew.setValue(new Date(2025, 5, 1));
            // Grid cell 8 is 3 June (the grid starts on 26 May).
            var available = findChild(calendarNew, "day8");
            var other = findChild(calendarNew, "day9");
            verify(available.isAvailable);
            verify(!other.isAvailable);
            verify(findChild(calendarNew, "day6").isSelected, "1 June selected");
            compare(findChild(calendarNew, "day0").opacity, 0.5);
        }

        function countColour(image, rect, colour) {
            var target = Qt.darker(colour, 1.0);
            var found = 0;
            for (var y = rect.y; y < rect.y + rect.height; ++y) {
                for (var x = rect.x; x < rect.x + rect.width; ++x) {
                    var p = image.pixel(x, y);
                    if (Math.abs(p.r - target.r) * 255 <= 8 && Math.abs(p.g - target.g) * 255 <= 8
                            && Math.abs(p.b - target.b) * 255 <= 8)
                        ++found;
                }
            }
            return found;
        }

        // The calendar as the operator sees it: June 2025 marked in the month
        // row, the 5th marked in the grid, the picture kept as calendar.png.
        function test_grabCalendar() {
            calendar.setValue(new Date(2025, 5, 5));
            waitForRendering(calendar);
            var image = grabImage(calendar);
            image.save(testOutputDir + "/calendar.png");
            var june = findChild(calendar, "month6");
            var juneRect = june.mapToItem(calendar, 0, 0);
            verify(countColour(image, Qt.rect(juneRect.x, juneRect.y, june.width, june.height), "#EE7E4E") > 50,
                   "the shown month is filled");
            var may = findChild(calendar, "month5");
            var mayRect = may.mapToItem(calendar, 0, 0);
            compare(countColour(image, Qt.rect(mayRect.x, mayRect.y, may.width, may.height), "#EE7E4E"), 0);
            var fifth = findChild(calendar, "day10");
            var fifthRect = fifth.mapToItem(calendar, 0, 0);
            verify(countColour(image, Qt.rect(fifthRect.x, fifthRect.y, fifth.width, fifth.height), "#6BC57F") > 50,
                   "the selected day is marked");
            var sixth = findChild(calendar, "day11");
            var sixthRect = sixth.mapToItem(calendar, 0, 0);
            compare(countColour(image, Qt.rect(sixthRect.x, sixthRect.y, sixth.width, sixth.height), "#6BC57F"), 0);
        }

        function test_selectMonth() {
            monthSpy.clear();
            mouseClick(findChild(selectMonth, "month3"));
            compare(selectMonth.tmpMonth, 3);
            tryCompare(monthSpy, "count", 1);
            compare(selectMonth.getMonth(), 3);
            compare([monthSpy.signalArguments[0][0], monthSpy.signalArguments[0][1]], [3, 2025]);
            mouseClick(findChild(selectMonth, "yearForward"));
            compare([monthSpy.signalArguments[1][0], monthSpy.signalArguments[1][1]], [3, 2026]);
            mouseClick(findChild(selectMonth, "yearBack"));
            compare(selectMonth.getYear(), 2025);
        }

    }

    Component {
        id: inputTimeComponent
        InputTime {}
    }

    Component {
        id: timeEditComponent
        Controls.TimeEdit {}
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
