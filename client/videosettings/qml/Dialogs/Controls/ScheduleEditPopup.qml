import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Colors.js" as JColors

// The edit popup of one recording interval: its start and end as "hh:mm"
// and its mode. "SAVE" hands them to the interval through its hhmm setters,
// which leave the row's overlap rule for the next drag.
Item {
    id: scheduleEditPopup

    property var item: null
    property int start: 0
    property int end: 0
    property int mode: 0
    property var popup: null
    readonly property alias startField: __startBox.field
    readonly property alias endField: __endBox.field
    readonly property alias modeSelector: __mode

    width: 416
    height: 120

    // An hhmm integer as "hh:mm".
    function hhmmText(value) {
        var digits = String(value);
        while (digits.length < 4)
            digits = "0" + digits;
        return digits.substr(0, 2) + ":" + digits.substr(2, 2);
    }

    function hhmmValue(text) {
        return parseInt(text.replace(":", ""), 10) || 0;
    }

    // Keeps a field a time of day: hours above 23 become 20 (the cursor
    // stays where it was), minutes above 59 become 59.
    function normalise(field) {
        var parts = field.text.split(":");
        for (var i = 0; i < 2; ++i) {
            if (parts[i] === undefined || parts[i].length < 2)
                parts[i] = "00";
        }
        var text = parts[0] + ":" + parts[1];
        var hours = parseInt(text.substr(0, 2), 10) || 0;
        var minutes = parseInt(text.substr(3, 2), 10) || 0;
        var cursor = field.cursorPosition;
        var keepCursor = false;
        if (hours > 23) {
            hours = 20;
            keepCursor = true;
        }
        if (minutes > 59)
            minutes = 59;
        var written = (hours < 10 ? "0" : "") + hours + ":" + (minutes < 10 ? "0" : "") + minutes;
        if (written !== field.text) {
            field.text = written;
            if (keepCursor)
                field.cursorPosition = cursor;
        }
    }

    function save() {
        if (item) {
            item.setModeNumber(__mode.value);
            item.setFromInt(hhmmValue(__start.text));
            item.setToInt(hhmmValue(__end.text));
        }
        if (popup)
            popup.hide();
    }

    function remove() {
        if (item)
            item.deleteThis();
        item = null;
        if (popup)
            popup.hide();
    }

    Component.onCompleted: {
        __start.text = hhmmText(start);
        __end.text = hhmmText(end);
        __mode.value = mode;
    }

    // A time field: "hh:mm", bold while it has the focus (an inline component
    // sees none of the file's script imports, hence the colours written out).
    component TimeField: Rectangle {
        property alias field: __input
        width: 110
        height: 34
        radius: 6
        color: "#FFFFFF"
        border.color: "#E6E6E6"
        TextInput {
            id: __input
            anchors.centerIn: parent
            inputMask: "00:00"
            text: "00:00"
            font.pixelSize: 15
            font.bold: activeFocus
            color: "#4D4D4D"
            onTextChanged: scheduleEditPopup.normalise(__input)
        }
    }

    Row {
        x: 8
        y: 10
        spacing: 10
        TimeField { id: __startBox }
        TimeField { id: __endBox }
        Button {
            objectName: "deleteInterval"
            width: 34
            height: 34
            buttonImage: "../../Images/Icons/Controls/delete.svg"
            iconSize: 16
            imageColor: JBase.ColorDescription
            onClicked: scheduleEditPopup.remove()
        }
    }

    readonly property alias __start: __startBox.field
    readonly property alias __end: __endBox.field

    WriteModeSelector {
        id: __mode
        x: 1
        y: 52
    }

    MainButton {
        objectName: "saveInterval"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 88
        width: 90
        height: 26
        marker: qsTr("SAVE")
        markerSize: 12
        onClicked: scheduleEditPopup.save()
    }
}
