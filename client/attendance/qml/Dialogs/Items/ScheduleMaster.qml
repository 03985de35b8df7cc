import QtQuick 2.12
import QtQuick.Controls 1.4
import Tessarin.TimeZonesModel 1.0
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The fill master of a schedule (and, through `isDuty`, of a duty by week or
// by cycle): templates, the date range, type and length, the time zones and
// the table of day rows; "Save" lays the pattern out as period records.
Item {
    id: master

    property bool isDuty: false
    property bool cycle: false
    property bool hasType: !isDuty
    property var templates: [{ text: QT_TR_NOOP("Five days"), call: "fiveDaysTemplate" },
                             { text: QT_TR_NOOP("Six days"), call: "sixDaysTemplate" },
                             { text: QT_TR_NOOP("One from free days"), call: "oneFromThreeDaysTemplate" },
                             { text: QT_TR_NOOP("Full access"), call: "fullWeekTemplate" }]
    property var model: null
    property var masterParams: typeof params !== "undefined" && params ? params : ({})
    property int zoneCount: 1
    property int scheduleType: 1
    readonly property alias table: __table

    width: 900
    height: 640

    // Type 1 of a duty is by week, laid out with the model's type 0; any other
    // type is a cycle of the record's type.
    function createModel() {
        var schedule = Number(masterParams.schedule) || 0;
        var host = typeof server !== "undefined" ? Number(server) : 0;
        if (!isDuty)
            return provider.createTimeZonesModel(schedule, host, 0);
        var type = Number(masterParams.type);
        return provider.createDutyTimeZonesModel(schedule, host, cycle ? type : 0, masterParams.shifts === true);
    }

    function __date(value) {
        return new Date(value.getFullYear(), value.getMonth(), value.getDate());
    }

    function showDates() {
        __start.setValue(model.startDate());
        __end.setValue(model.endDate());
    }

    // The columns of the table: the day, then per zone its continuation (duties)
    // and its start and end.
    function buildColumns() {
        while (__table.columnCount > 0)
            __table.removeColumn(0);
        __table.addColumn(__dayColumn.createObject(master));
        var perZone = isDuty ? 3 : 2;
        for (var zone = 1; zone <= zoneCount; ++zone) {
            var first = (zone - 1) * perZone + 1;
            if (isDuty)
                __table.addColumn(__continueColumn.createObject(master, { position: first }));
            __table.addColumn(__timeColumn.createObject(master, { position: first + (isDuty ? 1 : 0),
                                                                  title: qsTr("Start") + " " + zone }));
            __table.addColumn(__timeColumn.createObject(master, { position: first + (isDuty ? 2 : 1),
                                                                  title: qsTr("End") + " " + zone }));
        }
    }

    function timeText(row, position) {
        if (!isDuty)
            return model.timeStr(row, position - 1);
        var value = model.timeValue(row, position - 1);
        return value ? Qt.formatTime(value, "hh:mm") : "00:00";
    }

    function setTime(row, position, text) {
        model.setTimeValue(row, isDuty ? position - 1 : position, text);
    }

    function changeZones(step) {
        var count = Math.max(1, Math.min(isDuty ? 6 : 8, zoneCount + step));
        if (count === zoneCount)
            return;
        model.changeTimezoneCount(count);
        zoneCount = model.timeZonesCount();
        buildColumns();
    }

    function save() {
        model.saveData();
        if (typeof dialog !== "undefined" && dialog)
            dialog.close();
    }

    Component.onCompleted: {
        model = createModel();
        __table.model = model;
        scheduleType = model.type();
        zoneCount = model.timeZonesCount();
        showDates();
        __length.setValue(model.settingsRowCount());
        buildColumns();
    }

    Connections {
        target: master.model
        ignoreUnknownSignals: true
        function onUploadSettings(settingsType, settingsRowCount, settingsTimezonesCount, settingsStart, settingsEnd) {
            __start.setValue(settingsStart);
            __end.setValue(settingsEnd);
            master.scheduleType = settingsType;
            __length.setValue(settingsRowCount);
            master.zoneCount = settingsTimezonesCount;
            master.buildColumns();
        }
    }

    Component {
        id: __dayColumn
        TableViewColumn { role: "Day"; title: qsTr("Day"); width: 120 }
    }

    Component {
        id: __timeColumn
        TableViewColumn {
            property int position: 1
            width: 80
            delegate: TextInput {
                objectName: "time_" + styleData.row + "_" + position
                inputMask: "00:00"
                text: master.model && styleData.row >= 0 ? master.timeText(styleData.row, position) : ""
                font.pixelSize: 12
                color: JBase.ColorImportant
                onEditingFinished: master.setTime(styleData.row, position, text)
            }
        }
    }

    Component {
        id: __continueColumn
        TableViewColumn {
            property int position: 1
            title: "->"
            width: 50
            delegate: Text {
                objectName: "continue_" + styleData.row + "_" + position
                property bool marked: master.model && styleData.row >= 0
                                      ? master.model.getContinue(styleData.row, position) === true : false
                text: marked ? qsTr("Continue") : ""
                font.pixelSize: 11
                color: JBase.ColorGreen
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        master.model.setContinue(styleData.row, position, !parent.marked);
                        parent.marked = master.model.getContinue(styleData.row, position) === true;
                    }
                }
            }
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        Text {
            objectName: "title"
            text: qsTr("Schedule") + ": " + (master.masterParams.schedule_name || "")
            font.pixelSize: 16
            font.bold: true
            color: JBase.ColorImportant
        }

        Row {
            spacing: 6
            Repeater {
                model: master.templates
                ButtonSimple {
                    objectName: modelData.call
                    width: 140
                    height: 26
                    buttonText: qsTr(modelData.text)
                    borderColor: JBase.ColorBorder
                    onClicked: master.model[modelData.call]()
                }
            }
        }

        Text { text: qsTr("Characteristics"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
        Row {
            spacing: 12
            DateEdit {
                id: __start
                objectName: "start"
                width: 150
                caption: qsTr("Start")
                onChanged: { master.model.accountStart(master.__date(value), master.model.endDate()); master.showDates(); }
            }
            DateEdit {
                id: __end
                objectName: "end"
                width: 150
                caption: qsTr("End")
                onChanged: { master.model.accountEnd(master.model.startDate(), master.__date(value)); master.showDates(); }
            }
            ChoiceRow {
                objectName: "type"
                visible: master.hasType
                caption: qsTr("Type")
                choices: [qsTr("Week"), qsTr("Free")]
                value: master.scheduleType
                onPicked: {
                    master.model.setType(choice);
                    master.scheduleType = master.model.type();
                    __length.setValue(master.model.settingsRowCount());
                }
            }
            NumberInput {
                id: __length
                objectName: "length"
                visible: !master.isDuty || master.cycle
                width: 140
                caption: qsTr("Length")
                captionWidth: 60
                onChanged: if (value > 0 && value !== master.model.settingsRowCount()) master.model.setRowCount(value)
            }
        }

        Text { text: qsTr("Timezones"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
        Row {
            spacing: 8
            ButtonSimple {
                objectName: "addZone"
                width: 140
                height: 26
                buttonText: qsTr("Add time zone")
                borderColor: JBase.ColorBorder
                onClicked: master.changeZones(1)
            }
            ButtonSimple {
                objectName: "deleteZone"
                width: 140
                height: 26
                buttonText: qsTr("Delete time zone")
                borderColor: JBase.ColorBorder
                onClicked: master.changeZones(-1)
            }
            ButtonSimple {
                objectName: "save"
                width: 120
                height: 26
                buttonText: qsTr("Save")
                borderColor: JBase.ColorBorder
                onClicked: master.save()
            }
        }

        TableView {
            id: __table
            objectName: "table"
            width: parent.width
            height: master.height - y - 32
        }
    }
}
