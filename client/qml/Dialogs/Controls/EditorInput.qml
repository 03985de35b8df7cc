import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A captioned one-line input of an editor page.
Item {
    property string caption: ""
    property alias inputText: __input.inputText
    readonly property alias input: __input
    width: parent ? parent.width : 300
    height: 24
    Text { width: 110; anchors.verticalCenter: parent.verticalCenter; text: parent.caption; font.pixelSize: 12; color: JBase.ColorCaption }
    Input { id: __input; x: 110; width: 120; height: 22; anchors.verticalCenter: parent.verticalCenter }
    Rectangle { x: 110; y: parent.height - 1; width: 120; height: 1; color: JBase.ColorBorder }
}
