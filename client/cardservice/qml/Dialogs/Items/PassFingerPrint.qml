import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/FingerPrint.js" as JFinger
import "../Controls"

// The dialog of one fingerprint identifier of a pass: the finger chosen,
// enrolled by the fingerprint program for the operator's reader vendor and
// written with the templates it made. The dialog context gives `uid` (the
// identifier, 0 for a new one), `server` and `params` {"pass"}. The desktop
// fingerprint reader of the provider is closed when the dialog goes.
Item {
    id: passFinger

    readonly property int identifierId: typeof uid !== "undefined" ? Number(uid) : 0
    readonly property int identifierServer: typeof server !== "undefined" ? Number(server) : 0
    readonly property var dialogParams: typeof params !== "undefined" && params ? params : ({})
    readonly property var dataProvider: provider ? provider.dataProvider() : null
    // The hub's fingerprint client, as the object provider hands it out.
    property var fingerProvider: provider && typeof provider.fingerPrintProvider === "function"
                                 ? provider.fingerPrintProvider() : null
    property var list: null
    property var templates: ({})
    property string message: ""
    property string state_: "empty"
    property bool enrolling: false
    readonly property bool saveEnable: !enrolling && JFinger.hasTemplates(templates)
    readonly property alias input: __input

    signal complited()
    signal error()
    signal closed()

    width: 420
    height: 220

    Component.onCompleted: {
        if (provider)
            list = provider.createList("SkudPassesAuthenticators", identifierServer, { ":pass": dialogParams["pass"] || 0 });
    }

    Component.onDestruction: {
        if (provider)
            provider.fp_closeReader(0);
        JBase.deleteObject(list);
    }

    function vendor() {
        var code = dataProvider && typeof dataProvider.fingerPrintVendor === "function" ? dataProvider.fingerPrintVendor() : 10;
        return JFinger.vendorOf(code);
    }

    function enrol() {
        if (!fingerProvider)
            return;
        templates = {};
        enrolling = true;
        state_ = "empty";
        message = "";
        fingerProvider.createTemplates(vendor().key);
    }

    function __fail() {
        enrolling = false;
        state_ = "error";
        message = qsTr("Error create fingerprint template");
        error();
    }

    function save() {
        if (!saveEnable || !list)
            return;
        var fields = JFinger.addTemplates({ ":pass": dialogParams["pass"] || 0, ":type": 3, ":body": __input.finger,
                                            ":rfidType": 0 }, templates);
        if (identifierId > 0) {
            fields[":id"] = identifierId;
            list.updateRecord(fields, identifierServer);
        } else {
            list.insertRecord(fields, identifierServer);
        }
        closed();
    }

    Connections {
        target: passFinger.fingerProvider
        ignoreUnknownSignals: true
        function onNeedPressFinger() {
            passFinger.state_ = "press";
            passFinger.message = qsTr("Press finger");
        }
        function onNeedRiseFinger() {
            passFinger.state_ = "rise";
            passFinger.message = qsTr("Rise finger");
        }
        function onCreateFingerSuccess() {
            var made = passFinger.fingerProvider.templates();
            passFinger.templates = made ? made : {};
            if (!JFinger.hasTemplates(passFinger.templates)) {
                passFinger.__fail();
                return;
            }
            passFinger.enrolling = false;
            passFinger.state_ = "success";
            passFinger.message = qsTr("Get finger print template success!");
            passFinger.complited();
        }
        function onCreateFingerError() { passFinger.__fail(); }
        function onModuleFingerError() { passFinger.__fail(); }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10
        InputFingerPrint {
            id: __input
            width: parent.width
            chooser: true
            state_: passFinger.state_
            message: passFinger.message
        }
        ButtonSimple {
            objectName: "enrol"
            width: parent.width
            height: 28
            buttonText: qsTr("Get fingerprint template from device")
            borderColor: JBase.ColorBorder
            onClicked: passFinger.enrol()
        }
    }
    MainButton {
        objectName: "save"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        marker: QT_TR_NOOP("SAVE ITEM")
        timerEnable: false
        isEnable: passFinger.saveEnable
        background: passFinger.saveEnable ? "#EE7E4E" : "#CBCBCB"
        onClicked: passFinger.save()
    }
}
