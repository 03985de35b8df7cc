import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase
import "../Controls"

// A call number of the plan: its editable number with the count of its
// abonents, and the save, clear and remove buttons while the pointer is over it.
Rectangle {
    id: numberRow

    property var styleData: null
    property var treeModel: null
    property var abonents: null
    readonly property int number: styleData && styleData.value !== undefined ? Number(styleData.value) : 0
    readonly property int typedNumber: __number.text === "" ? 0 : parseInt(__number.text, 10)
    readonly property bool modified: typedNumber !== number
    property bool hovered: false

    function __checkHovered() {
        hovered = treeModel && styleData ? treeModel.isHovered(styleData.index) : false;
    }

    height: 30
    color: hovered ? "#dbe6fb" : "transparent"

    Connections {
        target: numberRow.treeModel
        ignoreUnknownSignals: true
        function onDataChanged() { numberRow.__checkHovered(); }
    }

    MouseArea {
        id: __hoverArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        // The row's contents lie inside, so the pointer over them still counts.

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            TextField {
                id: __number
                objectName: "numberEdit"
                width: 80
                text: String(numberRow.number)
                maximumLength: 5
                validator: RegExpValidator { regExp: /^[0-9]{0,5}$/ }
            }
            Text {
                objectName: "abonentsCount"
                anchors.verticalCenter: parent.verticalCenter
                text: "(" + (numberRow.treeModel && numberRow.styleData
                    ? numberRow.treeModel.rowCount(numberRow.styleData.index) : 0) + ")"
                font.pixelSize: 12
                color: JBase.ColorDescription
            }
        }

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            visible: __hoverArea.containsMouse || __number.activeFocus
            ButtonSimple {
                objectName: "saveNumber"; width: 60; height: 24; buttonText: qsTr("Save")
                visible: numberRow.modified; borderColor: JBase.ColorBorder
                onClicked: numberRow.treeModel.saveNumber(numberRow.number, numberRow.typedNumber)
            }
            ButtonSimple {
                objectName: "clearNumber"; width: 60; height: 24; buttonText: qsTr("Clear"); borderColor: JBase.ColorBorder
                onClicked: numberRow.treeModel.clearNumber(numberRow.number)
            }
            ButtonSimple {
                objectName: "removeNumber"; width: 60; height: 24; buttonText: qsTr("Remove"); borderColor: JBase.ColorBorder
                onClicked: numberRow.treeModel.removeNumber(numberRow.number)
            }
        }
    }
}
