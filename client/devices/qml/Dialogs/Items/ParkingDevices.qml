import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../../Scripts/SkudDevice.js" as JDevice
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one parking device (a number plate camera or controller):
// its recognition module, address and credentials, schedule, sync settings
// and the events it reports, with what the device tells of itself.
Item {
    id: parkingEditor

    property var object: null
    property var schedulesModel: null

    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property string objectModule: ""
    property string objectHost: ""
    property int objectPort: 0
    property string objectLogin: ""
    property string objectPassword: ""
    property int objectSchedule: 0
    property string objectScheduleView: ""
    property string objectAllowedTypes: "{}"
    property string objectFirmname: ""
    property string objectFirmware: ""
    property string objectSerial: ""
    property string objectError: ""
    property bool objectOnline: false
    property bool objectEnable: true
    property bool objectSync: true
    property int objectSyncTimeout: 60

    // Selector value and stored name of the recognition modules.
    readonly property var modules: [[1, "HikIsapi"], [2, "Dahua"], [3, "iFlow"]]

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias autosyncCheck: __autosync
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias syncButton: __sync
    readonly property alias clearButton: __clear
    readonly property alias scheduleBox: __schedule
    readonly property alias moduleBox: __module
    readonly property alias hostField: __host
    readonly property alias portField: __port
    readonly property alias loginField: __login
    readonly property alias passwordField: __password
    readonly property alias timeoutField: __timeout
    readonly property alias unknownCarSwitch: __unknownCar
    readonly property alias firmnameText: __about.firmnameText
    readonly property alias firmwareText: __about.firmwareText
    readonly property alias serialText: __about.serialText
    readonly property alias stateText: __about.stateText
    readonly property alias stateIcon: __about.stateIcon

    width: 750
    height: 600

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function __num(field) {
        var value = Number(object.link(field));
        return isNaN(value) ? 0 : value;
    }
    function __text(field) {
        var value = object.view(field);
        return value === undefined || value === null ? "" : String(value);
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var hadNoId = objectId === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = __text("name");
        objectModule = __text("module");
        objectHost = __text("host");
        objectPort = __num("port");
        objectLogin = __text("login");
        objectPassword = __text("password");
        objectSchedule = __num("schedule");
        objectScheduleView = objectSchedule === 0 ? "" : __text("schedule");
        objectAllowedTypes = objectId > 0 ? __text("allowed_types") : "{}";
        objectFirmname = __text("firmname");
        objectFirmware = __text("firmware");
        objectSerial = __text("serial");
        objectError = __text("error");
        objectOnline = JChannel.asBool(object.value("online"));
        objectEnable = objectId > 0 ? JChannel.asBool(object.value("enable")) : true;
        objectSync = objectId > 0 ? JChannel.asBool(object.value("sync")) : true;
        objectSyncTimeout = objectId > 0 ? JDevice.syncTimeout(__num("synctimeout")) : 60;
        if (objectServer > 0 && !schedulesModel && typeof provider !== "undefined" && provider)
            schedulesModel = provider.sectionModelCached("Schedules", objectServer);
        updateDialog();
        if (hadNoId && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("ParkingDevices", objectId);
    }

    function moduleValue(name) {
        for (var i = 0; i < modules.length; ++i)
            if (modules[i][1] === name)
                return modules[i][0];
        return 1;
    }

    function moduleChosen(value) {
        objectModule = value === 2 ? "Dahua" : (value === 3 ? "iFlow" : "HikIsapi");
    }

    function updateDialog() {
        var allowed = JDevice.parseObject(objectAllowedTypes);
        if (typeof allowed["3"] === "boolean")
            __unknownCar.value = allowed["3"];
        __save.activate();
        __name.value = objectName;
        __active.value = objectEnable;
        __autosync.value = objectSync;
        __login.value = objectLogin;
        __password.value = objectPassword;
        __host.value = objectHost;
        __port.value = objectPort === 0 ? "" : String(objectPort);
        __schedule.value = objectSchedule;
        __schedule.view = objectScheduleView;
        __timeout.value = String(objectSyncTimeout);
        __module.value = moduleValue(objectModule);
        __module.view = objectModule === "" ? "" : qsTr(objectModule);
        updateStateInfo();
    }

    function updateStateInfo() {
        __about.firmname = objectFirmname;
        __about.firmware = objectFirmware;
        __about.serial = objectSerial;
        __about.error = objectError;
        __about.online = objectOnline;
    }

    function params() {
        var port = Math.floor(Number(__port.value));
        var fields = typeof provider !== "undefined" && provider && typeof provider.createParams === "function"
                   ? provider.createParams() : {};
        var values = { ":name": __name.value, ":module": objectModule, ":schedule": objectSchedule,
                       ":host": __host.value, ":port": isNaN(port) ? 0 : port, ":login": __login.value,
                       ":password": __password.value, ":enable": __active.value, ":sync": __autosync.value,
                       ":sync_timeout": JDevice.syncTimeout(__timeout.value),
                       ":allowed_types": JSON.stringify({ "3": __unknownCar.value }) };
        for (var key in values)
            fields[key] = values[key];
        return fields;
    }

    function save() {
        if (!object)
            return false;
        var fields = params();
        if (object.id() === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = object.id();
            object.updateRecord(fields);
        }
        return true;
    }

    function deleteDevice() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    function command(operation) {
        if (object && objectId > 0)
            object.execute(operation, { "device": objectId, "module": "parking" });
    }

    function __release() {
        JBase.deleteObject(schedulesModel);
        schedulesModel = null;
        var item = object;
        object = null;
        JBase.deleteObject(item);
    }

    Connections {
        target: parkingEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { parkingEditor.onObjectUpdated(); }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { parkingEditor.__release(); }
    }

    ListModel {
        id: __modulesModel
        ListElement { itemValue: 1; itemView: QT_TR_NOOP("HikIsapi"); itemIcon: "../../Images/Icons/Grey/districts_1.svg" }
        ListElement { itemValue: 2; itemView: QT_TR_NOOP("Dahua"); itemIcon: "../../Images/Icons/Grey/districts_1.svg" }
        ListElement { itemValue: 3; itemView: QT_TR_NOOP("iFlow"); itemIcon: "../../Images/Icons/Grey/districts_1.svg" }
    }

    Flickable {
        id: __scroll
        width: parent.width - 280 - 11
        height: parent.height
        contentHeight: __left.height + 20
        clip: true

        Column {
            id: __left
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8

            Row {
                spacing: 6
                MainButton {
                    id: __save
                    width: 90
                    height: 25
                    marker: "SAVE ITEM"
                    onClicked: parkingEditor.save()
                }
                ButtonIcon {
                    id: __delete
                    objectName: "deleteButton"
                    width: 23
                    height: 23
                    enabled: parkingEditor.objectId > 0
                    opacity: enabled ? 1 : 0.4
                    buttonImage: "../../Images/Icons/Grey/delete.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: parkingEditor.deleteDevice()
                }
                ButtonIcon {
                    id: __sync
                    objectName: "syncButton"
                    width: 23
                    height: 23
                    visible: parkingEditor.objectId > 0 && !__autosync.value
                    buttonImage: "../../Images/Icons/Grey/sync_grey.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: parkingEditor.command("sync(params)")
                }
                ButtonIcon {
                    id: __clear
                    objectName: "clearButton"
                    width: 23
                    height: 23
                    visible: parkingEditor.objectId > 0 && !__autosync.value
                    buttonImage: "../../Images/Icons/Grey/clear_grey.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: parkingEditor.command("clear(params)")
                }
            }
            Kit.TextEdit {
                id: __name
                objectName: "nameField"
                width: parent.width
                label: qsTr("Name")
                labelWidth: 110
                placeholder: qsTr("inter device name")
                controller.notNull: true
            }
            Row {
                spacing: 10
                Check { id: __active; objectName: "activeCheck"; width: 120; caption: qsTr("Active") }
                Check { id: __autosync; objectName: "autosyncCheck"; width: 120; caption: qsTr("Autosync") }
            }

            EditorHeader { text: qsTr("Characteristics") }
            ComboBox {
                id: __schedule
                objectName: "scheduleBox"
                width: parent.width
                label: qsTr("Schedules")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: parkingEditor.schedulesModel
                controller.notNull: true
                onChanged: {
                    parkingEditor.objectSchedule = value;
                    parkingEditor.objectScheduleView = view;
                }
            }
            ComboBox {
                id: __module
                objectName: "moduleBox"
                width: parent.width
                label: qsTr("Module")
                labelWidth: 110
                placeholder: qsTr("Enter module...")
                listModel: __modulesModel
                controller.notNull: true
                onChanged: parkingEditor.moduleChosen(value)
            }
            Kit.TextEdit { id: __host; width: parent.width; label: qsTr("Host"); labelWidth: 110; placeholder: qsTr("Empty"); controller.notNull: true }
            Kit.TextEdit {
                id: __port
                width: parent.width
                label: qsTr("Port")
                labelWidth: 110
                placeholder: qsTr("Empty")
                validator: IntValidator { bottom: 0; top: 65535 }
                controller.notNull: true
            }
            Kit.TextEdit { id: __login; width: parent.width; label: qsTr("Login"); labelWidth: 110; placeholder: qsTr("Empty"); controller.notNull: true }
            Kit.TextEdit {
                id: __password
                width: parent.width
                label: qsTr("Password")
                labelWidth: 110
                placeholder: qsTr("Empty")
                echoMode: TextInput.Password
                controller.notNull: true
            }
            Kit.TextEdit {
                id: __timeout
                width: parent.width
                label: qsTr("Sync timeout")
                labelWidth: 110
                placeholder: qsTr("Empty")
                validator: IntValidator { bottom: 0; top: 86400 }
            }
        }
    }

    Column {
        x: __scroll.width + 11
        y: 10
        width: 280
        spacing: 6

        AboutDevice {
            id: __about
            width: parent.width
        }

        EditorHeader { text: qsTr("Allowed event types") }
        EditorSwitch {
            id: __unknownCar
            objectName: "unknownCarSwitch"
            width: parent.width
            caption: qsTr("Unknown car")
            onText: qsTr("Yes")
            offText: qsTr("No")
            Component.onCompleted: value = true
        }
    }
}
