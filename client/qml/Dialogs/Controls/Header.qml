import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase

// A section title; a collapsable one shows a turning arrow while collapsed.
Item {
    id: header

    property string text: ""
    property string icon: ""
    property string color: JBase.ColorGrey
    property bool isCollaps: false
    property bool collapsable: false

    signal clicked()

    width: 100
    height: 20

    Icon {
        id: __icon
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: !(header.collapsable && header.isCollaps) && header.icon.length > 0
        source: header.icon
        color: header.color
    }

    Icon {
        id: __arrow
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: header.collapsable && header.isCollaps
        rotation: header.isCollaps ? 0 : 90
        source: "../../Images/Icons/Grey/right.svg"
        color: header.color
        Behavior on rotation { NumberAnimation { duration: 150 } }
    }

    Text {
        x: 22
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x
        elide: Text.ElideRight
        text: qsTr(header.text)
        color: header.color
        font.pixelSize: 13
        font.bold: true
    }

    NumberAnimation {
        id: __fadeIn
        targets: [__icon, __arrow]
        property: "opacity"
        from: 0
        to: 1
        duration: 150
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (!header.collapsable)
                return;
            header.isCollaps = !header.isCollaps;
            header.clicked();
            __fadeIn.restart();
        }
    }
}
