import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A scheduled task: its icon, active while the task is on, its name and its
// description.
DeviceRow {
    tag: "Tasks"
    iconSize: 23
    descriptionSize: 9
    emptyDescription: "<...>"
    iconSource: "Images/Icons/Sections/Tasks.svg"
    iconColor: flags.charAt(0) === "1" ? JBase.ColorActive : JBase.ColorDescription
}
