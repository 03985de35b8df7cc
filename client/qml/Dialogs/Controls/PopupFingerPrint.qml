import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth
import "."

// The fingerprint identifier of a person's cell: the finger and the reader
// vendor are chosen, the fingerprint program enrols the finger (its prompts
// shown as they come) and the templates it made are written into the
// vendor fields of the record. The operator's vendor is kept by the hub.
AuthenticatorPopup {
    id: popupFingerPrint

    readonly property var dataProvider: provider ? provider.dataProvider() : null
    property var fingerProvider: dataProvider && typeof dataProvider.fingerPrintProvider === "function"
                                 ? dataProvider.fingerPrintProvider() : null
    // Vendor choices: the hub's code, the caption and the program's request and template key.
    readonly property var vendors: [
        { "code": 10, "text": QT_TR_NOOP("Hikvision"), "key": "Hikvision", "field": ":hikvision" },
        { "code": 11, "text": QT_TR_NOOP("ZKTeco"), "key": "ZkTeco", "field": ":zkteco" },
        { "code": 12, "text": QT_TR_NOOP("Anwiz"), "key": "Anviz", "field": ":anviz" },
        { "code": 13, "text": QT_TR_NOOP("Dahua"), "key": "Dahua", "field": ":dahua" }
    ]
    property int vendor: 10
    property var templates: ({})
    property string state_: "empty"
    property string message: ""
    property bool enrolling: false
    readonly property alias finger: __input.finger

    kind: 3
    saveEnable: !enrolling && (existing || hasTemplates())

    function vendorOf(code) {
        for (var i = 0; i < vendors.length; ++i) {
            if (vendors[i].code === code)
                return vendors[i];
        }
        return vendors[0];
    }

    function __valid(value) {
        return value !== undefined && value !== null && String(value).length > 0
                && !(value instanceof ArrayBuffer && value.byteLength === 0);
    }

    function hasTemplates() {
        for (var i = 0; i < vendors.length; ++i) {
            if (__valid(templates[vendors[i].key]))
                return true;
        }
        return false;
    }

    // Which vendors the last enrolment made a template for.
    function hasVendor(key) {
        return __valid(templates[key]);
    }

    function body() {
        return __input.finger;
    }

    function fields() {
        var values = JAuth.record(__item, kind, enableSwitch.value, startEdit.value, endEdit.value, body());
        values[":rfidType"] = 0;
        if (hasTemplates()) {
            for (var i = 0; i < vendors.length; ++i)
                values[vendors[i].field] = hasVendor(vendors[i].key) ? templates[vendors[i].key] : "";
        }
        return values;
    }

    function chooseVendor(code) {
        vendor = code;
        if (dataProvider && typeof dataProvider.updateFingerPrintVendor === "function")
            dataProvider.updateFingerPrintVendor(code);
    }

    function enrol() {
        if (!fingerProvider)
            return;
        templates = {};
        enrolling = true;
        state_ = "empty";
        message = "";
        fingerProvider.createTemplates(vendorOf(vendor).key);
    }

    function __fail(text) {
        enrolling = false;
        state_ = "error";
        message = text;
    }

    onLoaded: {
        if (dataProvider && typeof dataProvider.fingerPrintVendor === "function")
            vendor = vendorOf(dataProvider.fingerPrintVendor()).code;
        if (existing)
            __input.finger = String(list.value(__item.row, "body"));
    }

    Connections {
        target: popupFingerPrint.fingerProvider
        ignoreUnknownSignals: true
        function onNeedPressFinger() {
            popupFingerPrint.state_ = "press";
            popupFingerPrint.message = qsTr("Press finger");
        }
        function onNeedRiseFinger() {
            popupFingerPrint.state_ = "rise";
            popupFingerPrint.message = qsTr("Rise finger");
        }
        function onCreateFingerSuccess() {
            var made = popupFingerPrint.fingerProvider.templates();
            popupFingerPrint.templates = made ? made : {};
            popupFingerPrint.enrolling = false;
            if (popupFingerPrint.hasTemplates()) {
                popupFingerPrint.state_ = "success";
                popupFingerPrint.message = qsTr("Fingerprint created");
            } else {
                popupFingerPrint.__fail(qsTr("Error create fingerprint"));
            }
        }
        function onCreateFingerError() { popupFingerPrint.__fail(qsTr("Error create fingerprint")); }
        function onModuleFingerError() { popupFingerPrint.__fail(qsTr("Fingerprint module error")); }
    }

    Row {
        spacing: 10
        height: 20
        Repeater {
            model: popupFingerPrint.vendors
            Text {
                objectName: "vendor" + modelData.code
                text: qsTr(modelData.text) + (popupFingerPrint.hasVendor(modelData.key) ? " \u2713" : "")
                font.pixelSize: 12
                font.bold: popupFingerPrint.vendor === modelData.code
                color: popupFingerPrint.vendor === modelData.code ? JBase.ColorAttantion : JBase.ColorCaption
                MouseArea { anchors.fill: parent; onClicked: popupFingerPrint.chooseVendor(modelData.code) }
            }
        }
    }
    InputFingerPrint {
        id: __input
        width: parent ? parent.width : 260
        chooser: true
        state_: popupFingerPrint.state_
        message: popupFingerPrint.message
    }
    ButtonSimple {
        objectName: "enrol"
        width: parent ? parent.width : 260
        height: 28
        buttonText: qsTr("Get fingerprint template from device")
        borderColor: JBase.ColorBorder
        onClicked: popupFingerPrint.enrol()
    }
}
