import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A sending rule: its icon, active while the rule is on, its name and its
// description.
DeviceRow {
    tag: "InfoSendingRules"
    iconSize: 23
    descriptionSize: 9
    emptyDescription: "<...>"
    iconSource: "Images/Icons/Sections/InfoSendingRules.svg"
    iconColor: flags.charAt(1) === "1" ? JBase.ColorActive : JBase.ColorDescription
}
