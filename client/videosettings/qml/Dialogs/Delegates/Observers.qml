import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The row of an observer layout: the section icon, or a turning loader
// while the record is being opened, and the layout's name.
Item {
    id: observers

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return "Observers"; }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 23
        source: observers.waiting ? "../../Images/Icons/Controls/loader.svg"
                                  : "../../Images/Icons/Sections/Observers.svg"
        color: JBase.ColorGrey
        RotationAnimation on rotation {
            running: observers.waiting
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            direction: RotationAnimation.Clockwise
        }
        onSourceChanged: if (!observers.waiting) rotation = 0
    }

    // From beside the icon to the row's end, the name at its left.
    Text {
        objectName: "name"
        anchors.left: parent.left
        anchors.leftMargin: 30
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: observers.treeModel && observers.modelIndex
              ? qsTr(observers.treeModel.itemName(observers.modelIndex)) : ""
        font.pixelSize: 12
        font.bold: observers.selected
        color: "#808080"
        elide: Text.ElideRight
    }
}
