import QtQuick 2.12
import Tessarin.ImageView 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/Authenticators.js" as JAuth

// A BLE key of a person: the key context asked of the server, shown as a QR
// picture, saved to a file, copied or sent to the person's phone. Without a
// context nothing can be saved. The editor gives `executor`, `personFio`
// (surname and initials) and `personPhone`.
AuthenticatorPopup {
    id: popupBle

    property string uid: ""
    property string context: ""
    property string qrHex: ""
    property string pending: ""
    readonly property bool waiting: pending.length > 0
    readonly property alias sendLink: __send

    kind: 2
    saveEnable: context.length > 0

    function body() {
        return uid;
    }

    function fields() {
        var values = JAuth.record(__item, kind, enableSwitch.value, startEdit.value, endEdit.value, uid);
        values[":rfidType"] = 0;
        values[":context"] = context;
        return values;
    }

    function fileName() {
        return "BLE " + personFio + " " + JBase.formatedDate(startEdit.value, "yyyyMMdd") + "-"
                + JBase.formatedDate(endEdit.value, "yyyyMMdd") + ".cgb";
    }

    function request(operation, params, server) {
        pending = operation;
        executor.execute(operation, params, server);
    }

    // A reply with text is the key as JSON; anything else leaves no key.
    function accept(result) {
        var text = result === undefined || result === null ? "" : String(result);
        var parsed = null;
        if (text.length > 0) {
            try {
                parsed = JSON.parse(text);
            } catch (error) {
                parsed = null;
            }
        }
        if (parsed && typeof parsed === "object" && parsed.context !== undefined && String(parsed.context).length > 0) {
            uid = parsed.uid === undefined ? "" : String(parsed.uid);
            context = String(parsed.context);
            qrHex = provider.bleQrHex(context);
        } else {
            uid = "";
            context = "";
            qrHex = "";
        }
        __qr.setSource(qrHex);
    }

    function saveContext() {
        provider.saveToFile(fileName(), "*.cgb", context);
    }

    function copyContext() {
        provider.copyToClipboard(context);
    }

    function send() {
        var description = qsTr("BLE owner") + ": " + personFio + ", " + qsTr("valid from") + " "
                + JBase.formatedDate(startEdit.value, JAuth.RecordFormat) + " " + qsTr("to") + " "
                + JBase.formatedDate(endEdit.value, JAuth.RecordFormat);
        pending = "sendBle(params)";
        executor.execute("sendBle(params)", {
            "recipient": personPhone,
            "description": description,
            "name": fileName(),
            "content": context
        }, 0);
    }

    onLoaded: {
        if (existing)
            request("getBleContext(params)", { "id": __item.objectId }, list.server(__item.row));
        else
            request("createBleContext(params)", {
                "start": JBase.formatedDate(startEdit.value, JAuth.RecordFormat),
                "end": JBase.formatedDate(endEdit.value, JAuth.RecordFormat)
            }, objectServer);
    }

    Connections {
        target: executor
        ignoreUnknownSignals: true
        function onExecuted(result) {
            var operation = popupBle.pending;
            popupBle.pending = "";
            if (operation === "getBleContext(params)" || operation === "createBleContext(params)")
                popupBle.accept(result);
        }
    }

    Item {
        objectName: "qrArea"
        width: parent ? parent.width : 200
        height: 180
        CImageView {
            id: __qr
            objectName: "qr"
            anchors.centerIn: parent
            width: 170
            height: 170
        }
        Image {
            objectName: "qrLoader"
            anchors.centerIn: parent
            width: 32
            height: 32
            sourceSize: Qt.size(32, 32)
            source: "../../Images/Icons/Controls/loader.svg"
            visible: popupBle.waiting
            RotationAnimation on rotation {
                running: popupBle.waiting
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 1000
            }
        }
        MouseArea {
            id: __hover
            anchors.fill: parent
            hoverEnabled: true
            Column {
                objectName: "qrActions"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                visible: __hover.containsMouse && popupBle.context.length > 0
                spacing: 2
                Link { objectName: "saveToFile"; text: qsTr("Save to file"); onClicked: popupBle.saveContext() }
                Link { objectName: "copy"; text: qsTr("Copy to clipboard"); onClicked: popupBle.copyContext() }
            }
        }
    }
    Link {
        id: __send
        objectName: "sendTo"
        // Keeps its place while hidden, so that the pop-up keeps its height.
        enabled: personPhone.length > 0 && popupBle.context.length > 0
        opacity: enabled ? 1 : 0
        text: qsTr("Send to") + " " + personPhone
        onClicked: popupBle.send()
    }
}
