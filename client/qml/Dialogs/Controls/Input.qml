import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A plain one-line input with a placeholder.
Item {
    id: input

    property string inputText: ""
    property string placeholderText: ""
    property int fontPixelSize: 13

    signal changed()
    signal enter()

    width: 150
    height: 20

    function clearValue() {
        __editor.text = "";
        inputText = "";
    }

    Text {
        anchors.fill: __editor
        verticalAlignment: Text.AlignVCenter
        visible: __editor.text.length === 0
        text: qsTr(input.placeholderText)
        font.pixelSize: input.fontPixelSize
        color: JBase.ColorDescription
        elide: Text.ElideRight
    }

    OneLineInput {
        id: __editor
        anchors.fill: parent
        font.pixelSize: input.fontPixelSize
        text: input.inputText
        // A text set while the field is not edited shows from its start.
        onTextChanged: if (!activeFocus) cursorPosition = 0
        onCleaned: {
            input.inputText = text;
            input.changed();
        }
        Keys.onReleased: {
            if (event.key === Qt.Key_Enter && (event.modifiers & Qt.KeypadModifier))
                input.enter();
        }
    }
}
