import QtQuick 2.12
import "qrc:/Dialogs/Common"
import "qrc:/Dialogs/Controls"
import "qrc:/Scripts/Base.js" as JBase

// An icon button with a caption and a round counter.
Item {
    id: button

    property bool isChecked: false
    property bool isEnable: false
    property int value: 0
    property string caption: "Text"
    property string buttonImage: "qrc:/Images/Icons/Grey/delete.svg"
    property bool borderEnable: false
    property alias iconWidth: __icon.width
    property alias iconHeight: __icon.height
    readonly property string stateColor: !isEnable ? "#2FB8623D" : (isChecked ? "#77848C" : "#CDCBC6")

    signal clicked()

    width: 70
    height: 60

    Rectangle {
        id: __background
        anchors.fill: parent
        radius: 10
        color: JBase.ColorTransparent
        border.width: button.borderEnable ? 1 : 0
        border.color: button.stateColor
    }

    ClickIndicator {
        id: __indicator
        radius: 10
        growth: 2
        hovered: __area.containsMouse
        pressed: __area.pressed
    }

    Icon {
        id: __icon
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 24
        height: 24
        source: button.buttonImage
        color: button.stateColor
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: qsTr(button.caption)
        color: JBase.ColorCaption
        font.pixelSize: 10
    }

    Rectangle {
        id: __counter
        visible: !button.isEnable || button.value !== 0
        x: parent.width / 2 + 6
        y: 2
        width: 18
        height: 18
        radius: 9
        color: button.isEnable ? "#EE7E4E" : JBase.ColorError

        Text {
            visible: button.isEnable
            anchors.centerIn: parent
            text: button.value
            color: JBase.ColorWhite
            font.pixelSize: 10
        }

        Icon {
            visible: !button.isEnable
            anchors.centerIn: parent
            width: 12
            height: 12
            source: "qrc:/Images/Icons/White/Block.svg"
            color: JBase.ColorWhite
        }
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: __indicator.click(width / 2, height / 2)
        onClicked: button.clicked()
    }
}
