import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The test message of a notification agent, in the record dialog: the
// recipient, for e-mail agents a subject, and the text the server sends
// through the agent.
Item {
    id: sender

    // What the record dialog hands over: the agent's id and server, {type, name}
    // and the dialog itself.
    property int agentId: typeof uid !== "undefined" ? uid : 0
    property int agentServer: typeof server !== "undefined" ? server : 0
    property var agentParams: typeof params !== "undefined" && params ? params : ({})
    property var hostDialog: typeof dialog !== "undefined" ? dialog : null
    property var object: null

    readonly property bool email: Number(agentParams.type) === 1
    readonly property alias contactField: __contact
    readonly property alias subjectField: __subject
    readonly property alias messageField: __message

    width: 640
    height: 540

    function send() {
        if (!object)
            return;
        var map = { "agent": agentId, "recipient": __contact.value, "text": __message.value };
        if (email)
            map["subject"] = __subject.value;
        object.execute("sendMessage(params)", map);
        if (hostDialog)
            hostDialog.close();
    }

    Component.onCompleted: object = provider.getItem("InfoAgents", agentId, agentServer)
    Component.onDestruction: if (object) object.deleteThis()

    Column {
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 10

        Row {
            spacing: 8
            Common.Icon {
                width: 23
                height: 23
                source: sender.email ? "../../Images/Icons/White/Email.svg" : "../../Images/Icons/White/Sms.svg"
                color: JBase.ColorGrey
            }
            Text {
                objectName: "agent"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 12
                color: JBase.ColorCaption
                text: qsTr("Info agent") + ": " + String(sender.agentParams.name || "")
            }
        }
        Kit.TextEdit { id: __contact; objectName: "contact"; width: parent.width; label: qsTr("Contact"); labelWidth: 110; placeholder: qsTr("Empty") }
        Kit.TextEdit {
            id: __subject
            objectName: "subject"
            width: parent.width
            visible: sender.email
            label: qsTr("Subject")
            labelWidth: 110
            placeholder: qsTr("Empty")
        }
        PlainTextEdit { id: __message; objectName: "message"; width: parent.width; height: 250; label: qsTr("Message"); labelWidth: 110; wordWrap: true }
        Text {
            objectName: "length"
            font.pixelSize: 11
            color: JBase.ColorDescription
            text: qsTr("Message length is") + " " + __message.value.length + " " + qsTr("symbols...")
        }
        MainButton { objectName: "send"; width: 110; height: 34; marker: qsTr("SEND"); onClicked: sender.send() }
    }
}
