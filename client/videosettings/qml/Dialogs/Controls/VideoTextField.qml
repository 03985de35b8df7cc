import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// A one-line field of a profile row; `edited` follows each change by the user.
Rectangle {
    id: field

    property alias text: __input.text
    property bool numeric: false

    signal edited()

    height: 24
    radius: 4
    color: JControll.White
    border.color: __input.activeFocus ? JControll.Active : JControll.BorderColor

    TextInput {
        id: __input
        x: 6
        width: parent.width - 12
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 11
        color: JControll.Important
        clip: true
        selectByMouse: true
        validator: field.numeric ? __digits : null
        onTextEdited: field.edited()
        // A text longer than the field shows from its start while not edited.
        onTextChanged: if (!activeFocus) cursorPosition = 0
        onActiveFocusChanged: if (!activeFocus) cursorPosition = 0
    }

    IntValidator { id: __digits; bottom: 0 }
}
