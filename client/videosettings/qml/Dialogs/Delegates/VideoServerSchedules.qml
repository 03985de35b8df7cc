import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The row of a recording schedule: the section icon, or a turning loader
// while the record is being opened, and the schedule's name.
Item {
    id: videoServerSchedules

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return "VideoServerSchedules"; }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        width: 20
        height: 20
        source: videoServerSchedules.waiting ? "../../Images/Icons/Controls/loader.svg"
                                             : "../../Images/Icons/Sections/Schedules.svg"
        color: JBase.ColorGrey
        RotationAnimation on rotation {
            running: videoServerSchedules.waiting
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            direction: RotationAnimation.Clockwise
        }
        onSourceChanged: if (!videoServerSchedules.waiting) rotation = 0
    }

    Text {
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: videoServerSchedules.treeModel && videoServerSchedules.modelIndex
              ? qsTr(videoServerSchedules.treeModel.itemName(videoServerSchedules.modelIndex)) : ""
        font.pixelSize: 12
        font.bold: videoServerSchedules.selected
        color: JBase.ColorCaption
        elide: Text.ElideRight
    }
}
