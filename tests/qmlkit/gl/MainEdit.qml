import QtQuick 2.12
import "qrc:/Dialogs/Controls"
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Scripts/Controll.js" as JControll

// The large plain input of search rows and dialogs.
Item {
    id: mainEdit

    property string inputText: ""
    property string placeholderText: QT_TR_NOOP("Enter text...")
    property bool readOnly: false

    signal changed()

    width: 250
    height: 34

    Rectangle {
        anchors.fill: parent
        radius: JControll.Radius
        color: __editor.activeFocus ? JBase.ColorWhite : JBase.ColorTransparent
        border.width: 1
        border.color: __editor.activeFocus ? JBase.ColorDisable : JBase.ColorBorder
    }

    Text {
        anchors.fill: __editor
        verticalAlignment: Text.AlignVCenter
        visible: __editor.text.length === 0 && !__hover.containsMouse
        text: qsTr(mainEdit.placeholderText)
        font.pixelSize: JControll.TextFontSize
        color: JBase.ColorDescription
        elide: Text.ElideRight
    }

    OneLineInput {
        id: __editor
        anchors.fill: parent
        anchors.leftMargin: JControll.Margin * 2
        anchors.rightMargin: JControll.Margin * 2
        font.pixelSize: JControll.TextFontSize
        readOnly: mainEdit.readOnly
        text: mainEdit.inputText
        onCleaned: {
            mainEdit.inputText = text;
            mainEdit.changed();
        }
    }

    MouseArea {
        id: __hover
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
}
