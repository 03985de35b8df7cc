import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Passes.js" as JPasses
import "../Common"

// The row of a pass: a female or male icon, the name, the description unless
// archived; archived passes are struck out; the colour tells archived,
// passing and active passes apart. A turning loader while its editor loads.
Item {
    id: passRow

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false
    readonly property bool __valid: treeModel !== null && modelIndex !== null && modelIndex !== undefined
    function __data(field) { return __valid ? treeModel.itemData(modelIndex, field) : undefined; }
    readonly property bool female: __valid && String(__data("gender")).charAt(0) === "2"
    readonly property string state: __valid ? JPasses.passState(Boolean(Number(__data("archive"))),
                                                                Boolean(Number(__data("passing"))),
                                                                Boolean(Number(__data("active")))) : ""
    readonly property color stateColor: state === "archive" ? JBase.ColorDisable
                                       : state === "passing" ? JBase.ColorAttantion
                                       : state === "active" ? JBase.ColorActive : JBase.ColorDescription

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return __valid ? treeModel.itemId(modelIndex) : 0; }
    function section() { return __valid ? treeModel.itemType(modelIndex) : ""; }

    Icon {
        id: __icon
        objectName: "icon"
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        visible: !passRow.waiting
        source: passRow.female ? "../../Images/Icons/Grey/avatar_female.svg" : "../../Images/Icons/Grey/avatar_male.svg"
        color: passRow.stateColor
    }

    Icon {
        objectName: "loader"
        anchors.centerIn: __icon
        width: 20
        height: 20
        visible: passRow.waiting
        source: "../../Images/Icons/Controls/loader.svg"
        color: JBase.ColorAttantion
        RotationAnimation on rotation { running: passRow.waiting; loops: Animation.Infinite; from: 0; to: 360; duration: 1000 }
    }

    Column {
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "name"
            width: parent.width
            text: passRow.__valid ? passRow.treeModel.itemName(passRow.modelIndex) : ""
            font.pixelSize: 12
            font.bold: passRow.selected
            font.strikeout: passRow.state === "archive"
            color: passRow.state === "" ? JBase.ColorImportant : passRow.stateColor
            elide: Text.ElideRight
        }
        Text {
            objectName: "description"
            width: parent.width
            visible: text.length > 0
            text: passRow.__valid && passRow.state !== "archive" ? passRow.treeModel.itemDescription(passRow.modelIndex) : ""
            font.pixelSize: 10
            color: JBase.ColorDescription
            elide: Text.ElideRight
        }
    }
}
