import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import "../../Scripts/Base.js" as JBase
import "../../Scripts/DateTime.js" as JDateTime

// A time of day: the field, an hour down and up, and a slider over the
// minutes of the day.
Item {
    id: timeEdit

    property string timeString: "00:00:00"
    // Set once created: the field's first text is no change of the operator's.
    property bool __silent: true

    signal changed()

    Component.onCompleted: __silent = false

    width: 250
    height: 60

    function validateTimeString(val) {
        return JDateTime.validateTimeString(val);
    }

    // "hh:mm" (as records keep times of day) is taken as "hh:mm:00".
    function setTimeString(val) {
        if (/^\d\d:\d\d$/.test(val))
            val += ":00";
        __silent = true;
        timeString = val;
        __editor.text = val;
        __slider.value = __minutes(val);
        __silent = false;
    }

    function __minutes(text) {
        var parts = text.split(":");
        return parseInt(parts[0], 10) * 60 + parseInt(parts[1], 10);
    }

    function __two(value) {
        return value < 10 ? "0" + value : String(value);
    }

    function __apply(text) {
        __silent = true;
        __editor.text = text;
        __slider.value = __minutes(text);
        __silent = false;
        timeString = text;
        changed();
    }

    function __shiftHours(step) {
        var parts = timeString.split(":");
        var hours = parseInt(parts[0], 10);
        if ((step < 0 && hours > 0) || (step > 0 && hours < 23))
            __apply(__two(hours + step) + ":" + parts[1] + ":" + parts[2]);
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        height: 28
        Button {
            objectName: "minus"
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            buttonImage: "../../Images/Icons/White/Left.svg"
            onClicked: timeEdit.__shiftHours(-1)
        }
        TextInput {
            id: __editor
            objectName: "editor"
            anchors.verticalCenter: parent.verticalCenter
            inputMask: "00:00:00"
            text: "00:00:00"
            font.pixelSize: 16
            color: JBase.ColorImportant
            selectByMouse: true
            onTextChanged: {
                if (timeEdit.__silent)
                    return;
                var corrected = timeEdit.validateTimeString(text);
                var cursor = cursorPosition;
                timeEdit.__silent = true;
                if (corrected !== text)
                    text = corrected;
                cursorPosition = Math.min(cursor, text.length);
                __slider.value = timeEdit.__minutes(corrected);
                timeEdit.__silent = false;
                timeEdit.timeString = corrected;
                timeEdit.changed();
            }
        }
        Button {
            objectName: "plus"
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            buttonImage: "../../Images/Icons/White/Right.svg"
            onClicked: timeEdit.__shiftHours(1)
        }
    }

    QC2.Slider {
        id: __slider
        objectName: "slider"
        y: 30
        width: parent.width
        height: 28
        from: 0
        to: 1439
        stepSize: 1
        onMoved: {
            var minutes = Math.round(value);
            timeEdit.__apply(timeEdit.__two(Math.floor(minutes / 60)) + ":" + timeEdit.__two(minutes % 60) + ":00");
        }
    }
}
