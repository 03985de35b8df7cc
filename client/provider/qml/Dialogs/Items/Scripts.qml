import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"
import "../Controls" as Kit

// The editor of one event script: the trigger it runs on, its text and how
// long the server lets it run.
Item {
    id: scriptEditor

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectCaption: ""
    property string objectScript: ""
    property int objectAlarm: 0
    property int objectTimeout: 1000
    property bool objectEnable: false

    readonly property alias alarmBox: __alarm
    readonly property alias timeoutField: __timeout

    width: 640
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
        objectId = object.id();
        objectServer = object.server();
        objectCaption = JBase.paramView(object, "name");
        objectScript = JBase.paramView(object, "script");
        objectAlarm = JBase.paramLink(object, "alarm");
        objectTimeout = objectId > 0 ? JBase.paramLink(object, "timeout") : 1000;
        objectEnable = JBase.paramBoolean(object, "enable");
        updateDialog();
        if (wasNew && objectId > 0 && __editView())
            __editView().loadComplite("Scripts", objectId);
    }

    function alarmText(code) {
        for (var i = 0; i < __alarmsModel.count; ++i)
            if (__alarmsModel.get(i).itemValue === code)
                return __alarmsModel.get(i).itemView;
        return __alarmsModel.get(0).itemView;
    }

    function updateDialog() {
        __name.setValue(objectCaption);
        __enable.value = objectEnable;
        __alarm.value = objectAlarm;
        __alarm.view = alarmText(objectAlarm);
        __script.value = objectScript;
        __timeout.setValue(objectTimeout);
        __save.activate();
        __delete.setEnable(objectId > 0);
    }

    function params() {
        var map = { ":name": __name.value.trim(), ":script": __script.value, ":alarm": __alarm.value,
                    ":timeout": __timeout.value, ":enable": __enable.value };
        if (objectId > 0)
            map[":id"] = objectId;
        return map;
    }

    function save() {
        var view = __editView();
        if ((view && !view.checkItems()) || __name.value.trim() === "" || __script.value === "") {
            provider.dataProvider().showMessage(2, qsTr("Script`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        if (objectId === 0)
            object.insertRecord(params());
        else
            object.updateRecord(params());
        provider.updateProvider();
        return true;
    }

    function remove() {
        if (!object || objectId <= 0)
            return;
        object.deleteRecord();
        provider.updateProvider();
    }

    Connections {
        target: scriptEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { scriptEditor.onObjectUpdated(); }
    }

    Connections {
        target: scriptEditor.__editView() ? scriptEditor.__editView().itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { scriptEditor.object = null; }
    }

    ListModel {
        id: __alarmsModel
        ListElement { itemValue: 0; itemView: qsTr("Empty"); itemIcon: "" }
        ListElement { itemValue: 3; itemView: qsTr("Controller event"); itemIcon: "" }
        ListElement { itemValue: 4; itemView: qsTr("Person in area"); itemIcon: "" }
        ListElement { itemValue: 5; itemView: qsTr("Person out from area"); itemIcon: "" }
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
                MainButton { id: __save; objectName: "save"; width: 110; height: 34; marker: "СОХРАНИТЬ"; onClicked: scriptEditor.save() }
                SlideButton { id: __delete; objectName: "delete"; width: 110; height: 34; onClicked: scriptEditor.remove() }
            }
            CaptionEdit { id: __name; objectName: "name"; width: parent.width; placeholder: qsTr("input script name"); controller.notNull: true }
            Check { id: __enable; objectName: "enable"; caption: qsTr("Active") }
            ComboBox {
                id: __alarm
                objectName: "alarm"
                width: parent.width
                label: qsTr("Alarm type")
                labelWidth: 110
                listModel: __alarmsModel
            }
            PlainTextEdit {
                id: __script
                objectName: "script"
                width: parent.width
                height: 300
                label: qsTr("Script")
                labelWidth: 110
                placeholder: qsTr("Enter script...")
                controller.notNull: true
            }
            NumberInput { id: __timeout; objectName: "timeout"; width: parent.width; caption: qsTr("Timeout"); captionWidth: 110 }
        }
    }
}
