import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth
import "../../Scripts/FingerPrint.js" as JFinger
import "."

// The fingerprint identifier of a person's cell (or, with `forPass`, of a
// pass): the finger and the reader vendor are chosen, the fingerprint
// program enrols the finger (its prompts shown as they come) and the
// templates it made are written into the vendor fields of the record. A
// finger that another fingerprint of the same owner holds cannot be saved.
// The operator's vendor is kept by the hub.
AuthenticatorPopup {
    id: popupFingerPrint

    readonly property var dataProvider: provider ? provider.dataProvider() : null
    // The hub's fingerprint client, as the object provider hands it out.
    property var fingerProvider: provider && typeof provider.fingerPrintProvider === "function"
                                 ? provider.fingerPrintProvider() : null
    readonly property var vendors: JFinger.Vendors
    property int vendor: 10
    property var templates: ({})
    property string state_: "empty"
    property string message: ""
    property bool enrolling: false
    property bool forPass: false
    readonly property alias finger: __input.finger
    readonly property bool fingerInUse: fingerHeld(finger)

    kind: 3
    saveEnable: !enrolling && !fingerInUse && (existing || hasTemplates())

    // Whether another fingerprint record of the list holds that finger.
    function fingerHeld(name) {
        if (!list || !__item)
            return false;
        for (var row = 0; row < list.rowCount(); ++row) {
            var type = typeof list.link === "function" ? list.link(row, "type") : 0;
            if ((type === kind || Number(list.value(row, "type")) === kind) && list.id(row) !== __item.objectId
                    && String(list.value(row, "body")) === name)
                return true;
        }
        return false;
    }

    function vendorOf(code) {
        return JFinger.vendorOf(code);
    }

    function hasTemplates() {
        return JFinger.hasTemplates(templates);
    }

    // Which vendors the last enrolment made a template for.
    function hasVendor(key) {
        return JFinger.isTemplate(templates[key]);
    }

    function body() {
        return __input.finger;
    }

    function fields() {
        var values = forPass ? { ":pass": __item.objectPerson, ":type": kind, ":body": body() }
                             : JAuth.record(__item, kind, enableSwitch.value, startEdit.value, endEdit.value, body());
        if (forPass && __item.objectId > 0)
            values[":id"] = __item.objectId;
        values[":rfidType"] = 0;
        if (hasTemplates())
            JFinger.addTemplates(values, templates);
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
        state_: popupFingerPrint.fingerInUse ? "error" : popupFingerPrint.state_
        message: popupFingerPrint.fingerInUse ? qsTr("The finger is currently in use") : popupFingerPrint.message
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
