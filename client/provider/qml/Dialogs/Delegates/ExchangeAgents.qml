import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A data exchange agent: its icon, active while the agent runs, its name and
// its description.
DeviceRow {
    tag: "ExchangeAgents"
    iconSize: 23
    descriptionSize: 9
    emptyDescription: "<...>"
    iconSource: "Images/Icons/Sections/ExchangeAgents.svg"
    iconColor: flags.charAt(0) === "1" ? JBase.ColorActive : JBase.ColorDescription
}
