import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Visors.js" as JVisors
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one visor: its name, description and operator, the options
// of its page and the access channels (at most four) it watches.
Item {
    id: visorEditor

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property int objectUser: 0
    property string objectName: ""
    property string objectDetail: ""
    property string objectSettings: ""
    property string objectChannels: ""
    property bool isAvailableSkudDevices: false
    property bool isAvailableUsers: false
    property var modelChannels: null
    property var modelUsers: null
    // The chosen channels' record ids, the earliest choice first.
    property var selectedIds: []

    readonly property alias nameField: __name
    readonly property alias detailField: __detail
    readonly property alias userField: __user
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias channelTable: __channels
    readonly property alias channelSearch: __search
    readonly property alias switchSide: __side
    readonly property alias switchAlarmEnable: __alarm
    readonly property alias switchModeEnable: __mode
    readonly property alias switchGroupModeEnable: __groupEnable
    readonly property alias switchGroupMode: __groupMode
    readonly property alias switchOpenEnable: __open
    readonly property alias switchHistoryEnable: __history
    readonly property alias switchVideoRealtimeEnable: __realtime
    readonly property alias swithStreamType: __stream
    readonly property alias switchVideoArchiveEnable: __archive

    width: 500
    height: 900

    function __provider() { return typeof provider !== "undefined" ? provider : null; }
    function __host() { return typeof editView !== "undefined" ? editView : null; }

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function defaultSettings() {
        return { "side": 1, "alarmEnable": 1, "modeEnable": 1, "openEnable": 1, "historyEnable": 1,
                 "videoRealtimeEnable": 1, "videoArchiveEnable": 1, "channels": "" };
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasEmpty = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        var objects = __provider();
        if (objectServer > 0 && objects) {
            isAvailableUsers = objects.isAvailable(objectServer, "Users");
            isAvailableSkudDevices = objects.isAvailable(objectServer, "SkudDevices");
            if (isAvailableSkudDevices && !modelChannels)
                modelChannels = objects.sectionModel("SkudChannels", objectServer, true);
            if (isAvailableUsers && !modelUsers)
                modelUsers = objects.sectionModelCached("Users", objectServer);
        }
        if (objectId > 0 && objectServer > 0) {
            objectUser = object.link("user");
            objectName = JBase.paramView(object, "name");
            objectDetail = JBase.paramView(object, "detail");
            objectSettings = JBase.paramView(object, "settings");
        }
        __name.value = objectName;
        __detail.value = objectDetail;
        __user.value = objectUser;
        __user.view = objectId > 0 ? JBase.paramView(object, "user") : "";
        __save.activate();

        var settings = JVisors.parseSettings(objectSettings, defaultSettings());
        __side.setValue(settings.side);
        __alarm.setValue(settings.alarmEnable === 1 ? 1 : 2);
        __mode.setValue(settings.modeEnable === 1 ? 1 : 2);
        __groupEnable.setValue(settings.groupModeEnable === 1 ? 1 : 2);
        __groupMode.setValue(settings.groupMode === 1 ? 1 : 2);
        __open.setValue(settings.openEnable === 1 ? 1 : 2);
        __history.setValue(settings.historyEnable === 1 ? 1 : 2);
        __realtime.setValue(settings.videoRealtimeEnable === 1 ? 1 : 2);
        __stream.setValue(settings.videoStreamType === 1 ? 2 : 1);
        __archive.setValue(settings.videoArchiveEnable === 1 ? 1 : 2);
        objectChannels = settings.channels === undefined || settings.channels === null ? "" : String(settings.channels);
        markChannels();

        var host = __host();
        if (wasEmpty && objectId > 0 && host && typeof host.loadComplite === "function")
            host.loadComplite("VisorSettings", objectId);
    }

    function __rowId(row) {
        return modelChannels ? modelChannels.itemId(modelChannels.index(row, 0)) : 0;
    }
    function isSelected(id) { return selectedIds.indexOf(id) >= 0; }

    // The channels the list text names, in the table's order.
    function markChannels() {
        var ids = [];
        if (modelChannels) {
            for (var row = 0; row < modelChannels.rowCount(); ++row) {
                var id = __rowId(row);
                if (id > 0 && objectChannels.indexOf("v" + id + "c") >= 0 && ids.indexOf(id) < 0)
                    ids.push(id);
            }
        }
        selectedIds = ids;
    }

    // A click on a row: chosen rows join the end of the list, a chosen row
    // clicked again leaves it; past four, the earliest choice gives way.
    function toggleRow(row) {
        var id = __rowId(row);
        if (id <= 0)
            return;
        var ids = selectedIds.slice();
        var at = ids.indexOf(id);
        if (at >= 0)
            ids.splice(at, 1);
        else
            ids.push(id);
        while (ids.length > 4)
            ids.shift();
        selectedIds = ids;
    }

    function channelsText() {
        var text = "";
        for (var i = 0; i < selectedIds.length; ++i)
            text = "v" + selectedIds[i] + "c," + text;
        return text;
    }

    function settingsObject() {
        var on = function(control) { return control.value === 1 ? 1 : 0; };
        return { "side": __side.value, "alarmEnable": on(__alarm), "modeEnable": on(__mode),
                 "groupModeEnable": on(__groupEnable), "groupMode": __groupMode.value, "openEnable": on(__open),
                 "historyEnable": on(__history), "videoRealtimeEnable": on(__realtime),
                 "videoStreamType": __stream.value - 1, "videoArchiveEnable": on(__archive),
                 "channels": channelsText() };
    }

    function params() {
        var channels = channelsText();
        return { ":name": __name.value.trim(), ":detail": __detail.value, ":user": __user.value,
                 ":channels": channels, ":settings": JSON.stringify(settingsObject()) };
    }

    function __filled() {
        if (__name.value.trim() === "")
            return false;
        var host = __host();
        if (host && typeof host.checkItems === "function")
            return host.checkItems();
        return true;
    }

    function save() {
        if (!object)
            return false;
        var objects = __provider();
        if (!__filled()) {
            if (objects)
                objects.dataProvider().showMessage(2, qsTr("Visor`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        var map = params();
        if (object.id() === 0) {
            object.insertRecord(map);
        } else {
            map[":id"] = object.id();
            object.updateRecord(map);
        }
        if (objects)
            objects.updateProvider();
        return true;
    }

    function deleteVisor() {
        if (!object || objectId <= 0)
            return;
        object.deleteRecord();
        var objects = __provider();
        if (objects)
            objects.updateProvider();
    }

    function applySearch() {
        if (modelChannels)
            modelChannels.setFilter(__search.text);
        __channels.repaint();
    }
    function clearSearch() {
        __search.text = "";
        if (modelChannels)
            modelChannels.clearFilter();
        __channels.repaint();
    }

    function __release() {
        var item = object;
        object = null;
        var channels = modelChannels;
        var users = modelUsers;
        modelChannels = null;
        modelUsers = null;
        JBase.deleteObject(channels);
        JBase.deleteObject(users);
        JBase.deleteObject(item);
        var host = __host();
        if (host && typeof host.deleteComponents === "function" && typeof itemView !== "undefined" && itemView)
            host.deleteComponents(itemView, "loader");
    }

    Connections {
        target: visorEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { visorEditor.onObjectUpdated(); }
    }
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { visorEditor.__release(); }
    }
    Connections {
        target: visorEditor.modelChannels
        ignoreUnknownSignals: true
        function onUpdated() {
            __channels.repaint();
            __markTimer.restart();
        }
    }
    Timer { id: __markTimer; objectName: "markChannelsTimer"; interval: 100; onTriggered: visorEditor.markChannels() }

    Flickable {
        anchors.fill: parent
        contentHeight: __column.height + 20
        clip: true

        Column {
            id: __column
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8

            Row {
                width: parent.width
                spacing: 6
                MainButton {
                    id: __save
                    width: 90
                    height: 25
                    marker: "СОХРАНИТЬ"
                    onClicked: visorEditor.save()
                }
                ButtonIcon {
                    id: __delete
                    objectName: "deleteButton"
                    width: 46
                    height: 23
                    enabled: visorEditor.objectId > 0
                    opacity: enabled ? 1 : 0.4
                    buttonImage: "../../Images/Icons/Grey/delete.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: visorEditor.deleteVisor()
                }
            }
            Kit.TextEdit {
                id: __name
                objectName: "nameField"
                width: parent.width
                label: qsTr("Name")
                labelWidth: 150
                placeholder: qsTr("Enter name")
                controller.notNull: true
            }

            EditorHeader { text: qsTr("Characteristics") }
            Kit.TextEdit {
                id: __detail
                objectName: "detailField"
                width: parent.width
                label: qsTr("Detail")
                labelWidth: 150
                placeholder: qsTr("Empty")
            }
            ComboBox {
                id: __user
                objectName: "userField"
                width: parent.width
                label: qsTr("User")
                labelWidth: 150
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: visorEditor.modelUsers
                enabled: visorEditor.isAvailableUsers
            }
            DipSwitch {
                id: __side
                objectName: "switchSide"
                width: parent.width
                label: qsTr("View event list at")
                labelWidth: 250
                firstText: qsTr("Left")
                secondText: qsTr("Right")
            }

            EditorHeader { text: qsTr("Control panel settings") }
            DipSwitch {
                id: __alarm
                objectName: "switchAlarmEnable"
                width: parent.width
                label: qsTr("The results of the alarms")
                labelWidth: 250
                firstText: qsTr("Enable")
                secondText: qsTr("Disable")
            }
            DipSwitch {
                id: __mode
                objectName: "switchModeEnable"
                width: parent.width
                label: qsTr("Switching operating modes")
                labelWidth: 250
                firstText: qsTr("Enable")
                secondText: qsTr("Disable")
            }
            DipSwitch {
                id: __groupEnable
                objectName: "switchGroupModeEnable"
                width: parent.width
                label: qsTr("Group switching of operating modes")
                labelWidth: 250
                firstText: qsTr("Enable")
                secondText: qsTr("Disable")
            }
            DipSwitch {
                id: __groupMode
                objectName: "switchGroupMode"
                width: parent.width
                label: qsTr("Group mode switching modes of operation")
                labelWidth: 250
                firstText: qsTr("All")
                secondText: qsTr("Current")
            }
            DipSwitch {
                id: __open
                objectName: "switchOpenEnable"
                width: parent.width
                label: qsTr("Manual door opening")
                labelWidth: 250
                firstText: qsTr("Enable")
                secondText: qsTr("Disable")
            }

            EditorHeader { text: qsTr("Event card settings") }
            DipSwitch {
                id: __history
                objectName: "switchHistoryEnable"
                width: parent.width
                label: qsTr("Displaying the employee's pass history")
                labelWidth: 250
                firstText: qsTr("Enable")
                secondText: qsTr("Disable")
            }
            DipSwitch {
                id: __realtime
                objectName: "switchVideoRealtimeEnable"
                width: parent.width
                label: qsTr("Real-time video recording")
                labelWidth: 250
                firstText: qsTr("Enable")
                secondText: qsTr("Disable")
            }
            DipSwitch {
                id: __stream
                objectName: "swithStreamType"
                width: parent.width
                label: qsTr("Real-time video stream type")
                labelWidth: 250
                firstText: qsTr("Sub stream")
                secondText: qsTr("Main stream")
            }
            DipSwitch {
                id: __archive
                objectName: "switchVideoArchiveEnable"
                width: parent.width
                label: qsTr("Viewing a video archive recording of an event")
                labelWidth: 250
                firstText: qsTr("Enable")
                secondText: qsTr("Disable")
            }

            EditorHeader { text: qsTr("Entry points") }
            Row {
                width: parent.width
                spacing: 4
                TextField {
                    id: __search
                    objectName: "channelSearch"
                    width: parent.width - 56
                    height: 24
                    placeholderText: qsTr("search")
                    onTextChanged: visorEditor.applySearch()
                }
                Kit.Button {
                    objectName: "channelSearchButton"
                    width: 24
                    height: 24
                    buttonImage: "../../Images/Icons/Grey/search.svg"
                    onClicked: visorEditor.applySearch()
                }
                Kit.Button {
                    objectName: "channelClearButton"
                    width: 24
                    height: 24
                    buttonImage: "../../Images/Icons/Grey/clear_grey.svg"
                    onClicked: visorEditor.clearSearch()
                }
            }
            ListView {
                id: __channels
                objectName: "channelTable"
                width: parent.width
                height: Math.max(120, Math.min(count, 10) * 34)
                clip: true
                model: visorEditor.modelChannels
                function repaint() { forceLayout(); }
                delegate: Item {
                    objectName: "channelRow"
                    readonly property int recordId: visorEditor.modelChannels
                                                    ? visorEditor.modelChannels.itemId(visorEditor.modelChannels.index(index, 0)) : 0
                    readonly property bool chosen: visorEditor.selectedIds.indexOf(recordId) >= 0
                    readonly property string caption: visorEditor.modelChannels
                                                      ? qsTr(visorEditor.modelChannels.itemName(visorEditor.modelChannels.index(index, 0))) : ""
                    width: __channels.width
                    height: 34
                    Common.Icon {
                        objectName: "channelCheck"
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        source: "../../Images/Icons/White/True.svg"
                        color: parent.chosen ? JBase.ColorGreen : JBase.ColorDisable
                    }
                    Text {
                        x: 36
                        y: 3
                        width: parent.width - 40
                        text: parent.caption
                        font.pixelSize: 12
                        font.bold: parent.chosen
                        style: Text.Outline
                        styleColor: JBase.ColorTransparent
                        color: JBase.ColorImportant
                        elide: Text.ElideRight
                    }
                    Text {
                        x: 36
                        y: 20
                        width: parent.width - 40
                        text: visorEditor.modelChannels
                              ? String(visorEditor.modelChannels.itemView(visorEditor.modelChannels.index(index, 0), "device") || "") : ""
                        font.pixelSize: 8
                        color: JBase.ColorDescription
                        elide: Text.ElideRight
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: visorEditor.toggleRow(index)
                    }
                }
            }
        }
    }

    Component.onDestruction: {
        JBase.deleteObject(modelChannels);
        JBase.deleteObject(modelUsers);
    }
}
