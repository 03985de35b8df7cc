import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The row of a record of a plain section: the record icon and the row's
// name, bold while selected; a rotating loader while its editor loads.
Item {
    id: sectionRow

    property string sectionName: ""
    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return sectionName; }

    Icon {
        id: __icon
        objectName: "icon"
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        // The program has no icons of its own per section: the record icon of the section lists.
        source: "../../Images/Icons/White/Item.svg"
        color: JBase.ColorGrey
        visible: !sectionRow.waiting
    }
    Icon {
        objectName: "loader"
        anchors.centerIn: __icon
        width: 20
        height: 20
        visible: sectionRow.waiting
        source: "../../Images/Icons/Controls/loader.svg"
        color: JBase.ColorAttantion
        RotationAnimation on rotation { running: sectionRow.waiting; loops: Animation.Infinite; from: 0; to: 360; duration: 1000 }
    }
    Text {
        objectName: "name"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: sectionRow.treeModel && sectionRow.modelIndex ? sectionRow.treeModel.itemName(sectionRow.modelIndex) : ""
        font.pixelSize: 12
        font.bold: sectionRow.selected
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }
}
