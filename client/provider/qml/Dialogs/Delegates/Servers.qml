import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The row of a server: its icon in the active or error colour, its name and,
// below it, its description.
Item {
    id: servers

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false

    width: 200
    height: 30

    function setWaiting(flag) { }
    function id() { return treeModel && modelIndex ? treeModel.itemServer(modelIndex) : 0; }
    function section() { return "Servers"; }

    function __active() {
        if (!treeModel || !modelIndex || !treeModel.object())
            return false;
        return treeModel.object().serverActive(treeModel.itemServer(modelIndex));
    }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        source: "../../Images/Icons/White/Server.svg"
        color: servers.__active() ? JBase.ColorActive : JBase.ColorError
    }

    Column {
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Text {
            width: parent.width
            text: servers.treeModel && servers.modelIndex ? qsTr(servers.treeModel.itemName(servers.modelIndex)) : ""
            font.pixelSize: 12
            font.bold: servers.selected
            color: JBase.ColorImportant
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: servers.treeModel && servers.modelIndex
                  ? qsTr(servers.treeModel.itemDescription(servers.modelIndex)) : ""
            font.pixelSize: 8
            color: JBase.ColorDescription
            elide: Text.ElideRight
        }
    }
}
