import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase

// A check box with a caption.
Item {
    id: check

    property bool value: false
    property string caption: ""
    property string source: "../../Images/Icons/White/True.svg"

    signal changed()

    width: 150
    height: 27

    Rectangle {
        id: __box
        x: 2
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        radius: 4
        color: check.value ? JBase.ColorActive : JBase.ColorWhite
        border.width: 1
        border.color: check.value ? JBase.ColorActive : JBase.ColorDisable

        Icon {
            anchors.centerIn: parent
            width: 12
            height: 12
            visible: check.value
            source: check.source
            color: JBase.ColorWhite
        }
    }

    Text {
        x: 28
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x
        elide: Text.ElideRight
        text: qsTr(check.caption)
        color: JBase.ColorCaption
        font.pixelSize: 12
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            check.value = !check.value;
            check.changed();
        }
    }
}
