import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags
import "../Common"

// An access channel: a door or turnstile icon coloured by the link facts,
// with the fire or attention mark over it. The fifth flag character gives
// both the turnstile icon ("1") and the mark ("1" attention, "2" fire).
DeviceRow {
    id: skudChannels
    tag: "SkudChannels"
    iconSize: 22
    readonly property int fifth: JFlags.digit(flags, 4)
    readonly property bool turnstile: String(flags).length > 3 && fifth === 1
    readonly property string mark: fifth === 2 ? "fire" : (fifth === 1 ? "attention" : "")
    readonly property alias markItem: __mark
    iconSource: turnstile ? "Images/Icons/White/Turnstile.svg" : "Images/Icons/White/Door.svg"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 1, 1), JFlags.flag(flags, 2, 2))

    Image {
        id: __mark
        objectName: "attentionMark"
        x: 8
        y: parent.height / 2 + 3
        width: 20
        height: 20
        sourceSize: Qt.size(20, 20)
        visible: skudChannels.mark !== ""
        source: skudChannels.mark === "fire" ? "../../Images/Icons/White/Fire.svg"
                                             : "../../Images/Icons/White/Attantion.svg"
    }
}
