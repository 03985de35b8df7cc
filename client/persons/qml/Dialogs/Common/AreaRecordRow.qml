import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// A record of an owner's work areas or own areas: the area's name on a green
// background, or on a red one when the area is restricted for the owner; a
// restricted area offers the button that lifts its restrictions through the
// embedding editor's list of the same areas.
Item {
    id: areaRow

    property var treeModel: null
    property var modelIndex: null
    property var styleData: null
    property bool selected: false
    // "removeWorkAreasRestrictions(params)" or "removeOwnAreasRestrictions(params)".
    property string liftFunction: ""
    // The embedding editor's model whose list lifts them: "workAreasModel" or "ownAreasModel".
    property string editorModel: ""
    property string iconSource: ""
    property string iconColor: "#00000000"
    readonly property var __index: modelIndex ? modelIndex : (styleData ? styleData.index : null)
    readonly property bool restricted: treeModel && __index ? Number(treeModel.itemData(__index, "restriction")) === 1 : false

    width: 250
    height: 30

    function id() { return treeModel && __index ? treeModel.itemId(__index) : 0; }
    function section() { return treeModel && __index ? treeModel.itemType(__index) : ""; }

    function __list() {
        for (var item = areaRow.parent; item; item = item.parent) {
            if (item[editorModel] !== undefined && item[editorModel] && typeof item[editorModel].object === "function")
                return item[editorModel].object();
        }
        return treeModel ? treeModel.object() : null;
    }

    function liftRestrictions() {
        var list = __list();
        if (!list || !restricted)
            return;
        var records = treeModel.object();
        var row = treeModel.itemRow(__index);
        list.execute(liftFunction, {
            "type": Number(treeModel.itemData(__index, "restriction_type")),
            "subject": Number(treeModel.itemData(__index, "restriction_owner")),
            "area": records && row >= 0 ? records.link(row, "area") : 0 }, treeModel.itemServer(__index));
        list.refrash();
    }

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        anchors.margins: 2
        radius: 4
        color: areaRow.restricted ? "#1FB8623D" : "#1F6BC57F"
    }
    ImageColored {
        id: __icon
        objectName: "icon"
        x: 6
        width: 22
        height: 22
        anchors.verticalCenter: parent.verticalCenter
        source: areaRow.iconSource
        color: areaRow.iconColor
    }
    Text {
        objectName: "areaName"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: __lift.left
        anchors.verticalCenter: parent.verticalCenter
        text: areaRow.treeModel && areaRow.__index ? qsTr(String(areaRow.treeModel.itemView(areaRow.__index, "area"))) : ""
        font.pixelSize: 12
        font.bold: areaRow.selected
        color: "#808080"
        elide: Text.ElideRight
    }
    CRoundToolButton {
        id: __lift
        objectName: "liftButton"
        visible: areaRow.restricted
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 25
        height: 25
        buttonImage: "../../Images/Icons/Grey/delete.svg"
        onClicked: areaRow.liftRestrictions()
    }
}
