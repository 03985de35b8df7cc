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
    // Why the last typed text was refused; empty once a text is taken.
    property string lastError: ""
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

    // The operator's text in the current view, filtered and checked, as the
    // value. A text that is no card number of the view, or one above its
    // limits, is refused as a whole: the field and the value go back to the
    // number held before the operator began typing it (no part of the typed
    // number stays to be saved) and a message says why (once for the same
    // reason in a row).
    function setTyped(text) {
        if (__reverting)
            return;
        var checked = format === 0 ? JRfid.checkDefault(text)
                                   : format === 1 ? JRfid.checkDecimal(text) : JRfid.checkHex(text);
        __typing = true;
        if (checked.error !== undefined) {
            var typedValue = value;
            value = __editValue;
            __accepted = __editText;
            __reverting = true;
            __field.updateValue(__editText);
            __reverting = false;
            __typing = false;
            if (value !== typedValue)
                changed();
            var reason = __refusal(checked.error);
            if (reason !== lastError) {
                lastError = reason;
                if (provider && typeof provider.dataProvider === "function" && provider.dataProvider())
                    provider.dataProvider().showMessage(1, qsTr("Card number"), reason);
            }
            return;
        }
        lastError = "";
        value = checked.value;
        __accepted = checked.shown;
        __field.updateValue(checked.shown);
        __typing = false;
        changed();
    }

    function __refusal(error) {
        switch (error) {
        case "format": return qsTr("Type the card number as vendor,code: digits and one comma");
        case "code": return qsTr("The card code is at most %1").arg(JRfid.CodeLimit);
        case "vendor": return qsTr("The card vendor is at most %1").arg(JRfid.VendorLimit);
        case "decimal": return qsTr("A decimal card number is at most %1").arg(JRfid.DecimalLimit);
        default: return qsTr("A hexadecimal card number has at most %1 digits").arg(JRfid.HexDigitsLimit);
        }
    }

    function __show() {
        __accepted = shownText();
        __field.value = __accepted;
        __beginEdit();
    }

    // The field's text input among its children.
    function __input(children) {
        for (var i = 0; i < children.length; ++i) {
            if (children[i].cursorPosition !== undefined)
                return children[i];
        }
        return null;
    }

    // What a refused number goes back to: the number when the field took
    // the focus or was last set other than by typing.
    function __beginEdit() {
        __editValue = value;
        __editText = __accepted;
    }

    function setFormat(newFormat) {
        format = newFormat;
        lastError = "";
        __show();
    }

    function setValue(code) {
        value = code;
        __show();
    }

    function read() {
        readRequested();
        provider.readCard();
    }

    Component.onCompleted: __focusWatch.target = __input(__field.children)

    property bool __typing: false
    // The text the field showed last for an accepted value.
    property string __accepted: ""
    property bool __reverting: false
    property string __editValue: ""
    property string __editText: ""
    onValueChanged: {
        if (!__typing)
            __show();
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
    Connections {
        id: __focusWatch
        target: null
        ignoreUnknownSignals: true
        function onActiveFocusChanged() {
            if (target.activeFocus)
                rfidEdit.__beginEdit();
        }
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
