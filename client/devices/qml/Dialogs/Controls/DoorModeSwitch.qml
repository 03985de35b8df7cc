import QtQuick 2.12

// The access mode switch of a door pop-up: "Normal", "Block", "Open" send
// the channel's modes 0, 1 and 2.
TripleSwitch {
    id: modeSwitch
    property var channel: null
    captionWidth: 0
    caption: ""
    textHCenter: true
    firstText: "Normal"
    secondText: "Block"
    thirdText: "Open"
    onChanged: if (channel) channel.changeMode(value - 1)
}
