import QtQuick 2.12
import "../Common"

// A small icon button inside a field (list, clear, select).
Item {
    id: button

    property string buttonColor: "#00000000"
    property string buttonImage: "../../Images/Icons/Controls/delete.svg"

    signal clicked()

    width: 24
    height: 24

    Rectangle {
        id: __background
        anchors.fill: parent
        radius: width / 2
        color: button.buttonColor
    }

    ClickIndicator {
        id: __indicator
        radius: __background.radius
        hovered: __area.containsMouse
        pressed: __area.pressed
    }

    Icon {
        anchors.centerIn: parent
        width: 14
        height: 14
        source: button.buttonImage
        color: button.buttonColor === "#00000000" ? "#77848C" : "#FFFFFF"
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: __indicator.click(width / 2, height / 2)
        onClicked: button.clicked()
    }
}
