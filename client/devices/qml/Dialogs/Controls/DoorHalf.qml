import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// One side of a two-channel door pop-up: name, state list, "Open lock"
// (entry) and the mode switch of its channel.
Item {
    id: doorHalf

    property var channel: null
    readonly property alias stateList: __states
    readonly property alias modeSwitch: __mode
    readonly property alias openButton: __open
    readonly property alias nameText: __name

    Text {
        id: __name
        width: parent.width
        height: 25
        font.pixelSize: 12
        font.bold: true
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }

    DoorStateList {
        id: __states
        y: 30
        width: parent.width
        height: Math.max(0, parent.height + 10 - 100 - y)
        boldHeaders: false
    }

    ButtonSimple {
        id: __open
        y: parent.height + 10 - 35 - height
        width: parent.width
        height: 45
        iconSize: 0
        buttonText: "Open lock"
        pixelSize: 10
        wrapMode: Text.WordWrap
        buttonColor: JBase.ColorWhite
        borderColor: JBase.ColorDisable
        textColor: JBase.ColorImportant
        onClicked: if (doorHalf.channel) doorHalf.channel.open(1)
    }

    DoorModeSwitch {
        id: __mode
        y: parent.height - height
        width: parent.width
        channel: doorHalf.channel
    }

    function start() {
        if (channel) {
            __mode.value = Math.max(1, channel.lockMode() + 1);
            __name.text = channel.name();
        }
        __states.channel = channel;
    }
}
