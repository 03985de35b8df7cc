import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/DateTime.js" as JDateTime

// A day cell of the schedule grid: the day, its start and end in the current
// time zone, the time-zone marks and a save button once a time was changed.
// The grid gives `modelSchedule` (the schedule model) in the cell's scope.
Item {
    id: dayEdit

    property int timezone: 0
    property int timezoneCount: 0
    property int day: 0
    property var params: ({})
    property bool isDuty: false
    property string __start: "00:00"
    property string __end: "00:00"
    readonly property bool __modified: __start !== __stored(params.start) || __end !== __stored(params.end)

    signal saved()

    width: 80
    height: 70

    function __stored(time) {
        return time ? String(time).substring(0, 5) : "00:00";
    }

    function getStart() {
        return __start;
    }

    function getEnd() {
        return __end;
    }

    function updateParams() {
        params = modelSchedule.itemParams(day, timezone);
        timezoneCount = modelSchedule.timezoneCount();
        __start = __stored(params.start);
        __end = __stored(params.end);
        __startEditor.text = __start;
        __endEditor.text = __end;
    }

    // The record the save button writes.
    function record() {
        var result = {
            ":period": params.period,
            ":start": __start + ":00",
            ":end": __end + ":59",
            ":parent": modelSchedule.schedule()
        };
        if (isDuty) {
            result[":continue"] = params["continue"];
            result[":shift"] = params.shift;
        }
        if (params.id > 0)
            result[":id"] = params.id;
        return result;
    }

    function save() {
        var list = modelSchedule.object();
        var values = record();
        if (params.id > 0)
            list.updateRecord(values);
        else
            list.insertRecord(values, modelSchedule.server());
        saved();
    }

    function __zone(step) {
        var next = timezone + step;
        if (next < 1 || next > modelSchedule.timezoneCount())
            return;
        timezone = next;
        updateParams();
    }

    function __typed(editor) {
        var corrected = JDateTime.validateShortTime(editor.text, 23, 20);
        if (corrected !== editor.text)
            editor.text = corrected;
        if (editor === __startEditor)
            __start = corrected;
        else
            __end = corrected;
    }

    Component.onCompleted: if (typeof modelSchedule !== "undefined" && modelSchedule) updateParams()

    Rectangle {
        anchors.fill: parent
        color: JBase.ColorWhite
        border.width: 1
        border.color: JBase.ColorBorder
    }

    Text {
        x: 4
        y: 2
        text: dayEdit.day
        font.pixelSize: 12
        font.bold: true
        color: JBase.ColorImportant
    }

    Button {
        objectName: "save"
        visible: dayEdit.__modified
        x: dayEdit.width - 20
        y: 2
        width: 16
        height: 16
        iconSize: 12
        buttonImage: "../../Images/Icons/White/Save.svg"
        onClicked: dayEdit.save()
    }

    Column {
        x: 4
        y: 18
        TextInput {
            id: __startEditor
            objectName: "start"
            inputMask: "00:00"
            text: "00:00"
            font.pixelSize: 12
            color: JBase.ColorImportant
            onTextChanged: dayEdit.__typed(__startEditor)
        }
        TextInput {
            id: __endEditor
            objectName: "end"
            inputMask: "00:00"
            text: "00:00"
            font.pixelSize: 12
            color: JBase.ColorImportant
            onTextChanged: dayEdit.__typed(__endEditor)
        }
    }

    Row {
        x: 2
        y: dayEdit.height - 14
        spacing: 1
        Button {
            objectName: "zoneBack"
            width: 12
            height: 12
            iconSize: 10
            buttonImage: "../../Images/Icons/White/Back.svg"
            onClicked: dayEdit.__zone(-1)
        }
        Repeater {
            model: 8
            Rectangle {
                objectName: "zone" + (index + 1)
                width: 6
                height: 6
                radius: 3
                anchors.verticalCenter: parent.verticalCenter
                color: dayEdit.timezone === index + 1 || (index === 7 && dayEdit.timezone >= 8)
                       ? JBase.ColorGreen : JBase.ColorBorder
            }
        }
        Button {
            objectName: "zoneForward"
            width: 12
            height: 12
            iconSize: 10
            buttonImage: "../../Images/Icons/White/Forward.svg"
            onClicked: dayEdit.__zone(1)
        }
    }
}
