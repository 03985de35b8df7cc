import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// One filter of the designer: a chip with the filter's text and a clear
// button, or, holding no value, the chip that appends a filter.
Rectangle {
    id: root

    property var value: null
    property string text: ""
    readonly property bool empty: value === null || value === undefined || value === ""

    signal clicked()
    signal cleared()

    width: 260
    height: 28
    radius: 4
    color: JBase.ColorWhite
    border.color: JBase.ColorBorder

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: root.clicked()
    }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 6
        width: 16
        height: 16
        source: root.empty ? "../../Images/Icons/White/New.svg" : "../../Images/Icons/White/Filter.svg"
        color: JBase.ColorGrey
    }

    Text {
        objectName: "text"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: __clear.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.empty ? qsTr("Append filter") : root.text
        font.pixelSize: 12
        color: root.empty ? JBase.ColorCaption : JBase.ColorImportant
        elide: Text.ElideRight
    }

    Icon {
        id: __clear
        objectName: "clear"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        visible: !root.empty
        source: "../../Images/Icons/Controls/clear.svg"
        color: JBase.ColorGrey
        MouseArea {
            anchors.fill: parent
            anchors.margins: -3
            onPressed: root.cleared()
        }
    }
}
