import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags
import "../Common"

// An access-control device: serial or network icon, coloured by the two
// link facts, with the alarm or fire mark over it.
DeviceRow {
    id: skudDevices
    tag: "SkudDevices"
    iconSource: JFlags.flag(flags, 1, 1) ? "Images/Icons/White/Uart.svg" : "Images/Icons/White/Tcp.svg"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 2, 2), JFlags.flag(flags, 3, 3))
    readonly property string mark: JFlags.skudMark(flags)
    readonly property alias markItem: __mark

    Image {
        id: __mark
        objectName: "attentionMark"
        x: 8
        y: parent.height / 2 + 3
        width: 20
        height: 20
        sourceSize: Qt.size(20, 20)
        visible: skudDevices.mark !== ""
        source: skudDevices.mark === "fire" ? "../../Images/Icons/White/Fire.svg"
                                            : "../../Images/Icons/White/Attantion.svg"
    }
}
