import QtQuick 2.12
import "../../Scripts/Ui.js" as JUi

// Validation and keyboard order of a decorated field. It lives inside the
// field and finds the field's parts (__decorator, __editor, __mouseArea) and
// the page (editView) by name in the field's scope.
QtObject {
    id: controller

    property int bypassPosition: 0
    property bool notNull: false
    property bool isChecked: false
    // The field: the item its decorator fills.
    property Item field: __decorator ? __decorator.parent : null

    signal focusChanged()

    function keyPressed(key) {
        if (key === Qt.Key_Tab)
            tabTimer.start();
    }

    function isFocused() {
        return __editor.focus;
    }

    function setError(value) {
        __decorator.error(value);
    }

    function setFocus() {
        __editor.focus = true;
        __editor.forceActiveFocus();
        if (__editor.text !== undefined && __editor.cursorPosition !== undefined)
            __editor.cursorPosition = __editor.text.length;
        if (__editor.cursorVisible !== undefined)
            __editor.cursorVisible = true;
        __mouseArea.z = field ? field.z : 0;
        __mouseArea.visible = false;
    }

    function check() {
        isChecked = true;
        var valid = !(notNull && field && field.isNull());
        __decorator.error(!valid);
        return valid;
    }

    property Timer tabTimer: Timer {
        interval: 100
        repeat: false
        onTriggered: JUi.bypass(controller.field)
    }

    // Once checked, every change checks again, so an error mark goes as
    // soon as the field is filled.
    property Connections fieldChanges: Connections {
        target: controller.field
        ignoreUnknownSignals: true
        function onChanged() {
            if (controller.isChecked)
                controller.check();
        }
    }

    Component.onCompleted: {
        if (typeof editView !== "undefined")
            JUi.setUi(editView);
        JUi.updateBypass(field);
    }
}
