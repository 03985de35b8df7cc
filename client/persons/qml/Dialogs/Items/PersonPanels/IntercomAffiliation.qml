import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../../Scripts/Base.js" as JBase
import "../../Controls"

// The intercom account of a person (owner kind 1) or a district (kind 3):
// the create button without an account; with one, its switch and, while it
// is on, the number, login and password. `save` writes only a change.
Item {
    id: affiliation

    property var object: null
    property int type: 1
    property int owner: 0
    property int server: 0
    property int objectId: 0
    property int captionWidth: 170
    property bool bypassFirst: false
    // 1 "No", 2 "Yes".
    property int enableMode: 1
    readonly property bool hasAccount: object !== null && object.id() !== 0
    readonly property int dialogHeight: hasAccount && enableMode === 2 ? 105 : 35

    width: parent ? parent.width : 400
    height: dialogHeight

    function __read() {
        if (!object || object.id() === 0) {
            enableMode = 1;
            __number.text = "";
            __login.text = "";
            __password.text = "";
            return;
        }
        enableMode = object.value("enable") === true || Number(object.value("enable")) === 1 ? 2 : 1;
        __number.text = object.view("number");
        __login.text = object.view("login");
        __password.text = object.view("password");
        // The stored texts show from their start.
        __number.cursorPosition = 0;
        __login.cursorPosition = 0;
        __password.cursorPosition = 0;
    }

    function __changed() {
        if (!object)
            return false;
        var stored = object.id() !== 0
            && (object.value("enable") === true || Number(object.value("enable")) === 1) ? 2 : 1;
        return stored !== enableMode || object.view("number") !== __number.text
            || object.view("login") !== __login.text || object.view("password") !== __password.text;
    }

    function createAccount() {
        if (object)
            object.insertRecord({ ":owner_type": type, ":owner": owner, ":enable": true });
    }

    function removeAccount() {
        if (hasAccount)
            object.deleteRecord();
    }

    function save() {
        if (!object || !__changed())
            return;
        var fields = { ":type": type, ":subject": owner, ":enable": enableMode === 2,
            ":number": __number.text, ":login": __login.text, ":password": __password.text };
        if (object.id() === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = object.id();
            object.updateRecord(fields);
        }
    }

    onObjectChanged: __read()

    Connections {
        target: affiliation.object
        ignoreUnknownSignals: true
        function onUpdated() { affiliation.__read(); }
    }

    ButtonSimple {
        objectName: "createAccount"
        visible: !affiliation.hasAccount
        width: 220; height: 28
        buttonText: qsTr("Create abonent`s account")
        borderColor: JBase.ColorBorder
        onClicked: affiliation.createAccount()
    }

    Column {
        visible: affiliation.hasAccount
        spacing: 7
        Row {
            spacing: 8
            Text { text: qsTr("Intercom enable"); width: affiliation.captionWidth; font.pixelSize: 13; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
            Repeater {
                model: [ { "value": 1, "text": qsTr("No") }, { "value": 2, "text": qsTr("Yes") } ]
                ButtonSimple {
                    objectName: "enable" + modelData.value
                    width: 60; height: 28; buttonText: modelData.text
                    borderColor: affiliation.enableMode === modelData.value ? JBase.ColorImportant : JBase.ColorBorder
                    onClicked: affiliation.enableMode = modelData.value
                }
            }
            ButtonSimple {
                objectName: "removeAccount"; width: 140; height: 28; buttonText: qsTr("Remove account")
                borderColor: JBase.ColorBorder; onClicked: affiliation.removeAccount()
            }
        }
        Row {
            spacing: 8
            visible: affiliation.enableMode === 2
            Text { text: qsTr("Number"); width: affiliation.captionWidth; font.pixelSize: 13; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
            TextField { id: __number; objectName: "number"; width: 120 }
        }
        Row {
            spacing: 8
            visible: affiliation.enableMode === 2
            Text { text: qsTr("Login"); width: affiliation.captionWidth; font.pixelSize: 13; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
            TextField { id: __login; objectName: "login"; width: 120 }
            Text { text: qsTr("Password"); font.pixelSize: 13; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
            TextField { id: __password; objectName: "password"; width: 120; echoMode: TextInput.Password }
        }
    }
}
