import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// The frame of a captioned field with its view mode: while the editor has no
// focus a click area lies over the frame and the first click starts editing.
Rectangle {
    id: frame

    property Item editor: null
    readonly property bool viewMode: __view.visible
    readonly property bool __editing: editor !== null && editor.activeFocus

    radius: JControll.Radius
    color: __editing ? JControll.White : JControll.Transparent
    border.width: 1
    border.color: __editing ? JControll.Disable : JControll.Border

    MouseArea {
        id: __view
        anchors.fill: parent
        z: 1
        visible: !frame.__editing
        onClicked: frame.editor.forceActiveFocus()
    }
}
