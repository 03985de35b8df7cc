import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A captioned two-way choice of an editor page: the switch with the text of
// the chosen side.
Item {
    id: editorSwitch
    property string caption: ""
    property string onText: ""
    property string offText: ""
    property alias value: __switch.value
    readonly property string shownText: value ? onText : offText
    width: parent ? parent.width : 300
    height: 24
    Text { width: 110; anchors.verticalCenter: parent.verticalCenter; text: editorSwitch.caption; font.pixelSize: 12; color: JBase.ColorCaption }
    Switch { id: __switch; x: 110; width: 40; anchors.verticalCenter: parent.verticalCenter }
    Text { x: 160; anchors.verticalCenter: parent.verticalCenter; text: editorSwitch.shownText; font.pixelSize: 12; color: JBase.ColorImportant }
}
