import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A parking access: the channel and the schedule, or "None access" for a restriction.
Item {
    id: parkingRow

    property var treeModel: null
    property var modelIndex: null
    property var styleData: null
    property bool selected: false
    readonly property var __index: modelIndex ? modelIndex : (styleData ? styleData.index : null)
    readonly property bool restricted: treeModel && __index ? Number(treeModel.itemData(__index, "restriction")) === 1 : false

    width: 250
    height: 30

    function id() { return treeModel && __index ? treeModel.itemId(__index) : 0; }
    function section() { return "ParkingAccesses"; }
    function __view(field) { return treeModel && __index ? String(treeModel.itemView(__index, field)) : ""; }

    Text {
        objectName: "channel"
        x: 4
        width: parent.width / 2 - 8
        anchors.verticalCenter: parent.verticalCenter
        text: parkingRow.__view("channel")
        font.pixelSize: 13
        font.bold: parkingRow.selected
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }
    Text {
        objectName: "schedule"
        x: parent.width / 2
        width: parent.width / 2 - 4
        anchors.verticalCenter: parent.verticalCenter
        text: parkingRow.restricted ? qsTr("None access") : parkingRow.__view("schedule")
        font.pixelSize: 12
        color: parkingRow.restricted ? JBase.ColorError : JBase.ColorDescription
        elide: Text.ElideRight
    }
}
