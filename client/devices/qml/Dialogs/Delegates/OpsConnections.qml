import QtQuick 2.12
import "../../Scripts/Connectors.js" as JConnectors
import "../Common"

// A shared alarm line in the connection picker: its network or serial icon
// tinted by the line's state, and its name.
DeviceRow {
    tag: "OpsConnections"
    iconSize: 20
    hasDescription: false
    iconSource: JConnectors.typeIcon(flags).replace("../../", "")
    iconColor: JConnectors.stateColor(flags)
}
