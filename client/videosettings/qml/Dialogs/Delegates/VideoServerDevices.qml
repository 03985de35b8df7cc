import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// A video server. Its section tag is the video devices' one.
DeviceRow {
    tag: "VideoDevices"
    iconSource: "Images/Icons/White/VideoDevices.svg"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 0, 0), JFlags.flag(flags, 1, 1))
}
