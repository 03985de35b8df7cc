import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A caption and a row of choices, numbered from 1, of which `value` is marked.
Row {
    id: choiceRow

    property string caption: ""
    property var choices: []
    property int value: 1
    // Room for the caption before the choices (the longer Russian captions); rows of one page share it.
    property real captionWidth: 170
    readonly property real captionImplicitWidth: __caption.implicitWidth

    signal picked(int choice)

    spacing: 8

    Text {
        id: __caption
        objectName: "choiceCaption"
        width: choiceRow.captionWidth
        text: choiceRow.caption
        color: JBase.ColorCaption
        font.pixelSize: 12
        elide: Text.ElideRight
    }
    Repeater {
        model: choiceRow.choices
        Rectangle {
            objectName: "choice" + (index + 1)
            // As wide as its text needs.
            width: Math.max(80, __choiceText.implicitWidth + 12)
            height: 24
            radius: 4
            color: choiceRow.value === index + 1 ? JBase.ColorGreen : JBase.ColorWhite
            border.color: JBase.ColorBorder
            Text {
                id: __choiceText
                anchors.centerIn: parent
                text: modelData
                font.pixelSize: 11
                color: choiceRow.value === index + 1 ? JBase.ColorWhite : JBase.ColorImportant
            }
            MouseArea { anchors.fill: parent; onClicked: choiceRow.picked(index + 1) }
        }
    }
}
