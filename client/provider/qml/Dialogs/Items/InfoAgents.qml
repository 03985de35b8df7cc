import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Informer.js" as JInformer
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one notification agent: an e-mail (SMTP), SMS (SMPP) or
// Telegram sender the server uses for its messages. It answers the steps of
// a Telegram authorisation the server asks for, shows the last sending and
// opens the test message dialog.
Item {
    id: agentEditor

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectCaption: ""
    property string objectDetail: ""
    property int objectType: 0
    property string objectModule: ""
    property string objectSender: ""
    property string objectHost: ""
    property int objectPort: 0
    property string objectLogin: ""
    property string objectPassword: ""
    property string objectSecurity: ""
    property int objectTimeout: 1000
    property bool objectDefault: false
    property bool objectEnable: false
    property int objectRequest: 0
    // The last sending: {result, moment, message, details}, or null.
    property var objectReport: null

    readonly property bool telegram: __module.value === 3
    readonly property alias nameField: __name
    readonly property alias moduleBox: __module
    readonly property alias securityBox: __security
    readonly property alias senderField: __sender
    readonly property alias connectionGroup: __connection
    readonly property alias requestGroup: __request
    readonly property alias reportPanel: __report

    width: 640
    height: 700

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
        objectDetail = JBase.paramView(object, "detail");
        objectModule = JBase.paramView(object, "module");
        objectType = JBase.paramLink(object, "type");
        objectSender = JBase.paramView(object, "sender");
        objectHost = JBase.paramView(object, "host");
        objectPort = JBase.paramLink(object, "port");
        objectLogin = JBase.paramView(object, "login");
        objectPassword = JBase.paramView(object, "password");
        objectSecurity = JBase.paramView(object, "security");
        objectTimeout = JBase.paramLink(object, "timeout");
        if (objectTimeout === 0)
            objectTimeout = 1000;
        objectDefault = JBase.paramBoolean(object, "default");
        objectEnable = JBase.paramBoolean(object, "enable");
        objectRequest = JBase.paramLink(object, "request");
        objectReport = JInformer.parseReport(JBase.paramView(object, "report"));
        updateDialog();
        if (wasNew && objectId > 0 && __editView())
            __editView().loadComplite("InfoAgents", objectId);
    }

    function updateDialog() {
        __name.setValue(objectCaption);
        __enable.value = objectEnable;
        __default.value = objectDefault;
        __detail.updateValue(objectDetail);
        __sender.updateValue(objectSender);
        var module = JInformer.moduleNumber(objectModule);
        __module.value = module;
        __module.view = JInformer.moduleText(module);
        __host.updateValue(objectHost);
        __port.updateValue(String(objectPort));
        __login.updateValue(objectLogin);
        __password.updateValue(objectPassword);
        var security = module === 1 ? JInformer.securityNumber(objectSecurity) : 1;
        __security.value = security;
        __security.view = __securityModel.get(security - 1).itemView;
        __timeout.setValue(objectTimeout);
        __request.step = objectRequest >= 1 && objectRequest <= 3 ? objectRequest : 0;
        __save.activate();
        __delete.setEnable(objectId > 0);
    }

    // The module picked in the control: Telegram needs no connection.
    function moduleChosen(value) {
        objectModule = JInformer.moduleText(value);
        if (value === 3) {
            __host.updateValue("");
            __port.updateValue("0");
            __login.updateValue("");
            __password.updateValue("");
        }
    }

    function params() {
        var module = JInformer.moduleText(__module.value);
        return { ":name": __name.value.trim(), ":detail": __detail.value, ":module": module,
                 ":type": JInformer.moduleType(module), ":sender": __sender.value, ":host": __host.value,
                 ":port": Number(__port.value) || 0, ":login": __login.value, ":password": __password.value,
                 ":security": objectSecurity, ":timeout": __timeout.value, ":default": __default.value,
                 ":enable": __enable.value };
    }

    function save() {
        if (!object)
            return;
        var map = params();
        if (objectId === 0)
            object.insertRecord(map);
        else
            object.updateRecord(map);
        __reread.restart();
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    // The answer to the step the server asked for; the next read shows the next one.
    function enterRequest() {
        if (!object)
            return;
        if (__request.step === 1)
            object.execute("enterTelegramAuthCode(params)", { "id": objectId, "code": __code.value });
        else if (__request.step === 2)
            object.execute("enterTelegramUserName(params)",
                           { "id": objectId, "firstname": __firstName.value, "lastname": __lastName.value });
        else if (__request.step === 3)
            object.execute("enterTelegramUserPassword(params)", { "id": objectId, "password": __requestPassword.value });
        __request.step = 0;
    }

    function openSender() {
        provider.openItemDialog("Items/InfoSender.qml", "InfoAgents", qsTr("Send message"), objectId, objectServer,
                                { "type": __module.value, "name": objectCaption });
    }

    Timer {
        id: __reread
        interval: 5000
        onTriggered: if (agentEditor.object) agentEditor.object.refrash()
    }

    Connections {
        target: agentEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { agentEditor.onObjectUpdated(); }
    }

    Connections {
        target: agentEditor.__editView() ? agentEditor.__editView().itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() {
            __reread.stop();
            agentEditor.object = null;
        }
    }

    ListModel {
        id: __modulesModel
        ListElement { itemValue: 1; itemView: "SMTP"; itemIcon: "../../Images/Icons/White/Email.svg" }
        ListElement { itemValue: 2; itemView: "SMPP"; itemIcon: "../../Images/Icons/White/Sms.svg" }
        ListElement { itemValue: 3; itemView: "Telegram"; itemIcon: "../../Images/Icons/White/Telegram.svg" }
    }

    ListModel {
        id: __securityModel
        ListElement { itemValue: 1; itemView: qsTr("Auto"); itemIcon: "" }
        ListElement { itemValue: 2; itemView: qsTr("None"); itemIcon: "" }
        ListElement { itemValue: 3; itemView: "SSL"; itemIcon: "" }
        ListElement { itemValue: 4; itemView: "TLS"; itemIcon: "" }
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
                MainButton { id: __save; objectName: "save"; width: 110; height: 34; marker: qsTr("SAVE ITEM"); onClicked: agentEditor.save() }
                SlideButton { id: __delete; objectName: "delete"; width: 110; height: 34; onClicked: agentEditor.remove() }
                Button {
                    objectName: "message"
                    width: 34
                    height: 34
                    iconSize: 22
                    visible: agentEditor.objectId > 0
                    buttonImage: "../../Images/Icons/White/Message.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: agentEditor.openSender()
                }
            }
            CaptionEdit { id: __name; objectName: "name"; width: parent.width; placeholder: qsTr("inter name"); controller.notNull: true }
            Row {
                spacing: 20
                Check { id: __enable; objectName: "enable"; caption: qsTr("Active") }
                Check { id: __default; objectName: "default"; caption: qsTr("Default") }
            }

            Column {
                id: __request
                objectName: "request"
                // The authorisation step shown: 1 code, 2 name, 3 password; 0 none.
                property int step: 0
                width: parent.width
                spacing: 8
                visible: step > 0
                Header { width: parent.width; text: qsTr("Attantion") + "!"; icon: "../../Images/Icons/White/Attantion.svg" }
                Kit.TextEdit {
                    id: __code
                    objectName: "code"
                    width: parent.width
                    visible: __request.step === 1
                    label: qsTr("Enter authorization code") + ":"
                    labelWidth: 250
                }
                Text {
                    width: parent.width
                    visible: __request.step === 2
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: JBase.ColorCaption
                    text: qsTr("The specified phone number requires registration in the Telegram service, enter your first and last name") + ":"
                }
                Kit.TextEdit { id: __firstName; objectName: "firstName"; width: parent.width; visible: __request.step === 2; label: qsTr("Enter first name") + ":"; labelWidth: 250 }
                Kit.TextEdit { id: __lastName; objectName: "lastName"; width: parent.width; visible: __request.step === 2; label: qsTr("Enter last name") + ":"; labelWidth: 250 }
                Kit.TextEdit {
                    id: __requestPassword
                    objectName: "requestPassword"
                    width: parent.width
                    visible: __request.step === 3
                    label: qsTr("Enter password") + ":"
                    labelWidth: 250
                    echoMode: TextInput.Password
                }
                MainButton { objectName: "enter"; width: 110; height: 30; marker: qsTr("ENTER"); onClicked: agentEditor.enterRequest() }
            }

            Row {
                id: __report
                objectName: "report"
                readonly property bool success: agentEditor.objectReport !== null && agentEditor.objectReport.result === true
                width: parent.width
                spacing: 8
                visible: agentEditor.objectReport !== null
                Common.Icon {
                    width: 23
                    height: 23
                    source: __report.success ? "../../Images/Icons/White/Success.svg" : "../../Images/Icons/White/Error.svg"
                    color: __report.success ? JBase.ColorActive : JBase.ColorError
                }
                Column {
                    width: parent.width - 31
                    spacing: 2
                    Text {
                        objectName: "reportTitle"
                        font.pixelSize: 12
                        font.bold: true
                        color: __report.success ? JBase.ColorActive : JBase.ColorError
                        text: __report.success ? qsTr("Send success") : qsTr("Send error")
                    }
                    Text {
                        objectName: "reportMessage"
                        width: parent.width
                        visible: !__report.success
                        wrapMode: Text.WordWrap
                        font.pixelSize: 11
                        color: JBase.ColorCaption
                        text: agentEditor.objectReport ? String(agentEditor.objectReport.message || "") : ""
                    }
                    Text {
                        objectName: "reportDetails"
                        width: parent.width
                        visible: !__report.success
                        wrapMode: Text.WordWrap
                        font.pixelSize: 11
                        color: JBase.ColorDescription
                        text: qsTr("Details") + ": " + (agentEditor.objectReport ? String(agentEditor.objectReport.details || "") : "")
                    }
                    Text {
                        objectName: "reportMoment"
                        font.pixelSize: 11
                        color: JBase.ColorDescription
                        text: agentEditor.objectReport ? String(agentEditor.objectReport.moment || "") : ""
                    }
                }
            }

            Header { width: parent.width; text: qsTr("Characteristics"); icon: "../../Images/Icons/Grey/characteristics.svg" }
            Kit.TextEdit { id: __detail; objectName: "detail"; width: parent.width; label: qsTr("Detail"); labelWidth: 110; placeholder: qsTr("Empty") }
            Kit.TextEdit {
                id: __sender
                objectName: "sender"
                width: parent.width
                label: agentEditor.telegram ? qsTr("Phone") + ":" : qsTr("Sender")
                labelWidth: 110
                placeholder: qsTr("Empty")
            }
            ComboBox {
                id: __module
                objectName: "module"
                width: parent.width
                label: qsTr("Module")
                labelWidth: 110
                placeholder: qsTr("Empty")
                listModel: __modulesModel
                onChanged: agentEditor.moduleChosen(value)
            }

            Column {
                id: __connection
                objectName: "connection"
                width: parent.width
                spacing: 8
                visible: !agentEditor.telegram
                Header { width: parent.width; text: qsTr("Connection settings"); icon: "../../Images/Icons/White/ConnectionSettings.svg" }
                Kit.TextEdit { id: __host; objectName: "host"; width: parent.width; label: qsTr("Host"); labelWidth: 110; placeholder: qsTr("Empty") }
                Kit.TextEdit { id: __port; objectName: "port"; width: parent.width; label: qsTr("Port"); labelWidth: 110; placeholder: qsTr("Empty") }
                Kit.TextEdit { id: __login; objectName: "login"; width: parent.width; label: qsTr("Login"); labelWidth: 110; placeholder: qsTr("Empty") }
                Kit.TextEdit {
                    id: __password
                    objectName: "password"
                    width: parent.width
                    label: qsTr("Password")
                    labelWidth: 110
                    placeholder: qsTr("Empty")
                    echoMode: TextInput.Password
                }
                ComboBox {
                    id: __security
                    objectName: "security"
                    width: parent.width
                    label: qsTr("Security")
                    labelWidth: 110
                    listModel: __securityModel
                    onChanged: agentEditor.objectSecurity = JInformer.securityText(value)
                }
                NumberInput { id: __timeout; objectName: "timeout"; width: parent.width; caption: qsTr("Timeout"); captionWidth: 110 }
            }
        }
    }
}
