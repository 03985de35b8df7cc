import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The row of a plan: the plans icon and the record's name in grey; a loader
// turning clockwise while its page is being opened.
Item {
    id: row

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false
    readonly property alias loader: __loader
    readonly property alias caption: __caption

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return "Plans"; }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        source: "../../Images/Icons/Sections/Plans.svg"
        color: JBase.ColorGrey
    }

    Text {
        id: __caption
        objectName: "caption"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: __loader.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.treeModel && row.modelIndex ? row.treeModel.itemName(row.modelIndex) : ""
        font.pixelSize: 12
        font.bold: row.selected
        color: "#808080"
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
        onVisibleChanged: if (!visible) rotation = 0
    }
}
