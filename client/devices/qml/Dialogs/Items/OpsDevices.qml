import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../../Scripts/SkudDevice.js" as JDevice
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one security and fire alarm panel: its name, model,
// addresses, time zone and connection, with what the panel tells of itself,
// and the buttons that arm and disarm the whole panel.
Item {
    id: panelEditor

    property var object: null
    property var samplesModel: null
    property var connectionsModel: null

    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property bool objectEnable: false
    property bool objectOnline: false
    property int objectSample: 0
    property string objectSampleView: ""
    property int objectAddress: 0
    property int objectSubaddress: 0
    property int objectConnection: 0
    property string objectConnectionName: ""
    property int objectConnectionType: 0
    property string objectConnectionPoint: ""
    property string objectConnectionRate: ""
    property int objectConnectionBits: 8
    property int objectConnectionParity: 0
    property int objectConnectionStopBits: 1
    property int objectConnectionAddress: 1
    property bool objectConnectionEdit: false
    property string objectFirmname: ""
    property string objectFirmware: ""
    property string objectTimezone: "+03:00"

    readonly property bool subaddressShown: objectSample >= 2000 && objectSample < 3000
    readonly property bool guardShown: objectId > 0 && objectEnable

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias guardButton: __guard
    readonly property alias unguardButton: __unguard
    readonly property alias sampleBox: __sample
    readonly property alias addressField: __address
    readonly property alias subaddressField: __subaddress
    readonly property alias timezoneBox: __timezone
    readonly property alias timezonesModel: __timezonesModel
    readonly property alias connectionBlock: __connection
    readonly property alias firmnameText: __about.firmnameText
    readonly property alias firmwareText: __about.firmwareText
    readonly property alias stateText: __about.stateText
    readonly property alias stateIcon: __about.stateIcon

    width: 750
    height: 600

    // The panel's zones: those of the access-control devices, the first
    // written without a sign.
    function __zones() {
        var zones = JDevice.TimeZones.slice();
        zones[0] = ["00:00", zones[0][1]];
        return zones;
    }

    function __zoneIndex(zones, value) {
        for (var i = 0; i < zones.length; ++i)
            if (zones[i][0] === value)
                return i;
        return JDevice.DefaultTimeZone;
    }

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function __num(field) {
        var value = Number(object.link(field));
        return isNaN(value) ? 0 : value;
    }
    function __text(field) {
        var value = object.view(field);
        return value === undefined || value === null ? "" : String(value);
    }
    function __hasProvider() { return typeof provider !== "undefined" && provider; }

    function onObjectUpdated() {
        if (!object)
            return;
        // A record without an id, stored or new, is waited for on its tree row
        // until it has one.
        var wasEmpty = objectId === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = __text("name");
        objectEnable = JChannel.asBool(object.value("enable"));
        objectOnline = JChannel.asBool(object.value("online"));
        objectSample = __num("sample");
        objectSampleView = __text("sample");
        objectAddress = __num("address");
        objectSubaddress = __num("subaddress");
        objectConnection = __num("connection");
        objectConnectionName = objectConnection === 0 ? "" : __text("connection");
        objectConnectionType = __num("connection_type") === 1 ? 1 : 0;
        objectConnectionPoint = __text("connection_point");
        objectConnectionRate = __text("connection_rate");
        objectConnectionBits = object.value("connection_bits") === undefined ? 8 : __num("connection_bits");
        objectConnectionParity = __num("connection_parity");
        objectConnectionStopBits = object.value("connection_stopBits") === undefined ? 1 : __num("connection_stopBits");
        objectConnectionAddress = 1;
        objectFirmname = __text("firmname");
        objectFirmware = __text("firmware");
        objectTimezone = __text("timezone") === "" ? "+03:00" : __text("timezone");
        if (objectServer > 0 && __hasProvider()) {
            if (!samplesModel)
                samplesModel = provider.sectionModelCached("OpsSamples", objectServer);
            if (!connectionsModel)
                connectionsModel = provider.sectionModelCached("OpsConnections", objectServer);
        }
        updateDialog();
        if (wasEmpty && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("OpsDevices", objectId);
    }

    function updateDialog() {
        var zones = __zones();
        __timezonesModel.clear();
        for (var z = 0; z < zones.length; ++z)
            __timezonesModel.append({ itemValue: z + 1,
                                      itemView: zones[z][0] + ": " + qsTranslate("SkudDevices", zones[z][1]),
                                      itemIcon: "../../Images/Icons/White/TimeZones.svg" });
        __save.activate();
        __name.value = objectName;
        __active.value = objectEnable;
        __sample.value = objectSample;
        __sample.view = objectSampleView;
        __address.value = String(objectAddress);
        __subaddress.value = String(objectSubaddress);
        var zone = __zoneIndex(zones, objectTimezone);
        objectTimezone = zones[zone][0];
        __timezone.value = zone + 1;
        __timezone.view = __timezonesModel.get(zone).itemView;
        __connection.isNew = objectConnection === 0;
        __connection.refresh();
        updateStateInfo();
    }

    function updateStateInfo() {
        __about.firmname = objectFirmname;
        __about.firmware = objectFirmware;
        __about.online = objectOnline;
    }

    function __number(text) {
        var value = Math.floor(Number(text));
        return isNaN(value) ? 0 : value;
    }

    function params() {
        var parity = objectConnectionParity === 2 || objectConnectionParity === 3 ? objectConnectionParity : 0;
        return { ":name": __name.value, ":enable": __active.value, ":sample": objectSample,
                 ":address": __number(__address.value), ":subaddress": __number(__subaddress.value),
                 ":connection": __connection.isNew ? 0 : objectConnection,
                 ":connection_type": objectConnectionType, ":connection_point": objectConnectionPoint,
                 ":connection_rate": objectConnectionRate, ":connection_bits": objectConnectionBits,
                 ":connection_stopBits": objectConnectionStopBits, ":connection_parity": parity,
                 ":connection_address": 1, ":timezone": objectTimezone };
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
        __connection.back();
        return true;
    }

    function deletePanel() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    function command(operation) {
        if (object && objectId > 0)
            object.execute(operation, { "device": objectId, "section": 0 });
    }

    function __release() {
        JBase.deleteObject(samplesModel);
        JBase.deleteObject(connectionsModel);
        samplesModel = connectionsModel = null;
        var item = object;
        object = null;
        JBase.deleteObject(item);
    }

    Connections {
        target: panelEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { panelEditor.onObjectUpdated(); }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { panelEditor.__release(); }
    }

    ListModel { id: __timezonesModel }

    Flickable {
        id: __scroll
        width: parent.width - 280 - 11
        height: parent.height
        contentHeight: __left.height + 20
        clip: true

        Column {
            id: __left
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8

            Row {
                spacing: 6
                MainButton {
                    id: __save
                    width: 90
                    height: 25
                    marker: "SAVE ITEM"
                    onClicked: panelEditor.save()
                }
                ButtonIcon {
                    id: __delete
                    objectName: "deleteButton"
                    width: 23
                    height: 23
                    enabled: panelEditor.objectId > 0
                    opacity: enabled ? 1 : 0.4
                    buttonImage: "../../Images/Icons/Grey/delete.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: panelEditor.deletePanel()
                }
                ButtonIcon {
                    id: __guard
                    objectName: "guardButton"
                    width: 23
                    height: 23
                    visible: panelEditor.guardShown
                    buttonImage: "../../Images/Icons/Grey/guard.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: panelEditor.command("guard(params)")
                }
                ButtonIcon {
                    id: __unguard
                    objectName: "unguardButton"
                    width: 23
                    height: 23
                    visible: panelEditor.guardShown
                    buttonImage: "../../Images/Icons/Grey/unguard.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: panelEditor.command("unguard(params)")
                }
            }
            Kit.TextEdit {
                id: __name
                objectName: "nameField"
                width: parent.width
                label: qsTr("Name")
                labelWidth: 110
                placeholder: qsTr("inter device name")
                controller.notNull: true
            }
            Check { id: __active; objectName: "activeCheck"; width: 120; caption: qsTr("Active") }

            EditorHeader { text: qsTr("Characteristics") }
            ComboBox {
                id: __sample
                objectName: "sampleBox"
                width: parent.width
                label: qsTr("Sample")
                labelWidth: 110
                placeholder: qsTr("Empty")
                icon: "../../Images/Icons/White/Controllers.svg"
                type: ComboBox.ListTypes.Tree
                treeModel: panelEditor.samplesModel
                treeComponent: __samplesTree
                controller.notNull: true
                onChanged: {
                    panelEditor.objectSample = value;
                    panelEditor.objectSampleView = view;
                }
            }
            Kit.TextEdit {
                id: __address
                objectName: "addressField"
                width: parent.width
                label: qsTr("Address")
                labelWidth: 110
                placeholder: qsTr("Empty")
                icon: "../../Images/Icons/Grey/account.svg"
                validator: IntValidator { bottom: 0 }
            }
            Kit.TextEdit {
                id: __subaddress
                objectName: "subaddressField"
                width: parent.width
                visible: panelEditor.subaddressShown
                label: qsTr("Subaddress")
                labelWidth: 110
                placeholder: qsTr("Empty")
                icon: "../../Images/Icons/Grey/account.svg"
                validator: IntValidator { bottom: 0 }
            }
            ComboBox {
                id: __timezone
                objectName: "timezoneBox"
                width: parent.width
                label: qsTr("Timezone")
                labelWidth: 110
                icon: "../../Images/Icons/White/TimeZones.svg"
                listModel: __timezonesModel
                onChanged: panelEditor.objectTimezone = panelEditor.__zones()[value - 1][0]
            }

            EditorHeader { text: qsTr("Connection settings") }
            OpsConnection {
                id: __connection
                objectName: "connectionBlock"
                width: parent.width
                captionWidth: 110
                editor: panelEditor
                modelConnections: panelEditor.connectionsModel
            }
        }
    }

    AboutDevice {
        id: __about
        x: __scroll.width + 11
        y: 10
        height: 140
        serialShown: false
    }

    Component {
        id: __samplesTree
        Common.TreeWidget {
            objectName: "popupComponent"
            rowDelegate: Qt.resolvedUrl("../Delegates/OpsSamples.qml")
        }
    }
}
