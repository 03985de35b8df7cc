import QtQuick 2.12
import QtTest 1.2
import "qrc:/Scripts/Controll.js" as JControll
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Common" as Common

// The controls as an operator drives them: clicks, slides, typing.
Item {
    id: stage
    width: 800
    height: 600

    TestCase {
        id: testCase
        name: "Controls"
        width: 800
        height: 600
        when: windowShown

        SignalSpy { id: spy }

        function partOf(field, test) {
            for (var i = 0; i < field.children.length; ++i) {
                if (test(field.children[i]))
                    return field.children[i];
            }
            return null;
        }

        function editorOf(field) {
            return partOf(field, function(c) { return c.cursorPosition !== undefined; });
        }

        function decoratorOf(field) {
            return partOf(field, function(c) { return c.isError !== undefined && c.backgroundRect !== undefined; });
        }

        function watch(target, signalName) {
            spy.clear();
            spy.target = target;
            spy.signalName = signalName;
        }

        // A page with one required field.
        Component {
            id: requiredPage
            Item {
                id: editView
                property var bypassItems: ({})
                property alias field: field
                width: 300
                height: 100
                Controls.TextEdit {
                    id: field
                    y: 10
                    controller.notNull: true
                    controller.bypassPosition: 1
                }
            }
        }

        function test_nullMarkClearedOnTyping() {
            var page = createTemporaryObject(requiredPage, stage);
            var decorator = decoratorOf(page.field);
            verify(!decorator.isError);
            compare(page.field.controller.check(), false);
            verify(decorator.isError);
            compare(String(decorator.__stateColor), JControll.Error);
            verify(String(decorator.__shownIcon).indexOf("White/Error.svg") >= 0);
            mouseClick(page.field, 60, 14);
            tryVerify(function() { return editorOf(page.field).activeFocus; });
            keyClick(Qt.Key_A);
            compare(page.field.value, "a");
            verify(!decorator.isError, "the mark goes with the first character");
            compare(String(decorator.__stateColor), JControll.Description);
            keyClick(Qt.Key_Backspace);
            verify(decorator.isError, "and comes back when the field is emptied");
        }

        function test_checkOfAnOptionalField() {
            var page = createTemporaryObject(requiredPage, stage);
            page.field.controller.notNull = false;
            compare(page.field.controller.check(), true);
            verify(!decoratorOf(page.field).isError);
        }

        Component {
            id: labelComponent
            Common.Label { height: 20 }
        }

        TextMetrics { id: metrics; font.pixelSize: JControll.LabelFontSize }

        function widthOf(text) {
            metrics.text = text;
            return metrics.advanceWidth;
        }

        // The shown text is the text and ":" when that fits, else the longest
        // beginning of the text followed by "..." that fits, down to "...".
        function test_labelFitting_data() {
            return [
                { tag: "four letters", text: "Name" },
                { tag: "one letter", text: "W" },
                { tag: "long", text: "Connection point" }
            ];
        }

        function test_labelFitting(data) {
            var label = createTemporaryObject(labelComponent, stage, { text: data.text });
            var full = widthOf(data.text + ":");
            for (var room = 1; room <= full + 4; ++room) {
                label.maxWidth = room;
                var expected = "...";
                if (full <= room) {
                    expected = data.text + ":";
                } else {
                    for (var n = data.text.length - 1; n > 0; --n) {
                        if (widthOf(data.text.substr(0, n) + "...") <= room) {
                            expected = data.text.substr(0, n) + "...";
                            break;
                        }
                    }
                }
                compare(label.shownText, expected, "room " + room);
            }
            label.maxWidth = 1000;
            compare(label.shownText, data.text + ":");
        }

        function test_labelWithoutFitting() {
            var label = createTemporaryObject(labelComponent, stage, { text: "Name" });
            compare(label.shownText, "Name");
            label.maxWidth = 300;
            compare(label.shownText, "Name:");
            label.width = 10;
            label.width = 200;
            label.maxWidth = 301;
            compare(label.shownText, "Name:", "no second colon");
            label.text = "";
            compare(label.shownText, "");
        }

        Component {
            id: mainButtonComponent
            Controls.MainButton { width: 150; height: 34 }
        }

        function test_mainButtonRearmsAfterThreeSeconds() {
            var button = createTemporaryObject(mainButtonComponent, stage);
            watch(button, "clicked");
            mouseClick(button);
            mouseClick(button);
            compare(spy.count, 1, "a second click within 3 s is ignored");
            verify(!button.isEnable);
            tryCompare(button, "isEnable", true, 6000);
            mouseClick(button);
            compare(spy.count, 2);
        }

        function test_mainButtonActivate() {
            var button = createTemporaryObject(mainButtonComponent, stage);
            watch(button, "clicked");
            mouseClick(button);
            button.activate();
            verify(button.isEnable);
            mouseClick(button);
            compare(spy.count, 2);
            button.timerEnable = false;
            button.activate();
            mouseClick(button);
            mouseClick(button);
            compare(spy.count, 4, "without the timer every click counts");
        }

        Component {
            id: slideComponent
            Controls.SlideButton { x: 20; y: 20 }
        }

        function widened(button) {
            // The press widens the button to 46 px in 150 ms.
            tryVerify(function() { return button.children[0].width === 46; }, 2000);
        }

        function test_slideButtonNeverEnabled() {
            var button = createTemporaryObject(slideComponent, stage);
            watch(button, "clicked");
            mousePress(button, 3, 11);
            mouseMove(button, 40, 11, -1, Qt.LeftButton);
            mouseRelease(button, 40, 11);
            compare(spy.count, 0);
            compare(button.progress, 0);
        }

        function test_slideButtonNeedsTwentyFourPixels() {
            var button = createTemporaryObject(slideComponent, stage);
            button.setEnable(true);
            watch(button, "clicked");
            mousePress(button, 3, 11);
            widened(button);
            mouseMove(button, 13, 11, -1, Qt.LeftButton);
            compare(button.progress, 10);
            compare(button.children[1].x, 12, "the knob at progress + 2");
            mouseMove(button, 26, 11, -1, Qt.LeftButton);
            compare(button.progress, 23);
            compare(spy.count, 0);
            mouseMove(button, 27, 11, -1, Qt.LeftButton);
            compare(spy.count, 1);
            compare(button.progress, 0);
            compare(button.children[1].x, 2, "the knob is back");
            mouseRelease(button, 27, 11);
            compare(spy.count, 1);
        }

        // Leaving the widened button while pressed: from x 22 on it counts as
        // a complete slide, before that it cancels.
        function test_slideButtonLeft_data() {
            return [
                { tag: "left at x 25", x: 25, clicks: 1 },
                { tag: "left at x 22", x: 22, clicks: 1 },
                { tag: "left at x 15", x: 15, clicks: 0 }
            ];
        }

        function test_slideButtonLeft(data) {
            var button = createTemporaryObject(slideComponent, stage);
            button.setEnable(true);
            watch(button, "clicked");
            mousePress(button, 3, 11);
            widened(button);
            mouseMove(button, data.x, 11, -1, Qt.LeftButton);
            compare(spy.count, 0);
            mouseMove(button, data.x, 40, -1, Qt.LeftButton);
            compare(spy.count, data.clicks);
            compare(button.progress, 0);
            mouseRelease(button, data.x, 40);
            compare(spy.count, data.clicks);
        }

        function test_slideButtonReleaseCancels() {
            var button = createTemporaryObject(slideComponent, stage);
            button.setEnable(true);
            watch(button, "clicked");
            mousePress(button, 3, 11);
            widened(button);
            mouseMove(button, 20, 11, -1, Qt.LeftButton);
            mouseRelease(button, 20, 11);
            compare(spy.count, 0);
            compare(button.progress, 0);
            tryVerify(function() { return button.children[0].width === 23; }, 2000);
        }

        Component {
            id: dipComponent
            Controls.DipSwitch {}
        }

        function test_dipSwitchValues_data() {
            return [
                { tag: "1", given: 1, expected: 1 },
                { tag: "2", given: 2, expected: 2 },
                { tag: "5 gives the first position", given: 5, expected: 1 },
                { tag: "0", given: 0, expected: 1 },
                { tag: "-1", given: -1, expected: 1 }
            ];
        }

        function test_dipSwitchValues(data) {
            var dip = createTemporaryObject(dipComponent, stage, { value: data.given });
            compare(dip.value, data.expected);
            compare(dip.markerPosition, data.expected);
            var other = createTemporaryObject(dipComponent, stage, { value: 2 });
            watch(other, "changed");
            other.setValue(data.given);
            compare(other.value, data.expected);
            compare(other.markerPosition, data.expected);
            compare(spy.count, 0, "setValue is silent");
        }

        function test_dipSwitchPressAndSpace() {
            var dip = createTemporaryObject(dipComponent, stage);
            watch(dip, "changed");
            mousePress(dip, 200, 14);
            mouseRelease(dip, 200, 14);
            tryCompare(spy, "count", 1);
            compare(dip.value, 2);
            keyClick(Qt.Key_Space);
            tryCompare(spy, "count", 2);
            compare(dip.value, 1);
            compare(dip.isNull(), false);
        }

        Component {
            id: tripleComponent
            Controls.TripleSwitch { captionWidth: 70; width: 370 }
        }

        function test_tripleSwitch() {
            var triple = createTemporaryObject(tripleComponent, stage);
            compare(triple.captionText, "Caption:");
            watch(triple, "changed");
            // Segments of 100 px from x 70.
            mouseClick(triple, 120, 14);
            compare(spy.count, 0, "the current segment emits nothing");
            compare(triple.value, 1);
            mouseClick(triple, 320, 14);
            compare(spy.count, 1);
            compare(triple.value, 3);
            mouseClick(triple, 220, 14);
            compare(triple.value, 2);
            compare(spy.count, 2);
            triple.caption = "";
            compare(triple.captionText, "");
        }

        Component {
            id: groupComponent
            Controls.Group {
                header.collapsable: true
                header.isCollaps: true
                Rectangle { width: 100; height: 50 }
            }
        }

        function test_groupCollapsedAtCreation() {
            var group = createTemporaryObject(groupComponent, stage);
            compare(group.contentVisible, false);
            compare(group.height, group.header.height);
            mouseClick(group.header);
            verify(!group.header.isCollaps);
            tryCompare(group, "height", 20 + 50 + 6);
            verify(group.contentVisible);
            group.useImplicitHeight = false;
            group.minimalHeight = 40;
            tryCompare(group, "height", 20 + 40 + 6);
            mouseClick(group.header);
            tryCompare(group, "height", 20);
        }

        Component {
            id: captionComponent
            Item {
                id: editView
                property var bypassItems: ({})
                property alias field: field
                width: 300
                height: 100
                Controls.CaptionEdit { id: field; controller.bypassPosition: 1 }
            }
        }

        function test_captionEditNumberMode() {
            var page = createTemporaryObject(captionComponent, stage);
            var editor = editorOf(page.field);
            tryVerify(function() { return editor.activeFocus; });
            page.field.setNumberMode();
            verify(page.field.numberMode);
            for (var i = 1; i <= 9; ++i)
                keyClick(Qt.Key_0 + i);
            compare(page.field.value, "123456789");
            keyClick(Qt.Key_0);
            keyClick(Qt.Key_A);
            compare(editor.text, "123456789", "a tenth digit and letters are refused");
            page.field.setTextMode();
            page.field.setValue("");
            editor.insert(0, "a\tb");
            compare(editor.text, "ab");
            compare(page.field.value, "ab");
            compare(editor.cursorPosition, 2);
        }

        function test_captionEditSilentSetValue() {
            var page = createTemporaryObject(captionComponent, stage);
            watch(page.field, "changed");
            page.field.setValue("text");
            compare(page.field.value, "text");
            compare(editorOf(page.field).text, "text");
            compare(spy.count, 0);
            page.field.updateValue("other");
            compare(page.field.value, "other");
            compare(spy.count, 0);
        }

        Component {
            id: numberComponent
            Item {
                id: editView
                property var bypassItems: ({})
                property alias field: field
                width: 300
                height: 100
                Controls.NumberEdit { id: field; controller.bypassPosition: 1 }
            }
        }

        function buttonsOf(numberEdit) {
            var row = partOf(numberEdit, function(c) { return c.children.length === 2 && c.spacing !== undefined; });
            return { down: row.children[0], up: row.children[1] };
        }

        function test_numberEditFloor() {
            var page = createTemporaryObject(numberComponent, stage);
            var buttons = buttonsOf(page.field);
            watch(page.field, "changed");
            mouseClick(buttons.down);
            compare(page.field.value, 0, "down at 0 stays at 0");
            compare(spy.count, 1, "and still reports a change");
            mouseClick(buttons.up);
            mouseClick(buttons.up);
            compare(page.field.value, 2);
            compare(editorOf(page.field).text, "2");
            mouseClick(buttons.down);
            compare(page.field.value, 1);
            compare(spy.count, 4);
            page.field.readOnly = true;
            mouseClick(buttons.up);
            compare(page.field.value, 1);
            compare(spy.count, 4, "nothing while read-only");
        }

        function test_numberEditTyping() {
            var page = createTemporaryObject(numberComponent, stage);
            var editor = editorOf(page.field);
            tryVerify(function() { return editor.activeFocus; });
            editor.selectAll();
            keyClick(Qt.Key_Minus);
            keyClick(Qt.Key_4);
            keyClick(Qt.Key_2);
            compare(editor.text, "42", "no minus sign");
            compare(page.field.value, 42);
            for (var i = 0; i < 8; ++i)
                keyClick(Qt.Key_9);
            compare(editor.text.length, 8, "eight digits at most");
            editor.selectAll();
            keyClick(Qt.Key_Backspace);
            compare(editor.text, "", "a cleared field stays empty while typing");
            compare(page.field.value, 0);
            editor.focus = false;
            page.field.value = 33;
            compare(editor.text, "33", "a value the page sets shows");
        }

        function test_numberEditSilentSetValue() {
            var page = createTemporaryObject(numberComponent, stage);
            watch(page.field, "changed");
            page.field.setValue(17);
            compare(page.field.value, 17);
            compare(editorOf(page.field).text, "17");
            compare(page.field.isNull(), false);
            compare(spy.count, 0);
        }

        Component {
            id: sliderComponent
            Controls.CheckSlider {}
        }

        function test_checkSlider() {
            var slider = createTemporaryObject(sliderComponent, stage);
            var centre = slider.width / 2 - 10;
            compare(slider.knobX, centre - 8);
            watch(slider, "changed");
            slider.setValue(true);
            compare(slider.knobX, centre + 8, "placed without a slide");
            compare(spy.count, 0);
            mouseClick(slider);
            compare(slider.value, false);
            tryCompare(spy, "count", 1);
            compare(slider.knobX, centre - 8);
        }

        Component {
            id: textPage
            Item {
                id: editView
                property var bypassItems: ({})
                property alias field: field
                width: 300
                height: 100
                Controls.TextEdit { id: field }
            }
        }

        function test_textEditSetByPageIsSilent() {
            var page = createTemporaryObject(textPage, stage);
            watch(page.field, "changed");
            page.field.value = "from the record";
            compare(editorOf(page.field).text, "from the record");
            compare(spy.count, 0);
            mouseClick(page.field, 100, 14);
            keyClick(Qt.Key_X);
            compare(spy.count, 1);
            compare(page.field.value, "from the recordx");
        }

        Component {
            id: inputComponent
            Controls.Input {}
        }

        function test_inputKeepsOneLine() {
            var input = createTemporaryObject(inputComponent, stage);
            var editor = input.children[1];
            watch(input, "changed");
            editor.insert(0, "ab\ncd\r");
            compare(input.inputText, "abcd");
            compare(spy.count, 1);
            input.clearValue();
            compare(input.inputText, "");
        }

        Component {
            id: popupPage
            Item {
                id: editView
                property var bypassItems: ({})
                property alias popup: popup
                width: 400
                height: 300
                ListModel {
                    id: choices
                    ListElement { itemValue: 1; itemView: "One"; itemIcon: "qrc:/Images/Icons/White/True.svg" }
                    ListElement { itemValue: 2; itemView: "Two"; itemIcon: "qrc:/Images/Icons/White/False.svg" }
                }
                property alias choices: choices
                Common.Popup { id: popup }
            }
        }

        Component {
            id: listWidgetComponent
            Common.ListWidget { objectName: "popupComponent" }
        }

        function test_popupListSelection() {
            var page = createTemporaryObject(popupPage, stage);
            var hidden = 0;
            page.popup.hiden.connect(function() { hidden++; });
            var widget = listWidgetComponent.createObject(page.popup.container, { model: page.choices });
            page.popup.show();
            verify(page.popup.visible);
            tryCompare(page.popup.container, "height", 200);
            tryCompare(page.popup.container, "opacity", 1);
            watch(widget, "changed");
            // Second row: 10 + Margin + 28 + 14 from the page's top.
            mouseClick(page, 60, 10 + JControll.Margin + JControll.ItemHeight + 14);
            tryCompare(spy, "count", 1);
            compare(widget.selected.value, 2);
            compare(widget.selected.view, "Two");
            tryCompare(page.popup, "visible", false);
            compare(hidden, 1);
            verify(Qt.colorEqual(page.popup.container.color, JControll.ListColor));
        }

        function test_popupClosesOnAClickOutside() {
            var page = createTemporaryObject(popupPage, stage);
            page.popup.show();
            tryCompare(page.popup.container, "opacity", 1);
            mouseClick(page, 350, 250);
            tryCompare(page.popup, "visible", false);
        }
    }
}
