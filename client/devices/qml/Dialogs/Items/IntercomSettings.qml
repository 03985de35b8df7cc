import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Intercom.js" as JIntercom
import "../Controls"

// The intercom service settings of one server: the account, the STUN server
// and the call number format, written as record 1.
Item {
    id: settingsPage

    property var object: null
    // The field captions' colour: the script imports are not seen inside the
    // inline component below.
    readonly property color captionColor: JBase.ColorCaption
    readonly property string example: JIntercom.formatExample(__format.text)

    function setObject(value) {
        object = value;
        __read();
    }

    function __read() {
        if (!object)
            return;
        __user.text = object.view("user");
        __password.text = object.view("password");
        __port.text = String(Number(object.value("port")) || 0);
        __stunHost.text = object.view("stun_host");
        __stunPort.text = String(Number(object.value("stun_port")) || 0);
        __format.text = object.view("number_format");
        if (typeof editView !== "undefined" && editView)
            editView.loadComplite("IntercomSettings");
    }

    function save() {
        if (!object)
            return;
        object.updateRecord({ ":id": 1, ":port": parseInt(__port.text) || 0, ":user": __user.text,
            ":password": __password.text, ":stun_host": __stunHost.text,
            ":stun_port": parseInt(__stunPort.text) || 0, ":number_format": __format.text });
    }

    Connections {
        target: settingsPage.object
        ignoreUnknownSignals: true
        function onUpdated() { settingsPage.__read(); }
    }

    component Field: Row {
        property alias caption: __caption.text
        default property alias editor: __holder.data
        spacing: 8
        Text { id: __caption; width: 120; font.pixelSize: 13; color: settingsPage.captionColor; anchors.verticalCenter: parent.verticalCenter }
        Item { id: __holder; width: 220; height: 28 }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 8
        Row {
            spacing: 12
            Text { text: qsTr("Intercom settings"); font.pixelSize: 16; font.bold: true; color: JBase.ColorImportant }
            ButtonSimple {
                objectName: "saveItem"; width: 120; height: 28; buttonText: qsTr("SAVE ITEM")
                borderColor: JBase.ColorBorder; onClicked: settingsPage.save()
            }
        }
        Text { text: qsTr("Characteristics"); font.pixelSize: 14; color: JBase.ColorImportant }
        Field { caption: qsTr("Login"); TextField { id: __user; objectName: "user"; anchors.fill: parent } }
        Field {
            caption: qsTr("Password")
            TextField { id: __password; objectName: "password"; anchors.fill: parent; echoMode: TextInput.Password }
        }
        Field {
            caption: qsTr("Port")
            TextField { id: __port; objectName: "port"; anchors.fill: parent; validator: IntValidator { bottom: 0; top: 65535 } }
        }
        Text { text: qsTr("STUN settings"); font.pixelSize: 14; color: JBase.ColorImportant }
        Field { caption: qsTr("Host"); TextField { id: __stunHost; objectName: "stunHost"; anchors.fill: parent } }
        Field {
            caption: qsTr("Port")
            TextField { id: __stunPort; objectName: "stunPort"; anchors.fill: parent; validator: IntValidator { bottom: 0; top: 65535 } }
        }
        Text { text: qsTr("Intercom number plan"); font.pixelSize: 14; color: JBase.ColorImportant }
        Field {
            caption: qsTr("Format")
            TextField {
                id: __format
                objectName: "format"
                anchors.fill: parent
                text: qsTr("R")
                validator: RegExpValidator { regExp: JIntercom.formatPattern }
            }
        }
        Text {
            width: 460
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: JBase.ColorDescription
            text: qsTr("Can be used all numbers and symbols B - as building, E - as entrance, and R - as room or flat")
        }
        Text {
            objectName: "example"
            font.pixelSize: 13
            color: JBase.ColorCaption
            text: qsTr("Example") + ": " + settingsPage.example
        }
        Text {
            font.pixelSize: 11
            color: JBase.ColorDescription
            text: qsTr("By building number - 1, entrance - 2, flat - 3")
        }
    }
}
