import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// One authenticator cell: its icon, the in-use mark and its description.
Item {
    id: cellItem

    property int cell: 0
    property int type: 0
    property string icon: "../../Images/Icons/White/True.svg"
    property bool isExist: false
    property int objectId: 0
    property bool objectEnable: false
    property string objectDescription: ""
    readonly property string iconColor: !isExist ? "#2FB8623D" : (objectEnable ? JBase.ColorGrey : JBase.ColorDisable)
    readonly property alias descriptionText: __description

    signal clicked(int id, int type, int cell, bool enable)
    signal descriptorEdit(int cell, int type, string descriptor)

    width: 40
    height: 56

    Icon {
        id: __icon
        objectName: "cellIcon"
        x: (parent.width - 28) / 2
        width: 28
        height: 28
        source: cellItem.icon
        color: cellItem.iconColor
        MouseArea {
            anchors.fill: parent
            enabled: cellItem.isExist
            onClicked: cellItem.clicked(cellItem.objectId, cellItem.type, cellItem.cell, !cellItem.objectEnable)
        }
    }

    Rectangle {
        objectName: "usedMark"
        visible: cellItem.objectEnable
        x: __icon.x + 18
        y: 18
        width: 14
        height: 14
        radius: 7
        color: cellItem.isExist ? JBase.ColorActive : "transparent"
        Image {
            anchors.centerIn: parent
            width: 10
            height: 10
            sourceSize: Qt.size(10, 10)
            source: cellItem.isExist ? "../../Images/Icons/White/True.svg" : "../../Images/Icons/White/Block.svg"
        }
    }

    Text {
        id: __description
        y: 32
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        // Broken between words; a word too long for the cell ends in an ellipsis.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pointSize: 7
        font.underline: __descriptionArea.containsMouse
        color: cellItem.iconColor
        text: cellItem.objectDescription !== "" ? cellItem.objectDescription : qsTr("Empty description")
        MouseArea {
            id: __descriptionArea
            anchors.fill: parent
            hoverEnabled: true
            enabled: cellItem.isExist
            onClicked: cellItem.descriptorEdit(cellItem.cell, cellItem.type, cellItem.objectDescription)
        }
    }
}
