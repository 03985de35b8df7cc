import QtQuick 2.12
import "../Scripts/Base.js" as JBase

// The question before the persons of a district are archived.
Rectangle {
    id: confirmation

    property var district: null
    readonly property string message: qsTr("Persons in") + " '" + (district ? district.name : "") + "' "
                                      + qsTr(" will be archivate. Continue?")

    signal accepted()
    signal rejected()

    visible: false
    color: "#66000000"
    z: 100

    MouseArea { anchors.fill: parent } // swallows the input under the question

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 20, 320)
        height: 140
        radius: 5
        color: JBase.ColorWhite
        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Text { text: qsTr("Attention"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
            Text {
                width: parent.width
                text: confirmation.message
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: JBase.ColorImportant
            }
        }
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            spacing: 8
            MenuEntry { objectName: "ok"; width: 70; text: qsTr("Ok"); onClicked: confirmation.accepted() }
            MenuEntry { objectName: "cancel"; width: 70; text: qsTr("Cancel"); onClicked: confirmation.rejected() }
        }
    }
}
