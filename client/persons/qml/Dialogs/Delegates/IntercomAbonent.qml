import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// A person answering a call number: the ordinal, the name from the abonents
// collection and its registration, and the up, down and remove buttons.
Item {
    id: abonentRow

    property var styleData: null
    property var treeModel: null
    property var abonents: null
    readonly property int person: styleData && styleData.value !== undefined ? Number(styleData.value) : 0
    // A person the collection lacks has no state: not registered.
    readonly property bool registered: abonents ? abonents.number(person, "state") !== 0 : false

    height: 30

    MouseArea {
        id: __hoverArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        // The row's contents lie inside, so the pointer over them still counts.

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                objectName: "ordinal"
                // The place under its number, not the row of the whole view.
                text: !abonentRow.styleData ? "" : String((abonentRow.styleData.index
                    ? abonentRow.styleData.index.row : abonentRow.styleData.row) + 1)
                font.pixelSize: 12
                color: JBase.ColorDescription
            }
            Text {
                objectName: "abonentName"
                text: abonentRow.abonents ? abonentRow.abonents.string(abonentRow.person, "name") : ""
                font.pixelSize: 13
                color: JBase.ColorCaption
            }
            Text {
                objectName: "notRegistered"
                visible: !abonentRow.registered
                text: qsTr("Not registred")
                font.pixelSize: 11
                color: JBase.ColorDescription
            }
        }

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            visible: __hoverArea.containsMouse
            ButtonSimple {
                objectName: "moveUp"; width: 50; height: 24; buttonText: qsTr("Up"); borderColor: JBase.ColorBorder
                onClicked: abonentRow.treeModel.moveUp(abonentRow.styleData.index)
            }
            ButtonSimple {
                objectName: "moveDown"; width: 50; height: 24; buttonText: qsTr("Down"); borderColor: JBase.ColorBorder
                onClicked: abonentRow.treeModel.moveDown(abonentRow.styleData.index)
            }
            ButtonSimple {
                objectName: "removeAbonent"; width: 60; height: 24; buttonText: qsTr("Remove"); borderColor: JBase.ColorBorder
                onClicked: abonentRow.treeModel.removeAbonent(abonentRow.styleData.index)
            }
        }
    }
}
