import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// A password line: what is typed is shown masked.
Item {
    id: inputPassword

    property string value: ""

    signal changed()

    width: 200
    height: 40

    Rectangle {
        anchors.fill: parent
        radius: JControll.Radius
        color: __editor.activeFocus ? JBase.ColorWhite : JBase.ColorTransparent
        border.width: 1
        border.color: __editor.activeFocus ? JBase.ColorDisable : JBase.ColorBorder
    }

    TextInput {
        id: __editor
        anchors.fill: parent
        anchors.leftMargin: JControll.Margin * 2
        anchors.rightMargin: JControll.Margin * 2
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: JControll.TextFontSize
        color: JBase.ColorImportant
        echoMode: TextInput.Password
        clip: true
        text: inputPassword.value
        onTextChanged: {
            inputPassword.value = text;
            inputPassword.changed();
        }
    }
}
