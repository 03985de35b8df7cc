import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A captioned one-line input of an editor page.
Item {
    id: editorInput
    property string caption: ""
    // Room for the longer Russian captions.
    property int captionWidth: 150
    property alias inputText: __input.inputText
    readonly property alias input: __input
    width: parent ? parent.width : 300
    height: 24
    Text { width: editorInput.captionWidth - 6; anchors.verticalCenter: parent.verticalCenter; text: editorInput.caption; font.pixelSize: 12; color: JBase.ColorCaption; elide: Text.ElideRight }
    Input { id: __input; x: editorInput.captionWidth; width: 120; height: 22; anchors.verticalCenter: parent.verticalCenter }
    Rectangle { x: editorInput.captionWidth; y: parent.height - 1; width: 120; height: 1; color: JBase.ColorBorder }
}
