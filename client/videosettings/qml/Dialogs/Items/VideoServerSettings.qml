import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// A video server's archive settings (record 1 of "VideoServerSettings")
// and its archive disks ("VideoServerDisks"), one tile each, two a row.
Item {
    id: serverSettings

    property var object: null
    property var objectDisks: null
    readonly property int objectId: 1
    property int objectServer: 0
    property int objectFileSize: 2048
    property int objectBufferSize: 50
    property int objectPreWriteLimit: 5
    property int objectPostWriteLimit: 5
    property int objectDaysLimit: 0
    property var disks: []
    property var diskItems: ({})

    readonly property alias fileSizeField: __fileSize
    readonly property alias bufferSizeField: __bufferSize
    readonly property alias preWriteField: __preWrite
    readonly property alias postWriteField: __postWrite
    readonly property alias depthSwitch: __depth
    readonly property alias daysField: __days
    readonly property alias diskArea: __diskArea
    readonly property alias saveButton: __save

    width: 750
    height: 600

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function __int(field, fallback) {
        var value = Number(object.link(field));
        return isNaN(value) ? fallback : Math.floor(value);
    }

    function onObjectUpdated() {
        if (!object)
            return;
        objectServer = object.server();
        objectFileSize = __int("file_size", objectFileSize);
        objectBufferSize = __int("buffer_size", objectBufferSize);
        objectPreWriteLimit = __int("prewrite_limit", objectPreWriteLimit);
        objectPostWriteLimit = __int("postwrite_limit", objectPostWriteLimit);
        objectDaysLimit = __int("days_limit", objectDaysLimit);
        if (objectServer !== 0 && !objectDisks && typeof provider !== "undefined" && provider) {
            objectDisks = provider.createList("VideoServerDisks", objectServer, {});
        }
        updateDialog();
        if (objectServer > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("VideoServerSettings", 1);
    }

    function updateDialog() {
        __save.activate();
        __fileSize.setValue(objectFileSize);
        __bufferSize.setValue(objectBufferSize);
        __preWrite.setValue(objectPreWriteLimit);
        __postWrite.setValue(objectPostWriteLimit);
        __days.setValue(objectDaysLimit);
        __days.visible = objectDaysLimit !== 0;
        __depth.setValue(objectDaysLimit !== 0 ? 2 : 1);
    }

    function __depthChanged() {
        if (__depth.value === 1) {
            objectDaysLimit = 0;
            __days.visible = false;
            return;
        }
        __days.visible = true;
        if (__days.value === 0) {
            __days.setValue(30);
            objectDaysLimit = 30;
        }
    }

    // "Store days" keeps to 1 .. 356.
    function __daysChanged() {
        var days = __days.value;
        if (days <= 0)
            days = 1;
        else if (days > 356)
            days = 356;
        if (days !== __days.value)
            __days.setValue(days);
        objectDaysLimit = days;
    }

    function save() {
        if (!object)
            return false;
        object.updateRecord({ ":file_size": __fileSize.value, ":buffer_size": __bufferSize.value,
                              ":prewrite_limit": __preWrite.value, ":postwrite_limit": __postWrite.value,
                              ":days_limit": __depth.value === 1 ? 0 : __days.value, ":id": 1 });
        if (objectDisks) {
            var queued = 0;
            for (var i = 0; i < disks.length; ++i) {
                if (!disks[i].changed)
                    continue;
                objectDisks.appendUpdateParams({ ":name": disks[i].rootPath, ":enable": disks[i].enable,
                                                 ":write": disks[i].write });
                ++queued;
            }
            if (queued > 0)
                objectDisks.updateRecords(objectServer);
        }
        return true;
    }

    function formatDisk(rootPath) {
        if (objectDisks)
            objectDisks.execute("formatDisk(params)", { "disk": rootPath }, objectServer);
    }

    function __entryOf(rootPath) {
        for (var i = 0; i < disks.length; ++i)
            if (disks[i].rootPath === rootPath)
                return disks[i];
        return null;
    }

    function __tileChanged(tile) {
        var entry = __entryOf(tile.rootPath);
        if (!entry)
            return;
        entry.enable = tile.enable;
        entry.write = tile.write;
        entry.changed = true;
    }

    function __flag(value) {
        return value === true || value === 1 || value === "1" || value === "true";
    }

    function onDisksUpdated() {
        var list = objectDisks;
        var count = list ? list.rowCount() : 0;
        var entries = [];
        var half = __diskArea.width / 2;
        var seen = {};
        for (var i = 0; i < count; ++i) {
            var rootPath = String(list.view(i, "name"));
            var c = i % 2, r = Math.floor(i / 2);
            var values = { "index": i, "x": c * (half + 5), "y": 220 * r, "width": half - 5,
                           "name": String(list.view(i, "display_name")),
                           "needFormat": __flag(list.value(i, "need_format")),
                           "fileSystem": String(list.view(i, "file_system")),
                           "sizeTotal": Number(list.value(i, "size_total")) || 0,
                           "sizeFree": Number(list.value(i, "size_free")) || 0 };
            var speed = (Number(list.value(i, "write_speed")) || 0).toFixed(2);
            var tile = diskItems[rootPath];
            if (!tile) {
                values.rootPath = rootPath;
                values.objectName = "__disk";
                tile = __diskComponent.createObject(__diskArea, values);
                diskItems[rootPath] = tile;
            } else {
                for (var key in values)
                    tile[key] = values[key];
            }
            if (!tile.changed) {
                tile.enable = __flag(list.value(i, "enable"));
                tile.write = __flag(list.value(i, "write"));
                tile.changed = false;
            }
            tile.appendSpeed(speed);
            seen[rootPath] = true;
            entries.push({ "changed": tile.changed, "rootPath": rootPath, "enable": tile.enable, "write": tile.write });
        }
        disks = entries;
        __diskArea.height = 225 * Math.max(1, Math.ceil(count / 2));
        for (var path in diskItems) {
            if (!seen[path]) {
                diskItems[path].destroy();
                delete diskItems[path];
            }
        }
    }

    function __layOut() {
        var tileWidth = __diskArea.width / 2 - 5;
        var i = 0;
        for (var path in diskItems) {
            var tile = diskItems[path];
            tile.width = tileWidth;
            tile.x = (i % 2) * (tileWidth + 10);
            tile.y = 220 * Math.floor(i / 2);
            ++i;
        }
    }

    function destroyCustomObjects() {
        var list = objectDisks;
        objectDisks = null;
        if (list)
            list.deleteThis();
    }

    onWidthChanged: __layOut()
    Component.onDestruction: destroyCustomObjects()

    Connections {
        target: serverSettings.object
        ignoreUnknownSignals: true
        function onUpdated() { serverSettings.onObjectUpdated(); }
    }
    Connections {
        target: serverSettings.objectDisks
        ignoreUnknownSignals: true
        function onUpdated() { serverSettings.onDisksUpdated(); }
    }

    Component {
        id: __diskComponent
        DiskWidget {
            id: __tile
            onEnableChanged: serverSettings.__tileChanged(__tile)
            onWriteChanged: serverSettings.__tileChanged(__tile)
            onFormatRequested: serverSettings.formatDisk(rootPath)
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: __column.height + 20
        clip: true

        Column {
            id: __column
            x: 10
            y: 10
            width: serverSettings.width - 20
            spacing: 8

            MainButton {
                id: __save
                objectName: "saveButton"
                width: 90
                height: 25
                marker: "SAVE ITEM"
                onClicked: serverSettings.save()
            }
            EditorHeader { text: qsTr("Archive settings") }
            NumberEdit {
                id: __fileSize
                objectName: "fileSizeField"
                width: 460
                labelWidth: 280
                label: qsTr("Max archive file size") + " (" + qsTr("Gb") + ")"
                onChanged: serverSettings.objectFileSize = value
            }
            NumberEdit {
                id: __bufferSize
                objectName: "bufferSizeField"
                width: 460
                labelWidth: 280
                label: qsTr("Temporary file size") + " (" + qsTr("Kb") + ")"
                onChanged: serverSettings.objectBufferSize = value
            }
            NumberEdit {
                id: __preWrite
                objectName: "preWriteField"
                width: 460
                labelWidth: 280
                label: qsTr("Prewrite buffer") + " (" + qsTr("sec.") + ")"
                onChanged: serverSettings.objectPreWriteLimit = value
            }
            NumberEdit {
                id: __postWrite
                objectName: "postWriteField"
                width: 460
                labelWidth: 280
                label: qsTr("Postwrite buffer") + " (" + qsTr("sec.") + ")"
                onChanged: serverSettings.objectPostWriteLimit = value
            }
            DipSwitch {
                id: __depth
                objectName: "depthSwitch"
                width: 460
                labelWidth: 280
                label: qsTr("Limit archive depth")
                firstText: qsTr("False")
                secondText: qsTr("True")
                onChanged: serverSettings.__depthChanged()
            }
            NumberEdit {
                id: __days
                objectName: "daysField"
                width: 460
                labelWidth: 280
                label: qsTr("Store days")
                visible: false
                onChanged: serverSettings.__daysChanged()
            }
            EditorHeader { text: qsTr("Disks") }
            Item {
                id: __diskArea
                objectName: "diskArea"
                width: parent.width
                height: 225
            }
        }
    }
}
