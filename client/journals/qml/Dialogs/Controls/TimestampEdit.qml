import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/DateTime.js" as JDateTime

// A decorated date or date-and-time field that takes no free text: each digit
// overwrites the character at the cursor and the part it falls in is brought
// into range; Down opens a calendar in the page's pop-up.
Item {
    id: timestampEdit

    enum PeriodTypes { Date = 0, DateTime = 1 }

    property date value: new Date()
    property int type: TimestampEdit.PeriodTypes.DateTime
    property string icon: "../../Images/Icons/Controls/date.svg"
    property string popupColor: "#F5F6FA"
    property alias controller: __controller
    property alias label: __decorator.label
    property alias labelWidth: __decorator.labelWidth
    property alias labelPosition: __decorator.labelPosition
    property alias editor: __editor
    property Item __content: null
    property string __pendingTime: ""
    readonly property int __length: type === TimestampEdit.PeriodTypes.Date ? 10 : 19
    readonly property string __format: type === TimestampEdit.PeriodTypes.Date ? "dd.MM.yyyy" : "dd.MM.yyyy hh:mm:ss"

    signal changed()

    width: 250
    height: JControll.ItemHeight

    function isNull() {
        return isNaN(value.getTime());
    }

    function setValue(v) {
        value = v;
        __editor.text = JBase.formatedDate(value, __format);
    }

    function __apply(result) {
        __editor.text = result.text;
        __editor.cursorPosition = result.cursor;
        var typed = JBase.dateFromString(result.text, __format);
        if (typed.getTime() === value.getTime())
            return;
        value = typed;
        changed();
    }

    function __key(event) {
        event.accepted = true;
        var key = event.key;
        var popup = __pagePopup();
        if (key === Qt.Key_Down) {
            showPopup();
        } else if (key === Qt.Key_Up || key === Qt.Key_Escape) {
            if (popup && popup.visible)
                popup.hide();
        } else if (key === Qt.Key_Left) {
            __editor.cursorPosition = Math.max(0, __editor.cursorPosition - 1);
        } else if (key === Qt.Key_Right) {
            __editor.cursorPosition = Math.min(__editor.text.length, __editor.cursorPosition + 1);
        } else if (key >= Qt.Key_0 && key <= Qt.Key_9) {
            __apply(JDateTime.typeDigit(__editor.text, __editor.cursorPosition, String(key - Qt.Key_0), __length));
        } else if (key === Qt.Key_Delete) {
            __apply(JDateTime.typeDigit(__editor.text, __editor.cursorPosition, "0", __length));
        } else if (key === Qt.Key_Backspace) {
            __apply(JDateTime.eraseDigit(__editor.text, __editor.cursorPosition, __length));
        } else {
            __controller.keyPressed(key);
        }
    }

    function __pagePopup() {
        return typeof editView !== "undefined" && editView ? editView.popup : null;
    }

    function showPopup() {
        var popup = __pagePopup();
        if (!popup)
            return;
        JBase.deleteComponents(popup.container, "popupComponent");
        var origin = timestampEdit.mapToItem(popup, __decorator.__frameStart, height + 3);
        popup.container.x = origin.x;
        popup.container.y = origin.y;
        popup.container.width = Math.max(270, width - __decorator.__frameStart);
        popup.container.radius = JControll.Radius;
        popup.container.color = popupColor;
        popup.appearanceValue = type === TimestampEdit.PeriodTypes.Date ? 250 : 320;
        __content = __popupComponent.createObject(popup.container);
        popup.show();
    }

    function __picked(day) {
        var time = type === TimestampEdit.PeriodTypes.Date ? "00:00:00" : __content.time.timeString;
        value = JBase.dateFromString(JBase.formatedDate(day, "dd.MM.yyyy") + " " + time, "dd.MM.yyyy hh:mm:ss");
        var popup = __pagePopup();
        if (popup)
            popup.hide();
        __editor.text = JBase.formatedDate(value, __format);
        changed();
    }

    function __timeChanged(time) {
        __pendingTime = time;
        __editor.text = JBase.formatedDate(value, "dd.MM.yyyy") + " " + time;
        __timeTimer.restart();
    }

    onTypeChanged: __editor.text = JBase.formatedDate(value, __format)
    Component.onCompleted: __editor.text = JBase.formatedDate(value, __format)

    Timer {
        id: __timeTimer
        interval: 1000
        repeat: false
        onTriggered: {
            timestampEdit.value = JBase.dateFromString(JBase.formatedDate(timestampEdit.value, "dd.MM.yyyy") + " "
                + timestampEdit.__pendingTime, "dd.MM.yyyy hh:mm:ss");
            timestampEdit.changed();
        }
    }

    Decorator {
        id: __decorator
        icon: timestampEdit.icon
    }

    Controller {
        id: __controller
    }

    TextInput {
        id: __editor
        objectName: "editor"
        x: __decorator.leftMargin
        y: __decorator.topMargin
        width: Math.max(0, timestampEdit.width - x - __decorator.rightMargin - 24)
        height: Math.max(0, timestampEdit.height - y - __decorator.bottomMargin)
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: JControll.TextFontSize
        color: JControll.Important
        Keys.onPressed: timestampEdit.__key(event)
        FieldFocus {}
    }

    SelectButton {
        objectName: "popupButton"
        anchors.right: parent.right
        anchors.rightMargin: JControll.Margin
        anchors.verticalCenter: __editor.verticalCenter
        width: 20
        height: 20
        buttonImage: "../../Images/Icons/Controls/list.svg"
        onClicked: timestampEdit.showPopup()
    }

    FieldMouseArea {
        id: __mouseArea
        anchors.fill: __editor
    }

    Component {
        id: __popupComponent
        Column {
            objectName: "popupComponent"
            property alias time: __time
            property alias calendar: __calendar
            x: JControll.Margin
            y: JControll.Margin
            width: parent.width - 2 * JControll.Margin
            clip: true
            CalendarAdvinced {
                id: __calendar
                width: parent.width
                Component.onCompleted: setValue(timestampEdit.value)
                onSelected: timestampEdit.__picked(selectedDate)
            }
            TimeEdit {
                id: __time
                visible: timestampEdit.type === TimestampEdit.PeriodTypes.DateTime
                width: parent.width
                Component.onCompleted: setTimeString(JBase.formatedDate(timestampEdit.value, "hh:mm:ss"))
                onChanged: timestampEdit.__timeChanged(timeString)
            }
        }
    }
}
