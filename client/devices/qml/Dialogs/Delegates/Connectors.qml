import QtQuick 2.12
import "../../Scripts/Connectors.js" as JConnectors
import "../Common"

// A connector (a serial or network port controllers hang on): its kind's
// icon tinted by its state, and its name.
DeviceRow {
    tag: "Connectors"
    iconSize: 20
    hasDescription: false
    iconSource: JConnectors.typeIcon(flags).replace("../../", "")
    iconColor: JConnectors.stateColor(flags)
}
