import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// An intercom device: its first flag says it is enabled, the second that it
// is on line; red while enabled and silent, green while both hold.
DeviceRow {
    tag: "IntercomDevices"
    iconSource: "Images/Icons/White/IntercomDevices.svg"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 0, 0), JFlags.flag(flags, 1, 0))
}
