import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// An event script: its icon, active while the script is on, and its name.
DeviceRow {
    tag: "Scripts"
    iconSize: 23
    hasDescription: false
    iconSource: "Images/Icons/White/Script.svg"
    iconColor: flags === "1" ? JBase.ColorActive : JBase.ColorGrey
}
