import QtQuick 2.12
import "qrc:/Dialogs/Common"
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Scripts/Controll.js" as JControll
import "qrc:/Scripts/DateTime.js" as JDateTime

// A short time "HH:MM" with a caption; hours up to 24.
Item {
    id: inputTime

    property bool captionOnTop: true
    property int captionWidth: 0
    property string caption: QT_TR_NOOP("Caption")
    property string emptyText: "empty"
    property string icon: ""
    property string value: ""
    property alias editor: __editor
    // Set once created: the field's first text is no change of the operator's.
    property bool __silent: true

    signal changed()

    Component.onCompleted: __silent = false

    width: 250
    height: 28

    function setValue(t) {
        __silent = true;
        value = t;
        __editor.text = t;
        __silent = false;
    }

    CaptionText {
        id: __caption
        captionOnTop: inputTime.captionOnTop
        captionWidth: inputTime.captionWidth
        caption: qsTr(inputTime.caption)
    }

    Rectangle {
        x: __caption.fieldX
        y: __caption.fieldY
        width: __caption.fieldWidth
        height: __caption.fieldHeight
        radius: JControll.Radius
        color: JBase.ColorTransparent
        border.width: 1
        border.color: __editor.activeFocus ? JBase.ColorDisable : JBase.ColorBorder

        Icon {
            id: __icon
            visible: inputTime.icon.length > 0
            x: JControll.Margin * 2
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            source: inputTime.icon
            color: JBase.ColorGrey
        }

        TextInput {
            id: __editor
            objectName: "editor"
            anchors.fill: parent
            anchors.leftMargin: (__icon.visible ? 14 + JControll.Margin : 0) + JControll.Margin * 2
            verticalAlignment: TextInput.AlignVCenter
            inputMask: "00:00"
            font.pixelSize: JControll.TextFontSize
            color: JBase.ColorImportant
            selectByMouse: true
            onTextChanged: {
                if (inputTime.__silent)
                    return;
                var corrected = JDateTime.validateShortTime(text, 24);
                var cursor = cursorPosition;
                inputTime.__silent = true;
                if (corrected !== text)
                    text = corrected;
                cursorPosition = Math.min(cursor, text.length);
                inputTime.__silent = false;
                inputTime.value = corrected;
                inputTime.changed();
            }
        }
    }
}
