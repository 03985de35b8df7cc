import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// A video channel: enabled (character 0) and, for an enabled channel that
// is on (character 1), its device online (character 2, set by the model).
DeviceRow {
    tag: "VideoChannels"
    iconSource: "Images/Icons/White/VideoChannels.svg"
    iconSize: 20
    singleLineColor: "#808080"
    readonly property bool enabledFact: flags.length > 0 && flags.charAt(0) === "1"
    iconColor: JFlags.stateColor(enabledFact,
        flags.length > 2 && enabledFact && flags.charAt(1) === "1" && flags.charAt(2) === "1")
}
