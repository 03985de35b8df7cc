import QtQuick 2.12
import Tessarin.ImageView 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth
import "."

// The QR identifier of a pass owner: its name, period and QR picture. A new
// identifier asks the server for a code ("createQr(params)"); the picture of
// the code in the operator's QR format comes from "createQrContext(params)"
// and the code can be sent to the owner's phone ("sendQr(params)"). The
// editor gives `executor`, `personFio` (surname and initials) and
// `personPhone`.
AuthenticatorPopup {
    id: popupQr

    property string code: ""
    property string pending: ""
    property bool failed: false
    property bool hasPicture: false
    readonly property bool waiting: pending === "createQr(params)" || pending === "createQrContext(params)"
    readonly property string decimal: code.length > 0 ? provider.rfidDecimal(code) : "0"
    readonly property var dataProvider: provider ? provider.dataProvider() : null
    readonly property int qrFormat: dataProvider && typeof dataProvider.qrFormat === "function" ? dataProvider.qrFormat() : 0
    readonly property alias qrImage: __qr
    readonly property alias sendLink: __send

    kind: 1
    withTime: true
    saveEnable: code.length > 0 && code !== "0|0"

    function body() {
        return code;
    }

    function fields() {
        var values = JAuth.record(__item, kind, enableSwitch.value, startEdit.value, endEdit.value, code);
        values[":name"] = __name.value;
        values[":rfidType"] = 1;
        return values;
    }

    function bound(date) {
        return JBase.formatedDate(date, JAuth.RecordFormat);
    }

    function request(operation, params) {
        pending = operation;
        executor.execute(operation, params, objectServer);
    }

    function createCode() {
        failed = false;
        request("createQr(params)", {});
    }

    function requestPicture() {
        request("createQrContext(params)", { "format": qrFormat, "value": code,
                                             "start": bound(startEdit.value), "end": bound(endEdit.value) });
    }

    function acceptCode(result) {
        var text = result === undefined || result === null ? "" : String(result);
        if (text.length > 0 && provider.rfidDecimal(text) !== "0") {
            code = text;
            requestPicture();
        } else {
            failed = true;
        }
    }

    // The picture is JPEG data as hexadecimal text; anything else shows none.
    function acceptPicture(result) {
        var text = result === undefined || result === null ? "" : String(result);
        hasPicture = text.length > 0 && text.length % 2 === 0 && /^[0-9a-fA-F]+$/.test(text);
        __qr.updateSourceFromString(hasPicture ? text : "");
    }

    function setFormat(format) {
        if (dataProvider && typeof dataProvider.updateQrFormat === "function")
            dataProvider.updateQrFormat(format);
        if (decimal !== "0")
            requestPicture();
    }

    function send() {
        if (decimal === "0")
            return;
        pending = "sendQr(params)";
        executor.execute("sendQr(params)", {
            "recipient": personPhone,
            "description": qsTr("Pass owner") + ": " + personFio + ", " + qsTr("finish") + " " + bound(endEdit.value),
            "qr": decimal
        }, objectServer);
    }

    onLoaded: {
        code = existing ? String(list.value(__item.row, "body")) : "";
        __name.value = existing && list.value(__item.row, "name") !== undefined ? String(list.value(__item.row, "name")) : "";
        if (decimal === "0")
            createCode();
        else
            requestPicture();
    }

    Connections {
        target: executor
        ignoreUnknownSignals: true
        function onExecuted(result) {
            var operation = popupQr.pending;
            popupQr.pending = "";
            if (operation === "createQr(params)")
                popupQr.acceptCode(result);
            else if (operation === "createQrContext(params)")
                popupQr.acceptPicture(result);
        }
    }

    TextEdit {
        id: __name
        objectName: "name"
        width: parent ? parent.width : 260
        label: qsTr("pass name")
        labelWidth: 80
    }
    Row {
        spacing: 12
        height: 20
        Repeater {
            model: [ { "format": 0, "text": QT_TR_NOOP("Default") }, { "format": 1, "text": QT_TR_NOOP("Dahua") },
                     { "format": 2, "text": QT_TR_NOOP("Tessarin") } ]
            Text {
                objectName: "format" + modelData.format
                text: qsTr(modelData.text)
                font.pixelSize: 12
                font.bold: popupQr.qrFormat === modelData.format
                color: popupQr.qrFormat === modelData.format ? JBase.ColorAttantion : JBase.ColorCaption
                MouseArea { anchors.fill: parent; onClicked: popupQr.setFormat(modelData.format) }
            }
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
            visible: popupQr.hasPicture
        }
        Image {
            objectName: "qrLoader"
            anchors.centerIn: parent
            width: 32
            height: 32
            sourceSize: Qt.size(32, 32)
            source: "../../Images/Icons/Controls/loader.svg"
            visible: popupQr.waiting
            RotationAnimation on rotation {
                running: popupQr.waiting
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 1000
            }
        }
        Image {
            objectName: "qrUpdate"
            anchors.centerIn: parent
            width: 32
            height: 32
            sourceSize: Qt.size(32, 32)
            source: "../../Images/Icons/White/update.svg"
            visible: popupQr.failed && !popupQr.waiting
            Rectangle { anchors.fill: parent; anchors.margins: -6; radius: 6; color: JBase.ColorAttantion; z: -1 }
            MouseArea { anchors.fill: parent; onClicked: popupQr.createCode() }
        }
    }
    Link {
        id: __send
        objectName: "sendTo"
        enabled: personPhone.length > 0 && popupQr.decimal !== "0"
        opacity: enabled ? 1 : 0
        text: qsTr("Send to") + " " + personPhone
        onClicked: popupQr.send()
    }
}
