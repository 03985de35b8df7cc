import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The row of a report template in the section tree: the report icon, active
// when the record's flags read "1", and the translated name; a turning
// loader while its designer is being opened.
Item {
    id: row

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false
    readonly property bool active: treeModel && modelIndex ? treeModel.itemFlags(modelIndex) === "1" : false

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return "Reports"; }

    Icon {
        id: __icon
        objectName: "icon"
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        visible: !row.waiting
        source: "../../Images/Icons/White/Reports.svg"
        color: row.active ? JBase.ColorActive : JBase.ColorGrey
    }

    Image {
        id: __loader
        objectName: "loader"
        anchors.centerIn: __icon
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

    Text {
        objectName: "name"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.treeModel && row.modelIndex
              ? qsTr(row.treeModel.recordName(row.modelIndex.row, 0, row.modelIndex.parent)) : ""
        font.pixelSize: 12
        font.bold: row.selected
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }
}
