import QtQuick 2.12
import "../Common"

// A round tool button; it acts on the press.
Item {
    id: button

    property string buttonImage: "../../Images/Icons/Grey/delete.svg"
    property int buttonWidth: width
    property int buttonHeight: width

    signal clicked()

    width: 28
    height: 28

    Rectangle {
        id: __ring
        anchors.centerIn: parent
        width: __area.containsMouse ? button.width + 4 : button.width
        height: width
        radius: width / 2
        color: "#E6E6E6"
        Behavior on width { NumberAnimation { duration: 150 } }
    }

    Rectangle {
        anchors.centerIn: parent
        width: button.width
        height: width
        radius: width / 2
        color: "#ffffff"
    }

    Icon {
        anchors.centerIn: parent
        width: button.buttonWidth / 2
        height: button.buttonHeight / 2
        source: button.buttonImage
        color: "#77848C"
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: button.clicked()
    }
}
