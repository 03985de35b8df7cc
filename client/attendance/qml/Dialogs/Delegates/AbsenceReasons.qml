import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// An absence reason in the section tree: its icon and its name.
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
    function section() { return "AbsenceReasons"; }

    Icon {
        id: __icon
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        source: "../../Images/Icons/Sections/AbsenceReasons.svg"
        color: JBase.ColorGrey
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
        color: "#808080"
        elide: Text.ElideRight
    }
}
