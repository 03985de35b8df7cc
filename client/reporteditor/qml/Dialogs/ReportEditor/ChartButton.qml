import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The gap between two charts of the designer: a dotted line with a button
// "Append chart" that lights up under the pointer.
Item {
    id: root
    width: 300
    height: 25

    signal clicked()

    Row {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        opacity: 0.3
        spacing: 3
        Repeater {
            model: Math.floor(root.width / 6)
            Rectangle { width: 3; height: 1; color: JBase.ColorGrey }
        }
    }

    Rectangle {
        id: __button
        objectName: "appendChart"
        anchors.centerIn: parent
        width: __text.implicitWidth + 20
        height: parent.height
        radius: height / 2
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        opacity: __area.containsMouse ? 1 : 0.3
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Text {
            id: __text
            anchors.centerIn: parent
            text: qsTr("Append chart")
            font.pixelSize: 11
            color: JBase.ColorImportant
        }
        MouseArea {
            id: __area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onPressed: root.clicked()
        }
    }
}
