import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// A year of the production calendar in the tree: the holiday icon, or a
// turning loader while the year is being opened, and the item's name.
Item {
    id: row

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return "ProductionCalendar"; }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 24
        height: 24
        source: "../../Images/Icons/White/Holydays.svg"
        color: JBase.ColorGrey
        visible: !row.waiting
    }

    Image {
        objectName: "loader"
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 24
        height: 24
        sourceSize: Qt.size(24, 24)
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
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.treeModel && row.modelIndex
              ? qsTr(row.treeModel.recordName(row.modelIndex.row, 0, row.modelIndex.parent)) : ""
        font.pixelSize: 12
        font.bold: row.selected
        color: JBase.ColorCaption
        elide: Text.ElideRight
    }
}
