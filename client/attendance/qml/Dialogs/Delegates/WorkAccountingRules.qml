import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// A work accounting rule in the section tree: a circle in the rule's colour
// with its code, the name and the description. Colour and code are read at
// the delegate's own record row of the tree's list.
Item {
    id: row

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false
    readonly property int recordRow: treeModel && modelIndex ? treeModel.itemRow(modelIndex) : -1
    readonly property var __list: treeModel ? treeModel.object() : null
    readonly property string ruleColor: __list && recordRow >= 0 ? __list.view(recordRow, "color") : ""
    readonly property string ruleCode: __list && recordRow >= 0 ? __list.view(recordRow, "code") : ""

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return "WorkAccountingRules"; }

    Rectangle {
        id: __circle
        objectName: "ruleCircle"
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        radius: 11.5
        visible: !row.waiting
        color: row.ruleColor !== "" ? row.ruleColor : JBase.ColorGrey
        Text {
            objectName: "ruleCode"
            anchors.centerIn: parent
            text: row.ruleCode !== "" ? row.ruleCode : "..."
            color: "#FFFFFF"
            font.bold: true
            font.pixelSize: 10
        }
    }

    Image {
        objectName: "loader"
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        sourceSize: Qt.size(23, 23)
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

    Column {
        anchors.left: __circle.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Text {
            width: parent.width
            text: row.treeModel && row.modelIndex
                  ? qsTr(row.treeModel.recordName(row.modelIndex.row, 0, row.modelIndex.parent)) : ""
            font.pixelSize: 12
            font.bold: row.selected
            color: JBase.ColorCaption
            elide: Text.ElideRight
        }
        Text {
            readonly property string detail: row.__list && row.recordRow >= 0 ? row.__list.view(row.recordRow, "detail") : ""
            width: parent.width
            text: detail !== "" ? qsTr(detail) : "<...>"
            font.pixelSize: 9
            color: JBase.ColorDescription
            elide: Text.ElideRight
        }
    }
}
