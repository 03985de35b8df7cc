import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A row of an intercom abonents list: a person icon, or a spinning loader
// while the row waits, and the row's name.
Item {
    id: abonentsRow

    property var styleData: null
    property var treeModel: null
    property bool waiting: false
    readonly property var rowItem: treeModel && styleData && styleData.index ? treeModel.item(styleData.index) : null

    height: 30

    function setWaiting(value) { waiting = value; }
    function id() { return rowItem ? rowItem.id() : 0; }
    function section() { return "IntercomAbonents"; }

    Image {
        id: __icon
        objectName: "personIcon"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 20; height: 20
        visible: !abonentsRow.waiting
        source: "../../Images/Icons/Green/Male.svg"
    }
    Image {
        objectName: "loader"
        anchors.centerIn: __icon
        width: 20; height: 20
        visible: abonentsRow.waiting
        source: "../../Images/Icons/Controls/loader.svg"
        RotationAnimator on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite; running: abonentsRow.waiting }
    }
    Text {
        objectName: "name"
        x: 30
        anchors.verticalCenter: parent.verticalCenter
        text: abonentsRow.rowItem ? abonentsRow.rowItem.name() : ""
        font.pixelSize: 13
        color: JBase.ColorCaption
    }
}
