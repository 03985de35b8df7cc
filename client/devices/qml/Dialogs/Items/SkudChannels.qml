import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Controls"

// The editor of one access channel: its settings, the door buttons, the
// controller mode, the authenticator cells and the live state list.
Item {
    id: channelEditor

    property var object: null
    property var channelItem: null
    property var objectCells: null
    property var objectCellsUsing: null
    property var areasEntry: null
    property var areasExit: null
    property var camerasEntry: null
    property var camerasExit: null
    property bool areasAllowed: false
    property bool videoAllowed: false

    property int objectServer: 0
    property int objectId: 0
    property string objectName: ""
    property int objectNumber: 0
    property int objectDevice: 0
    property string objectDeviceView: ""
    property int objectEntryCamera: 0
    property string objectEntryCameraView: ""
    property int objectExitCamera: 0
    property string objectExitCameraView: ""
    property int objectEntry: 0
    property string objectEntryView: ""
    property int objectExit: 0
    property string objectExitView: ""
    property int objectMode: 0
    property int objectRegime: 0
    property int objectLockType: 0
    property int objectTimeoutOpen: 0
    property int objectTimeoutClose: 0
    property int objectTimeoutCloseHandicap: 0
    property int objectTimeoutLock: 0
    property int objectTimeoutLockHandicap: 0
    property int objectEmMarines: 0
    property int objectBles: 0
    property int objectFingers: 0
    property int objectRetinas: 0
    property int objectPasswords: 0
    property string objectAttendance: ""
    property bool objectEnable: false
    property bool objectHandicap: false
    property bool objectInverse: false
    property int objectLockRelay: 0
    property bool objectAntipassbackEnable: false
    property bool objectAntipassback: false
    property int objectCardLength: 6
    property int objectPassType: 1
    property var objectLockTypes: [1]

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias attendance: __attendance
    readonly property alias attendanceModel: __attendanceModel
    readonly property alias lockType: __lockType
    readonly property alias lockTypeModel: __lockTypeModel
    readonly property alias antipassback: __antipassback
    readonly property alias antipassbackRow: __antipassback
    readonly property alias inversion: __inversion
    readonly property alias relay: __relay
    readonly property alias passType: __passType
    readonly property alias controllerMode: __mode
    readonly property alias entryCamera: __entryCamera
    readonly property alias exitCamera: __exitCamera
    readonly property alias entryZone: __entryZone
    readonly property alias exitZone: __exitZone
    readonly property alias closeTimeout: __close
    readonly property alias closeHandicap: __closeHandicap
    readonly property alias lockTimeout: __lock
    readonly property alias lockHandicap: __lockHandicap
    readonly property alias closeHandicapRow: __closeHandicap
    readonly property alias lockHandicapRow: __lockHandicap
    readonly property alias stateList: __states
    readonly property alias authenticators: __authenticators
    readonly property alias codeLabel: __code
    readonly property alias saveButton: __save
    readonly property alias entryButton: __entryDoor
    readonly property alias exitButton: __exitDoor

    width: 700
    height: 650

    // The regime and lock type names the option lists show.
    readonly property var optionTexts: [QT_TR_NOOP("Default"), QT_TR_NOOP("RFID"), QT_TR_NOOP("Fingerprint"),
        QT_TR_NOOP("Face"), QT_TR_NOOP("RFID + fingerprint"), QT_TR_NOOP("RFID + password"), QT_TR_NOOP("RFID + face"),
        QT_TR_NOOP("Fingerprint + face"), QT_TR_NOOP("RFID + fingerprint + face"), QT_TR_NOOP("Mechanical"),
        QT_TR_NOOP("Magnetic"), QT_TR_NOOP("Turnstile"), QT_TR_NOOP("Barrier")]

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function __isExist() { return objectId > 0 && objectServer > 0; }

    function __num(field) {
        var value = Number(object.link(field));
        return isNaN(value) ? 0 : value;
    }
    function __text(field) {
        var value = object.view(field);
        return value === undefined || value === null ? "" : String(value);
    }
    function __bool(field) { return JChannel.asBool(object.value(field)); }
    function __has(name) { return typeof provider !== "undefined" && provider; }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasEmpty = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        areasAllowed = objectServer > 0 && __has() ? provider.isAvailable(objectServer, "Areas") : false;
        videoAllowed = objectServer > 0 && __has() ? provider.isAvailable(objectServer, "VideoServerDevices") : false;
        if (objectServer > 0 && objectId > 0) {
            if (areasAllowed && !areasEntry && __has()) {
                areasEntry = provider.sectionModelCached("Areas", objectServer);
                areasExit = provider.sectionModelCached("Areas", objectServer);
            }
            if (videoAllowed && !camerasEntry && __has()) {
                camerasEntry = provider.sectionModelCached("VideoServerChannels", objectServer);
                camerasExit = provider.sectionModelCached("VideoServerChannels", objectServer);
            }
            if (!channelItem && typeof editView !== "undefined" && editView && typeof editView.treeModel === "function") {
                var tree = editView.treeModel();
                if (tree && typeof tree.skudChannelsCollectionItem === "function")
                    channelItem = tree.skudChannelsCollectionItem(objectServer, objectId);
            }
            if (!objectCells && __has()) {
                objectCells = provider.createList("Cells", objectServer, {});
                objectCellsUsing = provider.createList("CellsUsing", objectServer, { ":channel": objectId });
            }
            objectName = __text("name");
            objectNumber = __num("number");
            objectDevice = __num("device");
            objectDeviceView = __text("device");
            objectEntryCamera = __num("entrycamera");
            objectEntryCameraView = __text("entrycamera");
            objectExitCamera = __num("exitcamera");
            objectExitCameraView = __text("exitcamera");
            objectEntry = __num("entry");
            objectEntryView = __text("entry");
            objectExit = __num("exit");
            objectExitView = __text("exit");
            objectMode = __num("mode");
            objectRegime = __num("regime");
            objectTimeoutOpen = __num("open_timeout");
            objectTimeoutClose = __num("close_timeout");
            objectTimeoutCloseHandicap = __num("close_timeout_handicap");
            objectTimeoutLock = __num("lock_timeout");
            objectTimeoutLockHandicap = __num("lock_timeout_handicap");
            objectEmMarines = __num("emmarine_count");
            objectBles = __num("ble_count");
            objectFingers = __num("fingers_count");
            objectRetinas = __num("retina_count");
            objectPasswords = __num("password_count");
            objectAttendance = __text("attendance");
            objectEnable = __bool("enable");
            objectHandicap = __bool("handicap");
            objectInverse = __bool("inverse");
            objectLockRelay = __num("lock_relay");
            objectAntipassbackEnable = __bool("antipassback_enable");
            objectAntipassback = objectAntipassbackEnable && __bool("antipassback");
            objectCardLength = object.link("card_length") === undefined ? 6 : __num("card_length");
            objectPassType = __num("pass_type") === 0 ? 1 : __num("pass_type");
            objectLockTypes = JChannel.allowedLockTypes(__text("locktypes"));
            objectLockType = JChannel.checkedLockType(__num("lock_type"), objectLockTypes);
        }
        updateControls();
        if (wasEmpty && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("SkudChannels", objectId);
    }

    function updateControls() {
        __lockTypeModel.clear();
        var locks = JChannel.lockTypeEntries(objectLockTypes);
        for (var i = 0; i < locks.length; ++i)
            __lockTypeModel.append(locks[i]);
        __code.text = qsTr("Code") + qsTr(": ") + objectId;
        __name.inputText = objectName;
        __active.value = objectEnable;
        __passType.value = Math.min(3, Math.max(1, objectPassType));
        __attendanceModel.clear();
        var regimes = JChannel.attendanceEntries(objectAttendance);
        var shown = "";
        for (var k = 0; k < regimes.length; ++k) {
            __attendanceModel.append(regimes[k]);
            if ((objectRegime === 0 && k === 0) || regimes[k].itemValue === objectRegime)
                shown = regimes[k].itemView;
        }
        __attendance.view = shown === "" ? "" : qsTr(shown);
        __attendance.value = objectRegime;
        __close.inputText = objectId > 0 ? String(objectTimeoutClose) : "";
        __closeHandicap.inputText = objectId > 0 ? String(objectTimeoutCloseHandicap) : "";
        __lock.inputText = objectId > 0 ? String(objectTimeoutLock) : "";
        __lockHandicap.inputText = objectId > 0 ? String(objectTimeoutLockHandicap) : "";
        __mode.value = Math.min(2, Math.max(0, objectMode));
        __entryCamera.value = objectEntryCamera;
        __entryCamera.view = objectEntryCameraView;
        __exitCamera.value = objectExitCamera;
        __exitCamera.view = objectExitCameraView;
        __entryZone.value = objectEntry;
        __entryZone.view = objectEntryView;
        __exitZone.value = objectExit;
        __exitZone.view = objectExitView;
        __inversion.value = objectInverse;
        __relay.value = objectLockRelay !== 0;
        __antipassback.value = objectAntipassback;
        __lockType.value = objectLockType;
        __lockType.view = JChannel.LockTypes[objectLockType] ? qsTr(JChannel.LockTypes[objectLockType][0]) : "";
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
        __save.activate();
    }

    // The required fields: the name, the relay and lock type (always chosen),
    // the close and the lock timeout.
    function __filled() {
        if (__name.inputText.trim() === "" || __close.inputText.trim() === "" || __lock.inputText.trim() === "")
            return false;
        if (isNaN(Number(__close.inputText)) || isNaN(Number(__lock.inputText)) || __lockType.value <= 0)
            return false;
        if (typeof editView !== "undefined" && editView && typeof editView.checkItems === "function")
            return editView.checkItems();
        return true;
    }

    function __number(input) {
        var value = Number(input.inputText);
        return isNaN(value) ? 0 : value;
    }

    function params() {
        return { ":name": __name.inputText.trim(), ":number": objectNumber, ":device": objectDevice,
                 ":entry_camera": __entryCamera.value, ":exit_camera": __exitCamera.value,
                 ":entry": __entryZone.value, ":exit": __exitZone.value, ":mode": __mode.value,
                 ":inverse": __inversion.value ? 1 : 0, ":regime": __attendance.value,
                 ":open_timeout": objectTimeoutOpen, ":close_timeout": __number(__close),
                 ":close_timeout_handicap": __number(__closeHandicap), ":lock_timeout": __number(__lock),
                 ":lock_timeout_handicap": __number(__lockHandicap), ":lock_relay": __relay.value ? 1 : 0,
                 ":lock_type": __lockType.value,
                 ":antipassback": objectAntipassbackEnable && __antipassback.value ? 1 : 0,
                 ":enable": __active.value, ":card_length": objectCardLength, ":pass_type": __passType.value };
    }

    function save() {
        if (!object)
            return false;
        if (!__filled()) {
            if (typeof provider !== "undefined" && provider)
                provider.dataProvider().showMessage(2, qsTr("Device channel`s save error..."),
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
        return true;
    }

    // The door buttons go through the record, whether the channel is enabled or not.
    function openDoor(direction) {
        if (!object || objectId <= 0)
            return;
        object.execute(direction === 1 ? "openDoorEntry(params)" : "openDoorExit(params)",
                       { "channel": objectId, "direction": direction });
    }

    function __release() {
        var lists = [objectCells, objectCellsUsing, areasEntry, areasExit, camerasEntry, camerasExit, object];
        for (var i = 0; i < lists.length; ++i)
            if (lists[i] && typeof lists[i].deleteThis === "function")
                lists[i].deleteThis();
        objectCells = objectCellsUsing = areasEntry = areasExit = camerasEntry = camerasExit = null;
        object = null;
        channelItem = null;
    }

    Connections {
        target: channelEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { channelEditor.onObjectUpdated(); }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { channelEditor.__release(); }
    }

    ListModel { id: __attendanceModel }
    ListModel { id: __lockTypeModel }

    Flickable {
        id: __scroll
        x: 0
        width: 700 - 280 - 11
        height: parent.height
        contentHeight: Math.max(parent.height - 20, 750)
        clip: true

        Column {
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
                    onClicked: channelEditor.save()
                }
                ButtonIcon {
                    id: __entryDoor
                    objectName: "entryDoorButton"
                    width: 23
                    height: 23
                    buttonImage: "../../Images/Icons/White/Entry.svg"
                    imageColor: JBase.ColorWhite
                    buttonColor: JBase.ColorGrey
                    onClicked: channelEditor.openDoor(1)
                }
                ButtonIcon {
                    id: __exitDoor
                    objectName: "exitDoorButton"
                    width: 23
                    height: 23
                    buttonImage: "../../Images/Icons/White/Exit.svg"
                    imageColor: JBase.ColorWhite
                    buttonColor: JBase.ColorGrey
                    onClicked: channelEditor.openDoor(0)
                }
                Input {
                    id: __name
                    width: 150
                    height: 25
                    placeholderText: "inter channel name"
                }
                Check {
                    id: __active
                    width: 70
                    caption: qsTr("Active")
                }
            }
            Text {
                id: __code
                width: parent.width
                horizontalAlignment: Text.AlignRight
                font.pixelSize: 11
                color: JBase.ColorDisable
            }

            EditorHeader { text: qsTr("Characteristics") }
            EditorLine { caption: qsTr("Device"); text: channelEditor.objectDeviceView === "" ? qsTr("Empty") : channelEditor.objectDeviceView }

            EditorHeader { text: qsTr("Video settings") }
            // Without the right to the section the pickers are disabled and
            // keep their values, which are written back.
            ComboBox {
                id: __entryCamera
                objectName: "entryCamera"
                width: parent.width
                label: qsTr("Entry camera")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: channelEditor.camerasEntry
                isEnable: channelEditor.videoAllowed
                controller.bypassPosition: 4
            }
            ComboBox {
                id: __exitCamera
                objectName: "exitCamera"
                width: parent.width
                label: qsTr("Exit camera")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: channelEditor.camerasExit
                isEnable: channelEditor.videoAllowed
                controller.bypassPosition: 5
            }

            EditorHeader { text: qsTr("Visit settings") }
            ComboBox {
                id: __entryZone
                objectName: "entryZone"
                width: parent.width
                label: qsTr("Entry zone")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: channelEditor.areasEntry
                isEnable: channelEditor.areasAllowed
                controller.bypassPosition: 6
            }
            ComboBox {
                id: __exitZone
                objectName: "exitZone"
                width: parent.width
                label: qsTr("Exit zone")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: channelEditor.areasExit
                isEnable: channelEditor.areasAllowed
                controller.bypassPosition: 7
            }
            TripleSwitch {
                id: __passType
                width: parent.width
                captionWidth: 110
                caption: "Pass type"
                textHCenter: true
                firstText: "Authorization"
                secondText: "Opening the door"
                thirdText: "Passage sensor"
                firstIcon: "../../Images/Icons/White/Face.svg"
                secondIcon: "../../Images/Icons/White/EventLeftOpen.svg"
                thirdIcon: "../../Images/Icons/White/Controllers.svg"
            }
            EditorSwitch { id: __inversion; objectName: "inversion"; caption: qsTr("Inversion"); onText: qsTr("Yes"); offText: qsTr("No") }
            ComboBox {
                id: __attendance
                width: parent.width
                height: 28
                label: qsTr("Attendance")
                labelWidth: 110
                listModel: __attendanceModel
                controller.bypassPosition: 9
            }
            EditorSwitch {
                id: __antipassback
                objectName: "antipassback"
                visible: channelEditor.objectAntipassbackEnable
                caption: qsTr("Antipassback"); onText: qsTr("Yes"); offText: qsTr("No"); onFirst: false
            }
            EditorSwitch { id: __relay; objectName: "relay"; caption: qsTr("Relay"); onText: qsTr("Normaly open"); offText: qsTr("Normaly close"); onFirst: false }
            ComboBox {
                id: __lockType
                width: parent.width
                height: 28
                label: qsTr("Type")
                labelWidth: 110
                placeholder: qsTr("Enter lock type...")
                listModel: __lockTypeModel
                controller.bypassPosition: 13
            }

            EditorHeader { text: qsTr("Timeouts") }
            EditorInput { id: __close; caption: qsTr("Close") }
            EditorInput { id: __closeHandicap; caption: qsTr("On handicap"); visible: channelEditor.objectHandicap }
            EditorInput { id: __lock; caption: qsTr("Lock") }
            EditorInput { id: __lockHandicap; caption: qsTr("On handicap"); visible: channelEditor.objectHandicap }
        }
    }

    Column {
        x: __scroll.width + 11
        y: 10
        width: 280
        spacing: 8
        EditorHeader { text: qsTr("Controller mode") }
        Modes {
            id: __mode
            width: parent.width
        }
        EditorHeader { text: qsTr("Authentificator`s type") }
        AuthenticatorsSettings {
            id: __authenticators
            width: parent.width
            server: channelEditor.objectServer
        }
        EditorHeader { text: qsTr("States") }
        DoorStateList {
            id: __states
            width: parent.width
            height: 300
            editor: true
            channel: channelEditor.channelItem
        }
    }
}
