import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/DateTime.js" as JDateTime

// A captioned date field with a calendar pop-up; the date and time field
// (DateTimeEdit) is the same with a time picker under the calendar.
Item {
    id: dateEdit

    property bool captionOnTop: true
    property int captionWidth: 0
    property string caption: QT_TR_NOOP("Caption")
    property string emptyText: "empty"
    property string icon: ""
    property string popupColor: "#F5F6FA"
    property date value: new Date()
    property alias editor: __editor
    property bool __withTime: false
    property bool __silent: false
    property Item __popup: null
    property string __pendingTime: ""
    readonly property string __format: __withTime ? "dd.MM.yyyy hh:mm:ss" : "dd.MM.yyyy"

    signal changed()

    width: 250
    height: 28

    function setValue(val) {
        value = val;
        __show();
    }

    function __show() {
        __silent = true;
        __editor.text = JBase.formatedDate(value, __format);
        __silent = false;
    }

    // Typed text: nothing until the date is complete, then corrected in place.
    function __typed(text) {
        if (text.length < 10)
            return;
        var corrected = JDateTime.validateDate(text.substring(0, 10), new Date().getFullYear());
        if (__withTime)
            corrected += " " + JDateTime.validateTimeString(text.substring(11, 19));
        var cursor = __editor.cursorPosition;
        __silent = true;
        __editor.text = corrected;
        __editor.cursorPosition = Math.min(cursor, corrected.length);
        __silent = false;
        value = JBase.dateFromString(corrected, __format);
        changed();
    }

    function __root() {
        var item = dateEdit;
        while (item.parent)
            item = item.parent;
        return item;
    }

    function showPopup() {
        if (__popup)
            return;
        __popup = __popupComponent.createObject(__root());
    }

    function hidePopup() {
        if (__popup)
            __popup.destroy();
        __popup = null;
    }

    function __picked(day) {
        var time = __withTime && __popup ? __popup.time.timeString : "00:00:00";
        value = JBase.dateFromString(JBase.formatedDate(day, "dd.MM.yyyy") + " " + time, "dd.MM.yyyy hh:mm:ss");
        hidePopup();
        __show();
        changed();
    }

    function __timeChanged(time) {
        __pendingTime = time;
        __silent = true;
        __editor.text = JBase.formatedDate(value, "dd.MM.yyyy") + " " + time;
        __silent = false;
        __timeTimer.restart();
    }

    Component.onCompleted: __show()
    Component.onDestruction: hidePopup()

    Timer {
        id: __timeTimer
        interval: 1000
        repeat: false
        onTriggered: {
            dateEdit.value = JBase.dateFromString(JBase.formatedDate(dateEdit.value, "dd.MM.yyyy") + " "
                + dateEdit.__pendingTime, "dd.MM.yyyy hh:mm:ss");
            dateEdit.changed();
        }
    }

    CaptionText {
        id: __caption
        captionOnTop: dateEdit.captionOnTop
        captionWidth: dateEdit.captionWidth
        caption: qsTr(dateEdit.caption)
    }

    Rectangle {
        id: __field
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
            visible: dateEdit.icon.length > 0
            x: JControll.Margin * 2
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            source: dateEdit.icon
            color: JBase.ColorGrey
        }

        TextInput {
            id: __editor
            objectName: "editor"
            anchors.left: parent.left
            anchors.right: __button.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.leftMargin: (__icon.visible ? 14 + JControll.Margin : 0) + JControll.Margin * 2
            verticalAlignment: TextInput.AlignVCenter
            inputMask: dateEdit.__withTime ? "00.00.0000 00:00:00" : "00.00.0000"
            font.pixelSize: JControll.TextFontSize
            color: JBase.ColorImportant
            selectByMouse: true
            onTextChanged: if (!dateEdit.__silent) dateEdit.__typed(text)
        }

        SelectButton {
            id: __button
            objectName: "popupButton"
            anchors.right: parent.right
            anchors.rightMargin: JControll.Margin
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            buttonImage: "../../Images/Icons/Controls/list.svg"
            onClicked: dateEdit.showPopup()
        }
    }

    Component {
        id: __popupComponent
        Item {
            id: layer
            objectName: "datePopup"
            property alias time: __time
            property alias calendar: __calendar
            anchors.fill: parent
            z: 1000

            // A click outside the pop-up closes it.
            MouseArea {
                anchors.fill: parent
                onClicked: dateEdit.hidePopup()
            }

            Rectangle {
                readonly property point origin: dateEdit.mapToItem(layer, __field.x, __field.y + __field.height + 3)
                x: origin.x
                y: origin.y
                width: Math.max(270, __field.width)
                height: __content.height + 2 * JControll.Margin
                radius: JControll.Radius
                color: dateEdit.popupColor
                border.width: 1
                border.color: JBase.ColorBorder

                MouseArea { anchors.fill: parent }

                Column {
                    id: __content
                    x: JControll.Margin
                    y: JControll.Margin
                    width: parent.width - 2 * JControll.Margin
                    CalendarAdvinced {
                        id: __calendar
                        width: parent.width
                        Component.onCompleted: setValue(dateEdit.value)
                        onSelected: dateEdit.__picked(selectedDate)
                    }
                    TimeEdit {
                        id: __time
                        visible: dateEdit.__withTime
                        width: parent.width
                        height: visible ? 60 : 0
                        Component.onCompleted: setTimeString(JBase.formatedDate(dateEdit.value, "hh:mm:ss"))
                        onChanged: dateEdit.__timeChanged(timeString)
                    }
                }
            }
        }
    }
}
