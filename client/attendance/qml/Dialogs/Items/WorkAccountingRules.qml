import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Attendance.js" as JAttendance
import "../Controls"

// The editor of a work accounting rule: name, detail, code, colour, the
// account type and the settings of that type (a timeout, or up to eight
// intervals of the day).
Item {
    id: rules

    property var object: null
    property int objectServer: 0
    property int objectId: 0
    property int objectType: 1
    property string objectName: ""
    property string objectDetail: ""
    property string objectColor: ""
    property string objectCode: ""
    property var objectSettings: ({})
    readonly property alias settingsArea: __settingsArea
    readonly property alias saveButton: __save

    width: 500
    height: 600

    function __editView() { return typeof editView !== "undefined" ? editView : null; }

    function setObject(value) {
        object = value;
        onObjectUpdated();
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasNew = objectId === 0 && objectServer === 0;
        objectServer = object.server();
        objectId = object.id();
        var stored = objectId > 0;
        objectName = stored ? JBase.paramView(object, "name") : "";
        objectDetail = stored ? JBase.paramView(object, "detail") : "";
        objectColor = stored ? JBase.paramView(object, "color") : "";
        objectCode = stored ? JBase.paramView(object, "code") : "";
        var read = stored ? JAttendance.ruleSettings(JBase.paramLink(object, "type"), JBase.paramView(object, "settings"))
                          : { type: 1, settings: { length: 0 } };
        objectType = read.type;
        objectSettings = read.settings;
        updateDialog();
        if (wasNew && objectId > 0 && __editView())
            __editView().loadComplite("WorkAccountingRules", objectId);
        else if (__editView())
            __editView().loadComplite(object.section(), objectId);
    }

    function updateDialog() {
        __name.setValue(objectName);
        __detail.updateValue(objectDetail);
        __code.updateValue(objectCode);
        __color.setValue(objectColor);
        __type.value = objectType;
        __save.activate();
        __delete.enabled = objectId > 0;
        updateSettings();
    }

    function setType(type) {
        objectType = type;
        objectSettings = JAttendance.defaultSettings(type);
        updateSettings();
    }

    function setLength(minutes) {
        objectSettings = { length: minutes };
    }

    function setInterval(index, key, text) {
        var value = JAttendance.normalTime(text);
        var intervals = objectSettings.slice();
        var entry = { start: intervals[index].start, end: intervals[index].end };
        entry[key] = value;
        intervals[index] = entry;
        objectSettings = intervals;
        return value;
    }

    function appendInterval() {
        objectSettings = JAttendance.appendInterval(objectSettings);
        updateSettings();
    }

    function removeInterval() {
        objectSettings = JAttendance.removeInterval(objectSettings);
        updateSettings();
    }

    function updateSettings() {
        JBase.deleteComponents(__settingsArea, "");
        objectSettings = JAttendance.normalSettings(objectType, objectSettings);
        if (objectType !== 3) {
            __timeout.createObject(__settingsArea, { "minutes": objectSettings.length });
            __settingsArea.height = 70;
            return;
        }
        var n = objectSettings.length;
        for (var i = 0; i < n; ++i)
            __interval.createObject(__settingsArea, { "y": 35 * i, "index": i, "start": objectSettings[i].start,
                                                      "end": objectSettings[i].end });
        __intervalButtons.createObject(__settingsArea, { "y": 35 * n });
        __settingsArea.height = 35 * n + 35;
    }

    function save() {
        // The name and the code are required, also where no section editor checks them.
        var view = __editView();
        if ((view && !view.checkItems()) || __name.value.trim() === "" || __code.value === "") {
            provider.dataProvider().showMessage(2, qsTr("Rule`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        var params = provider.createParams();
        params[":name"] = __name.value.trim();
        params[":detail"] = __detail.value;
        params[":code"] = JAttendance.ruleCode(__code.value, __name.value);
        params[":color"] = JAttendance.ruleColor(__color.value);
        params[":type"] = JAttendance.ruleType(__type.value);
        params[":settings"] = JSON.stringify(objectSettings);
        if (objectId === 0) {
            object.insertRecord(params);
        } else {
            params[":id"] = objectId;
            object.updateRecord(params);
        }
        return true;
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    Connections {
        target: rules.object
        ignoreUnknownSignals: true
        function onUpdated() { rules.onObjectUpdated(); }
    }

    Connections {
        target: rules.__editView() ? rules.__editView().itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() {
            JBase.deleteObject(rules.object);
            rules.object = null;
        }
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

            Row {
                spacing: 10
                MainButton { id: __save; objectName: "save"; width: 90; height: 25; marker: qsTr("SAVE ITEM"); onClicked: rules.save() }
                ButtonSimple {
                    id: __delete
                    objectName: "delete"
                    width: 23
                    height: 23
                    buttonImage: "../../Images/Icons/Controls/delete.svg"
                    opacity: enabled ? 1 : 0.4
                    onClicked: rules.remove()
                }
            }
            CaptionEdit {
                id: __name
                objectName: "name"
                width: parent.width
                placeholder: qsTr("inter rule name")
                controller.notNull: true
            }
            Header { width: parent.width; text: qsTr("Characteristics"); icon: "../../Images/Icons/Grey/characteristics.svg" }
            TextEdit {
                id: __detail
                objectName: "detail"
                width: parent.width
                label: qsTr("Detail")
                labelWidth: 90
                placeholder: qsTr("Empty")
            }
            TextEdit {
                id: __code
                objectName: "code"
                width: 290
                label: qsTr("Code")
                labelWidth: 90
                placeholder: qsTr("Empty")
                controller.notNull: true
            }
            Header { width: parent.width; text: qsTr("Settings"); icon: "../../Images/Icons/White/Details.svg" }
            Row {
                spacing: 10
                Text { text: qsTr("Use color"); font.pixelSize: 12; color: JBase.ColorCaption; width: 135 }
                SelectColor {
                    id: __color
                    objectName: "color"
                    width: 120
                    height: 28
                    onSelected: __color.value = value
                }
            }
            TripleSwitch {
                id: __type
                objectName: "type"
                width: parent.width
                caption: qsTr("Account type")
                firstText: qsTr("Remote work")
                firstIcon: "../../Images/Icons/White/RemoteWork.svg"
                secondText: qsTr("Justify absend")
                secondIcon: "../../Images/Icons/White/JustifyAbsend.svg"
                thirdText: qsTr("Change schedule")
                thirdIcon: "../../Images/Icons/White/Timer.svg"
                onChanged: rules.setType(value)
            }
            Item {
                id: __settingsArea
                objectName: "settingsArea"
                width: parent.width
                height: 70
            }
        }
    }

    Component {
        id: __timeout
        Item {
            id: timeout
            objectName: "timeout"
            property int minutes: 0
            width: parent ? parent.width : 400
            height: 70
            DipSwitch {
                id: __whole
                objectName: "wholeDay"
                width: parent.width
                label: qsTr("Whole working day")
                labelWidth: 135
                firstText: qsTr("True")
                firstIcon: "../../Images/Icons/White/True.svg"
                secondText: qsTr("False")
                secondIcon: "../../Images/Icons/White/False.svg"
                value: timeout.minutes === 0 ? 1 : 2
                onChanged: {
                    if (value === 1)
                        timeout.minutes = 0;
                    else if (timeout.minutes === 0)
                        timeout.minutes = 60;
                    __minutes.setValue(timeout.minutes);
                    rules.setLength(timeout.minutes);
                }
            }
            NumberInput {
                id: __minutes
                objectName: "timeoutMinutes"
                y: 35
                width: 290
                caption: qsTr("Timeout (min.)")
                icon: "../../Images/Icons/White/Timer.svg"
                visible: timeout.minutes !== 0
                value: timeout.minutes
                onChanged: {
                    timeout.minutes = value;
                    rules.setLength(value);
                }
            }
        }
    }

    Component {
        id: __interval
        Row {
            id: interval
            objectName: "interval"
            property int index: 0
            property string start: "00:00"
            property string end: "00:00"
            spacing: 0
            height: 35
            Text { width: 135; text: qsTr("Start:"); font.pixelSize: 12; color: JBase.ColorCaption }
            TextInput {
                objectName: "start"
                width: 160
                inputMask: "00:00"
                text: interval.start
                font.bold: activeFocus
                onTextEdited: text = rules.setInterval(interval.index, "start", text)
            }
            Text { width: 70; text: qsTr("End:"); font.pixelSize: 12; color: JBase.ColorCaption }
            TextInput {
                objectName: "end"
                width: 160
                inputMask: "00:00"
                text: interval.end
                font.bold: activeFocus
                onTextEdited: text = rules.setInterval(interval.index, "end", text)
            }
        }
    }

    Component {
        id: __intervalButtons
        Row {
            objectName: "intervalButtons"
            spacing: 8
            width: parent ? parent.width : 400
            ButtonSimple {
                objectName: "appendInterval"
                width: parent.width / 2 - 4
                height: 28
                buttonText: qsTr("Append interval")
                buttonImage: "../../Images/Icons/White/add.svg"
                borderColor: JBase.ColorBorder
                onClicked: rules.appendInterval()
            }
            ButtonSimple {
                objectName: "removeInterval"
                width: parent.width / 2 - 4
                height: 28
                buttonText: qsTr("Remove interval")
                buttonImage: "../../Images/Icons/White/delete.svg"
                borderColor: JBase.ColorBorder
                onClicked: rules.removeInterval()
            }
        }
    }
}
