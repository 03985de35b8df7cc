import QtQuick 2.12 as QQ
import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// A decorated multi-line text in a scrolling area.
Item {
    id: plainTextEdit

    property alias labelPosition: __decorator.labelPosition
    property bool wordWrap: false
    property string value: ""
    property alias controller: __controller
    property alias label: __decorator.label
    property alias labelWidth: __decorator.labelWidth
    property alias placeholder: __decorator.placeholder

    signal changed()

    width: 250
    height: 120

    function isNull() {
        return value.length === 0;
    }

    Decorator {
        id: __decorator
        labelPosition: 1
        icon: ""
        labelVerticalAlignment: Text.AlignTop
    }

    Controller {
        id: __controller
    }

    Flickable {
        id: __area
        x: __decorator.leftMargin
        y: __decorator.topMargin + 4
        width: Math.max(0, plainTextEdit.width - x - __decorator.rightMargin - 4)
        height: Math.max(0, plainTextEdit.height - y - __decorator.bottomMargin - 4)
        contentWidth: __editor.paintedWidth
        contentHeight: __editor.paintedHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        function ensureVisible(r) {
            if (contentX >= r.x)
                contentX = r.x;
            else if (contentX + width <= r.x + r.width)
                contentX = r.x + r.width - width;
            if (contentY >= r.y)
                contentY = r.y;
            else if (contentY + height <= r.y + r.height)
                contentY = r.y + r.height - height;
        }

        QQ.TextEdit {
            id: __editor
            width: __area.width
            height: Math.max(__area.height, paintedHeight)
            font.pixelSize: JControll.TextFontSize
            color: plainTextEdit.isNull() ? JBase.ColorDescription : JBase.ColorImportant
            wrapMode: plainTextEdit.wordWrap ? QQ.TextEdit.WrapAtWordBoundaryOrAnywhere : QQ.TextEdit.NoWrap
            text: plainTextEdit.value
            selectByMouse: true
            onCursorRectangleChanged: __area.ensureVisible(cursorRectangle)
            Keys.onPressed: __controller.keyPressed(event.key)
            onTextChanged: {
                if (!activeFocus)
                    return;
                if (text.indexOf("\t") >= 0) {
                    var cursor = cursorPosition;
                    var cleaned = text.replace(/\t/g, "");
                    var removed = text.length - cleaned.length;
                    text = cleaned;
                    cursorPosition = Math.max(0, cursor - removed);
                    return; // the cleaned text came through here already
                }
                plainTextEdit.value = text;
                plainTextEdit.changed();
            }

            FieldFocus {}
        }
    }

    FieldMouseArea {
        id: __mouseArea
        anchors.fill: __area
    }
}
