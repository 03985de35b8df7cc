import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// A captioned whole-number field (0 and up, eight digits at most).
Item {
    id: numberInput

    property bool captionOnTop: false
    property int captionWidth: 0
    property string caption: "Caption"
    property string icon: ""
    property string emptyText: ""
    property int value: 0
    property bool __silent: false

    signal changed()

    width: 250
    height: 28

    // Shows the number; a bound value that is already the number keeps its binding.
    function setValue(newValue) {
        var number = Number(newValue) || 0;
        if (value !== number)
            value = number;
        __silent = true;
        __editor.text = String(value);
        __silent = false;
    }

    function emitChanged() {
        numberInput.changed();
    }

    function __step(delta) {
        if (delta > 0 || value > 0)
            setValue(value + delta);
        numberInput.changed();
    }

    onValueChanged: if (!__editor.activeFocus) setValue(value)
    Component.onCompleted: setValue(value)

    CaptionText {
        id: __caption
        captionOnTop: numberInput.captionOnTop
        captionWidth: numberInput.captionWidth
        caption: qsTr(numberInput.caption)
    }

    FieldFrame {
        id: __frame
        x: __caption.fieldX
        y: __caption.fieldY
        width: __caption.fieldWidth
        height: __caption.fieldHeight
        editor: __editor

        TextInput {
            id: __editor
            x: JControll.Margin + JControll.BorderMargin
            width: parent.width - x - 44
            height: parent.height
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: JControll.TextFontSize
            color: JBase.ColorImportant
            clip: true
            validator: RegExpValidator { regExp: /^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$/ }
            onTextChanged: {
                if (numberInput.__silent || !activeFocus)
                    return;
                var number = parseInt(text, 10) || 0;
                if (number === numberInput.value)
                    return;
                numberInput.value = number;
                numberInput.changed();
            }
        }

        Row {
            z: 2
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            SelectButton {
                width: 20
                height: 20
                buttonImage: "../../Images/Icons/Controls/Down.svg"
                onClicked: numberInput.__step(-1)
            }
            SelectButton {
                width: 20
                height: 20
                buttonImage: "../../Images/Icons/Controls/Up.svg"
                onClicked: numberInput.__step(1)
            }
        }
    }
}
