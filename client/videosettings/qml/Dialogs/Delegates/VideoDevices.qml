import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// A video device.
DeviceRow {
    tag: "VideoDevices"
    iconSource: "Images/Icons/White/Servers.svg"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 0, 0), JFlags.flag(flags, 1, 1))
}
