import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one intercom device (a door station or panel on the
// network): its vendor protocol, address and credentials, with what the
// device tells of itself.
Item {
    id: intercomEditor

    property var object: null

    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property string objectModule: ""
    property string objectFirmname: ""
    property string objectFirmware: ""
    property string objectSerial: ""
    property string objectUser: ""
    property string objectPassword: ""
    property string objectHost: ""
    property int objectPort: 80
    property bool objectEnable: false
    property bool objectOnline: false

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias moduleBox: __module
    readonly property alias hostField: __host
    readonly property alias portField: __port
    readonly property alias loginField: __login
    readonly property alias passwordField: __password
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

    // A long firmware text loses its "Build Date " label.
    function shortFirmware(text) {
        return text.length > 30 ? text.replace("Build Date ", " ") : text;
    }

    function moduleValue(name) {
        return name === "Acuvox" ? 2 : (name === "BasIP" ? 3 : 1);
    }

    function moduleChosen(value) {
        objectModule = value === 2 ? "Acuvox" : (value === 3 ? "BasIP" : "Hikvision");
    }

    function __text(field) {
        var value = JBase.paramView(object, field);
        return value === undefined || value === null ? "" : String(value);
    }

    function onObjectUpdated() {
        if (!object)
            return;
        objectId = object.id();
        objectServer = object.server();
        if (objectId !== 0) {
            objectName = __text("name");
            objectModule = __text("module");
            objectFirmname = __text("firmname");
            objectFirmware = shortFirmware(__text("firmware"));
            objectSerial = __text("serial");
            objectUser = __text("user");
            objectPassword = __text("password");
            objectHost = __text("host");
            objectPort = JBase.paramLink(object, "port");
            objectEnable = JChannel.asBool(object.value("enable"));
            objectOnline = JChannel.asBool(object.value("online"));
        }
        if (objectId === 0 && objectName === "") {
            objectName = qsTr("New device");
            objectModule = "Hikvision";
            objectPort = 80;
            objectEnable = true;
        }
        updateDialog();
        if (objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("IntercomDevices", objectId);
    }

    function updateDialog() {
        __name.value = objectName;
        __active.value = objectEnable;
        __login.value = objectUser;
        __password.value = objectPassword;
        __host.value = objectHost;
        __port.value = String(objectPort);
        __module.value = moduleValue(objectModule);
        __module.view = objectModule;
        updateStateInfo();
        __save.activate();
    }

    function updateStateInfo() {
        __about.firmname = objectFirmname;
        __about.firmware = objectFirmware;
        __about.serial = objectSerial;
        __about.online = objectOnline;
    }

    function params() {
        return { ":name": __name.value.trim(), ":module": objectModule, ":host": __host.value,
                 ":port": __port.value, ":user": __login.value, ":password": __password.value,
                 ":enable": __active.value };
    }

    function save() {
        if (!object || __name.value.trim() === "")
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

    Connections {
        target: intercomEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { intercomEditor.onObjectUpdated(); }
    }

    ListModel {
        id: __modulesModel
        ListElement { itemValue: 1; itemView: "Hikvision"; itemIcon: "../../Images/Icons/White/True.svg" }
        ListElement { itemValue: 2; itemView: "Acuvox"; itemIcon: "../../Images/Icons/White/True.svg" }
        ListElement { itemValue: 3; itemView: "BasIP"; itemIcon: "../../Images/Icons/White/True.svg" }
    }

    Column {
        x: 10
        y: 10
        width: parent.width - 280 - 31
        spacing: 8

        Row {
            spacing: 6
            MainButton {
                id: __save
                width: 90
                height: 25
                marker: "SAVE ITEM"
                onClicked: intercomEditor.save()
            }
            ButtonIcon {
                id: __delete
                objectName: "deleteButton"
                width: 23
                height: 23
                visible: intercomEditor.objectId > 0
                buttonImage: "../../Images/Icons/Grey/delete.svg"
                imageColor: JBase.ColorGrey
                onClicked: intercomEditor.deleteDevice()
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
        Check { id: __active; objectName: "activeCheck"; width: 120; caption: qsTr("Active") }

        EditorHeader { text: qsTr("Characteristics") }
        ComboBox {
            id: __module
            objectName: "moduleBox"
            width: parent.width
            label: qsTr("Module")
            labelWidth: 110
            placeholder: qsTr("Empty")
            listModel: __modulesModel
            controller.notNull: true
            onChanged: intercomEditor.moduleChosen(value)
        }

        EditorHeader { text: qsTr("Connection settings") }
        Kit.TextEdit { id: __host; width: parent.width; label: qsTr("Host"); labelWidth: 110; placeholder: qsTr("Empty"); controller.notNull: true }
        Kit.TextEdit { id: __port; width: parent.width; label: qsTr("Port"); labelWidth: 110; placeholder: qsTr("Empty"); controller.notNull: true }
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
    }

    AboutDevice {
        id: __about
        x: parent.width - 280 - 10
        y: 10
        height: 140
    }
}
