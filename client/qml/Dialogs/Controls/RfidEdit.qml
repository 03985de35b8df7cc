import QtQuick 2.12
import "."
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/Rfid.js" as JRfid

// A card number field shown as "Decimal" or "Hex" (and, with `withDefault`,
// "Default": vendor and code) with the reader button. `value` is the card
// number in hexadecimal, as the reader reports it as "code"; in the other
// views the operator types and sees its decimal or vendor,code form. The
// reader button follows the provider's reader state; a card read puts its
// number in the field (byte order reversed when the operator's card
// setting says so and `reverseRead` is on) and emits `changed`.
Item {
    id: rfidEdit

    property string value: ""
    // 0 vendor and code, 1 decimal, 2 hexadecimal.
    property int format: 2
    property bool withDefault: false
    property bool reverseRead: false
    property string label: qsTr("RFID")
    property int labelWidth: 50
    property bool readerReady: provider ? provider.readCardReady() : false
    property bool reading: false
    property bool readerButton: true
    readonly property alias field: __field

    signal changed()
    signal readRequested()

    width: 300
    height: JControll.ItemHeight + 24

    function shownText() {
        if (value.length === 0)
            return "";
        if (format === 0) {
            var parts = provider.rfid(provider.hexToInt(value));
            return parts["vendor"] + "," + parts["code"];
        }
        return format === 1 ? provider.hexToInt(value) : value;
    }

    // The operator's text in the current view, filtered, as the value.
    function setTyped(text) {
        __typing = true;
        if (format === 0) {
            var shown = JRfid.filterDefault(text);
            var number = JRfid.defaultToDecimal(shown);
            value = number.length > 0 ? provider.intToHex(number).toLowerCase() : "";
            __field.updateValue(shown);
        } else if (format === 1) {
            var digits = JRfid.filterDecimal(text);
            value = digits.length > 0 ? provider.intToHex(digits).toLowerCase() : "";
            __field.updateValue(digits);
        } else {
            value = JRfid.filterHex(text);
            __field.updateValue(value);
        }
        __typing = false;
        changed();
    }

    function setFormat(newFormat) {
        format = newFormat;
        __field.value = shownText();
    }

    function setValue(code) {
        value = code;
        __field.value = shownText();
    }

    function read() {
        readRequested();
        provider.readCard();
    }

    property bool __typing: false
    onValueChanged: {
        if (!__typing)
            __field.value = shownText();
    }

    Connections {
        target: provider
        ignoreUnknownSignals: true
        function onCardReaderReadyChanged() { rfidEdit.readerReady = provider.readCardReady(); }
        function onReadCardBegin() { rfidEdit.reading = true; }
        function onReadCardFinish(params) {
            rfidEdit.reading = false;
            var code = params["code"] === undefined ? "" : String(params["code"]);
            if (code.length === 0 || code === "0")
                return;
            if (rfidEdit.reverseRead && provider.getCardRevers())
                code = provider.cardHexRevers(code);
            rfidEdit.setValue(code);
            rfidEdit.changed();
        }
    }

    Row {
        id: __views
        spacing: 12
        height: 20
        Repeater {
            model: (rfidEdit.withDefault ? [ { "format": 0, "text": QT_TR_NOOP("Default") } ] : [])
                   .concat([ { "format": 1, "text": QT_TR_NOOP("Decimal") }, { "format": 2, "text": QT_TR_NOOP("Hex") } ])
            Text {
                objectName: "view" + modelData.format
                text: qsTr(modelData.text)
                font.pixelSize: 12
                font.bold: rfidEdit.format === modelData.format
                color: rfidEdit.format === modelData.format ? JBase.ColorAttantion : JBase.ColorCaption
                MouseArea { anchors.fill: parent; onClicked: rfidEdit.setFormat(modelData.format) }
            }
        }
    }

    TextEdit {
        id: __field
        objectName: "code"
        y: 24
        width: rfidEdit.width - (rfidEdit.readerButton ? 34 : 0)
        label: rfidEdit.label
        labelWidth: rfidEdit.labelWidth
        onChanged: rfidEdit.setTyped(value)
    }

    Rectangle {
        id: __reader
        objectName: "reader"
        visible: rfidEdit.readerButton
        x: rfidEdit.width - 28
        y: 24 + (JControll.ItemHeight - 28) / 2
        width: 28
        height: 28
        radius: 4
        color: rfidEdit.readerReady ? JBase.ColorAttantion : JBase.ColorDisable
        readonly property bool enabledState: rfidEdit.readerReady && !rfidEdit.reading
        Image {
            anchors.centerIn: parent
            width: 16
            height: 16
            sourceSize: Qt.size(16, 16)
            source: rfidEdit.reading ? "../../Images/Icons/Controls/loader.svg" : "../../Images/Icons/White/update.svg"
            RotationAnimation on rotation {
                running: rfidEdit.reading
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 1000
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: __reader.enabledState
            onClicked: rfidEdit.read()
        }
    }
}
