import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Persons.js" as JPersons
import "../Common"

// The row of a person: the icon of its gender and marks, the name in bold
// and the description below; a rotating loader while its editor loads.
Item {
    id: persons

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false
    readonly property string iconSource: JPersons.personIcon(__flags)
    readonly property string __flags: treeModel && modelIndex ? treeModel.itemFlags(modelIndex) : ""

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return treeModel && modelIndex ? treeModel.itemType(modelIndex) : ""; }

    Image {
        id: __icon
        objectName: "icon"
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        sourceSize: Qt.size(23, 23)
        visible: !persons.waiting
        source: persons.iconSource
    }

    Icon {
        objectName: "loader"
        anchors.centerIn: __icon
        width: 20
        height: 20
        visible: persons.waiting
        source: "../../Images/Icons/Controls/loader.svg"
        color: JBase.ColorAttantion
        RotationAnimation on rotation { running: persons.waiting; loops: Animation.Infinite; from: 0; to: 360; duration: 1000 }
    }

    Column {
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "name"
            width: parent.width
            text: persons.treeModel && persons.modelIndex ? persons.treeModel.itemName(persons.modelIndex) : ""
            font.pixelSize: 12
            font.bold: true
            color: JBase.ColorImportant
            elide: Text.ElideRight
        }
        Text {
            objectName: "description"
            width: parent.width
            visible: text.length > 0
            text: persons.treeModel && persons.modelIndex ? persons.treeModel.itemDescription(persons.modelIndex) : ""
            font.pixelSize: 10
            color: JBase.ColorDescription
            elide: Text.ElideRight
        }
    }
}
