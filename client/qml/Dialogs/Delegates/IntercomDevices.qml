import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// An intercom device: green while its first flag says it is on line.
DeviceRow {
    tag: "IntercomDevices"
    iconSource: "Images/Icons/White/IntercomDevices.svg"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 0, 0), 1)
}
