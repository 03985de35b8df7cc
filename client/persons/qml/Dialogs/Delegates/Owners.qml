import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The owner node of an accesses tree: the owner's name.
Item {
    property var treeModel: null
    property var modelIndex: null
    property var styleData: null
    property bool selected: false
    readonly property var __index: modelIndex ? modelIndex : (styleData ? styleData.index : null)

    width: 250
    height: 30

    Text {
        objectName: "ownerName"
        x: 4
        width: parent.width - 8
        anchors.verticalCenter: parent.verticalCenter
        text: parent.treeModel && parent.__index ? parent.treeModel.itemName(parent.__index) : ""
        font.pixelSize: 13
        font.bold: true
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }
}
