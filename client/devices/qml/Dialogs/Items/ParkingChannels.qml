import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one parking gate: its cameras and zones, time-outs and
// access mode, and the buttons that open it for entry or exit.
Item {
    id: gateEditor

    property var object: null
    property var areasEntry: null
    property var areasExit: null
    property var camerasEntry: null
    property var camerasExit: null

    property int objectId: 0
    property int objectServer: 0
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
    property int objectTimeoutOpen: 0
    property int objectTimeoutClose: 0
    property bool objectEnable: false
    property bool objectInverse: false

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias saveButton: __save
    readonly property alias entryButton: __entryGate
    readonly property alias exitButton: __exitGate
    readonly property alias deviceField: __device
    readonly property alias entryCameraBox: __entryCamera
    readonly property alias exitCameraBox: __exitCamera
    readonly property alias entryZoneBox: __entryZone
    readonly property alias exitZoneBox: __exitZone
    readonly property alias inversionSwitch: __inversion
    readonly property alias openField: __open
    readonly property alias closeField: __close
    readonly property alias modeSwitch: __mode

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
    function __hasProvider() { return typeof provider !== "undefined" && provider; }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasEmpty = objectId === 0;
        objectId = object.id();
        objectServer = object.server();
        if (objectId > 0 && objectServer > 0) {
            objectName = __text("name");
            objectNumber = __num("number");
            objectDevice = __num("device");
            objectDeviceView = __text("device");
            objectEntryCamera = __num("entrycamera");
            objectEntryCameraView = objectEntryCamera === 0 ? "" : __text("entrycamera");
            objectExitCamera = __num("exitcamera");
            objectExitCameraView = objectExitCamera === 0 ? "" : __text("exitcamera");
            objectEntry = __num("entry");
            objectEntryView = objectEntry === 0 ? "" : __text("entry");
            objectExit = __num("exit");
            objectExitView = objectExit === 0 ? "" : __text("exit");
            objectMode = __num("mode");
            objectTimeoutOpen = __num("open_timeout");
            objectTimeoutClose = __num("close_timeout");
            objectEnable = JChannel.asBool(object.value("enable"));
            objectInverse = JChannel.asBool(object.value("inverse"));
        }
        if (objectServer > 0 && __hasProvider()) {
            if (!areasEntry)
                areasEntry = provider.sectionModelCached("Areas", objectServer);
            if (!areasExit)
                areasExit = provider.sectionModelCached("Areas", objectServer);
            if (!camerasEntry)
                camerasEntry = provider.sectionModelCached("VideoServerChannels", objectServer);
            if (!camerasExit)
                camerasExit = provider.sectionModelCached("VideoServerChannels", objectServer);
        }
        updateDialog();
        if (wasEmpty && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("ParkingChannels", objectId);
    }

    function updateDialog() {
        __save.activate();
        __name.value = objectName;
        __active.value = objectEnable;
        __device.value = objectDeviceView;
        var pickers = [[__entryCamera, objectEntryCamera, objectEntryCameraView],
                       [__exitCamera, objectExitCamera, objectExitCameraView],
                       [__entryZone, objectEntry, objectEntryView], [__exitZone, objectExit, objectExitView]];
        for (var i = 0; i < pickers.length; ++i) {
            pickers[i][0].value = pickers[i][1];
            pickers[i][0].view = pickers[i][2];
        }
        __open.value = String(objectTimeoutOpen);
        __close.value = String(objectTimeoutClose);
        __mode.value = Math.min(3, Math.max(1, objectMode + 1));
        __inversion.value = objectInverse;
    }

    function __number(text) {
        var value = Math.floor(Number(text));
        return isNaN(value) ? 0 : value;
    }

    // The required fields: the name and a close time-out above 0.
    function __filled() {
        if (__name.value.trim() === "" || __number(__close.value) <= 0)
            return false;
        if (typeof editView !== "undefined" && editView && typeof editView.checkItems === "function")
            return editView.checkItems();
        return true;
    }

    function params() {
        return { ":name": __name.value, ":number": objectNumber, ":device": objectDevice,
                 ":entry": __entryZone.value, ":exit": __exitZone.value,
                 ":entrycamera": __entryCamera.value, ":exitcamera": __exitCamera.value,
                 ":mode": __mode.value - 1, ":close_timeout": __number(__close.value),
                 ":open_timeout": __number(__open.value), ":enable": __active.value,
                 ":inverse": __inversion.value ? 1 : 0 };
    }

    function save() {
        if (!object)
            return false;
        if (!__filled()) {
            if (__hasProvider())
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

    function openGate(direction) {
        if (object && objectId > 0)
            object.execute(direction === 1 ? "openGateEntry(params)" : "openGateExit(params)",
                           { "channel": objectId, "direction": direction });
    }

    function __release() {
        var lists = [areasEntry, areasExit, camerasEntry, camerasExit];
        for (var i = 0; i < lists.length; ++i)
            JBase.deleteObject(lists[i]);
        areasEntry = areasExit = camerasEntry = camerasExit = null;
        var item = object;
        object = null;
        JBase.deleteObject(item);
    }

    Connections {
        target: gateEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { gateEditor.onObjectUpdated(); }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { gateEditor.__release(); }
    }

    Flickable {
        id: __scroll
        width: parent.width - 280 - 11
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
                    onClicked: gateEditor.save()
                }
                ButtonIcon {
                    id: __entryGate
                    objectName: "entryButton"
                    width: 23
                    height: 23
                    buttonImage: "../../Images/Icons/White/Entry.svg"
                    imageColor: JBase.ColorWhite
                    buttonColor: JBase.ColorGrey
                    onClicked: gateEditor.openGate(1)
                }
                ButtonIcon {
                    id: __exitGate
                    objectName: "exitButton"
                    width: 23
                    height: 23
                    buttonImage: "../../Images/Icons/White/Exit.svg"
                    imageColor: JBase.ColorWhite
                    buttonColor: JBase.ColorGrey
                    onClicked: gateEditor.openGate(0)
                }
            }
            Kit.TextEdit {
                id: __name
                objectName: "nameField"
                width: parent.width
                label: qsTr("Name")
                labelWidth: 110
                placeholder: qsTr("inter channel name")
                controller.notNull: true
            }
            Check { id: __active; objectName: "activeCheck"; width: 120; caption: qsTr("Active") }

            EditorHeader { text: qsTr("Characteristics") }
            Kit.TextEdit {
                id: __device
                objectName: "deviceField"
                width: parent.width
                readOnly: true
                label: qsTr("Device")
                labelWidth: 110
                placeholder: qsTr("Empty")
            }

            EditorHeader { text: qsTr("Video settings") }
            ComboBox {
                id: __entryCamera
                width: parent.width
                label: qsTr("Entry camera")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: gateEditor.camerasEntry
            }
            ComboBox {
                id: __exitCamera
                width: parent.width
                label: qsTr("Exit camera")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: gateEditor.camerasExit
            }

            EditorHeader { text: qsTr("Visit settings") }
            ComboBox {
                id: __entryZone
                width: parent.width
                label: qsTr("Entry zone")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: gateEditor.areasEntry
            }
            ComboBox {
                id: __exitZone
                width: parent.width
                label: qsTr("Exit zone")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: gateEditor.areasExit
            }
            EditorSwitch { id: __inversion; objectName: "inversionSwitch"; caption: qsTr("Inversion"); onText: qsTr("Yes"); offText: qsTr("No") }

            EditorHeader { text: qsTr("Timeouts") }
            Kit.TextEdit {
                id: __open
                objectName: "openField"
                width: parent.width
                label: qsTr("Open")
                labelWidth: 110
                placeholder: qsTr("Empty")
                validator: IntValidator { bottom: 0 }
            }
            Kit.TextEdit {
                id: __close
                objectName: "closeField"
                width: parent.width
                label: qsTr("Close")
                labelWidth: 110
                placeholder: qsTr("Empty")
                validator: IntValidator { bottom: 0 }
                controller.notNull: true
            }
        }
    }

    Column {
        x: __scroll.width + 11
        y: 10
        width: 280
        spacing: 8
        EditorHeader { text: qsTr("Access mode") }
        TripleSwitch {
            id: __mode
            objectName: "modeSwitch"
            width: parent.width
            caption: ""
            textHCenter: true
            firstText: "Normal"
            secondText: "Block"
            thirdText: "Free"
        }
    }
}
