import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase

// A text link with an optional tinted icon on the left.
Item {
    id: link

    property alias label: __text
    property alias font: __text.font
    property alias text: __text.text
    property alias icon: __icon.source
    property alias color: __text.color

    signal clicked()

    width: 150
    height: 25

    Icon {
        id: __icon
        visible: String(source).length > 0
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 16 : 0
        height: 16
        color: __text.color
    }

    Text {
        id: __text
        anchors.left: __icon.right
        anchors.leftMargin: __icon.visible ? 6 : 0
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Link...")
        color: JBase.ColorCaption
        font.pixelSize: 12
        font.underline: __area.containsMouse
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.clicked()
    }
}
