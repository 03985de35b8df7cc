import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Persons.js" as JPersons
import "../Common"

// The row of a district in the persons tree: the icon of its type and the
// name with the number of persons in it and below it.
Item {
    id: districts

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false
    readonly property string iconSource: JPersons.districtIcon(treeModel && modelIndex ? treeModel.itemFlags(modelIndex) : "")
    readonly property string shownText: {
        if (!treeModel || !modelIndex)
            return "";
        var count = typeof treeModel.personsInDistrict === "function" ? treeModel.personsInDistrict(treeModel.itemId(modelIndex)) : 0;
        return treeModel.itemName(modelIndex) + " (" + count + ")";
    }

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    onModelIndexChanged: waiting = false
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return treeModel && modelIndex ? treeModel.itemType(modelIndex) : ""; }

    Icon {
        id: __icon
        objectName: "icon"
        anchors.verticalCenter: parent.verticalCenter
        x: 2
        width: 23
        height: 23
        visible: !districts.waiting
        source: districts.iconSource
        color: JBase.ColorGrey
    }

    Icon {
        objectName: "loader"
        anchors.centerIn: __icon
        width: 20
        height: 20
        visible: districts.waiting
        source: "../../Images/Icons/Controls/loader.svg"
        color: JBase.ColorAttantion
        RotationAnimation on rotation { running: districts.waiting; loops: Animation.Infinite; from: 0; to: 360; duration: 1000 }
    }

    Text {
        objectName: "name"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: districts.shownText
        font.pixelSize: 12
        font.bold: districts.selected
        color: JBase.ColorImportant
        elide: Text.ElideRight
    }
}
