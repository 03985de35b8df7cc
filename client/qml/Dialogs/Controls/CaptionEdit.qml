import QtQuick 2.12
import "../Common"
import "../../Scripts/Controll.js" as JControll

// A large one-line field, optionally for digits only.
Item {
    id: captionEdit

    property string value: ""
    property bool readOnly: false
    property alias controller: __controller
    property alias placeholder: __decorator.placeholder
    property alias borderHidden: __decorator.borderHidden
    property alias label: __decorator.label
    property alias labelWidth: __decorator.labelWidth
    property alias icon: __decorator.icon
    readonly property bool numberMode: __editor.validator !== null
    property bool __silent: false

    signal changed()

    width: 250
    height: 34

    function isNull() {
        return value.length === 0;
    }

    function setValue(val) {
        __silent = true;
        value = val;
        __editor.text = val;
        __silent = false;
    }

    function updateValue(val) {
        var cursor = __editor.cursorPosition;
        __silent = true;
        __editor.text = val;
        value = __editor.text;
        __editor.cursorPosition = Math.min(cursor, __editor.text.length);
        __silent = false;
    }

    function setTextMode() {
        __editor.validator = null;
    }

    function setNumberMode() {
        __editor.validator = __digits;
    }

    // A value the page assigns shows without a signal.
    onValueChanged: {
        if (!__editor.activeFocus && __editor.text !== value)
            setValue(value);
    }

    RegExpValidator {
        id: __digits
        regExp: /^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$/
    }

    Decorator {
        id: __decorator
        borderType: 1
        fontSize: 22
    }

    Controller {
        id: __controller
    }

    TextInput {
        id: __editor
        x: __decorator.leftMargin
        y: __decorator.topMargin
        width: Math.max(0, captionEdit.width - x - __decorator.rightMargin)
        height: Math.max(0, captionEdit.height - y - __decorator.bottomMargin)
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 22
        color: JControll.Important
        clip: true
        readOnly: captionEdit.readOnly
        selectByMouse: true
        Keys.onPressed: __controller.keyPressed(event.key)
        onTextChanged: {
            var cursor = cursorPosition;
            var cleaned = text.replace("\t", "").replace("\n", "").replace("\r", "");
            if (cleaned !== text) {
                var removed = text.length - cleaned.length;
                text = cleaned;
                cursorPosition = Math.max(0, Math.min(cursor - removed, text.length));
                return; // the cleaned text came through here already
            }
            // A text set while the field is not edited shows from its start.
            if (!activeFocus)
                cursorPosition = 0;
            if (captionEdit.__silent || !activeFocus)
                return;
            captionEdit.value = text;
            captionEdit.changed();
        }
        onActiveFocusChanged: {
            if (activeFocus || text === text.trim())
                return;
            text = text.trim();
            captionEdit.value = text;
        }

        FieldFocus {}
    }

    FieldMouseArea {
        id: __mouseArea
        anchors.fill: __editor
    }
}
