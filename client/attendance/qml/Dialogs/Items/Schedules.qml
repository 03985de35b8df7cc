import QtQuick 2.12
import Tessarin.ScheduleModel 1.0
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The page of a schedule (and, with `isDuty`, of a duty): its fields, the
// summary of its fill template, and the month grid of its periods with the
// year, the months and the time zone shown.
Item {
    id: schedulePage

    property var object: null
    property bool isDuty: false
    property var modelSchedule: null
    property int year: new Date().getFullYear()
    property int month: new Date().getMonth() + 1
    property bool modified: false
    property int dutyType: 1
    property bool shifts: false
    property int holidays: 1
    property string settingsText: ""
    readonly property alias summary: __summary
    readonly property alias grid: __grid

    width: 900
    height: 900

    function setObject(value) {
        object = value;
        __read();
    }

    function __value(name) {
        return object ? object.value(name) : undefined;
    }

    function __read() {
        if (!object)
            return;
        var saved = object.id() !== 0;
        __name.text = saved ? object.view("name") : "";
        __detail.text = saved ? object.view("detail") : "";
        __autofill.value = saved && Number(__value("autofill")) !== 0;
        if (isDuty) {
            var type = Number(__value("type"));
            dutyType = type === 1 ? 1 : 2;
            shifts = saved && (__value("shifts") === true || Number(__value("shifts")) !== 0);
            holidays = saved && Number(__value("holidays")) !== 0 ? 2 : 1;
            __preholidays.value = saved && Number(__value("preholidays")) !== 0;
        }
        settingsText = saved ? object.view("settings") : "";
        __showSummary(settingsText);
        if (!modelSchedule && saved)
            modelSchedule = provider.createScheduleModel(month, year, object.id(), object.server(), isDuty ? 1 : 0);
        __zones.count = modelSchedule ? Math.max(1, modelSchedule.timezoneCount()) : 1;
        modified = false;
        if (typeof editView !== "undefined" && editView)
            editView.loadComplite(object.section(), object.id());
    }

    Connections {
        target: schedulePage.object
        ignoreUnknownSignals: true
        function onUpdated() { schedulePage.__read(); }
    }

    Connections {
        target: schedulePage.modelSchedule
        ignoreUnknownSignals: true
        function onUpdated() { __zones.count = Math.max(1, schedulePage.modelSchedule.timezoneCount()); }
    }

    Component.onDestruction: if (modelSchedule) modelSchedule.deleteThis()

    // The fill template in words; no document (or one holding "|") is "No rules".
    function summaryText(text) {
        if (!text || text.indexOf("|") >= 0)
            return "";
        var document;
        try {
            document = JSON.parse(text);
        } catch (e) {
            return "";
        }
        if (!document || typeof document !== "object" || Array.isArray(document))
            return "";
        var names = [qsTr("Mon"), qsTr("Tue"), qsTr("Wen"), qsTr("The"), qsTr("Fri"), qsTr("Sat"), qsTr("Sun")];
        var weekly = Number(document.type) === 1;
        var lines = [qsTr("Fill type") + qsTr(": ") + (weekly ? qsTr("Week") : qsTr("Days mask"))];
        if (isDuty)
            lines.push(qsTr("Use shifts") + qsTr(": ") + (document.shifts ? qsTr("Yes") : qsTr("No")));
        var days = Array.isArray(document.days) ? document.days : [];
        for (var i = 0; i < days.length; ++i) {
            var day = days[i];
            if (!day || !day.enable)
                continue;
            var zones = Array.isArray(day.timezones) ? day.timezones : [];
            var times = [];
            for (var k = 0; k < zones.length; ++k)
                times.push(String(zones[k].start).substring(0, 5) + "-" + String(zones[k].end).substring(0, 5));
            var caption = weekly && i < 7 ? names[i] : qsTr("Day") + " " + (i + 1);
            lines.push(caption + qsTr(": ") + times.join(", "));
        }
        return lines.join("\n");
    }

    function __showSummary(text) {
        var summary = summaryText(text);
        __summary.text = summary === "" ? "\n" + qsTr("No rules for autofill") : summary;
        __summary.color = summary === "" ? JBase.ColorError : JBase.ColorImportant;
    }

    function setPeriod(newMonth, newYear) {
        month = newMonth;
        year = newYear;
        if (modelSchedule)
            modelSchedule.setPeriod(month, year);
    }

    function save() {
        if (!object)
            return false;
        var name = __name.text.trim();
        if (name === "") {
            provider.dataProvider().showMessage(2,
                isDuty ? qsTr("Duty") + "\u0060" + qsTr("s save error") : qsTr("Schedules") + "\u0060" + qsTr("s save error..."),
                qsTr("Not all required fields are filled in"));
            return false;
        }
        var fields = { ":name": name, ":autofill": __autofill.value ? 1 : 0, ":detail": __detail.text,
                       ":settings": settingsText };
        if (isDuty) {
            fields[":type"] = dutyType;
            fields[":shifts"] = shifts;
            fields[":holidays"] = holidays === 2 ? 1 : 0;
            fields[":preholidays"] = __preholidays.value ? 1 : 0;
            fields[":code"] = __value("code");
            fields[":overtime"] = __value("overtime");
            fields[":late"] = __value("late");
            fields[":early"] = __value("early");
        }
        if (object.id() === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = object.id();
            object.updateRecord(fields);
        }
        modified = false;
        return true;
    }

    function remove() {
        if (object && object.id() !== 0)
            object.deleteRecord();
    }

    // The master of the record's type; a duty asks for its changes to be saved first.
    function openMaster() {
        if (!object || object.id() === 0)
            return;
        if (isDuty && modified) {
            __guard.visible = true;
            return;
        }
        var page = !isDuty ? "Items/ScheduleMaster.qml"
                           : (dutyType === 1 ? "Items/DutyWeekMaster.qml" : "Items/DutyFreeMaster.qml");
        var params = { schedule: object.id(), schedule_name: __name.text };
        if (isDuty) {
            params.type = dutyType;
            params.shifts = shifts;
        }
        provider.openItemDialog(page, object.section(), isDuty ? qsTr("Duty fill master") : qsTr("Schedule fill master"),
                                object.id(), object.server(), params, 900, 640);
        afterMaster();
    }

    // What a master saved: the summary and the grid follow the document.
    function afterMaster() {
        var document = provider.dataProvider().valueByName(isDuty ? "duty_settings" : "schedule_settings");
        if (document !== undefined && document !== null && String(document) !== "") {
            settingsText = String(document);
            __showSummary(settingsText);
        }
        if (modelSchedule)
            modelSchedule.updateFilter(500);
    }

    Flickable {
        anchors.fill: parent
        contentHeight: __content.height + 40
        clip: true

        Column {
            id: __content
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 10

            Rectangle {
                width: 320
                height: 30
                radius: 4
                color: JBase.ColorWhite
                border.color: JBase.ColorBorder
                OneLineInput {
                    id: __name
                    objectName: "name"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    font.pixelSize: 13
                    onTextChanged: schedulePage.modified = true
                }
                Text {
                    visible: __name.text === ""
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    text: qsTr("inter schedule name")
                    color: JBase.ColorDescription
                    font.pixelSize: 13
                }
            }

            Check {
                id: __autofill
                objectName: "autofill"
                caption: qsTr("Use autofill")
                onChanged: schedulePage.modified = true
            }

            Text { text: qsTr("Characteristics"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
            Row {
                spacing: 8
                Text { width: 120; text: qsTr("Detail"); color: JBase.ColorCaption; font.pixelSize: 12 }
                Rectangle {
                    width: 320
                    height: 26
                    radius: 4
                    border.color: JBase.ColorBorder
                    OneLineInput {
                        id: __detail
                        objectName: "detail"
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        font.pixelSize: 12
                        onTextChanged: schedulePage.modified = true
                    }
                }
            }

            Column {
                visible: schedulePage.isDuty
                spacing: 6
                ChoiceRow {
                    objectName: "type"
                    caption: qsTr("Type")
                    choices: [qsTr("Week"), qsTr("Free")]
                    value: schedulePage.dutyType
                    onPicked: { schedulePage.dutyType = choice; schedulePage.modified = true; }
                }
                ChoiceRow {
                    objectName: "shifts"
                    caption: qsTr("Use shifts")
                    choices: [qsTr("Yes"), qsTr("No")]
                    value: schedulePage.shifts ? 1 : 2
                    onPicked: { schedulePage.shifts = choice === 1; schedulePage.modified = true; }
                }
                ChoiceRow {
                    objectName: "holidays"
                    caption: qsTr("Hollidays")
                    choices: [qsTr("Disable"), qsTr("Enable")]
                    value: schedulePage.holidays
                    onPicked: { schedulePage.holidays = choice; schedulePage.modified = true; }
                }
                Row {
                    spacing: 8
                    Text { width: 170; text: qsTr("Preholidays"); color: JBase.ColorCaption; font.pixelSize: 12; elide: Text.ElideRight }
                    CheckSlider { id: __preholidays; objectName: "preholidays"; onChanged: schedulePage.modified = true }
                }
            }

            Text { text: qsTr("Autofill template"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
            Text { id: __summary; objectName: "summary"; font.pixelSize: 12; color: JBase.ColorImportant }

            Row {
                spacing: 12
                ButtonSimple {
                    objectName: "master"
                    width: 180
                    height: 28
                    buttonText: schedulePage.isDuty ? qsTr("Duty fill master") : qsTr("Schedule fill master")
                    borderColor: JBase.ColorBorder
                    onClicked: schedulePage.openMaster()
                }
                ButtonSimple {
                    objectName: "save"
                    width: 120
                    height: 28
                    buttonText: qsTr("SAVE ITEM")
                    borderColor: JBase.ColorBorder
                    onClicked: schedulePage.save()
                }
                ButtonSimple {
                    objectName: "delete"
                    width: 100
                    height: 28
                    enabled: schedulePage.object !== null && schedulePage.object.id() !== 0
                    buttonText: qsTr("Delete")
                    borderColor: JBase.ColorBorder
                    onClicked: schedulePage.remove()
                }
            }

            Row {
                spacing: 8
                NumberInput {
                    id: __year
                    objectName: "year"
                    width: 160
                    caption: qsTr("Year")
                    captionWidth: 50
                    value: schedulePage.year
                    onChanged: if (value > 0) schedulePage.setPeriod(schedulePage.month, value)
                }
                TimeZonesSelect {
                    id: __zones
                    objectName: "zones"
                    value: __grid.timezone
                    onChanged: {
                        __grid.timezone = value;
                        if (schedulePage.modelSchedule)
                            schedulePage.modelSchedule.setCurrentTimezone(value);
                    }
                }
            }

            Flow {
                width: parent.width
                spacing: 4
                Repeater {
                    model: [QT_TR_NOOP("January"), QT_TR_NOOP("February"), QT_TR_NOOP("March"), QT_TR_NOOP("April"),
                            QT_TR_NOOP("May"), QT_TR_NOOP("June"), QT_TR_NOOP("July"), QT_TR_NOOP("August"),
                            QT_TR_NOOP("September"), QT_TR_NOOP("October"), QT_TR_NOOP("November"),
                            QT_TR_NOOP("December")]
                    Rectangle {
                        objectName: "month" + (index + 1)
                        width: 80
                        height: 24
                        radius: 4
                        color: schedulePage.month === index + 1 ? JBase.ColorGreen : JBase.ColorWhite
                        border.color: JBase.ColorBorder
                        Text {
                            anchors.centerIn: parent
                            text: qsTr(modelData)
                            font.pixelSize: 11
                            color: schedulePage.month === index + 1 ? JBase.ColorWhite : JBase.ColorImportant
                        }
                        MouseArea { anchors.fill: parent; onClicked: schedulePage.setPeriod(index + 1, schedulePage.year) }
                    }
                }
            }

            ScheduleGrid {
                id: __grid
                objectName: "grid"
                width: Math.min(parent.width, 640)
                height: 500
                isDuty: schedulePage.isDuty
                modelSchedule: schedulePage.modelSchedule
            }
        }
    }

    // The guard of a duty's master while its changes are not saved.
    Rectangle {
        id: __guard
        objectName: "guard"
        visible: false
        anchors.centerIn: parent
        width: 360
        height: 150
        radius: 6
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        Column {
            anchors.centerIn: parent
            width: parent.width - 30
            spacing: 10
            Text { text: qsTr("Attention"); font.bold: true; font.pixelSize: 14; color: JBase.ColorError }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("to use the wizard for filling in the work schedule, you need to save the changes")
                font.pixelSize: 12
                color: JBase.ColorImportant
            }
            ButtonSimple {
                objectName: "guardOk"
                width: 80
                height: 26
                buttonText: qsTr("Ok")
                borderColor: JBase.ColorBorder
                onClicked: __guard.visible = false
            }
        }
    }
}
