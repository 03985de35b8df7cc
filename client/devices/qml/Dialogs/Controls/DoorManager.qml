import QtQuick 2.12
import Tessarin.SkudChannels 1.0
import "../../Scripts/Base.js" as JBase

// The pop-up of a door with one access channel: its live state list, the
// two open buttons and the access mode switch.
Item {
    id: doorManager
    objectName: "popupComponent"

    property SkudChannelsCollectionItem channel: null
    readonly property alias stateList: __states
    readonly property alias modeSwitch: __mode
    readonly property alias exitButton: __exit
    readonly property alias entryButton: __entry
    readonly property alias nameText: __name

    anchors.fill: parent

    Text {
        id: __name
        x: 10
        y: 10
        width: parent.width - 20
        height: 25
        font.pixelSize: 12
        font.bold: true
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }

    DoorStateList {
        id: __states
        x: 10
        y: 40
        width: parent.width - 20
        height: Math.max(0, parent.height - 100 - y)
    }

    ButtonSimple {
        id: __exit
        x: 10
        y: parent.height - 45 - height
        width: (parent.width - 20) / 2 - 2
        height: 45
        iconSize: 0
        buttonText: "Open on exit"
        pixelSize: 10
        wrapMode: Text.WordWrap
        buttonColor: JBase.ColorWhite
        borderColor: JBase.ColorDisable
        textColor: JBase.ColorImportant
        onClicked: if (doorManager.channel) doorManager.channel.open(0)
    }

    ButtonSimple {
        id: __entry
        x: parent.width - 10 - width
        y: __exit.y
        width: __exit.width
        height: 45
        iconSize: 0
        buttonText: "Open on entry"
        pixelSize: 10
        wrapMode: Text.WordWrap
        buttonColor: JBase.ColorWhite
        borderColor: JBase.ColorDisable
        textColor: JBase.ColorImportant
        onClicked: if (doorManager.channel) doorManager.channel.open(1)
    }

    DoorModeSwitch {
        id: __mode
        x: 10
        y: parent.height - 10 - height
        width: parent.width - 20
        channel: doorManager.channel
    }

    Component.onCompleted: {
        if (channel) {
            __mode.value = Math.max(1, channel.lockMode() + 1);
            __name.text = channel.name();
        }
        __states.channel = channel;
    }
}
