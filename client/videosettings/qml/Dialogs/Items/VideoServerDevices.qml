import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one camera or recorder a video server reaches over the
// network (Onvif or Isapi): its name, connection and what the device tells
// of itself. A new record starts as "New device", Onvif on port 80.
Item {
    id: serverDevice

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property bool objectEnable: false
    property string objectModule: ""
    property string objectHost: ""
    property int objectPort: 80
    property string objectUser: ""
    property string objectPassword: ""
    property int objectRtspPort: 80
    property string objectFirmname: ""
    property string objectFirmware: ""
    property string objectSerial: ""
    property string objectError: ""
    property bool objectOnline: false

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias moduleBox: __module
    readonly property alias hostField: __host
    readonly property alias portField: __port
    readonly property alias userField: __user
    readonly property alias passwordField: __password
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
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

    function __number(value) {
        var n = Number(value);
        return isNaN(n) ? 0 : Math.floor(n);
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var isNew = objectId === 0;
        objectId = object.id();
        objectServer = object.server();
        if (!isNew) {
            objectName = JBase.paramView(object, "name");
            objectEnable = JChannel.asBool(object.value("enable"));
            objectModule = JBase.paramView(object, "module");
            objectHost = JBase.paramView(object, "host");
            objectPort = __number(JBase.paramLink(object, "port"));
            objectUser = JBase.paramView(object, "user");
            objectPassword = JBase.paramView(object, "password");
            objectRtspPort = __number(JBase.paramLink(object, "rtsp_port"));
            objectFirmname = JBase.paramView(object, "firmname");
            var firmware = JBase.paramView(object, "firmware");
            objectFirmware = firmware.length > 30 ? firmware.replace("Build Date ", " ") : firmware;
            objectSerial = JBase.paramView(object, "serial");
            objectError = JBase.paramView(object, "error");
            objectOnline = JChannel.asBool(object.value("online"));
        }
        if (isNew && objectName.length === 0) {
            objectName = qsTr("New device");
            objectModule = "Onvif";
            objectPort = 80;
            objectEnable = true;
        }
        updateDialog();
        if (isNew && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("VideoServerDevices", objectId);
    }

    function updateDialog() {
        __save.activate();
        __name.setValue(objectName);
        __active.value = objectEnable;
        __module.value = objectModule === "Onvif" ? 1 : (objectModule === "Isapi" ? 2 : 0);
        __module.view = objectModule;
        __host.value = objectHost;
        __port.value = String(objectPort);
        __user.value = objectUser;
        __password.value = objectPassword;
        updateStateInfo();
    }

    function updateStateInfo() {
        __about.firmname = objectFirmname;
        __about.firmware = objectFirmware;
        __about.serial = objectSerial;
        __about.error = objectError;
        __about.online = objectOnline;
    }

    // The stored RTSP port goes back as it was read; a new record has none.
    function params() {
        return { ":name": objectName, ":enable": __active.value, ":module": objectModule,
                 ":host": __host.value, ":port": __number(__port.value), ":user": __user.value,
                 ":password": __password.value, ":rtsp_port": objectId === 0 ? 0 : objectRtspPort };
    }

    function save() {
        if (!object)
            return false;
        objectName = __name.value.trim();
        if (objectName.length === 0)
            return false;
        var fields = params();
        if (objectId === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = objectId;
            object.updateRecord(fields);
        }
        return true;
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    Connections {
        target: serverDevice.object
        ignoreUnknownSignals: true
        function onUpdated() { serverDevice.onObjectUpdated(); }
    }

    ListModel {
        id: __modules
        ListElement { itemValue: 1; itemView: "Onvif"; itemIcon: "../../Images/Icons/White/Controllers.svg" }
        ListElement { itemValue: 2; itemView: "Isapi"; itemIcon: "../../Images/Icons/White/Controllers.svg" }
    }

    Column {
        id: __left
        x: 10
        y: 10
        width: parent.width - 280 - 31
        spacing: 8

        Row {
            spacing: 6
            MainButton {
                id: __save
                objectName: "saveButton"
                width: 90
                height: 25
                marker: "SAVE ITEM"
                onClicked: serverDevice.save()
            }
            SlideButton {
                id: __delete
                objectName: "deleteButton"
                width: 23
                height: 23
                icon: "../../Images/Icons/Controls/delete.svg"
                visible: serverDevice.objectId > 0
                Component.onCompleted: setEnable(true)
                onClicked: serverDevice.remove()
            }
        }
        CaptionEdit {
            id: __name
            objectName: "nameField"
            width: parent.width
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
            labelWidth: 70
            placeholder: qsTr("Empty")
            icon: "../../Images/Icons/White/Controllers.svg"
            listModel: __modules
            controller.notNull: true
            onChanged: serverDevice.objectModule = value === 2 ? "Isapi" : "Onvif"
        }

        EditorHeader { text: qsTr("Connection settings") }
        ConnectionField { id: __host; objectName: "hostField"; label: qsTr("Host") }
        ConnectionField { id: __port; objectName: "portField"; label: qsTr("Port") }
        ConnectionField { id: __user; objectName: "userField"; label: qsTr("Login") }
        ConnectionField { id: __password; objectName: "passwordField"; label: qsTr("Password"); echoMode: TextInput.Password }
    }

    AboutDevice {
        id: __about
        x: __left.x + __left.width + 21
        y: 10
        height: 140
        stateIconSize: 12
    }

    component ConnectionField: Kit.TextEdit {
        width: parent ? parent.width : 250
        labelWidth: 70
        placeholder: qsTr("Empty")
        icon: "../../Images/Icons/Grey/account.svg"
        controller.notNull: true
    }
}
