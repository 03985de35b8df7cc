import QtQuick 2.12
import QtGraphicalEffects 1.0
import Tessarin.EventImage 1.0
import Tessarin.Video 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Visors.js" as JVisors
import "../Common" as Common

// The visor's event card: the newest event while no queue row is chosen
// (live video of the viewed door's cameras), or the chosen one with the
// archive of its cameras around the event; the person's photo and name,
// the event's time, door, kind and direction, and the person's last passes.
Item {
    id: visorFrame

    property var page: null
    property var table: null
    property int viewMode: 0
    property int lastCameraEntry: 0
    property int lastCameraExit: 0
    property int lastModeEntry: 0
    property int lastModeExit: 0
    property string accent: JVisors.typeColor(0)
    property var executor: null
    // The event whose pass history was last asked for; -1: none yet. The
    // history is asked once for each event the frame comes to show.
    property int historyEvent: -1

    readonly property alias title: __title.text
    readonly property alias entryPlayer: __entry
    readonly property alias exitPlayer: __exit
    readonly property alias photo: __photo
    readonly property alias nameText: __name
    readonly property alias descriptionText: __description
    readonly property alias timeText: __time
    readonly property alias doorText: __door
    readonly property alias kindText: __kind
    readonly property alias kindIcon: __kindIcon
    readonly property alias directionText: __direction
    readonly property alias closeButton: __close
    readonly property alias history: __history

    readonly property var __texts: [QT_TR_NOOP("Last pass"), QT_TR_NOOP("Archive from "),
                                    QT_TR_NOOP("Entry"), QT_TR_NOOP("Exit")]

    function __settings() { return page ? page.settings : ({}); }
    function __server() { return page && page.visor ? page.visor.server() : 0; }
    function __videoAllowed() { return page ? page.isAvailableVideoDevices : false; }
    function __forget() {
        lastCameraEntry = 0;
        lastCameraExit = 0;
        lastModeEntry = 0;
        lastModeExit = 0;
    }
    function __showPlayers(flag) {
        __entry.visible = flag;
        __exit.visible = flag;
    }
    function __live(player, camera) {
        player.switchRealtimeMode();
        player.server = __server();
        player.channel = camera;
        player.nPlay();
    }
    function __archive(player, camera, from, to) {
        player.switchArchiveMode();
        player.server = __server();
        player.channel = camera;
        player.from = from;
        player.to = to;
        player.nPlay();
    }

    function updateFrame() {
        if (!page || !table)
            return;
        var selected = page.currentRow !== -1;
        if (!selected && viewMode === 1)
            return;
        var settings = __settings();
        var row = page.eventRow();
        if (!selected) {
            __title.text = qsTr("Last pass");
            if (__videoAllowed() && settings.videoRealtimeEnable === 1) {
                __showPlayers(true);
                if ((page.entryCamera !== 0 && page.entryCamera !== lastCameraEntry) || lastModeEntry !== 1) {
                    lastCameraEntry = page.entryCamera;
                    lastModeEntry = 1;
                    __live(__entry, page.entryCamera);
                }
                if ((page.exitCamera !== 0 && page.exitCamera !== lastCameraExit) || lastModeExit !== 1) {
                    lastCameraExit = page.exitCamera;
                    lastModeExit = 1;
                    __live(__exit, page.exitCamera);
                }
            } else {
                __forget();
                __showPlayers(false);
            }
        } else {
            __forget();
            viewMode = 1;
            if (__videoAllowed() && settings.videoArchiveEnable === 1) {
                __showPlayers(true);
                __archive(__entry, table.itemEntryCamera(row), table.itemArchiveStart(row), table.itemArchiveEnd(row));
                __archive(__exit, table.itemExitCamera(row), table.itemArchiveStart(row), table.itemArchiveEnd(row));
            } else {
                __showPlayers(false);
            }
            __title.text = qsTr("Archive from ") + table.itemDateTime(row);
        }
        __tab.width = __title.paintedWidth + 10 + (selected ? 20 : 0);
        var shown = table.itemId(row);
        if (settings.historyEnable === 1 && shown !== historyEvent) {
            historyEvent = shown;
            updateHistory();
        }

        var type = table.itemType(row);
        accent = JVisors.typeColor(type);
        __photo.source = table.itemPicture(row);
        __name.text = table.itemName(row);
        __description.text = table.itemDescription(row);
        __time.text = table.itemDateTime(row);
        __door.text = table.itemChannel(row);
        __kind.text = JVisors.typeName(type);
        __kindIcon.source = "../../Images/Icons/White/" + JVisors.typeIcon(type);
        __direction.text = table.directionName(table.itemDirection(row));
        __directionIcon.source = "../../Images/Icons/White/" + table.directionIcon(table.itemDirection(row)) + ".svg";
    }

    function closeArchive() {
        __entry.nStop();
        __exit.nStop();
        viewMode = 0;
        if (page)
            page.currentRow = -1;
        updateFrame();
    }

    function updateHistory() {
        if (!page || !table)
            return;
        var params = table.itemHistoryParams(page.eventRow());
        if (!params || Object.keys(params).length === 0)
            return;
        if (!executor && typeof provider !== "undefined" && provider)
            executor = provider.createExecutor();
        if (executor)
            executor.execute("exportPersonHistory(params)", params, __server());
    }

    function historyRows() {
        var rows = [];
        for (var i = 0; i < __history.children.length; ++i) {
            if (__history.children[i].objectName === "historyRow")
                rows.push(__history.children[i]);
        }
        return rows;
    }

    // The rows of the last history shown come back for the next one: the
    // frame shows a new event's history several times a second under load.
    function __historyReceived(result) {
        var kept = [];
        for (var i = 0; i < __history.children.length; ++i) {
            var child = __history.children[i];
            if (child.objectName === "historyRow" || child.objectName === "historySpare")
                kept.push(child);
        }
        var used = 0;
        var text = result === undefined || result === null ? "" : String(result);
        var parsed = null;
        if (text.length > 0) {
            try {
                parsed = JSON.parse(text);
            } catch (error) {
                parsed = null;
            }
        }
        if (parsed !== null && typeof parsed === "object") {
            for (var key in parsed) {
                var entry = parsed[key];
                if (entry === null || typeof entry !== "object")
                    continue;
                var values = { "y": 30 * used, "type": Number(entry.type), "direction": Number(entry.direction),
                    "period": String(entry.period === undefined ? "" : entry.period),
                    "channel": String(entry.channel === undefined ? "" : entry.channel) };
                if (used < kept.length) {
                    var row = kept[used];
                    for (var name in values)
                        row[name] = values[name];
                    row.objectName = "historyRow";
                    row.visible = true;
                } else {
                    __historyRow.createObject(__history, values);
                }
                ++used;
            }
        }
        for (var j = used; j < kept.length; ++j) {
            kept[j].objectName = "historySpare";
            kept[j].visible = false;
        }
    }

    Connections {
        target: visorFrame.executor
        ignoreUnknownSignals: true
        function onExecuted(result) { visorFrame.__historyReceived(result); }
    }
    Connections {
        target: visorFrame.page
        ignoreUnknownSignals: true
        function onCurrentRowChanged() { visorFrame.updateFrame(); }
        // Another queue: its events are new to the frame.
        function onModelChanged() { visorFrame.historyEvent = -1; }
    }

    Component {
        id: __historyRow
        Item {
            objectName: "historyRow"
            property int type: 0
            property int direction: 0
            property string period: ""
            property string channel: ""
            readonly property string typeText: JVisors.typeName(type)
            readonly property string directionText: direction === 1 ? qsTr("Entry") : qsTr("Exit")
            readonly property alias hintVisible: __hint.visible
            // As wide as the history shows, at most 370.
            width: parent ? Math.min(370, parent.width) : 370
            height: 24
            Rectangle {
                objectName: "historyBadge"
                y: 2
                width: 20
                height: 20
                radius: 10
                color: JVisors.typeColor(parent.type)
                Common.Icon {
                    anchors.centerIn: parent
                    width: 14
                    height: 14
                    source: "../../Images/Icons/White/" + JVisors.typeIcon(parent.parent.type)
                    color: "#FAFAFA"
                }
                MouseArea {
                    id: __badgeArea
                    anchors.fill: parent
                    hoverEnabled: true
                }
            }
            Text {
                x: 30; width: 135
                anchors.verticalCenter: parent.verticalCenter
                text: parent.period
                font.pixelSize: 12
                color: JVisors.ColorDescription
                elide: Text.ElideRight
            }
            Text {
                x: 165; width: 90
                anchors.verticalCenter: parent.verticalCenter
                text: parent.directionText
                font.pixelSize: 12
                color: JVisors.ColorDescription
            }
            Text {
                x: 220; width: Math.max(0, parent.width - x)
                anchors.verticalCenter: parent.verticalCenter
                text: parent.channel
                font.pixelSize: 12
                color: JVisors.ColorDescription
                elide: Text.ElideRight
            }
            Rectangle {
                id: __hint
                x: 30
                width: 180
                height: 24
                radius: 6
                z: 2
                visible: __badgeArea.containsMouse
                color: "#FAFAFA"
                border.width: 1
                border.color: JVisors.typeColor(parent.type)
                layer.enabled: visible
                layer.effect: DropShadow { radius: 6; samples: 13; color: "#40000000" }
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 10
                    horizontalAlignment: Text.AlignHCenter
                    text: parent.parent.typeText
                    font.pixelSize: 11
                    font.bold: true
                    elide: Text.ElideRight
                    color: JVisors.typeColor(parent.parent.type)
                }
            }
        }
    }

    // The tab with the title and, in archive mode, the close button.
    Rectangle {
        id: __tab
        objectName: "frameTab"
        width: 100
        height: 22
        color: visorFrame.accent
        Text {
            id: __title
            objectName: "frameTitle"
            x: 5
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 12
            font.bold: true
            color: "#fdfafa"
        }
        Item {
            id: __close
            objectName: "frameClose"
            visible: visorFrame.viewMode === 1
            width: 16
            height: 16
            anchors.right: parent.right
            anchors.rightMargin: 3
            anchors.verticalCenter: parent.verticalCenter
            Common.Icon {
                anchors.fill: parent
                source: "../../Images/Icons/Grey/delete.svg"
                color: "#fdfafa"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: visorFrame.closeArchive()
            }
        }
    }

    Rectangle {
        id: __card
        objectName: "frameCard"
        anchors.top: __tab.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: JBase.ColorBackgroundMiddle
        border.width: 2
        border.color: visorFrame.accent
        clip: true

        Rectangle {
            id: __left
            x: 2
            y: 2
            width: visorFrame.page ? visorFrame.page.width / 5 : 200
            height: parent.height - 4
            color: "#F5F6FA"
            CEventImage {
                id: __photo
                objectName: "framePhoto"
                width: parent.width
                height: parent.width * 4 / 3
            }
            Repeater {
                model: 4
                delegate: Item {
                    y: __photo.height + 30 + 25 * index
                    x: 10
                    width: __left.width - 20
                    height: 20
                    Common.Icon {
                        width: 20
                        height: 20
                        source: [ "../../Images/Icons/White/Timer.svg", "../../Images/Icons/White/Controllers.svg",
                                  __kindIcon.source, __directionIcon.source ][index]
                        color: visorFrame.accent
                    }
                    Text {
                        x: 28
                        width: parent.width - 28
                        anchors.verticalCenter: parent.verticalCenter
                        text: [__time.text, __door.text, __kind.text, __direction.text][index]
                        font.pixelSize: 12
                        font.bold: true
                        elide: Text.ElideRight
                        color: visorFrame.accent
                    }
                }
            }
            Rectangle {
                anchors.right: parent.right
                width: 10
                height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#00000000" }
                    GradientStop { position: 1.0; color: "#64000000" }
                }
            }
        }
        // The detail texts and icons, read by the lines above.
        QtObject { id: __time; objectName: "frameTime"; property string text: "" }
        QtObject { id: __door; objectName: "frameDoor"; property string text: "" }
        QtObject { id: __kind; objectName: "frameKind"; property string text: "" }
        QtObject { id: __direction; objectName: "frameDirection"; property string text: "" }
        QtObject { id: __kindIcon; property string source: "" }
        QtObject { id: __directionIcon; property string source: "" }

        Item {
            id: __right
            anchors.left: __left.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 2
            readonly property real playerWidth: (visorFrame.page ? visorFrame.page.width / 5 : 200) + 100

            Text {
                id: __name
                objectName: "frameName"
                x: 15
                y: 15
                width: parent.width - __right.playerWidth - 40
                font.pointSize: 17
                color: JVisors.ColorCaption
                elide: Text.ElideRight
            }
            Text {
                id: __description
                objectName: "frameDescription"
                x: 15
                anchors.top: __name.bottom
                anchors.topMargin: 4
                width: __name.width
                font.pixelSize: 12
                color: JVisors.ColorDescription
                elide: Text.ElideRight
            }
            Item {
                id: __history
                objectName: "frameHistory"
                x: 15
                y: 70
                width: __name.width
                height: parent.height - 85
                clip: true
            }
            Column {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 10
                spacing: 10
                Rectangle {
                    width: __right.playerWidth
                    height: width * 3 / 4
                    color: "black"
                    VideoPlayer {
                        id: __entry
                        objectName: "entryPlayer"
                        anchors.fill: parent
                        visible: false
                        controlPanel.positionEnable: false
                        controlPanel.calendarEnable: false
                        controlPanel.playEnable: false
                    }
                }
                Rectangle {
                    width: __right.playerWidth
                    height: width * 3 / 4
                    color: "black"
                    VideoPlayer {
                        id: __exit
                        objectName: "exitPlayer"
                        anchors.fill: parent
                        visible: false
                        controlPanel.positionEnable: false
                        controlPanel.calendarEnable: false
                        controlPanel.playEnable: false
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        __forget();
        updateFrame();
    }
    Component.onDestruction: JBase.deleteObject(executor)
}
