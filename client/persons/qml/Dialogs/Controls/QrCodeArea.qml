import QtQuick 2.12
import Tessarin.ImageView 1.0
import "../../Scripts/Base.js" as JBase

// The QR code of the card pop-ups and its picture. With no code yet (its
// decimal is 0) `open` asks the server for one ("createQr(params)"); a reply
// that is empty or no number leaves the update icon, which asks again. The
// picture of the code comes from the server ("createQrContext(params)" with
// the QR format and the validity limits) or, with `drawnHere`, from the
// provider; a picture that is no hexadecimal text shows nothing. Calls go
// through `executor` to `server`. The QR format is the operator's, kept by
// the hub; choosing another draws the picture again.
Item {
    id: qrArea

    property var executor: null
    property int server: 0
    property string code: ""
    readonly property var dataProvider: provider ? provider.dataProvider() : null
    property int format: dataProvider && typeof dataProvider.qrFormat === "function" ? dataProvider.qrFormat() : 0
    property string start: ""
    property string end: ""
    property bool drawnHere: false
    property string pending: ""
    property bool failed: false
    property bool hasPicture: false
    readonly property bool waiting: pending === "createQr(params)" || pending === "createQrContext(params)"
    readonly property string decimal: code.length > 0 ? provider.rfidDecimal(code) : "0"
    readonly property alias image: __qr

    signal codeCreated(string code)

    width: 200
    height: 204

    function chooseFormat(value) {
        format = value;
        if (dataProvider && typeof dataProvider.updateQrFormat === "function")
            dataProvider.updateQrFormat(value);
        if (decimal !== "0")
            requestPicture();
    }

    function request(operation, params) {
        if (!executor)
            return;
        pending = operation;
        executor.execute(operation, params, server);
    }

    function open() {
        if (decimal === "0")
            createCode();
        else
            requestPicture();
    }

    function createCode() {
        failed = false;
        request("createQr(params)", {});
    }

    function requestPicture() {
        if (drawnHere) {
            acceptPicture(provider.qrHex(format === 1 ? decimal : code, format, start));
            return;
        }
        request("createQrContext(params)", { "format": format, "value": code, "start": start, "end": end });
    }

    function acceptCode(result) {
        var text = result === undefined || result === null ? "" : String(result);
        if (text.length > 0 && provider.rfidDecimal(text) !== "0") {
            code = text;
            codeCreated(text);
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

    Connections {
        target: qrArea.executor
        ignoreUnknownSignals: true
        function onExecuted(result) {
            var operation = qrArea.pending;
            qrArea.pending = "";
            if (operation === "createQr(params)")
                qrArea.acceptCode(result);
            else if (operation === "createQrContext(params)")
                qrArea.acceptPicture(result);
        }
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
                font.bold: qrArea.format === modelData.format
                color: qrArea.format === modelData.format ? JBase.ColorAttantion : JBase.ColorCaption
                MouseArea { anchors.fill: parent; onClicked: qrArea.chooseFormat(modelData.format) }
            }
        }
    }
    Item {
        id: __picture
        y: 24
        width: qrArea.width
        height: qrArea.height - 24
    }
    CImageView {
        id: __qr
        objectName: "qr"
        anchors.centerIn: __picture
        width: Math.min(170, __picture.height - 10)
        height: width
        visible: qrArea.hasPicture
    }
    Image {
        objectName: "qrLoader"
        anchors.centerIn: __picture
        width: 32
        height: 32
        sourceSize: Qt.size(32, 32)
        source: "../../Images/Icons/Controls/loader.svg"
        visible: qrArea.waiting
        RotationAnimation on rotation {
            running: qrArea.waiting
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 1000
        }
    }
    Image {
        objectName: "qrUpdate"
        anchors.centerIn: __picture
        width: 32
        height: 32
        sourceSize: Qt.size(32, 32)
        source: "../../Images/Icons/White/update.svg"
        visible: qrArea.failed && !qrArea.waiting
        Rectangle { anchors.fill: parent; anchors.margins: -6; radius: 6; color: JBase.ColorAttantion; z: -1 }
        MouseArea { anchors.fill: parent; onClicked: qrArea.createCode() }
    }
}
