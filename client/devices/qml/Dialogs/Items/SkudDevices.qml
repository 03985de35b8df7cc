import QtQuick 2.12
import Tessarin.Controls 1.0
import Tessarin.Models 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../../Scripts/SkudDevice.js" as JDevice
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one access-control device: its model, protocol and version,
// credentials, card format, time zone, connection, readers, intercom part,
// number plan and the event types it reports, with what the device tells
// of itself. One save writes the record with one insert or update.
Item {
    id: deviceEditor

    property var object: null
    property var samplesModel: null
    property var connectionsModel: null
    // What the number plan asks of the districts; the tree shows its own.
    property var districtsModel: __districtsModel

    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property int objectSample: 0
    property string objectSampleView: ""
    property int objectConnection: 0
    property int objectConnectionType: 0
    property string objectConnectionPoint: ""
    property string objectConnectionRate: ""
    property string objectConnectionHost: ""
    property int objectAddress: 0
    property string objectLogin: ""
    property string objectPassword: ""
    property bool objectEnable: true
    property bool objectSync: true
    property int objectSyncTimeout: 60
    property int objectCardLength: 6
    property string objectAllowedTypes: "{}"
    property string objectTimezone: "+03:00"
    property int objectProtocol: -1
    property int objectProtocolVersion: -1
    property int objectChannelsCount: 1
    property int objectReadersCount: 1
    property bool objectReadersSettings: false
    property var channelsSettings: []
    property bool objectIntercom: false
    property int objectSipServer: 0
    property string objectSipHost: ""
    property int objectSipPort: 0
    property string objectSipLogin: ""
    property string objectSipPassword: ""
    property string objectStunHost: ""
    property int objectStunPort: 0
    property string objectSipNumber: ""
    property string objectDisplayNumber: ""
    property string objectConciergeNumber: ""
    property string objectNumberFormat: qsTr("R")
    property string objectNumberDistricts: "[]"
    property var districts: []
    property int currentDistrict: 0
    property bool objectOnline: false
    property string objectError: ""
    property string objectFirmname: ""
    property string objectFirmware: ""
    property string objectSerial: ""
    property var memory: ({})
    property int memoryShown: 0
    property bool districtsLoading: true
    property bool districtsEmpty: false
    property var allowed: ({})

    // The device model's settings: its protocols, the recommended one and
    // whether it needs a login.
    property var sampleSettings: ({})
    property bool sharedConnection: false
    property bool authShown: true

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias autosyncCheck: __autosync
    readonly property alias codeLabel: __code
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias syncButton: __sync
    readonly property alias clearButton: __clear
    readonly property alias externalGroup: __external
    readonly property alias timeoutField: __timeout
    readonly property alias sampleBox: __sample
    readonly property alias protocolBox: __protocol
    readonly property alias protocolsModel: __protocolsModel
    readonly property alias versionBox: __version
    readonly property alias versionsModel: __versionsModel
    readonly property alias loginRow: __loginRow
    readonly property alias loginField: __login
    readonly property alias passwordField: __password
    readonly property alias cardFormat: __cardFormat
    readonly property alias timezoneBox: __timezone
    readonly property alias timezonesModel: __timezonesModel
    readonly property alias connectionBlock: __connection
    readonly property alias readersGroup: __readersGroup
    readonly property alias readerRows: __readerRows
    readonly property alias intercomGroup: __intercomGroup
    readonly property alias sipServer: __sipServer
    readonly property alias externalSip: __externalSip
    readonly property alias sipPasswordField: __sipPassword
    readonly property alias numberFormat: __numberFormat
    readonly property alias numberExample: __example
    readonly property alias districtRows: __districtRows
    readonly property alias districtTree: __districtTree
    readonly property alias memoryGroup: __memoryGroup
    readonly property alias memoryRows: __memoryRows
    readonly property alias stateText: __about.stateText
    readonly property alias stateIcon: __about.stateIcon
    readonly property alias firmnameText: __about.firmnameText
    readonly property alias firmwareText: __about.firmwareText
    readonly property alias serialText: __about.serialText
    readonly property alias allowedRows: __allowedRows

    width: 700
    height: 650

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
    function __bool(field) { return JChannel.asBool(object.value(field)); }
    function __hasProvider() { return typeof provider !== "undefined" && provider; }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasNew = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        if (objectServer > 0 && __hasProvider()) {
            if (!samplesModel)
                samplesModel = provider.sectionModelCached("SkudSamples", objectServer);
            if (!connectionsModel)
                connectionsModel = provider.sectionModelCached("SkudConnections", objectServer);
        }
        objectName = __text("name");
        objectSample = __num("sample");
        objectSampleView = __text("sample");
        objectConnection = __num("connection");
        objectConnectionType = __num("connection_type");
        objectConnectionPoint = __text("connection_point");
        objectConnectionRate = __text("connection_rate");
        objectConnectionHost = __text("connection_host");
        objectAddress = __num("address");
        objectLogin = __text("login");
        objectPassword = __text("password");
        objectEnable = objectId > 0 ? __bool("enable") : true;
        objectSync = objectId > 0 ? __bool("sync") : true;
        objectSyncTimeout = objectId > 0 ? JDevice.syncTimeout(__num("synctimeout")) : 60;
        objectCardLength = JDevice.clampCardLength(__num("card_length"));
        objectAllowedTypes = __text("allowed_types");
        objectTimezone = __text("timezone") === "" ? "+03:00" : __text("timezone");
        objectProtocol = __num("device_protocol");
        objectProtocolVersion = __num("device_protocol_version");
        objectChannelsCount = __num("channels_count");
        objectReadersCount = __num("readers_count");
        objectReadersSettings = __bool("readers_settings");
        var channelsText = __text("channels_settings").trim();
        channelsSettings = JDevice.parseList(channelsText === "" ? "[]" : channelsText);
        objectIntercom = __bool("intercom");
        objectSipServer = __num("sip_server") === 1 ? 1 : 0;
        objectSipHost = __text("sip_host");
        objectSipPort = __num("sip_port");
        objectSipLogin = __text("sip_login");
        objectSipPassword = __text("sip_password");
        objectStunHost = __text("stun_host");
        objectStunPort = __num("stun_port");
        objectSipNumber = __text("sip_number");
        objectDisplayNumber = __text("display_number");
        objectConciergeNumber = __text("concierge_number");
        objectNumberFormat = __text("intercom_number_format") === "" ? qsTr("R") : __text("intercom_number_format");
        objectNumberDistricts = __text("intercom_number_districts") === "" ? "[]" : __text("intercom_number_districts");
        objectOnline = __bool("online");
        objectError = __text("error");
        objectFirmname = __text("firmname");
        objectFirmware = __text("firmware");
        objectSerial = __text("serial");
        var kinds = ["persons", "cards", "fingers", "faces"];
        var counts = {};
        for (var i = 0; i < kinds.length; ++i) {
            counts[kinds[i] + "_limit"] = __num(kinds[i] + "_limit");
            counts[kinds[i] + "_exist"] = __num(kinds[i] + "_exist");
        }
        memory = counts;
        updateSampleSettings();
        updateDialog();
        if (wasNew && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("SkudDevices", objectId);
    }

    function __samplesList() {
        return samplesModel && typeof samplesModel.object === "function" ? samplesModel.object() : null;
    }

    // The device model's settings from its row in the samples list; without
    // a row or with an empty text the previous settings stay.
    function updateSampleSettings() {
        if (objectSample === 0 || objectServer === 0)
            return false;
        var list = __samplesList();
        if (!list)
            return false;
        var row = list.row(objectServer, objectSample);
        if (row < 0)
            return false;
        var text = String(list.view(row, "protocols"));
        if (text.trim() === "")
            return false;
        var settings = JDevice.parseObject(text);
        if (Object.keys(settings).length === 0)
            return false;
        sampleSettings = settings;
        return true;
    }

    function __protocols() {
        return Array.isArray(sampleSettings.protocols) ? sampleSettings.protocols : [];
    }

    function updateDialog() {
        __code.text = qsTr("Code") + qsTr(": ") + objectId;
        __timezonesModel.clear();
        for (var z = 0; z < JDevice.TimeZones.length; ++z)
            __timezonesModel.append({ itemValue: z + 1,
                                      itemView: JDevice.TimeZones[z][0] + ": " + qsTr(JDevice.TimeZones[z][1]),
                                      itemIcon: "../../Images/Icons/White/TimeZones.svg" });
        allowed = JDevice.allowedTypes(objectAllowedTypes);
        __save.activate();
        __name.value = objectName;
        __active.value = objectEnable;
        __autosync.value = objectSync;
        __sample.value = objectSample;
        __sample.view = objectSampleView;
        __login.value = objectLogin;
        __password.value = objectPassword;
        __timeout.value = String(objectSyncTimeout);
        __cardFormat.value = JDevice.cardSwitch(objectCardLength);
        var zone = JDevice.timeZoneIndex(objectTimezone);
        objectTimezone = JDevice.TimeZones[zone][0];
        __timezone.value = zone + 1;
        __timezone.view = __timezonesModel.get(zone).itemView;
        authShown = sampleSettings.auth === true;
        if (__connection.state !== "edit_multiconnect")
            __updateConnectionParams();
        __applyConnectionMode();
        __updateProtocolsModel();
        updateStateInfo();
        if (objectReadersSettings)
            updateReadersSettings();
        __updateMemory();
        if (!objectIntercom)
            return;
        __sipServer.setValue(objectSipServer + 1);
        __sipHost.value = objectSipHost;
        __sipPort.value = objectSipPort === 0 ? "" : String(objectSipPort);
        __sipLogin.value = objectSipLogin;
        __sipPassword.value = objectSipPassword;
        __stunHost.value = objectStunHost;
        __stunPort.value = objectStunPort === 0 ? "" : String(objectStunPort);
        __sipNumber.value = objectSipNumber;
        __displayNumber.value = objectDisplayNumber;
        __conciergeNumber.value = objectConciergeNumber;
        __numberFormat.value = objectNumberFormat;
        districts = JDevice.parseList(objectNumberDistricts);
        updateSelection();
        __intercomNumberFormatChanged();
    }

    function __updateConnectionParams() {
        var fields = [["connection", objectConnection], ["type", objectConnectionType],
                      ["point", objectConnectionPoint], ["rate", objectConnectionRate],
                      ["host", objectConnectionHost], ["address", objectAddress]];
        var differed = false;
        for (var i = 0; i < fields.length; ++i) {
            if (__connection[fields[i][0]] !== fields[i][1]) {
                __connection[fields[i][0]] = fields[i][1];
                differed = true;
            }
        }
        if (differed)
            __connection.updateConnection();
    }

    function __connectionMode() {
        if (!sharedConnection)
            return "singleconnect";
        return objectId === 0 ? "create_multiconnect" : "multiconnect";
    }

    function __applyConnectionMode() {
        if (__connection.state === "edit_multiconnect")
            return;
        var mode = __connectionMode();
        if (__connection.state !== mode) {
            __connection.state = mode;
        }
    }

    // The chosen protocol entry decides the shared line and the login row.
    function __followProtocol(entry) {
        sharedConnection = entry ? entry.address === true : false;
        authShown = entry ? entry.auth !== false : true;
        __applyConnectionMode();
        if (sharedConnection && __connection.address === 0) {
            __connection.address = 1;
            __connection.updateConnection();
        }
    }

    function __updateProtocolsModel() {
        __protocolsModel.clear();
        var protocols = __protocols();
        var recommended = null;
        var recommendedName = "";
        var current = null;
        for (var i = 0; i < protocols.length; ++i) {
            var entry = protocols[i];
            if (entry === null || typeof entry !== "object")
                continue;
            var name = entry.name === undefined ? "" : String(entry.name);
            if (String(i) === String(sampleSettings["default"])) {
                name += qsTr(" (recomended)");
                recommended = entry;
                recommendedName = name;
            }
            if (Number(entry.value) === objectProtocol)
                current = { entry: entry, name: name };
            __protocolsModel.append({ itemValue: Number(entry.value), itemView: name,
                                      itemIcon: "../../Images/Icons/White/Number.svg" });
        }
        var chosen = null;
        if (objectProtocol === -1 && recommended) {
            objectProtocol = Number(recommended.value);
            chosen = recommended;
            __protocol.value = objectProtocol;
            __protocol.view = recommendedName;
            var port = recommended.port === undefined ? 0 : Number(recommended.port);
            __connection.rate = String(port);
            __connection.rateField.value = __connection.rate;
        } else if (current) {
            chosen = current.entry;
            __protocol.value = objectProtocol;
            __protocol.view = current.name;
        } else {
            __protocol.value = 0;
            __protocol.view = "";
        }
        __updateProtocolVersionsModel(objectProtocol);
        __followProtocol(chosen);
    }

    function __updateProtocolVersionsModel(protocol) {
        __versionsModel.clear();
        var entry = null;
        var protocols = __protocols();
        for (var i = 0; i < protocols.length; ++i)
            if (protocols[i] && Number(protocols[i].value) === protocol)
                entry = protocols[i];
        var versions = entry && Array.isArray(entry.versions) ? entry.versions : [];
        var shown = "";
        var recommendedView = "";
        for (var k = 0; k < versions.length; ++k) {
            var v = Number(versions[k]);
            var view = "v." + v;
            if (v === Number(entry["default"])) {
                view += qsTr(" (recomended)");
                recommendedView = view;
            }
            if (v === objectProtocolVersion)
                shown = view;
            __versionsModel.append({ itemValue: v, itemView: view, itemIcon: "../../Images/Icons/White/Number.svg" });
        }
        if (objectProtocolVersion === -1) {
            objectProtocolVersion = recommendedView === "" ? -1 : Number(entry["default"]);
            shown = recommendedView;
        }
        __version.value = objectProtocolVersion;
        __version.view = shown;
    }

    function sampleChosen(id, view) {
        objectSample = id;
        objectSampleView = view;
        objectProtocol = -1;
        objectProtocolVersion = -1;
        updateSampleSettings();
        authShown = sampleSettings.auth === true;
        __updateProtocolsModel();
    }

    function protocolChosen(value) {
        objectProtocol = value;
        objectProtocolVersion = -1;
        var protocols = __protocols();
        var chosen = null;
        for (var i = 0; i < protocols.length; ++i)
            if (protocols[i] && Number(protocols[i].value) === value)
                chosen = protocols[i];
        __followProtocol(chosen);
        __updateProtocolVersionsModel(value);
    }

    function updateReadersSettings() {
        channelsSettings = JDevice.readers(channelsSettings, objectChannelsCount, objectReadersCount);
        __readerRows.clear();
        for (var c = 1; c <= channelsSettings.length; ++c) {
            var element = channelsSettings[c - 1];
            __readerRows.append({ channel: c, entryNumber: element.reader1.number, entrySecure: element.reader1.secure,
                                  exitNumber: element.reader2.number, exitSecure: element.reader2.secure });
        }
    }

    // A reader number typed into a row, taken when its timer fires.
    function readerNumberEdited(channel, reader, text) {
        if (!JDevice.ReaderNumberPattern.test(String(text)) || channel < 1 || channel > channelsSettings.length)
            return;
        var number = Number(text);
        if (isNaN(number))
            return;
        var array = channelsSettings;
        if (array[channel - 1][reader].number === number)
            return;
        var othersChanged = JDevice.setReaderNumber(array, channel, reader, number);
        channelsSettings = array;
        if (othersChanged) {
            updateReadersSettings();
        } else {
            var element = array[channel - 1];
            __readerRows.setProperty(channel - 1, "entryNumber", element.reader1.number);
            __readerRows.setProperty(channel - 1, "exitNumber", element.reader2.number);
        }
    }

    function readerSecureFlipped(channel, reader) {
        var array = channelsSettings;
        array[channel - 1][reader].secure = !array[channel - 1][reader].secure;
        channelsSettings = array;
        __readerRows.setProperty(channel - 1, reader === "reader1" ? "entrySecure" : "exitSecure",
                                 array[channel - 1][reader].secure);
    }

    function __intercomNumberFormatChanged() {
        __example.text = qsTr("Example") + ":" + " " + JDevice.numberExample(objectNumberFormat);
    }

    function __districtKnown(id) {
        return districtsModel ? districtsModel.district(objectServer, id) : { "id": 0 };
    }

    function updateSelection() {
        __districtRows.clear();
        for (var i = 0; i < districts.length; ++i) {
            var found = __districtKnown(Number(districts[i]));
            if (!found || Number(found.id) === 0)
                continue;
            __districtRows.append({ districtId: Number(found.id), districtName: String(found.name),
                                    districtIcon: "../../Images/Icons/White/Districts_" + found.type + ".svg" });
        }
        objectNumberDistricts = JSON.stringify(districts);
    }

    function addDistrict() {
        if (currentDistrict === 0)
            return;
        for (var i = 0; i < districts.length; ++i)
            if (Number(districts[i]) === currentDistrict)
                return;
        var list = districts.slice();
        list.push(currentDistrict);
        districts = list;
        updateSelection();
    }

    function removeDistrict(id) {
        var list = [];
        for (var i = 0; i < districts.length; ++i)
            if (Number(districts[i]) !== id)
                list.push(districts[i]);
        districts = list;
        updateSelection();
    }

    function updateStateInfo() {
        __about.firmname = objectFirmname;
        __about.firmware = objectFirmware;
        __about.serial = objectSerial;
        __about.error = objectError;
        __about.online = objectOnline;
    }

    function __updateMemory() {
        var kinds = [["persons", QT_TR_NOOP("Persons")], ["cards", QT_TR_NOOP("Cards")],
                     ["fingers", QT_TR_NOOP("Fingers")], ["faces", QT_TR_NOOP("Faces")]];
        __memoryRows.clear();
        var shown = 0;
        for (var i = 0; i < kinds.length; ++i) {
            var limit = memory[kinds[i][0] + "_limit"] || 0;
            var exist = memory[kinds[i][0] + "_exist"] || 0;
            __memoryRows.append({ caption: kinds[i][1], valueText: exist + "/" + limit,
                                  shown: limit > 0, bar: limit > 0 ? exist / limit : 0 });
            if (limit > 0)
                ++shown;
        }
        memoryShown = shown;
    }

    function allowedToggled(code, value) {
        var map = allowed;
        map[String(code)] = value;
        allowed = map;
    }

    function __number(text) {
        var value = Number(text);
        return isNaN(value) ? 0 : value;
    }

    function params() {
        var block = __connection;
        return { ":name": __name.value.trim(), ":sample": objectSample,
                 ":connection": block.isCreating ? 0 : block.connection,
                 ":connection_type": block.type, ":connection_point": block.point,
                 ":connection_rate": block.rate, ":connection_host": block.host, ":address": block.address,
                 ":login": __login.value, ":password": __password.value,
                 ":enable": __active.value, ":sync": __autosync.value,
                 ":sync_timeout": JDevice.syncTimeout(__timeout.value),
                 ":card_length": objectCardLength, ":allowed_types": JSON.stringify(allowed),
                 ":timezone": objectTimezone, ":device_protocol": objectProtocol,
                 ":device_protocol_version": objectProtocolVersion,
                 ":channels_settings": JSON.stringify(channelsSettings),
                 ":sip_server": objectSipServer, ":sip_host": __sipHost.value, ":sip_login": __sipLogin.value,
                 ":sip_password": __sipPassword.value, ":stun_host": __stunHost.value,
                 ":sip_number": __sipNumber.value, ":display_number": __displayNumber.value,
                 ":concierge_number": __conciergeNumber.value,
                 ":sip_port": __number(__sipPort.value), ":stun_port": __number(__stunPort.value),
                 ":intercom_number_format": objectNumberFormat,
                 ":intercom_number_districts": objectNumberDistricts,
                 ":rfidinterface": 0 };
    }

    function save() {
        if (!object)
            return false;
        if (__name.value.trim() === "" || (typeof editView !== "undefined" && editView
                                            && typeof editView.checkItems === "function" && !editView.checkItems())) {
            if (__hasProvider())
                provider.dataProvider().showMessage(2, qsTr("Device`s save error..."),
                                                    qsTr("Not all required fields are filled in"));
            return false;
        }
        var fields = params();
        if (object.id() === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = object.id();
            object.updateRecord(fields);
        }
        __connection.updateConnectionView();
        if (__connection.state === "edit_multiconnect")
            __connection.state = "multiconnect";
        return true;
    }

    function deleteDevice() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    function command(operation) {
        if (object && objectId > 0)
            object.execute(operation, { "device": objectId, "module": "skud" });
    }

    function __release() {
        var lists = [samplesModel, connectionsModel, object];
        for (var i = 0; i < lists.length; ++i)
            if (lists[i] && typeof lists[i].deleteThis === "function")
                lists[i].deleteThis();
        samplesModel = connectionsModel = null;
        object = null;
    }

    Connections {
        target: deviceEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { deviceEditor.onObjectUpdated(); }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { deviceEditor.__release(); }
    }

    // A samples list that arrives after the record gives the model's settings.
    Connections {
        target: deviceEditor.__samplesList()
        ignoreUnknownSignals: true
        function onUpdated() {
            if (Object.keys(deviceEditor.sampleSettings).length === 0 && deviceEditor.updateSampleSettings())
                deviceEditor.__updateProtocolsModel();
        }
    }

    ListModel { id: __protocolsModel }
    ListModel { id: __versionsModel }
    ListModel { id: __timezonesModel }
    ListModel { id: __readerRows }
    ListModel { id: __districtRows }
    ListModel { id: __memoryRows }

    IntercomDistrictsModel { id: __districtsModel }

    Flickable {
        id: __scroll
        x: 0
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
                    onClicked: deviceEditor.save()
                }
                ButtonIcon {
                    id: __delete
                    objectName: "deleteButton"
                    width: 23
                    height: 23
                    enabled: deviceEditor.objectId > 0
                    opacity: enabled ? 1 : 0.4
                    buttonImage: "../../Images/Icons/Grey/delete.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: deviceEditor.deleteDevice()
                }
                ButtonIcon {
                    id: __sync
                    objectName: "syncButton"
                    width: 23
                    height: 23
                    visible: deviceEditor.objectId > 0 && !__autosync.value
                    buttonImage: "../../Images/Icons/Grey/sync_grey.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: deviceEditor.command("sync(params)")
                }
                ButtonIcon {
                    id: __clear
                    objectName: "clearButton"
                    width: 23
                    height: 23
                    visible: deviceEditor.objectId > 0 && !__autosync.value
                    buttonImage: "../../Images/Icons/Grey/clear_grey.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: deviceEditor.command("clear(params)")
                }
            }
            Text {
                id: __code
                width: parent.width
                horizontalAlignment: Text.AlignRight
                font.pixelSize: 11
                color: JBase.ColorDisable
            }
            Kit.TextEdit {
                id: __name
                objectName: "nameField"
                width: parent.width
                label: qsTr("Name")
                labelWidth: 110
                placeholder: qsTr("Empty")
                controller.notNull: true
            }
            Row {
                spacing: 10
                Check { id: __active; objectName: "activeCheck"; width: 120; caption: qsTr("Active") }
                Check { id: __autosync; objectName: "autosyncCheck"; width: 120; caption: qsTr("Autosync") }
            }
            Column {
                id: __external
                objectName: "externalGroup"
                width: parent.width
                visible: __autosync.value
                spacing: 4
                EditorHeader { text: qsTr("Check external changes") }
                Kit.TextEdit {
                    id: __timeout
                    width: parent.width
                    label: qsTr("Timeout")
                    labelWidth: 110
                    placeholder: qsTr("Empty")
                    validator: IntValidator { bottom: 0; top: 86400 }
                }
            }

            EditorHeader { text: qsTr("Device model") }
            ComboBox {
                id: __sample
                objectName: "sampleBox"
                width: parent.width
                label: qsTr("Sample")
                labelWidth: 110
                placeholder: qsTr("Empty")
                icon: "../../Images/Icons/White/Controllers.svg"
                type: ComboBox.ListTypes.Tree
                treeModel: deviceEditor.samplesModel
                treeComponent: __samplesTree
                onChanged: deviceEditor.sampleChosen(value, view)
            }
            ComboBox {
                id: __protocol
                objectName: "protocolBox"
                width: parent.width
                label: qsTr("Protocol")
                labelWidth: 110
                placeholder: qsTr("Empty")
                icon: "../../Images/Icons/White/Number.svg"
                listModel: __protocolsModel
                onChanged: deviceEditor.protocolChosen(value)
            }
            ComboBox {
                id: __version
                objectName: "versionBox"
                width: parent.width
                label: qsTr("Version")
                labelWidth: 110
                placeholder: qsTr("Empty")
                icon: "../../Images/Icons/White/Number.svg"
                listModel: __versionsModel
                onChanged: deviceEditor.objectProtocolVersion = value
            }
            Column {
                id: __loginRow
                objectName: "loginRow"
                width: parent.width
                visible: deviceEditor.authShown
                spacing: 4
                Kit.TextEdit { id: __login; width: parent.width; label: qsTr("Login"); labelWidth: 110; placeholder: qsTr("Empty") }
                Kit.TextEdit {
                    id: __password
                    width: parent.width
                    label: qsTr("Password")
                    labelWidth: 110
                    placeholder: qsTr("Empty")
                    echoMode: TextInput.Password
                }
            }
            TripleSwitch {
                id: __cardFormat
                objectName: "cardFormat"
                width: parent.width
                captionWidth: 110
                caption: QT_TRANSLATE_NOOP("TripleSwitch", "Card format")
                textHCenter: true
                firstText: "W-26"
                secondText: "W-34"
                thirdText: "W-42"
                onChanged: deviceEditor.objectCardLength = JDevice.cardLength(value)
            }
            ComboBox {
                id: __timezone
                objectName: "timezoneBox"
                width: parent.width
                label: qsTr("Timezone")
                labelWidth: 110
                icon: "../../Images/Icons/White/TimeZones.svg"
                listModel: __timezonesModel
                onChanged: deviceEditor.objectTimezone = JDevice.TimeZones[value - 1][0]
            }

            EditorHeader { text: qsTr("Connection settings") }
            Connection {
                id: __connection
                objectName: "connectionBlock"
                width: parent.width
                captionWidth: 110
                server: deviceEditor.objectServer
                modelConnections: deviceEditor.connectionsModel
            }

            Column {
                id: __readersGroup
                objectName: "readersGroup"
                width: parent.width
                visible: deviceEditor.objectReadersSettings
                height: visible ? 30 * deviceEditor.objectChannelsCount + 30 : 0
                EditorHeader { text: qsTr("Readers settings"); height: 30 }
                Repeater {
                    model: __readerRows
                    Row {
                        id: __readerRow
                        readonly property int channel: model.channel
                        readonly property int entryNumber: model.entryNumber
                        readonly property int exitNumber: model.exitNumber
                        readonly property bool entrySecure: model.entrySecure
                        readonly property bool exitSecure: model.exitSecure
                        objectName: "readerRow" + model.channel
                        height: 30
                        spacing: 8
                        Text {
                            width: 90
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Channel") + " " + model.channel
                            font.pixelSize: 12
                            color: JBase.ColorCaption
                        }
                        Repeater {
                            model: [["reader1", "../../Images/Icons/White/Entry.svg"],
                                    ["reader2", "../../Images/Icons/White/Exit.svg"]]
                            Row {
                                id: __readerBox
                                readonly property string reader: modelData[0]
                                readonly property int number: reader === "reader1" ? __readerRow.entryNumber : __readerRow.exitNumber
                                readonly property bool secure: reader === "reader1" ? __readerRow.entrySecure : __readerRow.exitSecure
                                objectName: reader
                                spacing: 4
                                anchors.verticalCenter: parent.verticalCenter
                                Common.Icon {
                                    width: 18
                                    height: 18
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: modelData[1]
                                    color: JBase.ColorGrey
                                }
                                Input {
                                    id: __numberInput
                                    objectName: "numberField"
                                    width: 30
                                    height: 22
                                    inputText: String(__readerBox.number)
                                    onChanged: if (inputText !== String(__readerBox.number)) __numberTimer.restart()
                                    Timer {
                                        id: __numberTimer
                                        interval: 1000
                                        onTriggered: deviceEditor.readerNumberEdited(__readerRow.channel, __readerBox.reader,
                                                                                     __numberInput.inputText)
                                    }
                                }
                                Rectangle {
                                    objectName: "secureToggle"
                                    width: 60
                                    height: 20
                                    radius: 10
                                    color: __readerBox.secure ? JBase.ColorActive : JBase.ColorBackgroundMiddle
                                    border.color: JBase.ColorBorder
                                    Text {
                                        anchors.centerIn: parent
                                        text: qsTr("Secure")
                                        font.pixelSize: 11
                                        color: __readerBox.secure ? JBase.ColorWhite : JBase.ColorCaption
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: deviceEditor.readerSecureFlipped(__readerRow.channel, __readerBox.reader)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Column {
                id: __intercomGroup
                objectName: "intercomGroup"
                width: parent.width
                visible: deviceEditor.objectIntercom
                spacing: 4
                EditorHeader { text: qsTr("Intercom settings") }
                DipSwitch {
                    id: __sipServer
                    objectName: "sipServer"
                    width: parent.width
                    label: qsTr("Sip-server")
                    labelWidth: 110
                    firstText: QT_TRANSLATE_NOOP("DipSwitch", "Own")
                    secondText: QT_TRANSLATE_NOOP("DipSwitch", "External")
                    onChanged: deviceEditor.objectSipServer = value - 1
                }
                Column {
                    id: __externalSip
                    objectName: "externalSip"
                    width: parent.width
                    visible: deviceEditor.objectSipServer === 1
                    height: visible ? 120 : 0
                    spacing: 4
                    EditorHeader { text: qsTr("Extern sip-server settings") }
                    Kit.TextEdit { id: __sipHost; width: parent.width; label: qsTr("Sip host"); labelWidth: 110; placeholder: qsTr("Empty") }
                    Kit.TextEdit { id: __sipPort; width: parent.width; label: qsTr("Sip port"); labelWidth: 110; placeholder: qsTr("Empty"); validator: IntValidator { bottom: 0; top: 65535 } }
                    Kit.TextEdit { id: __sipLogin; width: parent.width; label: qsTr("Sip login"); labelWidth: 110; placeholder: qsTr("Empty") }
                }
                Kit.TextEdit {
                    id: __sipPassword
                    objectName: "sipPassword"
                    width: parent.width
                    visible: deviceEditor.objectSipServer === 1
                    label: qsTr("Sip password")
                    labelWidth: 110
                    placeholder: qsTr("Empty")
                    echoMode: TextInput.Password
                }
                Kit.TextEdit { id: __stunHost; width: parent.width; label: qsTr("Stun host"); labelWidth: 110; placeholder: qsTr("Empty") }
                Kit.TextEdit { id: __stunPort; width: parent.width; label: qsTr("Stun port"); labelWidth: 110; placeholder: qsTr("Empty"); validator: IntValidator { bottom: 0; top: 65535 } }
                Kit.TextEdit { id: __sipNumber; width: parent.width; label: qsTr("Sip number"); labelWidth: 110; placeholder: qsTr("Empty") }
                Kit.TextEdit { id: __displayNumber; width: parent.width; label: qsTr("Display number"); labelWidth: 110; placeholder: qsTr("Empty") }
                Kit.TextEdit { id: __conciergeNumber; width: parent.width; label: qsTr("Concierge number"); labelWidth: 110; placeholder: qsTr("Empty") }

                EditorHeader { text: qsTr("Number plan") }
                Kit.TextEdit {
                    id: __numberFormat
                    objectName: "numberFormat"
                    width: parent.width
                    label: qsTr("Format")
                    labelWidth: 110
                    placeholder: qsTr("Empty")
                    validator: RegExpValidator { regExp: JDevice.NumberFormatPattern }
                    onChanged: {
                        deviceEditor.objectNumberFormat = value;
                        deviceEditor.__intercomNumberFormatChanged();
                    }
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Can be used all numbers and symbols B - as building, E - as entrance, and R - as room or flat")
                    font.pixelSize: 11
                    color: JBase.ColorDescription
                }
                Text { id: __example; objectName: "numberExample"; font.pixelSize: 12; color: JBase.ColorImportant }
                Text {
                    width: parent.width
                    text: qsTr("By building number - 1, entrance - 2, flat - 3")
                    font.pixelSize: 11
                    color: JBase.ColorDescription
                }
                Row {
                    width: parent.width
                    height: 200
                    spacing: 4
                    Item {
                        width: (parent.width - 32) / 2
                        height: parent.height
                        AdvancedTree {
                            id: __districtTree
                            objectName: "districtTree"
                            anchors.fill: parent
                            model: __districtsModel
                            onSelected: deviceEditor.currentDistrict = server === deviceEditor.objectServer ? id : 0
                            onChanged: {
                                deviceEditor.districtsLoading = isLoading();
                                deviceEditor.districtsEmpty = isEmpty();
                            }
                            Component.onCompleted: {
                                deviceEditor.districtsLoading = isLoading();
                                deviceEditor.districtsEmpty = isEmpty();
                            }
                        }
                        Image {
                            anchors.centerIn: parent
                            width: 24
                            height: 24
                            sourceSize: Qt.size(24, 24)
                            source: "../../Images/Icons/Controls/loader.svg"
                            visible: deviceEditor.districtsLoading
                            RotationAnimation on rotation { running: parent.visible; from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
                        }
                        Column {
                            anchors.centerIn: parent
                            visible: !deviceEditor.districtsLoading && deviceEditor.districtsEmpty
                            Text { text: qsTr("Is empty :-("); font.pixelSize: 12; color: JBase.ColorDescription }
                            Text { text: qsTr("need buildings and entrances item only"); font.pixelSize: 11; color: JBase.ColorDescription }
                        }
                    }
                    Button {
                        objectName: "addDistrict"
                        width: 24
                        height: 24
                        anchors.verticalCenter: parent.verticalCenter
                        buttonImage: "../../Images/Icons/Grey/right.svg"
                        onClicked: deviceEditor.addDistrict()
                    }
                    Item {
                        width: (parent.width - 32) / 2
                        height: parent.height
                        Repeater {
                            model: __districtRows
                            Item {
                                objectName: "district" + model.districtId
                                y: 30 * index
                                width: parent.width
                                height: 28
                                Common.Icon {
                                    width: 20
                                    height: 20
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: model.districtIcon
                                    color: JBase.ColorGrey
                                }
                                Text {
                                    x: 26
                                    width: parent.width - 56
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: model.districtName
                                    font.pixelSize: 12
                                    color: JBase.ColorCaption
                                    elide: Text.ElideRight
                                }
                                Button {
                                    objectName: "removeDistrict"
                                    anchors.right: parent.right
                                    width: 24
                                    height: 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    onClicked: deviceEditor.removeDistrict(model.districtId)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        x: __scroll.width + 11
        y: 10
        width: 280
        spacing: 6

        AboutDevice {
            id: __about
            width: parent.width
        }

        Column {
            id: __memoryGroup
            objectName: "memoryGroup"
            width: parent.width
            height: 40 + 20 * deviceEditor.memoryShown
            EditorHeader { text: qsTr("Memory state"); height: 40 }
            Repeater {
                model: __memoryRows
                Item {
                    objectName: "memory_" + index
                    width: parent.width
                    height: model.shown ? 20 : 0
                    visible: model.shown
                    readonly property real bar: model.bar
                    Text { width: 70; text: qsTr(model.caption); font.pixelSize: 11; color: JBase.ColorCaption }
                    Rectangle {
                        x: 75
                        y: 6
                        width: parent.width - 150
                        height: 8
                        radius: 4
                        color: JBase.ColorBackgroundDark
                        Rectangle { width: parent.width * Math.min(1, model.bar); height: parent.height; radius: 4; color: JBase.ColorActive }
                    }
                    Text { x: parent.width - 70; width: 70; horizontalAlignment: Text.AlignRight; text: model.valueText; font.pixelSize: 11; color: JBase.ColorImportant }
                }
            }
        }

        EditorHeader { text: qsTr("Allowed events") }
        Column {
            id: __allowedRows
            width: parent.width
            Repeater {
                model: JDevice.AllowedTypes.length
                Item {
                    readonly property int code: JDevice.AllowedTypes[index][0]
                    readonly property alias value: __allowedSwitch.value
                    readonly property bool stored: deviceEditor.allowed[String(code)] === true
                    onStoredChanged: __allowedSwitch.value = stored
                    objectName: "allowed" + code
                    width: parent.width
                    height: 24
                    Text {
                        width: parent.width - 50
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr(JDevice.AllowedTypes[index][1])
                        font.pixelSize: 12
                        color: JBase.ColorCaption
                        elide: Text.ElideRight
                    }
                    Switch {
                        id: __allowedSwitch
                        x: parent.width - 44
                        width: 40
                        anchors.verticalCenter: parent.verticalCenter
                        Component.onCompleted: value = parent.stored
                        onValueChanged: if (value !== (deviceEditor.allowed[String(parent.code)] === true))
                                            deviceEditor.allowedToggled(parent.code, value)
                    }
                }
            }
        }
    }

    Component {
        id: __samplesTree
        Common.TreeWidget {
            objectName: "popupComponent"
            rowDelegate: Qt.resolvedUrl("../Delegates/SkudSamples.qml")
        }
    }
}
