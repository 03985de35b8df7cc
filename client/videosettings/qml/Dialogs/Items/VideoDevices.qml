import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Controls"
import "../Controls" as Kit

// The editor of one video device (a recorder of a known make) with its
// connection. The host and the port are written as ":point" and ":rate".
Item {
    id: videoDevice

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property bool objectEnable: true
    property string objectModule: "Hikvision"
    property string objectHost: ""
    property string objectPort: ""
    property string objectLogin: ""
    property string objectPassword: ""
    readonly property var modules: ["Hikvision", "Dahua", "Trassir"]

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias moduleBox: __module
    readonly property alias hostField: __host
    readonly property alias portField: __port
    readonly property alias loginField: __login
    readonly property alias passwordField: __password
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete

    width: 750
    height: 600
    onObjectIdChanged: __delete.setEnable(objectId > 0)

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var isNew = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = JBase.paramView(object, "name");
        objectEnable = JChannel.asBool(object.value("enable"));
        objectModule = JBase.paramView(object, "module");
        objectHost = JBase.paramView(object, "host");
        objectPort = JBase.paramView(object, "port");
        objectLogin = JBase.paramView(object, "login");
        objectPassword = JBase.paramView(object, "password");
        if (isNew)
            objectEnable = true;
        updateDialog();
        if (isNew && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("VideoDevices", objectId);
    }

    function updateDialog() {
        __save.activate();
        __name.setValue(objectName);
        __active.value = objectEnable;
        var item = modules.indexOf(objectModule) + 1;
        __module.value = item;
        __module.view = item > 0 ? modules[item - 1] : "";
        __host.value = objectHost;
        __port.value = objectPort;
        __login.value = objectLogin;
        __password.value = objectPassword;
    }

    function __filled() {
        if (typeof editView !== "undefined" && editView && typeof editView.checkItems === "function")
            return editView.checkItems();
        return __name.value.trim() !== "" && __module.value > 0 && __host.value !== "" && __port.value !== ""
            && __login.value !== "" && __password.value !== "";
    }

    function params() {
        return { ":name": __name.value.trim(), ":enable": __active.value, ":module": objectModule,
                 ":point": objectHost, ":rate": objectPort, ":login": objectLogin, ":password": objectPassword };
    }

    function save() {
        if (!object)
            return false;
        if (!__filled()) {
            if (typeof provider !== "undefined" && provider)
                provider.dataProvider().showMessage(2, qsTr("Video device`s save error..."),
                                                    qsTr("Not all required fields are filled in"));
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

    Connections {
        target: videoDevice.object
        ignoreUnknownSignals: true
        function onUpdated() { videoDevice.onObjectUpdated(); }
    }
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() {
            var item = videoDevice.object;
            videoDevice.object = null;
            JBase.deleteObject(item);
        }
    }

    ListModel {
        id: __modules
        ListElement { itemValue: 1; itemView: "Hikvision"; itemIcon: "../../Images/Icons/White/Controllers.svg" }
        ListElement { itemValue: 2; itemView: "Dahua"; itemIcon: "../../Images/Icons/White/Controllers.svg" }
        ListElement { itemValue: 3; itemView: "Trassir"; itemIcon: "../../Images/Icons/White/Controllers.svg" }
    }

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
                objectName: "saveButton"
                width: 90
                height: 25
                marker: "SAVE ITEM"
                onClicked: videoDevice.save()
            }
            SlideButton {
                id: __delete
                objectName: "deleteButton"
                width: 23
                height: 23
                icon: "../../Images/Icons/Controls/delete.svg"
                enabled: videoDevice.objectId > 0
                Component.onCompleted: setEnable(videoDevice.objectId > 0)
                onClicked: videoDevice.remove()
            }
        }
        CaptionEdit {
            id: __name
            objectName: "nameField"
            width: parent.width
            placeholder: qsTr("inter device name")
            controller.notNull: true
            onChanged: videoDevice.objectName = value
        }
        Check {
            id: __active
            objectName: "activeCheck"
            width: 120
            caption: qsTr("Active")
            value: true
            onValueChanged: videoDevice.objectEnable = value
        }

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
            onChanged: videoDevice.objectModule = view
        }

        EditorHeader { text: qsTr("Connection settings") }
        ConnectionField { id: __host; objectName: "hostField"; label: qsTr("Host"); onChanged: videoDevice.objectHost = value }
        ConnectionField { id: __port; objectName: "portField"; label: qsTr("Port"); onChanged: videoDevice.objectPort = value }
        ConnectionField { id: __login; objectName: "loginField"; label: qsTr("Login"); onChanged: videoDevice.objectLogin = value }
        ConnectionField {
            id: __password
            objectName: "passwordField"
            label: qsTr("Password")
            echoMode: TextInput.Password
            onChanged: videoDevice.objectPassword = value
        }
    }

    component ConnectionField: Kit.TextEdit {
        width: parent ? parent.width : 250
        labelWidth: 70
        placeholder: qsTr("Empty")
        icon: "../../Images/Icons/Grey/account.svg"
        controller.notNull: true
    }
}
