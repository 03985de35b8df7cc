import QtQuick 2.12
import QtTest 1.12

// The recording schedule page in the generic section page, against the peer's
// section store: insert and update, the required name, the two popups and
// the mode selector.
Item {
    id: root
    width: 1100
    height: 700

    Component { id: editViewComponent; Loader { source: "qrc:/Dialogs/EditView.qml"; width: 1100; height: 700 } }
    Component { id: selectorComponent; Loader { source: "qrc:/Dialogs/Controls/WriteModeSelector.qml" } }

    TestCase {
        name: "VideoServerSchedules"
        when: windowShown

        property var editPage: null
        property var object: null

        function init() {
            var loader = createTemporaryObject(editViewComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            editPage = loader.item;
            peers.clearCalls();
        }

        function cleanup() {
            if (editPage)
                editPage.itemView.refreshed();
            if (object)
                object.deleteThis();
            object = null;
        }

        // The page of a record: a stored one by id, a new one for 0 (on the
        // first server unless another is named).
        function open(id, server) {
            if (server === undefined)
                server = 1;
            object = id > 0 ? provider.getItem("VideoServerSchedules", id, server)
                            : provider.createItem("VideoServerSchedules", server);
            editPage.itemView.loadForSection(object, "VideoServerSchedules", {});
            editPage.itemView.visible = true;
            var page = editPage.itemView.page;
            verify(page !== null);
            if (id > 0)
                tryVerify(function() { return page.objectId === id && page.nameField.value !== ""; }, 5000);
            return page;
        }

        function dayArray(json, day) {
            return JSON.stringify(JSON.parse(json)["day" + day]);
        }

        function test_insertSendsEmptySettings() {
            var page = open(0);
            verify(!page.characteristics.visible);
            page.nameField.setValue("  Night shift  ");
            page.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 5000);
            var params = peers.lastParams(1, "insertData(section, params)");
            compare(params[":name"], "Night shift");
            compare(params[":settings"], "{}");
            // The stored record shows its week part.
            tryVerify(function() { return page.objectId > 0; }, 5000);
            verify(page.characteristics.visible);
            verify(page.deleteButton.enabled);
        }

        function test_emptyNameShowsTheRequiredFieldMessage() {
            var page = open(0);
            var messages = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'messageCreated' }", root);
            messages.target = provider.dataProvider();
            page.nameField.setValue("");
            page.save();
            compare(messages.count, 1);
            compare(messages.signalArguments[0][0], 2);
            compare(messages.signalArguments[0][1], "Schedule`s save error...");
            compare(messages.signalArguments[0][2], "Not all required fields are filled in");
            verify(peers.roundTrip(1), "a round trip to server 1");
            compare(peers.calls(1, "insertData(section, params)"), 0);
        }

        function test_updateSendsTheWeek() {
            var page = open(4, 2);
            compare(page.nameField.value, "Office hours 2");
            verify(page.characteristics.visible);
            compare(dayArray(page.week.toJson(), 1), JSON.stringify([
                { "begin": "00:00", "end": "08:00", "mode": 0 }, { "begin": "08:00", "end": "17:59", "mode": 1 },
                { "begin": "18:00", "end": "23:59", "mode": 0 }]));
            page.week.tuesday.fromJson('[{"begin": "10:00", "end": "11:59", "mode": 3}]');
            page.save();
            tryVerify(function() { return peers.calls(2, "updateData(section, params)") === 1; }, 5000);
            var params = peers.lastParams(2, "updateData(section, params)");
            compare(params[":name"], "Office hours 2");
            compare(params[":settings"], page.week.toJson());
            compare(dayArray(params[":settings"], 2), JSON.stringify([
                { "begin": "00:00", "end": "10:00", "mode": 0 }, { "begin": "10:00", "end": "11:59", "mode": 3 },
                { "begin": "12:00", "end": "23:59", "mode": 0 }]));
        }

        function type(field, position, keys) {
            field.forceActiveFocus();
            field.cursorPosition = position;
            for (var i = 0; i < keys.length; ++i)
                keyClick(keys[i]);
        }

        function test_editPopupTimes() {
            var page = open(4);
            // The Monday interval, found through a double click on it.
            var spy = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'needEdit' }", root);
            spy.target = page.week;
            var point = page.week.mapToItem(root, page.week.monday.x + page.week.monday.width * 12 / 24,
                                            page.week.monday.y + 12);
            mouseDoubleClickSequence(root, point.x, point.y);
            tryCompare(spy, "count", 1);
            var interval = spy.signalArguments[0][2];
            compare(interval.fromInt(), 800);
            compare(interval.toInt(), 1759);
            var popup = page.popup.container.children[page.popup.container.children.length - 1];
            compare(popup.objectName, "popupComponent");
            compare(popup.startField.text, "08:00");
            compare(popup.endField.text, "17:59");
            compare(popup.modeSelector.value, 1);
            type(popup.startField, 0, [Qt.Key_2, Qt.Key_7]);
            compare(popup.startField.text, "20:00");
            // The cursor stays behind the hours, where typing left it.
            compare(popup.startField.cursorPosition, 3);
            type(popup.endField, 3, [Qt.Key_7, Qt.Key_5]);
            compare(popup.endField.text, "17:59");
            type(popup.endField, 0, [Qt.Key_2, Qt.Key_1]);
            compare(popup.endField.text, "21:59");
            popup.startField.text = "00:05";
            popup.modeSelector.value = 3;
            popup.save();
            compare(interval.fromInt(), 5);
            compare(interval.toInt(), 2159);
            compare(interval.modeNumber(), 3);
            // Opened again, the popup shows 00:05 and the mode "On move".
            popup = page.editDayPopup(0, 0, interval);
            compare(popup.startField.text, "00:05");
            compare(popup.modeSelector.value, 3);
            compare(popup.modeSelector.indicatorX, 2 * popup.modeSelector.quarter);
            compare(peers.calls(1, "updateData(section, params)"), 0);
            // The popup's delete removes the interval from its row at once.
            popup.remove();
            compare(dayArray(page.week.toJson(), 1), JSON.stringify([{ "begin": "00:00", "end": "23:59", "mode": 0 }]));
            compare(peers.calls(1, "updateData(section, params)"), 0);
        }

        function test_copyMondayToAllDays() {
            var page = open(4);
            page.week.friday.fromJson('[{"begin": "01:00", "end": "01:59", "mode": 4}]');
            var monday = dayArray(page.week.toJson(), 1);
            var popup = page.copyDayPopup(page.week.monday);
            compare(popup.objectName, "popupComponent");
            var allDays = findChild(popup, "allDays");
            mouseClick(allDays);
            for (var i = 0; i < 7; ++i)
                verify(popup.toggles.itemAt(i).toggle.value);
            popup.copy();
            var week = page.week.toJson();
            for (var day = 1; day <= 7; ++day)
                compare(dayArray(week, day), monday, "day " + day);
            compare(peers.calls(1, "updateData(section, params)"), 0);
            // "Reset" turns every day off again: a copy then changes nothing.
            popup = page.copyDayPopup(page.week.tuesday);
            page.week.wednesday.fromJson("[]");
            mouseClick(findChild(popup, "resetDays"));
            popup.copy();
            compare(dayArray(page.week.toJson(), 3), JSON.stringify([{ "begin": "00:00", "end": "23:59", "mode": 0 }]));
        }

        function test_writeModeSelectorSignalsClicksOnly() {
            var loader = createTemporaryObject(selectorComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            var selector = loader.item;
            var spy = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'changed' }", root);
            spy.target = selector;
            compare(selector.value, 0);
            compare(selector.indicatorX, 0);
            selector.value = 3;
            compare(selector.indicatorX, 2 * selector.quarter);
            compare(spy.count, 0);
            mouseClick(selector, 10, 14);
            compare(selector.value, 1);
            compare(spy.count, 1);
            tryCompare(selector, "indicatorX", 0);
            mouseClick(selector, 1 + 3 * selector.quarter + 5, 14);
            compare(selector.value, 4);
            compare(spy.count, 2);
            tryCompare(selector, "indicatorX", 3 * selector.quarter);
            compare(findChild(selector, "modeLabel4").color, "#4d4d4d");
            compare(findChild(selector, "modeLabel1").color, "#999999");
        }
    }
}
