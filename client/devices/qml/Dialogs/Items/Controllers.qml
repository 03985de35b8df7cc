import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controllers.js" as JControllers
import "../../Scripts/SkudChannel.js" as JChannel
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one access controller on a connector: its model, address
// and credentials, the pass directions with their zones, and, once stored,
// its time zones, access mode, attendance authenticator and authenticator
// cells. A new connector can be created on the spot and the controller
// saved onto it.
Item {
    id: controllerEditor

    property var object: null
    property var samplesModel: null
    property var connectorsModel: null
    property var areasEntry: null
    property var areasExit: null
    property var timeZonesModel: null
    property var objectCells: null
    property var objectCellsUsing: null
    // The connector a "Create" inserts before the controller is saved.
    property var connectorItem: null
    property bool connectorPending: false
    property bool __newFilled: false

    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property string objectDetail: ""
    property bool objectEnable: false
    property bool objectSync: false
    property int objectConnector: 0
    property string objectConnectorView: ""
    property int objectAddress: 0
    property int objectMode: 0
    property int objectOrientations: 0
    property int objectDirection: 0
    property int objectAuthorize: 0
    property int objectSample: 0
    property string objectSampleView: ""
    property int objectEntry: 0
    property string objectEntryView: ""
    property int objectExit: 0
    property string objectExitView: ""
    property int objectAttendance: 0
    property bool objectInversion: false
    property string objectEnableAttendance: ""
    property int objectEmMarines: 0
    property int objectBles: 0
    property int objectFingers: 0
    property int objectRetinas: 0
    property int objectPasswords: 0
    // The credentials are never read back: they are sent only once typed.
    property bool loginTyped: false
    property bool passwordTyped: false

    readonly property bool stored: objectId > 0
    readonly property bool creating: __connection.value === 2
    readonly property bool serial: __type.value === 1
    readonly property int shownDirection: __direction.value

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias syncCheck: __sync
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias entryDoorButton: __entryDoor
    readonly property alias exitDoorButton: __exitDoor
    readonly property alias syncButton: __syncButton
    readonly property alias clearButton: __clearButton
    readonly property alias detailField: __detail
    readonly property alias sampleBox: __sample
    readonly property alias connectionSwitch: __connection
    readonly property alias typeSwitch: __type
    readonly property alias pointField: __point
    readonly property alias rateField: __rate
    readonly property alias connectorBox: __connector
    readonly property alias addressField: __address
    readonly property alias loginField: __login
    readonly property alias passwordField: __password
    readonly property alias passesHeader: __passes
    readonly property alias directionSwitch: __direction
    readonly property alias entryZoneBox: __entryZone
    readonly property alias exitZoneBox: __exitZone
    readonly property alias inversionCheck: __inversion
    readonly property alias timeZonesView: __timeZones
    readonly property alias modeSelector: __mode
    readonly property alias attendanceList: __attendance
    readonly property alias attendancesModel: __attendancesModel
    readonly property alias authenticators: __authenticators

    width: 750
    height: 640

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
        // A new record is filled once: a later signal without an id (while
        // "Create" inserts the connector) keeps what the operator typed.
        if (object.id() === 0 && __newFilled)
            return;
        __newFilled = object.id() === 0;
        var wasEmpty = objectId === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = __text("name");
        objectDetail = __text("detail");
        objectEnable = JChannel.asBool(object.value("enable"));
        objectSync = JChannel.asBool(object.value("sync"));
        objectConnector = __num("connector");
        objectConnectorView = objectConnector === 0 ? "" : __text("connector");
        objectAddress = Math.max(0, __num("address"));
        objectMode = __num("mode");
        objectOrientations = __num("orientations");
        objectDirection = __num("direction");
        objectAuthorize = __num("authorize");
        objectSample = __num("sample");
        objectSampleView = objectSample === 0 ? "" : __text("sample");
        objectEntry = __num("entry");
        objectEntryView = objectEntry === 0 ? "" : __text("entry");
        objectExit = __num("exit");
        objectExitView = objectExit === 0 ? "" : __text("exit");
        objectAttendance = __num("attendance");
        objectInversion = JChannel.asBool(object.value("inversion"));
        objectEnableAttendance = __text("enable_attendance");
        objectEmMarines = __num("emmarine");
        objectBles = __num("ble");
        objectFingers = __num("fingers");
        objectRetinas = __num("retina");
        objectPasswords = __num("password");
        __openLists();
        updateDialog();
        __reportLoaded(wasEmpty);
    }

    // The page's row waits for the record until it has its id.
    function __reportLoaded(wasEmpty) {
        if (wasEmpty && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("Controllers", objectId);
    }

    function __openLists() {
        if (objectServer <= 0 || !__hasProvider())
            return;
        if (!samplesModel)
            samplesModel = provider.sectionModelCached("Samples", objectServer);
        if (!connectorsModel)
            connectorsModel = provider.sectionModelCached("Connectors", objectServer);
        if (!areasEntry)
            areasEntry = provider.sectionModelCached("Areas", objectServer);
        if (!areasExit)
            areasExit = provider.sectionModelCached("Areas", objectServer);
        if (!connectorItem)
            connectorItem = provider.createItem("Connectors", objectServer, connectorsModel);
        if (objectId > 0 && !timeZonesModel)
            timeZonesModel = provider.treeModelServerOnce("TimeZones", objectServer, { ":controller": objectId });
        if (objectId > 0 && !objectCells) {
            objectCells = provider.createList("Cells", objectServer, {});
            objectCellsUsing = provider.createList("CellsUsing", objectServer, { ":controller": objectId });
        }
    }

    function updateDialog() {
        __save.activate();
        __name.value = objectName;
        __detail.value = objectDetail;
        __active.value = objectEnable;
        __sync.value = objectSync;
        __sample.value = objectSample;
        __sample.view = objectSampleView;
        __connector.value = objectConnector;
        __connector.view = objectConnectorView;
        __address.value = String(objectAddress);
        loginTyped = passwordTyped = false;
        __login.value = "";
        __password.value = "";
        __direction.setValue(objectDirection === 2 ? 2 : 1);
        __entryZone.value = objectEntry;
        __entryZone.view = objectEntryView;
        __exitZone.value = objectExit;
        __exitZone.view = objectExitView;
        __inversion.value = objectInversion;
        __mode.value = objectMode;
        updateAttendancesList();
        __authenticators.channelId = objectId;
        __authenticators.enableEmMarine = objectEmMarines > 0;
        __authenticators.countEmMarine = objectEmMarines;
        __authenticators.enableBle = objectBles > 0;
        __authenticators.countBle = objectBles;
        __authenticators.enableFingers = objectFingers > 0;
        __authenticators.countFingers = objectFingers;
        __authenticators.enableRetina = objectRetinas > 0;
        __authenticators.countRetina = objectRetinas;
        __authenticators.enablePassword = objectPasswords > 0;
        __authenticators.countPassword = objectPasswords;
        __authenticators.objectCells = objectCells;
        __authenticators.objectCellsUsing = objectCellsUsing;
        __authenticators.start();
    }

    function updateAttendancesList() {
        __attendancesModel.clear();
        var codes = JControllers.allowedAttendances(objectEnableAttendance);
        var chosen = -1;
        for (var i = 0; i < codes.length; ++i) {
            __attendancesModel.append({ itemView: qsTranslate("Controllers", JControllers.attendanceText(codes[i])),
                                        itemIcon: "../../Images/Icons/White/True.svg", itemValue: codes[i] });
            if (chosen < 0 && (objectAttendance === 0 || codes[i] === objectAttendance))
                chosen = i;
        }
        if (chosen >= 0) {
            __attendance.value = codes[chosen];
            __attendance.view = qsTranslate("Controllers", JControllers.attendanceText(codes[chosen]));
        } else {
            __attendance.value = objectAttendance;
            __attendance.view = "";
        }
    }

    function __number(text) {
        var value = Math.floor(Number(text));
        return isNaN(value) ? 0 : value;
    }

    function controllerParams() {
        var fields = __hasProvider() ? provider.createParams() : {};
        var isNew = object.id() === 0;
        fields[":name"] = __name.value;
        fields[":detail"] = __detail.value;
        fields[":sample"] = __sample.value;
        fields[":connector"] = objectConnector;
        fields[":address"] = Math.max(0, __number(__address.value));
        fields[":mode"] = isNew ? 1 : __mode.value;
        if (isNew || loginTyped)
            fields[":login"] = __login.value;
        if (isNew || passwordTyped)
            fields[":pass"] = __password.value;
        fields[":enable"] = __active.value;
        fields[":sync"] = __sync.value;
        fields[":direction"] = isNew ? 1 : __direction.value;
        fields[":entry"] = __entryZone.value;
        fields[":exit"] = __exitZone.value;
        fields[":attendance"] = __attendance.value;
        fields[":inversion"] = __inversion.value;
        return fields;
    }

    function saveController() {
        if (!object)
            return false;
        var fields = controllerParams();
        if (object.id() === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = object.id();
            object.updateRecord(fields);
        }
        return true;
    }

    // "Create" inserts the connector first; the controller follows once the
    // connector has its id.
    function save() {
        if (!object)
            return false;
        if (!creating)
            return saveController();
        if (!connectorItem)
            return false;
        connectorPending = true;
        connectorItem.insertRecord({ ":type": __type.value, ":point": __point.value,
                                     ":rate": __number(__rate.value), ":enable": true });
        return true;
    }

    function __connectorInserted() {
        if (!connectorPending || !connectorItem || connectorItem.id() <= 0)
            return;
        connectorPending = false;
        if (objectConnector !== 0)
            return;
        objectConnector = connectorItem.id();
        saveController();
    }

    function deleteController() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    function command(operation) {
        if (object && objectId > 0)
            object.execute(operation, { "controller": objectId });
    }

    function __release() {
        var lists = [samplesModel, connectorsModel, areasEntry, areasExit, timeZonesModel, objectCells,
                     objectCellsUsing, connectorItem];
        __authenticators.objectCells = null;
        __authenticators.objectCellsUsing = null;
        for (var i = 0; i < lists.length; ++i)
            JBase.deleteObject(lists[i]);
        samplesModel = connectorsModel = areasEntry = areasExit = timeZonesModel = null;
        objectCells = objectCellsUsing = connectorItem = null;
        var item = object;
        object = null;
        JBase.deleteObject(item);
    }

    Connections {
        target: controllerEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { controllerEditor.onObjectUpdated(); }
    }
    Connections {
        target: controllerEditor.connectorItem
        ignoreUnknownSignals: true
        function onUpdated() { controllerEditor.__connectorInserted(); }
    }
    Connections {
        target: controllerEditor.timeZonesModel
        ignoreUnknownSignals: true
        function onUpdated() { __timeZonesTree.refresh(); }
    }
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { controllerEditor.__release(); }
    }

    ListModel { id: __attendancesModel }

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
                    onClicked: controllerEditor.save()
                }
                ButtonIcon {
                    id: __delete
                    objectName: "deleteButton"
                    width: 23
                    height: 23
                    visible: controllerEditor.stored
                    buttonImage: "../../Images/Icons/Grey/delete.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: controllerEditor.deleteController()
                }
                ButtonIcon {
                    id: __entryDoor
                    objectName: "entryDoorButton"
                    width: 23
                    height: 23
                    visible: controllerEditor.stored
                    buttonImage: "../../Images/Icons/White/Entry.svg"
                    imageColor: JBase.ColorWhite
                    buttonColor: JBase.ColorGrey
                    onClicked: controllerEditor.command("openDoorEntry(params)")
                }
                ButtonIcon {
                    id: __exitDoor
                    objectName: "exitDoorButton"
                    width: 23
                    height: 23
                    visible: controllerEditor.stored
                    buttonImage: "../../Images/Icons/White/Exit.svg"
                    imageColor: JBase.ColorWhite
                    buttonColor: JBase.ColorGrey
                    onClicked: controllerEditor.command("openDoorExit(params)")
                }
                ButtonIcon {
                    id: __syncButton
                    objectName: "syncButton"
                    width: 23
                    height: 23
                    visible: controllerEditor.stored && !controllerEditor.objectSync
                    buttonImage: "../../Images/Icons/Grey/sync_grey.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: controllerEditor.command("sync(params)")
                }
                ButtonIcon {
                    id: __clearButton
                    objectName: "clearButton"
                    width: 23
                    height: 23
                    visible: controllerEditor.stored && !controllerEditor.objectSync
                    buttonImage: "../../Images/Icons/Grey/clear_grey.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: controllerEditor.command("clear(params)")
                }
            }
            Kit.TextEdit {
                id: __name
                objectName: "nameField"
                width: parent.width
                label: qsTr("Name")
                labelWidth: 110
                placeholder: qsTr("inter controller name")
                controller.notNull: true
            }
            Row {
                spacing: 10
                Check { id: __active; objectName: "activeCheck"; width: 120; caption: qsTr("Active") }
                Check { id: __sync; objectName: "syncCheck"; width: 120; caption: qsTr("Autosync") }
            }

            EditorHeader { text: qsTr("Characteristics") }
            Kit.TextEdit {
                id: __detail
                objectName: "detailField"
                width: parent.width
                label: qsTr("Detail")
                labelWidth: 110
                placeholder: qsTr("Empty")
            }
            ComboBox {
                id: __sample
                objectName: "sampleBox"
                width: parent.width
                label: qsTr("Sample")
                labelWidth: 110
                placeholder: qsTr("Empty sample")
                icon: "../../Images/Icons/White/Controllers.svg"
                type: ComboBox.ListTypes.Tree
                treeModel: controllerEditor.samplesModel
                treeComponent: __samplesTree
                onChanged: {
                    controllerEditor.objectSample = value;
                    controllerEditor.objectSampleView = view;
                }
            }

            EditorHeader { text: qsTr("Connection settings") }
            DipSwitch {
                id: __connection
                objectName: "connectionSwitch"
                width: parent.width
                label: qsTr("Connection")
                labelWidth: 110
                firstText: QT_TRANSLATE_NOOP("DipSwitch", "Select")
                firstIcon: "../../Images/Icons/White/select.svg"
                secondText: QT_TRANSLATE_NOOP("DipSwitch", "Create")
                secondIcon: "../../Images/Icons/White/New.svg"
            }
            DipSwitch {
                id: __type
                objectName: "typeSwitch"
                width: parent.width
                visible: controllerEditor.creating
                label: qsTr("Type")
                labelWidth: 110
                firstText: QT_TRANSLATE_NOOP("DipSwitch", "COM port")
                firstIcon: "../../Images/Icons/White/Uart.svg"
                secondText: QT_TRANSLATE_NOOP("DipSwitch", "Ethernet")
                secondIcon: "../../Images/Icons/White/Tcp.svg"
            }
            Kit.TextEdit {
                id: __point
                objectName: "pointField"
                width: parent.width
                visible: controllerEditor.creating
                label: controllerEditor.serial ? qsTr("Port") : qsTr("Host")
                labelWidth: 110
                placeholder: qsTr("Empty")
            }
            Kit.TextEdit {
                id: __rate
                objectName: "rateField"
                width: parent.width
                visible: controllerEditor.creating
                label: controllerEditor.serial ? qsTr("Boudrate") : qsTr("Port")
                labelWidth: 110
                placeholder: qsTr("Empty")
                validator: IntValidator { bottom: 0 }
            }
            ComboBox {
                id: __connector
                objectName: "connectorBox"
                width: parent.width
                visible: !controllerEditor.creating
                label: qsTr("Connector")
                labelWidth: 110
                placeholder: qsTr("Empty")
                icon: controllerEditor.serial ? "../../Images/Icons/White/Uart.svg" : "../../Images/Icons/White/Tcp.svg"
                type: ComboBox.ListTypes.Tree
                treeModel: controllerEditor.connectorsModel
                treeComponent: __connectorsTree
                onChanged: {
                    controllerEditor.objectConnector = value;
                    controllerEditor.objectConnectorView = view;
                }
            }
            Kit.TextEdit {
                id: __address
                objectName: "addressField"
                width: parent.width
                label: qsTr("Address")
                labelWidth: 110
                placeholder: qsTr("Empty")
                validator: IntValidator { bottom: 0 }
            }
            Kit.TextEdit {
                id: __login
                objectName: "loginField"
                width: parent.width
                visible: controllerEditor.objectAuthorize === 1
                label: qsTr("Login")
                labelWidth: 110
                placeholder: qsTr("Empty")
                onChanged: controllerEditor.loginTyped = true
            }
            Kit.TextEdit {
                id: __password
                objectName: "passwordField"
                width: parent.width
                visible: controllerEditor.objectAuthorize === 1
                label: qsTr("Password")
                labelWidth: 110
                placeholder: qsTr("Empty")
                echoMode: TextInput.Password
                onChanged: controllerEditor.passwordTyped = true
            }

            EditorHeader {
                id: __passes
                objectName: "passesHeader"
                visible: controllerEditor.objectSample > 0 && controllerEditor.stored
                text: qsTr("Passes")
            }
            DipSwitch {
                id: __direction
                objectName: "directionSwitch"
                width: parent.width
                visible: controllerEditor.objectOrientations === 1
                label: qsTr("Direction")
                labelWidth: 110
                firstText: QT_TRANSLATE_NOOP("DipSwitch", "Entry")
                firstIcon: "../../Images/Icons/White/Entry.svg"
                secondText: QT_TRANSLATE_NOOP("DipSwitch", "Exit")
                secondIcon: "../../Images/Icons/White/Exit.svg"
            }
            ComboBox {
                id: __entryZone
                objectName: "entryZoneBox"
                width: parent.width
                visible: JControllers.entryZoneShown(controllerEditor.objectOrientations, controllerEditor.shownDirection)
                label: qsTr("Entry zone")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: controllerEditor.areasEntry
            }
            ComboBox {
                id: __exitZone
                objectName: "exitZoneBox"
                width: parent.width
                visible: JControllers.exitZoneShown(controllerEditor.objectOrientations, controllerEditor.shownDirection)
                label: qsTr("Exit zone")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: controllerEditor.areasExit
            }
            Check {
                id: __inversion
                objectName: "inversionCheck"
                width: 200
                visible: controllerEditor.objectOrientations === 2
                caption: qsTr("Direct inversion")
            }

            EditorHeader { visible: controllerEditor.stored; text: qsTr("Time zones") }
            Item {
                id: __timeZones
                objectName: "timeZonesView"
                width: parent.width
                height: 150
                visible: controllerEditor.stored
                Common.TreeWidget {
                    id: __timeZonesTree
                    model: controllerEditor.timeZonesModel
                    rowDelegate: Qt.resolvedUrl("../Delegates/TimeZones.qml")
                }
            }
        }
    }

    Column {
        x: __scroll.width + 11
        y: 10
        width: 280
        spacing: 8
        visible: controllerEditor.stored

        EditorHeader { text: qsTr("Controller mode") }
        Modes {
            id: __mode
            objectName: "modeSelector"
            width: parent.width
        }
        EditorHeader { text: qsTr("Attendance") }
        SelectList {
            id: __attendance
            objectName: "attendanceList"
            width: parent.width
            emptyText: qsTr("Default")
            typeIcon: "../../Images/Icons/White/True.svg"
            listModel: __attendancesModel
            listHeight: 27 * (__attendancesModel.count + 1)
        }
        EditorHeader { text: qsTr("Authentificator`s type") }
        AuthenticatorsSettings {
            id: __authenticators
            width: parent.width
            server: controllerEditor.objectServer
            ownerKey: ":controller"
        }
    }

    Component {
        id: __samplesTree
        Common.TreeWidget {
            objectName: "popupComponent"
            rowDelegate: Qt.resolvedUrl("../Delegates/Samples.qml")
        }
    }
    Component {
        id: __connectorsTree
        Common.TreeWidget {
            objectName: "popupComponent"
            rowDelegate: Qt.resolvedUrl("../Delegates/Connectors.qml")
        }
    }
}
