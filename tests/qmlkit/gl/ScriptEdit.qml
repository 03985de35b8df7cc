import QtQuick 2.12 as QQ
import QtQuick 2.12
import "qrc:/Dialogs/Common"
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Scripts/Controll.js" as JControll

// A captioned multi-line script text.
Item {
    id: scriptEdit

    property bool captionOnTop: false
    property int captionWidth: 0
    property string caption: "Caption"
    property string icon: ""
    property bool wordWrap: false
    property string emptyText: QT_TR_NOOP("Empty")
    property string value: ""

    signal changed()

    width: 250
    height: 120

    CaptionText {
        id: __caption
        captionOnTop: scriptEdit.captionOnTop
        captionWidth: scriptEdit.captionWidth
        caption: qsTr(scriptEdit.caption)
        verticalAlignment: Text.AlignTop
    }

    FieldFrame {
        id: __frame
        x: __caption.fieldX
        y: __caption.fieldY
        width: __caption.fieldWidth
        height: __caption.fieldHeight
        editor: __editor

        Flickable {
            id: __area
            anchors.fill: parent
            anchors.margins: JControll.Margin + JControll.BorderMargin
            contentWidth: __editor.paintedWidth
            contentHeight: __editor.paintedHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            QQ.TextEdit {
                id: __editor
                width: __area.width
                height: Math.max(__area.height, paintedHeight)
                font.pixelSize: 13
                color: JBase.ColorImportant
                wrapMode: scriptEdit.wordWrap ? QQ.TextEdit.WordWrap : QQ.TextEdit.NoWrap
                text: scriptEdit.value
                selectByMouse: true
                onTextChanged: {
                    if (!activeFocus)
                        return;
                    scriptEdit.value = text;
                    scriptEdit.changed();
                }
            }
        }

        Text {
            anchors.fill: __area
            visible: __frame.viewMode && scriptEdit.value.length === 0
            text: qsTr(scriptEdit.emptyText)
            font.pixelSize: 13
            color: JBase.ColorDescription
        }
    }
}
