import QtQuick 2.12
import "../Common"
import "../../Scripts/Controll.js" as JControll

// A decorated one-line text field.
Item {
    id: textEdit

    property alias labelPosition: __decorator.labelPosition
    property alias icon: __decorator.icon
    property string value: ""
    property string mask: ""
    property int echoMode: TextInput.Normal
    property bool readOnly: false
    property bool captionView: true
    property bool captionOnTop: false
    property alias controller: __controller
    property alias label: __decorator.label
    property alias labelWidth: __decorator.labelWidth
    property alias placeholder: __decorator.placeholder
    property alias borderHidden: __decorator.borderHidden
    property alias validator: __editor.validator

    signal changed()

    width: 250
    height: JControll.ItemHeight

    function isNull() {
        return value.length === 0;
    }

    function updateValue(val) {
        var cursor = __editor.cursorPosition;
        value = val;
        __editor.cursorPosition = Math.min(cursor, __editor.text.length);
    }

    Decorator {
        id: __decorator
        labelPosition: textEdit.captionOnTop ? 1 : 0
    }

    Controller {
        id: __controller
    }

    TextInput {
        id: __editor
        x: __decorator.leftMargin
        y: __decorator.topMargin
        width: Math.max(0, textEdit.width - x - __decorator.rightMargin)
        height: Math.max(0, textEdit.height - y - __decorator.bottomMargin)
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: JControll.TextFontSize
        color: JControll.Important
        clip: true
        text: textEdit.value
        inputMask: textEdit.mask
        echoMode: textEdit.echoMode
        readOnly: textEdit.readOnly
        selectByMouse: true
        Keys.onPressed: __controller.keyPressed(event.key)
        onTextChanged: {
            // A text set while the field is not edited shows from its start.
            if (!activeFocus) {
                cursorPosition = 0;
                return;
            }
            textEdit.value = text;
            textEdit.changed();
        }
        onFocusChanged: textEdit.focusChanged(focus)

        FieldFocus {}
    }

    FieldMouseArea {
        id: __mouseArea
        anchors.fill: __editor
    }
}
