import QtQuick 2.12
import QtTest 1.2
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Scripts/Colors.js" as JColors
import "qrc:/Scripts/Controll.js" as JControll
import "Dialogs.js" as JDialogs
import "qrc:/Scripts/Ui.js" as JUi
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Common" as Common

// The script libraries: part widths, the editors' grid, dates, flags, the
// record parameter helpers, the keyboard order and the decorator's layout.
Item {
    id: stage
    width: 800
    height: 600

    TestCase {
        id: testCase
        name: "Scripts"
        width: 800
        height: 600
        when: windowShown

        function test_partWidths_data() {
            return [
                { tag: "item below 1300", fn: "item", width: 1299, expected: 680 },
                { tag: "item at 1300 is 60 %", fn: "item", width: 1300, expected: 780 },
                { tag: "item 1400", fn: "item", width: 1400, expected: 840 },
                { tag: "item clamped to 900", fn: "item", width: 2000, expected: 900 },
                { tag: "item narrow", fn: "item", width: 100, expected: 680 },
                { tag: "list 1000", fn: "list", width: 1000, expected: 270 },
                { tag: "list at 1300 clamped to 300", fn: "list", width: 1300, expected: 300 },
                { tag: "list 1299", fn: "list", width: 1299, expected: 270 },
                { tag: "list wide", fn: "list", width: 3000, expected: 300 }
            ];
        }

        function test_partWidths(data) {
            var result = data.fn === "item" ? JBase.itemPartWidth(data.width) : JBase.listPartWidth(data.width);
            compare(result, data.expected);
        }

        function test_grid_data() {
            return [
                { tag: "one column", fn: "width", full: 966, n: 1, expected: 300 },
                { tag: "three columns", fn: "width", full: 966, n: 3, expected: 916 },
                { tag: "two columns", fn: "width", full: 966, n: 2, expected: 608 },
                { tag: "first column x", fn: "margin", full: 966, n: 1, expected: 42 },
                { tag: "second column x", fn: "margin", full: 966, n: 2, expected: 350 },
                { tag: "third column x", fn: "margin", full: 966, n: 3, expected: 658 }
            ];
        }

        function test_grid(data) {
            var result = data.fn === "width" ? JDialogs.colunmWidth(data.full, data.n)
                                             : JDialogs.colunmMargin(data.full, data.n);
            compare(result, data.expected);
        }

        function test_dateParsing_data() {
            return [
                { tag: "date", text: "05.03.2024", format: "dd.MM.yyyy", y: 2024, m: 2, d: 5, h: 0, min: 0, s: 0 },
                { tag: "date and time", text: "31.12.1999 23:59:58", format: "dd.MM.yyyy hh:mm:ss",
                  y: 1999, m: 11, d: 31, h: 23, min: 59, s: 58 },
                { tag: "record form", text: "2024-02-29 07:08:09", format: "yyyy-MM-dd hh:mm:ss",
                  y: 2024, m: 1, d: 29, h: 7, min: 8, s: 9 }
            ];
        }

        function test_dateParsing(data) {
            var date = JBase.dateFromString(data.text, data.format);
            compare(date.getFullYear(), data.y);
            compare(date.getMonth(), data.m);
            compare(date.getDate(), data.d);
            compare(date.getHours(), data.h);
            compare(date.getMinutes(), data.min);
            compare(date.getSeconds(), data.s);
        }

        function test_dateParsingRefusesNonsense() {
            verify(isNaN(JBase.dateFromString("31.02.2024", "dd.MM.yyyy").getTime()));
            verify(isNaN(JBase.dateFromString("", "dd.MM.yyyy").getTime()));
        }

        function test_dateFormatting_data() {
            return [
                { tag: "date", format: "dd.MM.yyyy", expected: "05.03.2024" },
                { tag: "date and time", format: "dd.MM.yyyy hh:mm:ss", expected: "05.03.2024 07:08:09" },
                { tag: "time", format: "hh:mm:ss", expected: "07:08:09" },
                { tag: "Russian month", format: "d MMMM", expected: "5 марта" }
            ];
        }

        function test_dateFormatting(data) {
            compare(JBase.formatedDate(new Date(2024, 2, 5, 7, 8, 9), data.format), data.expected);
        }

        function test_flagFromDescriptor_data() {
            return [
                { tag: "text 1", flag: "1", expected: true },
                { tag: "number 1", flag: 1, expected: false },
                { tag: "text 0", flag: "0", expected: false },
                { tag: "empty", flag: "", expected: false },
                { tag: "text 11", flag: "11", expected: false },
                { tag: "boolean true", flag: true, expected: false },
                { tag: "none", flag: undefined, expected: false }
            ];
        }

        function test_flagFromDescriptor(data) {
            compare(JBase.flagFromDescriptor(data.flag), data.expected);
        }

        // A record object as the record layer gives it: value, view and link by field.
        function record(fields) {
            return {
                value: function(name) { return fields[name]; },
                view: function(name) { return String(fields[name]); },
                link: function(name) { return fields[name + "_id"]; }
            };
        }

        function test_parameterHelpers() {
            var object = record({ enable: 1, off: 0, start: "2024-03-05 07:08:09", person: "Ivanov", person_id: 42 });
            compare(JBase.paramBoolean(null, "enable"), false);
            compare(JBase.paramBoolean(object, "enable"), true);
            compare(JBase.paramBoolean(object, "off"), false);
            compare(JBase.paramLink(null, "person"), 0);
            compare(JBase.paramLink(object, "person"), 42);
            compare(JBase.paramView(null, "person"), "");
            compare(JBase.paramView(object, "person"), "Ivanov");
            var start = JBase.paramDateTime(object, "start");
            compare(JBase.formatedDate(start, "dd.MM.yyyy hh:mm:ss"), "05.03.2024 07:08:09");
            var before = Date.now();
            var now = JBase.paramDateTime(null, "start");
            verify(now.getTime() >= before - 1000 && now.getTime() <= Date.now() + 1000);
        }

        function test_deleteObject() {
            var released = 0;
            JBase.deleteObject(null);
            JBase.deleteObject({ deleteThis: function() { released++; } });
            compare(released, 1);
        }

        Component {
            id: holderComponent
            Item {
                Item { objectName: "popupComponent" }
                Item { objectName: "keep" }
                Item { objectName: "popupComponent" }
                Item {}
            }
        }

        function test_deleteComponents() {
            var holder = createTemporaryObject(holderComponent, stage);
            JBase.deleteComponents(holder, "popupComponent");
            tryCompare(holder.children, "length", 2);
            compare(holder.children[0].objectName, "keep");
            compare(holder.children[1].objectName, "");
            JBase.deleteComponents(holder, "");
            tryCompare(holder.children, "length", 0);
        }

        function test_palette() {
            compare(JControll.Attantion, "#EE7E4E");
            compare(JControll.Grey, JColors.Grey);
            compare(JControll.ListColor, JColors.Middle);
            compare(JControll.LabelColor, JColors.Caption);
            compare(JControll.BorderColor, JColors.Border);
            compare(JBase.ColorEventBackgroundDefault, JBase.ColorBackgroundMiddle);
            compare(JUi.ListView, 0);
            compare(JUi.TreeView, 1);
        }

        // A page with three fields in keyboard order 1, 2, 3.
        Component {
            id: pageComponent
            Item {
                id: editView
                property var bypassItems: ({})
                width: 300
                height: 200
                property alias first: first
                property alias second: second
                property alias third: third
                Column {
                    Controls.TextEdit { id: first; controller.bypassPosition: 1 }
                    Controls.TextEdit { id: second; controller.bypassPosition: 2 }
                    Controls.TextEdit { id: third; controller.bypassPosition: 3 }
                }
            }
        }

        function editorOf(field) {
            for (var i = 0; i < field.children.length; ++i) {
                var child = field.children[i];
                if (child.cursorPosition !== undefined)
                    return child;
            }
            return null;
        }

        function test_tabOrder() {
            var page = createTemporaryObject(pageComponent, stage);
            compare(JUi.Ui, page);
            compare(Object.keys(page.bypassItems).length, 3);
            tryVerify(function() { return editorOf(page.first).activeFocus; }, 1000, "position 1 takes the focus");
            keyClick(Qt.Key_Tab);
            tryVerify(function() { return editorOf(page.second).activeFocus; }, 1000);
            keyClick(Qt.Key_Tab);
            tryVerify(function() { return editorOf(page.third).activeFocus; }, 1000);
            keyClick(Qt.Key_Tab);
            tryVerify(function() { return editorOf(page.first).activeFocus; }, 1000, "wraps to position 1");
        }

        function test_tabSkipsHiddenFields() {
            var page = createTemporaryObject(pageComponent, stage);
            tryVerify(function() { return editorOf(page.first).activeFocus; }, 1000);
            page.second.visible = false;
            JUi.bypass(page.first);
            verify(editorOf(page.third).activeFocus);
            page.first.visible = false;
            JUi.bypass(page.third);
            verify(editorOf(page.third).activeFocus, "the only visible field keeps the focus");
        }

        function test_tabWithNothingVisible() {
            var page = createTemporaryObject(pageComponent, stage);
            tryVerify(function() { return editorOf(page.first).activeFocus; }, 1000);
            page.first.visible = false;
            page.second.visible = false;
            page.third.visible = false;
            JUi.bypass(page.second);
            JUi.bypass(page.first);
            verify(editorOf(page.first).activeFocus, "the focus stays");
            verify(!editorOf(page.third).activeFocus);
        }

        function test_notInOrder() {
            compare(JUi.elementValid(null), false);
            var page = createTemporaryObject(pageComponent, stage);
            verify(JUi.elementValid(page.first));
            page.first.controller.bypassPosition = 0;
            compare(JUi.elementValid(page.first), false);
        }

        Component {
            id: decoratedComponent
            Controls.TextEdit {}
        }

        function decoratorOf(field) {
            for (var i = 0; i < field.children.length; ++i) {
                var child = field.children[i];
                if (child.isError !== undefined && child.backgroundRect !== undefined)
                    return child;
            }
            return null;
        }

        // Margins by hand: frame start + frame border + placeholder start, where
        // the placeholder starts after the icon's left margin (Margin +
        // BorderMargin = 6 in a rounded frame) and, with an icon, 14 + Margin.
        function test_decoratorSizes_data() {
            return [
                { tag: "no label, icon", labelWidth: 0, position: 0, border: 0, icon: true, left: 25, top: 2, right: 2 },
                { tag: "label left, icon", labelWidth: 80, position: 0, border: 0, icon: true, left: 105, top: 2, right: 2 },
                { tag: "label on top, icon", labelWidth: 80, position: 1, border: 0, icon: true, left: 25, top: 13, right: 2 },
                { tag: "label left, no icon", labelWidth: 60, position: 0, border: 0, icon: false, left: 67, top: 2, right: 2 },
                { tag: "line, icon", labelWidth: 0, position: 0, border: 1, icon: true, left: 18, top: 2, right: 0 },
                { tag: "line, label left, no icon", labelWidth: 50, position: 0, border: 1, icon: false, left: 50, top: 2, right: 0 }
            ];
        }

        function test_decoratorSizes(data) {
            var field = createTemporaryObject(decoratedComponent, stage);
            var decorator = decoratorOf(field);
            verify(decorator);
            decorator.borderType = data.border;
            if (!data.icon)
                field.icon = "";
            field.labelPosition = data.position;
            field.labelWidth = data.labelWidth;
            compare(decorator.leftMargin, data.left);
            compare(decorator.topMargin, data.top);
            compare(decorator.rightMargin, data.right);
            compare(decorator.bottomMargin, 2);
            var frame = decorator.backgroundRect();
            compare(frame.x, data.position === 0 ? data.labelWidth : 0);
            compare(frame.y, data.position === 1 && data.labelWidth > 0 ? 11 : 0);
        }
    }
}
