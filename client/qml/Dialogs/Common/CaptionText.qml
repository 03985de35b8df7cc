import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// The caption of a captioned field: the caption (translated by the field) and
// ":", above the field (9 px) or on its left (12 px, the field starting at
// captionWidth).
// fieldX, fieldY, fieldWidth and fieldHeight give the rest to the field.
Text {
    id: captionText

    property bool captionOnTop: false
    property int captionWidth: 0
    property string caption: ""
    property Item field: parent
    readonly property int fieldX: captionOnTop ? 0 : captionWidth
    readonly property int fieldY: captionOnTop ? 11 : 0
    readonly property int fieldWidth: Math.max(0, field.width - fieldX)
    readonly property int fieldHeight: Math.max(0, field.height - fieldY)

    x: 0
    y: 0
    width: captionOnTop ? field.width : captionWidth
    height: captionOnTop ? 11 : field.height
    visible: captionOnTop || captionWidth > 0
    verticalAlignment: captionOnTop ? Text.AlignTop : Text.AlignVCenter
    elide: Text.ElideRight
    text: caption.length > 0 ? caption + ":" : ""
    color: JControll.LabelColor
    font.pixelSize: captionOnTop ? JControll.LabelSubFontSize : JControll.LabelFontSize
}
