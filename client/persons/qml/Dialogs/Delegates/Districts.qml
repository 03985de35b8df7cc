import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Districts.js" as JDistricts

// A district row: the icon of its type (the first flag character) and its name.
Item {
    id: districtRow

    property var treeModel: null
    property var modelIndex: null
    property var styleData: null
    property bool selected: false
    property bool waiting: false
    readonly property var __index: modelIndex ? modelIndex : (styleData ? styleData.index : null)
    readonly property string iconSource: JDistricts.rowIcon(treeModel && __index ? treeModel.itemFlags(__index) : "")

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    function id() { return treeModel && __index ? treeModel.itemId(__index) : 0; }
    function section() { return "Districts"; }

    Image {
        id: __icon
        objectName: "icon"
        x: 2
        width: 23
        height: 23
        anchors.verticalCenter: parent.verticalCenter
        sourceSize: Qt.size(23, 23)
        source: districtRow.iconSource
    }
    Text {
        objectName: "name"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: districtRow.treeModel && districtRow.__index ? qsTr(districtRow.treeModel.itemName(districtRow.__index)) : ""
        font.pixelSize: 12
        font.bold: districtRow.selected
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }
}
