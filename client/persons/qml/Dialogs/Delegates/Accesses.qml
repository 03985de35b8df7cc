import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// An access of the owner's tree: the channel and the schedule, or "None
// access" for a restriction. A restriction, and an access given through
// another owner, offer a button that lifts it (the panel's `rowAction`).
Item {
    id: accessRow

    property var treeModel: null
    property var modelIndex: null
    property var styleData: null
    property bool selected: false
    readonly property var __index: modelIndex ? modelIndex : (styleData ? styleData.index : null)
    readonly property bool restricted: __data("restriction") === 1
    // The owner link holds type x 10000 + id of the owner the row stands under.
    readonly property bool foreign: treeModel && __index
                                    ? __data("subject_type") * 10000 + __data("subject_id")
                                      !== __ownerLink() : false
    readonly property bool hasButton: restricted || foreign

    width: 250
    height: 30

    function __data(field) { return treeModel && __index ? Number(treeModel.itemData(__index, field)) : 0; }
    function __ownerLink() {
        var list = treeModel.object();
        var row = treeModel.itemRow(__index);
        return list && row >= 0 ? list.link(row, "owner") : 0;
    }
    function __view(field) { return treeModel && __index ? String(treeModel.itemView(__index, field)) : ""; }
    function id() { return treeModel && __index ? treeModel.itemId(__index) : 0; }
    function section() { return "Accesses"; }

    function __panel() {
        for (var item = accessRow.parent; item; item = item.parent) {
            if (typeof item.rowAction === "function" && item.hasOwnProperty("accessesModel"))
                return item;
        }
        return null;
    }

    Text {
        objectName: "channel"
        x: 4
        width: parent.width / 2 - 8
        anchors.verticalCenter: parent.verticalCenter
        text: accessRow.__view("channel")
        font.pixelSize: 13
        font.bold: accessRow.selected
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }
    Text {
        objectName: "schedule"
        x: parent.width / 2
        width: parent.width / 2 - (accessRow.hasButton ? 34 : 4)
        anchors.verticalCenter: parent.verticalCenter
        text: accessRow.restricted ? qsTr("None access") : accessRow.__view("schedule")
        font.pixelSize: 12
        color: accessRow.restricted ? JBase.ColorError : JBase.ColorDescription
        elide: Text.ElideRight
    }
    CRoundToolButton {
        objectName: "rowButton"
        visible: accessRow.hasButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 25
        height: 25
        buttonImage: "../../Images/Icons/Grey/delete.svg"
        onClicked: { var panel = accessRow.__panel(); if (panel) panel.rowAction(accessRow.__index); }
    }
}
