import QtQuick 2.12
import "../Common"

// A square button with an icon above a text.
Item {
    id: button

    property string buttonImage: ""
    property string buttonText: ""
    property string imageColor: "#00000000"
    property string buttonColor: "#00000000"
    property string borderColor: "#00000000"
    property string textColor: "#000000"

    signal clicked()

    width: 65
    height: 65

    Rectangle {
        id: __background
        anchors.fill: parent
        radius: 10
        color: button.buttonColor
        border.width: 1
        border.color: button.borderColor
    }

    ClickIndicator {
        id: __indicator
        radius: 10
        hovered: __area.containsMouse
        pressed: __area.pressed
    }

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: 28
        height: 28
        source: button.buttonImage
        color: button.imageColor
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 44
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.pixelSize: 10
        text: qsTr(button.buttonText)
        color: button.textColor
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: __indicator.click(width / 2, height / 2)
        onClicked: button.clicked()
    }
}
