import QtQuick 2.12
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

    property alias code: __area.code
    readonly property alias pending: __area.pending
    readonly property alias failed: __area.failed
    readonly property alias hasPicture: __area.hasPicture
    readonly property alias waiting: __area.waiting
    readonly property alias decimal: __area.decimal
    readonly property alias qrFormat: __area.format
    readonly property alias qrImage: __area.image
    readonly property alias sendLink: __send
    readonly property var qrExecutor: typeof executor !== "undefined" ? executor : null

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

    function createCode() {
        __area.createCode();
    }

    function requestPicture() {
        __area.requestPicture();
    }

    function setFormat(format) {
        __area.chooseFormat(format);
    }

    function send() {
        if (decimal === "0")
            return;
        __area.request("sendQr(params)", {
            "recipient": personPhone,
            "description": qsTr("Pass owner") + ": " + personFio + ", " + qsTr("finish") + " " + bound(endEdit.value),
            "qr": decimal
        });
    }

    onLoaded: {
        code = existing ? String(list.value(__item.row, "body")) : "";
        __name.value = existing && list.value(__item.row, "name") !== undefined ? String(list.value(__item.row, "name")) : "";
        __area.open();
    }

    TextEdit {
        id: __name
        objectName: "name"
        width: parent ? parent.width : 260
        label: qsTr("pass name")
        labelWidth: 80
    }
    QrCodeArea {
        id: __area
        objectName: "qrArea"
        width: parent ? parent.width : 200
        executor: popupQr.qrExecutor
        server: objectServer
        start: popupQr.bound(popupQr.startEdit.value)
        end: popupQr.bound(popupQr.endEdit.value)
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
