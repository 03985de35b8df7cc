import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Controls"
import "../Controls" as Kit

// The editor of one connector: a serial or network port that access
// controllers hang on. Its name is the server's; the operator sets the kind,
// the port or address and the rate or port number.
Item {
    id: connectorEditor

    property var object: null

    property int objectId: 0
    property string objectName: ""
    property bool objectEnable: false
    property int objectType: 0
    property string objectPoint: ""
    property int objectRate: 0

    readonly property bool serial: __type.value === 1
    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias typeSwitch: __type
    readonly property alias pointField: __point
    readonly property alias rateField: __rate

    width: 750
    height: 600

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function __number(value) {
        var number = Math.floor(Number(value));
        return isNaN(number) ? 0 : number;
    }
    function __text(field) {
        var value = object.view(field);
        return value === undefined || value === null ? "" : String(value);
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasEmpty = objectId === 0;
        objectId = object.id();
        objectName = __text("name");
        objectEnable = JChannel.asBool(object.value("enable"));
        objectType = __number(object.value("type"));
        objectPoint = __text("point");
        objectRate = __number(object.value("rate"));
        __save.activate();
        __name.value = objectName;
        __active.value = objectEnable;
        __type.setValue(objectType);
        __point.value = objectPoint;
        __rate.value = String(objectRate);
        __reportLoaded(wasEmpty);
    }

    // The page's row waits for the record until it has its id.
    function __reportLoaded(wasEmpty) {
        if (wasEmpty && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("Connectors", objectId);
    }

    function params() {
        var fields = typeof provider !== "undefined" && provider ? provider.createParams() : {};
        fields[":type"] = __type.value;
        fields[":point"] = __point.value;
        fields[":rate"] = __number(__rate.value);
        fields[":enable"] = __active.value;
        return fields;
    }

    function save() {
        if (!object)
            return false;
        var fields = params();
        if (object.id() === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = object.id();
            object.updateRecord(fields);
        }
        return true;
    }

    function deleteConnector() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    Connections {
        target: connectorEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { connectorEditor.onObjectUpdated(); }
    }

    Column {
        x: 10
        y: 10
        width: Math.min(460, parent.width - 20)
        spacing: 8

        Row {
            spacing: 6
            MainButton {
                id: __save
                width: 90
                height: 25
                marker: "SAVE ITEM"
                onClicked: connectorEditor.save()
            }
            ButtonIcon {
                id: __delete
                objectName: "deleteButton"
                width: 23
                height: 23
                visible: connectorEditor.objectId > 0
                buttonImage: "../../Images/Icons/Grey/delete.svg"
                imageColor: JBase.ColorGrey
                onClicked: connectorEditor.deleteConnector()
            }
        }
        Kit.TextEdit {
            id: __name
            objectName: "nameField"
            width: parent.width
            readOnly: true
            label: qsTr("Name")
            labelWidth: 110
            placeholder: qsTr("inter connector`s name")
        }
        Check { id: __active; objectName: "activeCheck"; width: 120; caption: qsTr("Active") }

        EditorHeader { text: qsTr("Characteristics") }
        DipSwitch {
            id: __type
            objectName: "typeSwitch"
            width: parent.width
            label: qsTr("Type")
            labelWidth: 110
            firstText: QT_TRANSLATE_NOOP("DipSwitch", "COM")
            firstIcon: "../../Images/Icons/White/Uart.svg"
            secondText: QT_TRANSLATE_NOOP("DipSwitch", "Ethernet")
            secondIcon: "../../Images/Icons/White/Tcp.svg"
        }
        Kit.TextEdit {
            id: __point
            objectName: "pointField"
            width: parent.width
            label: connectorEditor.serial ? qsTr("Port") : qsTr("Address")
            labelWidth: 110
            placeholder: qsTr("Empty")
        }
        Kit.TextEdit {
            id: __rate
            objectName: "rateField"
            width: parent.width
            label: connectorEditor.serial ? qsTr("Rate") : qsTr("Port")
            labelWidth: 110
            placeholder: qsTr("Empty")
            validator: IntValidator { bottom: 0 }
        }
    }
}
