import QtQuick 2.12
import "qrc:/Dialogs/Common"

// A text link.
Item {
    id: link

    property string linkText: "LINK"
    property string linkIcon: ""

    signal clicked()

    width: 150
    height: 25

    Icon {
        id: __icon
        visible: link.linkIcon.length > 0
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 16 : 0
        height: 16
        source: link.linkIcon
        color: "#808080"
    }

    Text {
        anchors.left: __icon.right
        anchors.leftMargin: __icon.visible ? 6 : 0
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr(link.linkText)
        color: "#808080"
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
