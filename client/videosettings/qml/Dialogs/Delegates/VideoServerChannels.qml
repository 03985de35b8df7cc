import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// A camera of a video server. Its section tag is the video channels' one.
DeviceRow {
    tag: "VideoChannels"
    iconSource: "Images/Icons/White/Camera.svg"
    iconSize: 20
    singleLineColor: "#808080"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 0, 0), JFlags.flag(flags, 1, 1))
}
