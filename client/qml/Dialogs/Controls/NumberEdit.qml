import QtQuick 2.12
import "../Common"
import "../../Scripts/Controll.js" as JControll

// A decorated whole-number field (0 and up, eight digits at most) with up and
// down buttons.
Item {
    id: numberEdit

    property alias labelPosition: __decorator.labelPosition
    property int value: 0
    property string caption: "Text"
    property bool readOnly: false
    property bool captionView: true
    property bool captionOnTop: false
    property int captionWidth: 70
    property alias controller: __controller
    property alias label: __decorator.label
    property alias labelWidth: __decorator.labelWidth
    property alias icon: __decorator.icon
    property bool __silent: false

    signal changed()

    width: 250
    height: 28

    function isNull() {
        return value === 0;
    }

    // Writes the value's text into the field.
    function update() {
        __silent = true;
        __editor.text = String(value);
        __silent = false;
    }

    function setValue(val) {
        value = Number(val) || 0;
        update();
    }

    function __step(delta) {
        if (readOnly)
            return;
        if (delta > 0 || value > 0)
            value = value + delta;
        update();
        __controller.setError(false);
        numberEdit.changed();
    }

    // A value the page sets shows at once; while typing, the text leads.
    onValueChanged: if (!__editor.activeFocus) update()
    Component.onCompleted: update()

    Decorator {
        id: __decorator
        label: qsTr(numberEdit.caption)
        icon: "../../Images/Icons/White/Number.svg"
    }

    Controller {
        id: __controller
    }

    TextInput {
        id: __editor
        x: __decorator.leftMargin
        y: __decorator.topMargin
        width: Math.max(0, numberEdit.width - x - __decorator.rightMargin - 44)
        height: Math.max(0, numberEdit.height - y - __decorator.bottomMargin)
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: JControll.TextFontSize
        color: JControll.Important
        clip: true
        readOnly: numberEdit.readOnly
        validator: RegExpValidator { regExp: /^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$/ }
        selectByMouse: true
        Keys.onPressed: __controller.keyPressed(event.key)
        onTextChanged: {
            if (numberEdit.__silent || !activeFocus)
                return;
            var number = parseInt(text, 10) || 0;
            if (number === numberEdit.value)
                return;
            numberEdit.value = number;
            __controller.setError(false);
            numberEdit.changed();
        }

        FieldFocus {}
    }

    FieldMouseArea {
        id: __mouseArea
        anchors.fill: __editor
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: __decorator.rightMargin + 2
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: __decorator.topMargin / 2 - 1
        SelectButton {
            id: __down
            width: 20
            height: 20
            buttonImage: "../../Images/Icons/Controls/Down.svg"
            onClicked: numberEdit.__step(-1)
        }
        SelectButton {
            id: __up
            width: 20
            height: 20
            buttonImage: "../../Images/Icons/Controls/Up.svg"
            onClicked: numberEdit.__step(1)
        }
    }
}
