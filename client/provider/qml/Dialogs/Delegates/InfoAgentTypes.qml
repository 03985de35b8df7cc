import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The group row of the agents tree: one per module of the agents under it.
// It opens no record and waits for none.
Item {
    id: row

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false

    width: 200
    height: 30

    function id() { return 0; }
    function section() { return "InfoAgentsTypes"; }

    Icon {
        id: __icon
        objectName: "stateIcon"
        anchors.verticalCenter: parent.verticalCenter
        x: 3
        width: 23
        height: 23
        source: "../../Images/Icons/White/Servers.svg"
        color: JBase.ColorDescription
    }

    Text {
        objectName: "caption"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.treeModel && row.modelIndex ? qsTr(row.treeModel.itemName(row.modelIndex)) : ""
        font.pixelSize: 12
        font.bold: row.selected
        color: JBase.ColorCaption
        elide: Text.ElideRight
    }
}
