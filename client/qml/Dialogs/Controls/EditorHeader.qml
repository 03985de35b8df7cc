import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A group caption of an editor page.
Text {
    font.pixelSize: 12
    font.bold: true
    color: JBase.ColorImportant
    height: 20
    verticalAlignment: Text.AlignBottom
}
