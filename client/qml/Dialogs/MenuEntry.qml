import QtQuick 2.12
import "../Scripts/Base.js" as JBase

// One entry of a "more" menu, 28 px high; grey and silent while disabled.
Item {
    id: entry

    property string text: ""

    signal clicked()

    height: 28

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: __mouse.containsMouse && entry.enabled ? JBase.ColorBackgroundMiddle : JBase.ColorTransparent
    }
    Text {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: entry.text
        font.pixelSize: 12
        color: entry.enabled ? JBase.ColorImportant : JBase.ColorDisable
        elide: Text.ElideRight
    }
    MouseArea {
        id: __mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.clicked()
    }
}
