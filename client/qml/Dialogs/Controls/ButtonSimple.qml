import QtQuick 2.12
import "../Common"

// A text button with an optional icon.
Item {
    id: button

    property string buttonImage: "../../Images/Icons/Grey/delete.svg"
    property string buttonText: ""
    property string imageColor: "#00000000"
    property string buttonColor: "#00000000"
    property string borderColor: "#00000000"
    property string textColor: "#000000"
    property int iconSize: 16
    property alias pointSize: __text.font.pointSize
    property alias pixelSize: __text.font.pixelSize
    property alias bold: __text.font.bold
    property alias wrapMode: __text.wrapMode
    property alias radius: __background.radius

    signal clicked()

    width: 150
    height: 27

    Rectangle {
        id: __background
        anchors.fill: parent
        color: button.buttonColor
        border.width: 1
        border.color: button.borderColor
    }

    ClickIndicator {
        id: __indicator
        radius: __background.radius
        hovered: __area.containsMouse
        pressed: __area.pressed
    }

    Icon {
        id: __icon
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: button.iconSize
        height: button.iconSize
        source: button.buttonImage
        color: button.imageColor
    }

    Text {
        id: __text
        anchors.fill: parent
        anchors.leftMargin: 29
        anchors.rightMargin: 8
        verticalAlignment: Text.AlignVCenter
        text: qsTr(button.buttonText)
        color: button.textColor
        font.pixelSize: 13
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: __indicator.click(width / 2, height / 2)
        onClicked: button.clicked()
    }

    Component.onCompleted: {
        if (__text.wrapMode !== Text.NoWrap || button.buttonText.length === 0)
            return;
        while (__text.font.pixelSize > 1 && __text.paintedWidth > button.width - 37)
            __text.font.pixelSize = __text.font.pixelSize - 1;
    }
}
