import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The target indicator of a chart by groups: a box with a sum icon, the
// chosen indicator and a down arrow.
Rectangle {
    id: root

    property string text: ""

    signal clicked()

    width: 180
    height: 24
    radius: 4
    color: JBase.ColorWhite
    border.color: JBase.ColorBorder

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        width: 16
        height: 16
        source: "../../Images/Icons/White/Sum.svg"
        color: JBase.ColorGrey
    }
    Text {
        objectName: "text"
        anchors.left: __icon.right
        anchors.leftMargin: 4
        anchors.right: __arrow.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font.pixelSize: 11
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }
    Icon {
        id: __arrow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        source: "../../Images/Icons/Controls/Down.svg"
        color: JBase.ColorGrey
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: root.clicked()
    }
}
