import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase

// A toggle with a caption.
Item {
    id: button

    property string caption: "Text"
    property bool isDecorated: false
    property bool isChecked: false

    signal clicked()

    width: 80
    height: 28

    Rectangle {
        id: __background
        anchors.fill: parent
        radius: height / 2
        color: button.isChecked ? JBase.ColorBorder : JBase.ColorTransparent
        border.width: button.isDecorated ? 1 : 0
        border.color: button.isChecked ? JBase.ColorActive : JBase.ColorBorder
    }

    ClickIndicator {
        id: __indicator
        radius: __background.radius
        hovered: __area.containsMouse
        pressed: __area.pressed
    }

    Text {
        anchors.centerIn: parent
        text: qsTr(button.caption)
        color: "#808080"
        font.pixelSize: 12
        font.bold: button.isChecked
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: __indicator.click(width / 2, height / 2)
        onClicked: {
            button.isChecked = !button.isChecked;
            button.clicked();
        }
    }
}
