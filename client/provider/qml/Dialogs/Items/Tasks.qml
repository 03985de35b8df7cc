import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Informer.js" as JInformer
import "../Controls"
import "../Controls" as Kit

// The editor of one scheduled task: when the server runs it (days of the
// week or month, start time, repeats within the day) and what it does, with
// the parameters of that kind of task; a report task also takes the filter
// of the chosen report.
Item {
    id: taskEditor

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectCaption: ""
    property string objectDetail: ""
    property bool objectEnable: false
    property int objectPeriod: 1
    property string objectMask: "1000000"
    property string objectStart: "00:00"
    property string objectEnd: "00:00"
    property bool objectRetry: false
    property int objectInterval: 1
    property int objectTask: 0
    // The task's parameter object, written as ":params".
    property var taskParams: ({})
    // The chosen report's record and the entries of its filter: [{key, text, kind}].
    property var reportObject: null
    property var filterEntries: []
    property bool reportReady: false
    property string reportPeriod: ""
    property var agentsModel: null
    property var scriptsModel: null
    property var reportsModel: null
    property var devicesModel: null

    readonly property alias taskBox: __task
    readonly property alias periodSwitch: __period
    readonly property alias retrySwitch: __retry
    readonly property alias filterRepeater: __filters

    width: 640
    height: 900

    function __editView() { return typeof editView !== "undefined" ? editView : null; }

    function setObject(value) {
        object = value;
        onObjectUpdated();
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasNew = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        var stored = objectId > 0;
        objectCaption = JBase.paramView(object, "name");
        objectDetail = JBase.paramView(object, "detail");
        objectEnable = JBase.paramBoolean(object, "enable");
        objectPeriod = JBase.paramLink(object, "period") === 2 ? 2 : 1;
        objectMask = stored ? JBase.paramView(object, "mask") : "1000000";
        objectStart = stored ? JBase.paramView(object, "start") : "00:00";
        objectEnd = stored ? JBase.paramView(object, "end") : "00:00";
        objectRetry = JBase.paramBoolean(object, "retry");
        objectInterval = stored ? JBase.paramLink(object, "interval") : 1;
        objectTask = JBase.paramLink(object, "task");
        taskParams = JInformer.parseParams(JBase.paramView(object, "params"));
        updateDialog();
        buildEditors();
        if (wasNew && objectId > 0 && __editView())
            __editView().loadComplite("Tasks", objectId);
    }

    function updateDialog() {
        __name.setValue(objectCaption);
        __detail.updateValue(objectDetail);
        __enable.value = objectEnable;
        __period.value = objectPeriod;
        __mask.setPeriodType(objectPeriod);
        __mask.setValue(objectMask);
        __start.setTimeString(objectStart);
        __retry.value = objectRetry ? 2 : 1;
        __interval.setValue(objectInterval);
        __end.setTimeString(objectEnd);
        __task.value = objectTask;
        __task.view = kindText(objectTask);
        __save.activate();
        __delete.setEnable(objectId > 0);
    }

    function kindText(kind) {
        for (var i = 0; i < __kindsModel.count; ++i)
            if (__kindsModel.get(i).itemValue === kind)
                return __kindsModel.get(i).itemView;
        return "";
    }

    function retryChosen(on) {
        objectRetry = on;
        objectInterval = 60;
        objectEnd = "23:59";
        __interval.setValue(60);
        __end.setTimeString("23:59");
    }

    function kindChosen(kind) {
        objectTask = kind;
        taskParams = JInformer.taskDefaults(kind);
        buildEditors();
    }

    function setParam(key, value) {
        var params = taskParams;
        params[key] = value;
        taskParams = params;
    }

    // A single choice: the id under its key, the shown name under key + "_name".
    function setChoice(key, value, view) {
        var params = taskParams;
        params[key] = value;
        params[key + "_name"] = view;
        taskParams = params;
    }

    // A multiple choice: its values under its key, gone when nothing is chosen.
    function setValues(key, values) {
        var params = taskParams;
        if (Object.keys(values).length === 0)
            delete params[key];
        else
            params[key] = values;
        taskParams = params;
    }

    function setPrint(key, value) {
        var params = taskParams;
        var print = params["print_settings"] || {};
        print[key] = value;
        params["print_settings"] = print;
        taskParams = params;
    }

    function __releaseReport() {
        if (reportObject)
            reportObject.deleteThis();
        reportObject = null;
        reportReady = false;
        filterEntries = [];
    }

    // The editors of the chosen kind from the parameter object.
    function buildEditors() {
        __releaseReport();
        __age.setValue(Number(taskParams["age"]) || 0);
        if (objectTask === 1 && !scriptsModel)
            scriptsModel = provider.sectionModel("Scripts", objectServer, true);
        if (objectTask === 12 && !devicesModel)
            devicesModel = provider.sectionModel("SkudDevices", objectServer, true);
        if (objectTask === 10) {
            if (!reportsModel)
                reportsModel = provider.sectionModel("Reports", objectServer, true);
            var type = JInformer.reportAgentType(Number(taskParams["agent_type"]) === 2 ? 2 : 1);
            if (agentsModel)
                agentsModel.deleteThis();
            agentsModel = provider.sectionModelCached("InfoAgents", 0, { ":type": type });
            readReport(Number(taskParams["report"]) || 0);
        }
    }

    function sendTypeChosen(type) {
        setParam("agent_type", type);
        setParam("recipient", "");
        setChoice("agent", 0, "");
        buildEditors();
    }

    function reportChosen(id, view) {
        setChoice("report", id, view);
        readReport(id);
    }

    function readReport(id) {
        __releaseReport();
        if (id <= 0)
            return;
        reportObject = provider.getItem("Reports", id, objectServer);
        __reportUpdated();
    }

    function __reportUpdated() {
        if (!reportObject || reportObject.id() <= 0)
            return;
        var settings = JInformer.parseReport(reportObject.view("report_settings"));
        var period = reportObject.view("period");
        if (!settings || period === "")
            return;
        reportPeriod = period;
        fillPeriods(__reportPeriodsModel, JInformer.periodCodes(period, false));
        var filter = settings.filter || {};
        var entries = [];
        for (var name in filter) {
            var entry = filter[name] || {};
            entries.push({ key: String(entry.value || name), text: String(entry.text || ""), kind: String(entry.section || "") });
        }
        filterEntries = [];
        filterEntries = entries;
        reportReady = true;
    }

    function periodName(code) {
        var names = { 11: qsTr("Yesterday"), 12: qsTr("Today"), 21: qsTr("Last year"), 22: qsTr("Last month"),
                      23: qsTr("Last week"), 24: qsTr("Current year"), 25: qsTr("Current month"), 26: qsTr("Current week") };
        return names[code] || "";
    }

    function fillPeriods(model, codes) {
        model.clear();
        for (var i = 0; i < codes.length; ++i)
            model.append({ itemValue: codes[i], itemView: periodName(codes[i]), itemIcon: "" });
    }

    function params() {
        return { ":name": __name.value.trim(), ":detail": __detail.value, ":enable": __enable.value,
                 ":period": __period.value, ":mask": __mask.value, ":start": __start.timeString.substring(0, 5),
                 ":end": __end.timeString.substring(0, 5), ":retry": __retry.value === 2 ? 1 : 0,
                 ":interval": __interval.value, ":task": __task.value, ":params": JSON.stringify(taskParams) };
    }

    function save() {
        var view = __editView();
        if ((view && !view.checkItems()) || __name.value.trim() === "" || __task.value === 0) {
            provider.dataProvider().showMessage(2, qsTr("Task`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        if (objectId === 0)
            object.insertRecord(params());
        else
            object.updateRecord(params());
        return true;
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    function release() {
        __releaseReport();
        var models = [agentsModel, scriptsModel, reportsModel, devicesModel];
        for (var i = 0; i < models.length; ++i)
            if (models[i])
                models[i].deleteThis();
        agentsModel = scriptsModel = reportsModel = devicesModel = null;
        object = null;
    }

    Component.onDestruction: __releaseReport()

    Connections {
        target: taskEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { taskEditor.onObjectUpdated(); }
    }

    Connections {
        target: taskEditor.reportObject
        ignoreUnknownSignals: true
        function onUpdated() { taskEditor.__reportUpdated(); }
    }

    Connections {
        target: taskEditor.__editView() ? taskEditor.__editView().itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { taskEditor.release(); }
    }

    ListModel {
        id: __kindsModel
        ListElement { itemValue: 1; itemView: qsTr("Run script"); itemIcon: "" }
        ListElement { itemValue: 2; itemView: qsTr("Clear logs"); itemIcon: "" }
        ListElement { itemValue: 3; itemView: qsTr("Clear events"); itemIcon: "" }
        ListElement { itemValue: 4; itemView: qsTr("Clear archive persons"); itemIcon: "" }
        ListElement { itemValue: 5; itemView: qsTr("Clear archive identificators"); itemIcon: "" }
        ListElement { itemValue: 6; itemView: qsTr("Sync production calendar"); itemIcon: "" }
        ListElement { itemValue: 10; itemView: qsTr("Send report"); itemIcon: "" }
        ListElement { itemValue: 11; itemView: qsTr("Calc working time"); itemIcon: "" }
        ListElement { itemValue: 12; itemView: qsTr("Restart skud devices"); itemIcon: "" }
    }

    ListModel {
        id: __pageSizesModel
        ListElement { itemValue: 1; itemView: "A0"; itemIcon: "" }
        ListElement { itemValue: 2; itemView: "A1"; itemIcon: "" }
        ListElement { itemValue: 3; itemView: "A2"; itemIcon: "" }
        ListElement { itemValue: 4; itemView: "A3"; itemIcon: "" }
        ListElement { itemValue: 5; itemView: "A4"; itemIcon: "" }
        ListElement { itemValue: 6; itemView: "A5"; itemIcon: "" }
    }

    ListModel {
        id: __directionsModel
        ListElement { itemValue: 0; itemView: qsTr("Exit"); itemIcon: "" }
        ListElement { itemValue: 1; itemView: qsTr("Entry"); itemIcon: "" }
    }

    ListModel { id: __eventTypesModel }
    ListModel { id: __workPeriodsModel }
    ListModel { id: __reportPeriodsModel }

    Component.onCompleted: {
        var types = [[1, qsTr("Normal passage")], [2, qsTr("Regime violation")], [3, qsTr("Unknown key")],
                     [4, qsTr("Operator opening")], [40, qsTr("Operator opening refused")], [5, qsTr("Exit button opening")],
                     [41, qsTr("Exit button opening refused")], [6, qsTr("Door is left open")], [7, qsTr("Door cracked")],
                     [8, qsTr("Door blocked")], [9, qsTr("Antipassback")], [10, qsTr("Script work")],
                     [11, qsTr("Pass in block mode")], [12, qsTr("Replacing the device")], [13, qsTr("Opening the device")],
                     [14, qsTr("Pass without confirmation of rights")], [15, qsTr("Pass an archive employee")],
                     [16, qsTr("The normal mode is set")], [17, qsTr("The block mode is set")], [18, qsTr("The open mode is set")],
                     [19, qsTr("Passing an outsider")], [20, qsTr("Authorization without passage")],
                     [21, qsTr("Deny to enter by area owner")], [22, qsTr("Attempt to enter a locked door")],
                     [23, qsTr("Malfunction detected")], [24, qsTr("Malfunction fixed")], [25, qsTr("Fire alarm")],
                     [26, qsTr("Sabotage")], [27, qsTr("High temperature")], [28, qsTr("Device online")],
                     [29, qsTr("Device offline")], [30, qsTr("Pass in the car")]];
        for (var i = 0; i < types.length; ++i)
            __eventTypesModel.append({ itemValue: types[i][0], itemView: types[i][1], itemIcon: "" });
        fillPeriods(__workPeriodsModel, JInformer.periodCodes("", true));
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
            spacing: 8

            Row {
                spacing: 10
                MainButton { id: __save; objectName: "save"; width: 110; height: 34; marker: qsTr("SAVE ITEM"); onClicked: taskEditor.save() }
                SlideButton { id: __delete; objectName: "delete"; width: 110; height: 34; onClicked: taskEditor.remove() }
            }
            CaptionEdit { id: __name; objectName: "name"; width: parent.width; placeholder: qsTr("inter task name"); controller.notNull: true }
            Check { id: __enable; objectName: "enable"; caption: qsTr("Active") }
            Kit.TextEdit { id: __detail; objectName: "detail"; width: parent.width; label: qsTr("Detail"); labelWidth: 110; placeholder: qsTr("Empty") }

            Header { width: parent.width; text: qsTr("Schedule"); icon: "../../Images/Icons/White/Period.svg" }
            DipSwitch {
                id: __period
                objectName: "period"
                width: parent.width
                label: qsTr("Period")
                labelWidth: 110
                firstText: qsTr("Week")
                secondText: qsTr("Month")
                onChanged: __mask.setPeriodType(value)
            }
            SelectDaysMask { id: __mask; objectName: "mask"; width: parent.width }
            Row {
                spacing: 10
                Text { width: 100; font.pixelSize: 12; color: JBase.ColorCaption; text: qsTr("Start"); anchors.verticalCenter: parent.verticalCenter }
                TimeEdit { id: __start; objectName: "start" }
            }
            DipSwitch {
                id: __retry
                objectName: "retry"
                width: parent.width
                label: qsTr("Retry")
                labelWidth: 110
                firstText: qsTr("No")
                secondText: qsTr("Yes")
                onChanged: taskEditor.retryChosen(value === 2)
            }
            NumberInput {
                id: __interval
                objectName: "interval"
                width: parent.width
                visible: __retry.value === 2
                caption: qsTr("Interval")
                captionWidth: 110
            }
            Row {
                spacing: 10
                visible: __retry.value === 2
                Text { width: 100; font.pixelSize: 12; color: JBase.ColorCaption; text: qsTr("End"); anchors.verticalCenter: parent.verticalCenter }
                TimeEdit { id: __end; objectName: "end" }
            }

            Header { width: parent.width; text: qsTr("Task"); icon: "../../Images/Icons/White/Timer.svg" }
            ComboBox {
                id: __task
                objectName: "task"
                width: parent.width
                label: qsTr("Task")
                labelWidth: 110
                placeholder: qsTr("Enter task...")
                listModel: __kindsModel
                controller.notNull: true
                onChanged: taskEditor.kindChosen(value)
            }
            Text {
                objectName: "empty"
                visible: taskEditor.objectTask > 0 && taskEditor.kindText(taskEditor.objectTask) === ""
                font.pixelSize: 12
                color: JBase.ColorDescription
                text: qsTr("Empty")
            }

            // Run script
            ComboBox {
                objectName: "script"
                width: parent.width
                visible: taskEditor.objectTask === 1
                label: qsTr("Script")
                labelWidth: 110
                placeholder: qsTr("Enter script")
                type: ComboBox.ListTypes.Tree
                treeModel: taskEditor.scriptsModel
                value: Number(taskEditor.taskParams["script"]) || 0
                view: String(taskEditor.taskParams["script_name"] || "")
                onChanged: taskEditor.setChoice("script", value, view)
            }
            // The clearing tasks
            NumberInput {
                id: __age
                objectName: "age"
                width: parent.width
                visible: taskEditor.objectTask >= 2 && taskEditor.objectTask <= 5
                caption: qsTr("Age (days)")
                captionWidth: 110
                onChanged: taskEditor.setParam("age", value)
            }
            // Calc working time
            ComboBox {
                objectName: "workPeriod"
                width: parent.width
                visible: taskEditor.objectTask === 11
                label: qsTr("Period")
                labelWidth: 110
                listModel: __workPeriodsModel
                value: Number(taskEditor.taskParams["period"]) || 0
                view: taskEditor.periodName(Number(taskEditor.taskParams["period"]) || 0)
                onChanged: taskEditor.setParam("period", value)
            }
            // Restart skud devices
            ComboBoxAdvanced {
                objectName: "devices"
                width: parent.width
                visible: taskEditor.objectTask === 12
                multyFilter: true
                label: qsTr("Devices")
                labelWidth: 110
                placeholder: qsTr("Enter ") + qsTr("device") + ", " + qsTr("if device list is empty, all devices will be restarted.")
                type: ComboBox.ListTypes.Tree
                treeModel: taskEditor.devicesModel
                onChanged: taskEditor.setValues("id", values)
            }

            // Send report
            Column {
                id: __report
                objectName: "report"
                width: parent.width
                spacing: 8
                visible: taskEditor.objectTask === 10
                readonly property int sendType: Number(taskEditor.taskParams["agent_type"]) === 2 ? 2 : 1
                readonly property int fileType: Number(taskEditor.taskParams["file_type"]) === 2 ? 2 : 1
                readonly property var printSettings: taskEditor.taskParams["print_settings"] || ({})
                DipSwitch {
                    objectName: "sendType"
                    width: parent.width
                    label: qsTr("Send type")
                    labelWidth: 110
                    firstText: qsTr("EMail")
                    secondText: qsTr("Telegram")
                    value: __report.sendType
                    onChanged: taskEditor.sendTypeChosen(value)
                }
                ComboBox {
                    objectName: "agent"
                    width: parent.width
                    label: qsTr("Agent")
                    labelWidth: 110
                    placeholder: qsTr("Default agent...")
                    type: ComboBox.ListTypes.Tree
                    treeModel: taskEditor.agentsModel
                    value: Number(taskEditor.taskParams["agent"]) || 0
                    view: String(taskEditor.taskParams["agent_name"] || "")
                    onChanged: taskEditor.setChoice("agent", value, view)
                }
                Kit.TextEdit {
                    objectName: "recipient"
                    width: parent.width
                    label: qsTr("Recipient")
                    labelWidth: 110
                    placeholder: qsTr("Empty")
                    value: String(taskEditor.taskParams["recipient"] || "")
                    onChanged: taskEditor.setParam("recipient", value)
                }
                ComboBox {
                    objectName: "reportChoice"
                    width: parent.width
                    label: qsTr("Report")
                    labelWidth: 110
                    placeholder: qsTr("Enter report...")
                    type: ComboBox.ListTypes.Tree
                    treeModel: taskEditor.reportsModel
                    value: Number(taskEditor.taskParams["report"]) || 0
                    view: String(taskEditor.taskParams["report_name"] || "")
                    onChanged: taskEditor.reportChosen(value, view)
                }
                DipSwitch {
                    objectName: "fileType"
                    width: parent.width
                    label: qsTr("File type")
                    labelWidth: 110
                    firstText: qsTr("PDF")
                    secondText: qsTr("Excell")
                    value: __report.fileType
                    onChanged: { taskEditor.setParam("file_type", value); taskEditor.setPrint("file_type", value); }
                }
                ComboBox {
                    objectName: "pageSize"
                    width: parent.width
                    visible: __report.fileType === 1
                    label: qsTr("Page size")
                    labelWidth: 110
                    listModel: __pageSizesModel
                    value: Number(__report.printSettings["page_size"]) || 5
                    view: String(__report.printSettings["page_size_name"] || "A4")
                    onChanged: { taskEditor.setPrint("page_size", value); taskEditor.setPrint("page_size_name", view); }
                }
                DipSwitch {
                    objectName: "pageFormat"
                    width: parent.width
                    visible: __report.fileType === 1
                    label: qsTr("Page format")
                    labelWidth: 110
                    firstText: qsTr("Portrait")
                    secondText: qsTr("Landscape")
                    value: Number(__report.printSettings["page_format"]) === 2 ? 2 : 1
                    onChanged: taskEditor.setPrint("page_format", value)
                }
                Header {
                    objectName: "reportSettings"
                    width: parent.width
                    visible: taskEditor.reportReady
                    text: qsTr("Report settings")
                    icon: "../../Images/Icons/White/Filter.svg"
                }
                ComboBox {
                    objectName: "reportPeriod"
                    width: parent.width
                    visible: taskEditor.reportReady
                    label: qsTr("Period")
                    labelWidth: 110
                    listModel: __reportPeriodsModel
                    value: Number(taskEditor.taskParams["period"]) || 0
                    view: taskEditor.periodName(Number(taskEditor.taskParams["period"]) || 0)
                    onChanged: taskEditor.setParam("period", value)
                }
                Column {
                    objectName: "filters"
                    width: parent.width
                    spacing: 8
                    visible: taskEditor.reportReady
                    Repeater {
                        id: __filters
                        model: taskEditor.filterEntries
                        delegate: FilterEditor { width: __report.width; entry: modelData }
                    }
                }
            }
        }
    }

    // One entry of a report's filter: its editor by kind, written into the parameters.
    component FilterEditor: Item {
        id: filterEditor
        property var entry: ({})
        readonly property string key: entry.key || ""
        readonly property string kind: entry.kind || ""
        readonly property bool isBool: ["Bool", "BoolHolyday", "BoolNormal", "BoolLate", "BoolAbscent"].indexOf(kind) >= 0
        readonly property string placeholder: qsTr("Enter ") + String(entry.text || "").toLowerCase() + "..."
        readonly property var editor: __loader.item
        height: __loader.item ? __loader.item.height : 0

        Loader {
            id: __loader
            width: parent.width
            sourceComponent: filterEditor.isBool ? __boolComponent
                           : filterEditor.key === "day" ? __dayComponent
                           : (filterEditor.key === "period" || filterEditor.key === "start" || filterEditor.key === "end") ? __momentComponent
                           : __choiceComponent
        }

        Component {
            id: __boolComponent
            DipSwitch {
                objectName: "filterBool"
                label: filterEditor.entry.text || ""
                labelWidth: 110
                firstText: qsTr("False")
                secondText: qsTr("True")
                value: JInformer.boolFilterValue(taskEditor.taskParams[filterEditor.key]) ? 2 : 1
                onChanged: taskEditor.setParam(filterEditor.key, { "0": { "value": value === 2 ? 1 : 0,
                                                   "view": value === 2 ? qsTr("True") : qsTr("False"),
                                                   "icon": value === 2 ? "../../Images/Icons/White/True.svg" : "../../Images/Icons/White/False.svg" } })
            }
        }
        Component {
            id: __dayComponent
            DateEdit {
                objectName: "filterDay"
                captionOnTop: false
                captionWidth: 110
                caption: filterEditor.entry.text || ""
                Component.onCompleted: {
                    var stored = String(taskEditor.taskParams[filterEditor.key] || "").substring(0, 10);
                    var day = stored !== "" ? Date.fromLocaleString(Qt.locale(), stored, "yyyy-MM-dd") : new Date();
                    setValue(isNaN(day.getTime()) ? new Date() : day);
                }
                onChanged: taskEditor.setParam(filterEditor.key, Qt.formatDate(value, "yyyy-MM-dd"))
            }
        }
        Component {
            id: __momentComponent
            DateTimeEdit {
                objectName: "filterMoment"
                captionOnTop: false
                captionWidth: 110
                caption: filterEditor.entry.text || ""
                Component.onCompleted: {
                    var stored = String(taskEditor.taskParams[filterEditor.key] || "").substring(0, 19).replace("T", " ");
                    var moment = stored !== "" ? Date.fromLocaleString(Qt.locale(), stored, "yyyy-MM-dd hh:mm:ss") : new Date();
                    setValue(isNaN(moment.getTime()) ? new Date() : moment);
                }
                onChanged: taskEditor.setParam(filterEditor.key, Qt.formatDateTime(value, "yyyy-MM-dd hh:mm:ss"))
            }
        }
        Component {
            id: __choiceComponent
            ComboBoxAdvanced {
                objectName: "filterChoice"
                multyFilter: true
                label: filterEditor.entry.text || ""
                labelWidth: 110
                placeholder: filterEditor.placeholder
                type: filterEditor.kind === "Directions" || filterEditor.kind === "EventTypes"
                      ? ComboBox.ListTypes.List : ComboBox.ListTypes.Tree
                listModel: filterEditor.kind === "Directions" ? __directionsModel
                         : (filterEditor.kind === "EventTypes" ? __eventTypesModel : null)
                property var ownModel: null
                Component.onCompleted: {
                    if (filterEditor.kind === "Persons") {
                        ownModel = provider.advancedTreeModel("Persons");
                        treeModel = ownModel;
                        return;
                    }
                    if (filterEditor.kind !== "Directions" && filterEditor.kind !== "EventTypes") {
                        ownModel = provider.sectionModel(filterEditor.kind, 0, false);
                        treeModel = ownModel;
                    }
                    var stored = taskEditor.taskParams[filterEditor.key];
                    if (stored && typeof stored === "object") {
                        values = stored;
                        __redraw();
                    }
                }
                Component.onDestruction: if (ownModel && ownModel.deleteThis) ownModel.deleteThis()
                onChanged: taskEditor.setValues(filterEditor.key, values)
            }
        }
    }
}
