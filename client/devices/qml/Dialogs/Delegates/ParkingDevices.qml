import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// A parking device, with the attention mark while its alarm fact is set.
DeviceRow {
    id: parkingDevices
    tag: "ParkingDevices"
    iconSource: "Images/Icons/Sections/ParkingDevices.svg"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 1, 2), JFlags.flag(flags, 2, 3))
    readonly property string mark: JFlags.flag(flags, 4, 4) ? "attention" : ""
    readonly property alias markItem: __mark

    Image {
        id: __mark
        objectName: "attentionMark"
        x: 8
        y: parent.height / 2 + 3
        width: 20
        height: 20
        sourceSize: Qt.size(20, 20)
        visible: parkingDevices.mark !== ""
        source: "../../Images/Icons/White/Attantion.svg"
    }
}
