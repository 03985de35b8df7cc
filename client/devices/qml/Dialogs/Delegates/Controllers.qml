import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controllers.js" as JControllers
import "../Common"

// An access controller: the controller icon tinted by its state (the
// disabled colour while the row has no model), its name and description.
DeviceRow {
    tag: "Controllers"
    iconSource: "Images/Icons/White/Controllers.svg"
    iconColor: treeModel ? JControllers.stateColor(flags) : JBase.ColorDisable
}
