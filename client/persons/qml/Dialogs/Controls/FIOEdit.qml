import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/Persons.js" as JPersons

// The name of a person: in view mode the non-empty parts of surname, name and
// patronymic (or the placeholder); a click edits the three parts, and 100 ms
// after none of them holds the focus the view comes back.
Item {
    id: fioEdit

    property string lastname: ""
    property string firstname: ""
    property string patronymic: ""
    property string placeholder: QT_TR_NOOP("Enter text...")
    property bool editing: false
    readonly property string shownText: JPersons.fullName(lastname, firstname, patronymic)
    readonly property alias lastnameField: __lastname
    readonly property alias firstnameField: __firstname
    readonly property alias patronymicField: __patronymic

    signal changed()

    width: 400
    height: editing ? 3 * JControll.ItemHeight + 2 * __fields.spacing : 40

    function edit() {
        editing = true;
        __lastname.forceActiveFocus();
    }

    function __focusMoved() {
        if (__lastname.activeFocus || __firstname.activeFocus || __patronymic.activeFocus)
            __back.stop();
        else if (editing)
            __back.restart();
    }

    Timer {
        id: __back
        interval: 100
        onTriggered: {
            if (!__lastname.activeFocus && !__firstname.activeFocus && !__patronymic.activeFocus)
                fioEdit.editing = false;
        }
    }

    Text {
        id: __view
        objectName: "fioView"
        visible: !fioEdit.editing
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        text: fioEdit.shownText.length > 0 ? fioEdit.shownText : qsTr(fioEdit.placeholder)
        font.pixelSize: 20
        font.bold: fioEdit.shownText.length > 0
        color: fioEdit.shownText.length > 0 ? JBase.ColorImportant : JBase.ColorDescription
        elide: Text.ElideRight
        MouseArea {
            objectName: "fioViewArea"
            anchors.fill: parent
            onClicked: fioEdit.edit()
        }
    }

    Column {
        id: __fields
        visible: fioEdit.editing
        width: parent.width
        spacing: 4
        Row {
            spacing: 8
            Text {
                width: 90
                height: JControll.ItemHeight
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Surname")
                font.pixelSize: JControll.TextFontSize
                color: JBase.ColorCaption
            }
            Rectangle {
                width: __fields.width - 98
                height: JControll.ItemHeight
                radius: 4
                color: JBase.ColorWhite
                border.color: __lastname.activeFocus ? JBase.ColorActive : JBase.ColorBorder
                TextInput {
                    id: __lastname
                    objectName: "lastname"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: JControll.TextFontSize
                    color: JBase.ColorImportant
                    selectByMouse: true
                    clip: true
                    text: fioEdit.lastname
                    onTextEdited: { fioEdit.lastname = text; fioEdit.changed(); }
                    onActiveFocusChanged: fioEdit.__focusMoved()
                }
            }
        }
        Row {
            spacing: 8
            Text {
                width: 90
                height: JControll.ItemHeight
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Name")
                font.pixelSize: JControll.TextFontSize
                color: JBase.ColorCaption
            }
            Rectangle {
                width: __fields.width - 98
                height: JControll.ItemHeight
                radius: 4
                color: JBase.ColorWhite
                border.color: __firstname.activeFocus ? JBase.ColorActive : JBase.ColorBorder
                TextInput {
                    id: __firstname
                    objectName: "firstname"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: JControll.TextFontSize
                    color: JBase.ColorImportant
                    selectByMouse: true
                    clip: true
                    text: fioEdit.firstname
                    onTextEdited: { fioEdit.firstname = text; fioEdit.changed(); }
                    onActiveFocusChanged: fioEdit.__focusMoved()
                }
            }
        }
        Row {
            spacing: 8
            Text {
                width: 90
                height: JControll.ItemHeight
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Patronymic")
                font.pixelSize: JControll.TextFontSize
                color: JBase.ColorCaption
            }
            Rectangle {
                width: __fields.width - 98
                height: JControll.ItemHeight
                radius: 4
                color: JBase.ColorWhite
                border.color: __patronymic.activeFocus ? JBase.ColorActive : JBase.ColorBorder
                TextInput {
                    id: __patronymic
                    objectName: "patronymic"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: JControll.TextFontSize
                    color: JBase.ColorImportant
                    selectByMouse: true
                    clip: true
                    text: fioEdit.patronymic
                    onTextEdited: { fioEdit.patronymic = text; fioEdit.changed(); }
                    onActiveFocusChanged: fioEdit.__focusMoved()
                }
            }
        }
    }
}
