import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The row of any record without a delegate of its own: the item icon and the
// record's name, bold while the row is selected.
Item {
    id: universal

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    // A row item shown again for another record does not carry the mark over.
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return treeModel && modelIndex ? treeModel.itemType(modelIndex) : ""; }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        source: "../../Images/Icons/White/Item.svg"
        color: universal.waiting ? JBase.ColorAttantion : JBase.ColorGrey
    }

    Text {
        id: __name
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: universal.treeModel && universal.modelIndex
              ? universal.treeModel.recordName(universal.modelIndex.row, 0, universal.modelIndex.parent) : ""
        font.pixelSize: 12
        font.bold: universal.selected
        color: JBase.ColorImportant
        style: Text.Outline
        styleColor: JBase.ColorTransparent
        elide: Text.ElideRight
    }
}
