import QtQuick 2.12
import "../Scripts/Base.js" as JBase
import "../Scripts/Visors.js" as JVisors
import "Common" as Common
import "Controls" as Controls

// The checkpoint screen of one visor: the queue of the latest events of its
// channels, the newest or the chosen event in the event frame, a tile per
// door with its mode and commands, the group switch and a clock.
Item {
    id: editView
    objectName: "visorView"

    // The visor's "VisorSettings" record (the page's context "object").
    property var visor: typeof object !== "undefined" ? object : null
    property var model: null
    property var door1: null
    property var door2: null
    property var door3: null
    property var door4: null
    property var settings: ({})
    property int currentRow: -1
    property int viewDoor: 1
    property int entryCamera: 0
    property int exitCamera: 0
    property var channels: []
    property bool isAvailableEvents: false
    property bool isAvailableSkudDevices: false
    property bool isAvailableVideoDevices: false

    readonly property alias table: __table
    readonly property alias frame: __frame
    readonly property alias controlPanel: __panel
    readonly property alias popup: __popup
    readonly property alias confirmation: __confirm
    readonly property alias clockTime: __time
    readonly property alias clockDate: __date

    width: 1280
    height: 800

    function defaultSettings() {
        return { "side": 1, "alarmEnable": 1, "modeEnable": 1, "groupModeEnable": 0, "groupMode": 2,
                 "openEnable": 1, "historyEnable": 1, "videoRealtimeEnable": 1, "videoArchiveEnable": 1,
                 "videoStreamType": 0, "channels": "" };
    }
    function __provider() { return typeof provider !== "undefined" ? provider : null; }
    function __door(number) { return [null, door1, door2, door3, door4][number] || null; }
    function __setDoor(number, item) {
        if (number === 1) door1 = item;
        else if (number === 2) door2 = item;
        else if (number === 3) door3 = item;
        else if (number === 4) door4 = item;
    }
    function tiles() {
        var list = [];
        for (var i = 0; i < __panel.strip.children.length; ++i) {
            if (__panel.strip.children[i].objectName === "visorDoor")
                list.push(__panel.strip.children[i]);
        }
        return list;
    }

    function objectUpdated() {
        isAvailableEvents = false;
        isAvailableSkudDevices = false;
        isAvailableVideoDevices = false;
        var objects = __provider();
        if (!visor || !objects)
            return;
        var server = visor.server();
        isAvailableEvents = objects.isAvailable(server, "Events");
        isAvailableSkudDevices = objects.isAvailable(server, "SkudDevices");
        isAvailableVideoDevices = objects.isAvailable(server, "VideoServerDevices");
        settings = JVisors.parseSettings(visor.view("settings"), defaultSettings());
        var text = settings.channels === undefined || settings.channels === null ? "" : String(settings.channels);

        var old = model;
        model = null;
        JBase.deleteObject(old);
        if (isAvailableEvents)
            model = objects.eventsQueueModel(server, { ":channels": text });

        var ids = [];
        var parts = JVisors.channelIds(text);
        for (var i = 0; i < parts.length; ++i) {
            if (parts[i] === undefined || parts[i] === null)
                continue;
            if (settings.groupModeEnable === 1 && settings.groupMode === 2)
                ids.push(parts[i]);
            if (i > 3)
                continue;
            var previous = __door(i + 1);
            __setDoor(i + 1, null);
            JBase.deleteObject(previous);
            if (isAvailableSkudDevices)
                __setDoor(i + 1, objects.getItem("SkudChannels", parts[i], server));
        }
        if (settings.groupModeEnable === 1 && settings.groupMode === 1)
            ids.push(0);
        channels = ids;
        updateDialog();
    }

    function updateDialog() {
        __table.anchors.left = undefined;
        __table.anchors.right = undefined;
        __frame.anchors.left = undefined;
        __frame.anchors.right = undefined;
        if (settings.side === 1) {
            __table.anchors.left = __content.left;
            __frame.anchors.left = __table.right;
            __frame.anchors.right = __content.right;
            __frame.anchors.leftMargin = 0;
        } else {
            __table.anchors.right = __content.right;
            __frame.anchors.left = __content.left;
            __frame.anchors.right = __table.left;
            __frame.anchors.leftMargin = 5;
        }

        var old = tiles();
        for (var j = 0; j < old.length; ++j) {
            old[j].objectName = "";
            old[j].destroy();
        }
        var parts = String(settings.channels === undefined || settings.channels === null ? "" : settings.channels).split(",");
        var index = 0;
        for (var i = 0; i < parts.length && i < 4; ++i) {
            if (parts[i].length === 0)
                continue;
            __doorComponent.createObject(__panel.strip, { "page": editView, "door": __door(i + 1),
                "position": i + 1, "number": i + 1, "view": i === 0 });
        }
        __panel.visible = true;
        __panel.groupVisible = settings.groupModeEnable === 1;
        __panel.groupMode = settings.groupMode === 1 ? 1 : 2;
        __panel.visorName = visor ? visor.view("name") : "";
        setPopupVisible(false);
        viewDoor = 1;
        __table.repaint();
        __frame.updateFrame();
    }

    // The cameras of the viewed tile's channel; with `always` they are taken
    // as they are (the record changed), otherwise only a new pair counts.
    function __readCameras(always) {
        var record = __door(viewDoor >= 2 && viewDoor <= 4 ? viewDoor : 1);
        if (!record)
            return;
        var entry = record.link("entrycamera");
        var exit = record.link("exitcamera");
        if (always) {
            entryCamera = entry;
            exitCamera = exit;
            if (entry !== 0 && exit !== 0)
                __frame.updateFrame();
            return;
        }
        if (entry !== 0 && exit !== 0 && (entry !== entryCamera || exit !== exitCamera)) {
            entryCamera = entry;
            exitCamera = exit;
            __frame.updateFrame();
        }
    }
    function __doorUpdated(number) {
        var viewed = viewDoor >= 2 && viewDoor <= 4 ? viewDoor : 1;
        if (number === viewed)
            __readCameras(true);
    }
    onViewDoorChanged: __readCameras(false)

    // The queue row the frame shows.
    function eventRow() {
        return !model || currentRow < 0 ? 0 : currentRow;
    }

    // The pop-up beside a tile: buttons of { "text", "icon", "action" }.
    function openPopup(x, buttons) {
        __popup.buttons = buttons;
        __popup.x = Math.max(0, Math.min(width - 280, x));
        setPopupVisible(true);
    }
    function setPopupVisible(flag) {
        if (flag)
            __popup.open();
        else
            __popup.close();
    }

    readonly property var modeWords: [QT_TR_NOOP("normal mode"), QT_TR_NOOP("block mode"), QT_TR_NOOP("free mode")]
    function setMode(mode, caption) {
        if (settings.groupModeEnable !== 1)
            return;
        var word = qsTr(modeWords[mode === 1 ? 1 : (mode === 2 ? 2 : 0)]);
        __confirm.mode = mode;
        __confirm.text = settings.groupMode === 1
                ? qsTr("Set all pass point") + " " + word + "?"
                : qsTr("Set all pass point of") + " '" + (visor ? visor.view("name") : "") + "' " + word + "?";
        __confirm.visible = true;
    }
    function confirmMode() {
        if (!model) {
            return;
        }
        var list = model.object();
        if (list)
            list.execute("setChannelsMode(params)", { "channels": channels, "mode": __confirm.mode });
        __refreshTimer.restart();
        __confirm.visible = false;
    }

    Timer {
        id: __refreshTimer
        interval: 500
        onTriggered: {
            for (var n = 1; n <= 4; ++n) {
                var record = editView.__door(n);
                if (record)
                    record.refrash();
            }
        }
    }

    Connections {
        target: editView.visor
        ignoreUnknownSignals: true
        function onUpdated() { editView.objectUpdated(); }
    }
    Connections {
        target: editView.model
        ignoreUnknownSignals: true
        // At most once per frame, however many events came; the queue's
        // rows repaint themselves on it.
        function onUpdated() {
            editView.currentRow = -1;
            __frame.updateFrame();
        }
        function onConnected() {
            __frame.lastCameraEntry = 0;
            __frame.lastCameraExit = 0;
        }
    }
    Connections {
        target: editView.door1
        ignoreUnknownSignals: true
        function onUpdated() { editView.__doorUpdated(1); }
    }
    Connections {
        target: editView.door2
        ignoreUnknownSignals: true
        function onUpdated() { editView.__doorUpdated(2); }
    }
    Connections {
        target: editView.door3
        ignoreUnknownSignals: true
        function onUpdated() { editView.__doorUpdated(3); }
    }
    Connections {
        target: editView.door4
        ignoreUnknownSignals: true
        function onUpdated() { editView.__doorUpdated(4); }
    }

    Component { id: __doorComponent; Controls.VisorDoor { } }

    Controls.VisorContent {
        id: __content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 100
    }

    Controls.VisorTable {
        id: __table
        objectName: "visorTable"
        page: editView
        model: editView.model
        width: editView.width / 5
        anchors.top: __content.top
        anchors.topMargin: 17
        anchors.bottom: __content.bottom
        anchors.left: __content.left
    }

    Controls.VisorEventFrame {
        id: __frame
        objectName: "visorFrame"
        page: editView
        table: __table
        anchors.top: __content.top
        anchors.topMargin: 17
        anchors.bottom: __content.bottom
        anchors.bottomMargin: 10
        anchors.left: __table.right
        anchors.right: __content.right
        anchors.rightMargin: 10
    }

    Column {
        objectName: "visorClock"
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 4
        Text {
            id: __time
            objectName: "clockTime"
            anchors.right: parent.right
            font.pixelSize: 14
            font.bold: true
            color: JBase.ColorImportant
        }
        Text {
            id: __date
            objectName: "clockDate"
            anchors.right: parent.right
            font.pixelSize: 9
            color: JBase.ColorImportant
        }
        function tick() {
            var now = new Date();
            __time.text = now.toLocaleTimeString(Qt.locale(), Locale.ShortFormat);
            __date.text = now.toLocaleDateString(Qt.locale(), Locale.ShortFormat);
        }
        Timer {
            id: __clock
            interval: 1000
            repeat: true
            onTriggered: parent.tick()
        }
        Component.onCompleted: {
            tick();
            __clock.start();
        }
    }

    Controls.VisorControlPanel {
        id: __panel
        objectName: "visorControlPanel"
        page: editView
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 100
    }

    // A click outside the pop-up or the confirmation closes it.
    MouseArea {
        objectName: "popupShade"
        anchors.fill: parent
        visible: __popup.shown || __confirm.visible
        onClicked: {
            editView.setPopupVisible(false);
            __confirm.visible = false;
        }
    }

    Rectangle {
        id: __popup
        objectName: "visorPopup"
        property var buttons: []
        property bool shown: false
        height: 40
        y: editView.height - 18 - height
        width: 0
        opacity: 0
        visible: opacity > 0
        radius: 3
        color: "#f7f8fc"
        border.color: "#B3B3B3"
        clip: true

        function open() {
            __closing.stop();
            shown = true;
            __opening.restart();
        }
        function close() {
            if (!shown)
                return;
            __opening.stop();
            shown = false;
            __closing.restart();
        }

        ParallelAnimation {
            id: __opening
            NumberAnimation { target: __popup; property: "opacity"; to: 1; duration: 300 }
            NumberAnimation { target: __popup; property: "width"; from: 0; to: 270; duration: 150 }
        }
        ParallelAnimation {
            id: __closing
            NumberAnimation { target: __popup; property: "opacity"; to: 0; duration: 150 }
            NumberAnimation { target: __popup; property: "width"; to: 0; duration: 150 }
        }

        // The corner mark on the left.
        Rectangle {
            width: 8
            height: 8
            rotation: 45
            x: -4
            anchors.verticalCenter: parent.verticalCenter
            color: "#f7f8fc"
            border.color: "#B3B3B3"
        }

        Row {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Repeater {
                model: __popup.buttons
                delegate: Rectangle {
                    objectName: "popupButton"
                    readonly property string caption: modelData.text
                    width: 124
                    height: 30
                    radius: 3
                    color: __buttonArea.containsMouse ? JBase.ColorBackgroundDark : JBase.ColorWhite
                    border.color: JBase.ColorBorder
                    function click() {
                        var action = __popup.buttons[index] ? __popup.buttons[index].action : null;
                        editView.setPopupVisible(false);
                        if (action)
                            action();
                    }
                    Common.Icon {
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        source: modelData.icon
                        color: JBase.ColorGrey
                    }
                    Text {
                        x: 26
                        width: parent.width - 30
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.caption
                        font.pixelSize: 10
                        wrapMode: Text.WordWrap
                        color: JBase.ColorImportant
                    }
                    MouseArea {
                        id: __buttonArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: parent.click()
                    }
                }
            }
        }
    }

    // The confirmation of the group command.
    Rectangle {
        id: __confirm
        objectName: "visorConfirm"
        property int mode: 0
        property alias text: __confirmText.text
        readonly property alias title: __confirmTitle.text
        visible: false
        width: 420
        height: 150
        anchors.centerIn: parent
        radius: 6
        color: JBase.ColorBackgroundLite
        border.color: JBase.ColorBorder
        function ok() { editView.confirmMode(); }
        function cancel() { visible = false; }
        MouseArea { anchors.fill: parent }
        Text {
            id: __confirmTitle
            x: 16
            y: 12
            text: qsTr("Attention")
            font.pixelSize: 14
            font.bold: true
            color: JBase.ColorImportant
        }
        Text {
            id: __confirmText
            objectName: "confirmText"
            x: 16
            y: 40
            width: parent.width - 32
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: JBase.ColorImportant
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            spacing: 8
            Repeater {
                model: [QT_TR_NOOP("Ok"), QT_TR_NOOP("Cancel")]
                delegate: Rectangle {
                    objectName: index === 0 ? "confirmOk" : "confirmCancel"
                    width: 90
                    height: 26
                    radius: 3
                    color: index === 0 ? JBase.ColorActive : JBase.ColorWhite
                    border.color: JBase.ColorBorder
                    Text {
                        anchors.centerIn: parent
                        text: qsTr(modelData)
                        font.pixelSize: 12
                        color: index === 0 ? JBase.ColorWhite : JBase.ColorImportant
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: index === 0 ? __confirm.ok() : __confirm.cancel()
                    }
                }
            }
        }
    }

    Component.onCompleted: objectUpdated()
    Component.onDestruction: {
        JBase.deleteObject(model);
        JBase.deleteObject(door1);
        JBase.deleteObject(door2);
        JBase.deleteObject(door3);
        JBase.deleteObject(door4);
    }
}
