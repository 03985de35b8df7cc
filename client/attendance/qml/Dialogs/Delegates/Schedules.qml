import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The row of a schedule: the section's icon and the record's name; a turning
// loader while its page is being opened.
Item {
    id: row

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false
    property string iconSource: "../../Images/Icons/Sections/Schedules.svg"

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return treeModel && modelIndex ? treeModel.itemType(modelIndex) : ""; }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        source: row.iconSource
        color: JBase.ColorGrey
    }

    Text {
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: __loader.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.treeModel && row.modelIndex
              ? row.treeModel.recordName(row.modelIndex.row, 0, row.modelIndex.parent) : ""
        font.pixelSize: 12
        font.bold: row.selected
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }

    Image {
        id: __loader
        objectName: "loader"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        sourceSize: Qt.size(16, 16)
        source: "../../Images/Icons/Controls/loader.svg"
        visible: row.waiting
        RotationAnimation on rotation {
            running: row.waiting
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 1000
        }
    }
}
