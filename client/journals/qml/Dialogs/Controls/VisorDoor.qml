import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Common" as Common

// One door tile of the visor: the channel's name, its mode in three
// pictures (the active one large in the middle), what the mode means, and
// the door commands behind the pictures while the channel is online.
Rectangle {
    id: visorDoor
    objectName: "visorDoor"

    property var page: null
    property var door: null
    property int number: 1
    property int position: 1
    property int mode: 0
    property bool online: false
    property bool view: false
    property string caption: ""
    property string description: ""
    property string title: ""
    property string modeColor: colorDisabled
    // How long a door command may go unanswered before the operator is told, in milliseconds.
    property int commandWait: 10000
    // Commands sent and neither answered nor refused yet.
    property int __unanswered: 0
    readonly property string colorDisabled: "#CDCBC6"
    readonly property var modeColors: ["#6BC57F", "#FF6633", "#FF9933"]
    readonly property var modePictures: ["Timer.svg", "Block.svg", "PassesSettings.svg"]
    // The picture slot (0 left, 1 centre, 2 right) of each mode's picture, by the shown mode.
    readonly property var slots: [[1, 2, 0], [2, 1, 0], [0, 2, 1]]
    readonly property var slotX: [19, 45, 86]
    readonly property alias centrePicture: __centre
    readonly property alias videoButton: __video

    readonly property var __texts: [
        QT_TR_NOOP("Device not found"), QT_TR_NOOP("Device offline"), QT_TR_NOOP("..."),
        QT_TR_NOOP("Door locked"), QT_TR_NOOP("Door unlocked"), QT_TR_NOOP("Mode"),
        QT_TR_NOOP("normal pass"), QT_TR_NOOP("block"), QT_TR_NOOP("free pass")
    ]

    x: page ? page.width / 5 * position : 0
    width: page ? page.width / 5 - 1 : 200
    height: parent ? parent.height : 100
    visible: door !== null && door !== undefined
    gradient: Gradient {
        GradientStop { position: 0.0; color: JBase.ColorWhite }
        GradientStop { position: 1.0; color: Qt.lighter(visorDoor.modeColor, 1.6) }
    }

    function doorUpdated() {
        if (!door)
            return;
        var shown = door.link("mode");
        var linked = JChannel.asBool(door.value("online"));
        var name = door.view("name");
        title = name === undefined || name === null ? "" : String(name);
        online = linked;
        if (!linked) {
            modeColor = colorDisabled;
            caption = qsTr(title.length === 0 ? "Device not found" : "Device offline");
            description = qsTr("...");
            return;
        }
        mode = shown === 1 || shown === 2 ? shown : 0;
        modeColor = modeColors[mode];
        caption = qsTr(mode === 2 ? "Door unlocked" : "Door locked");
        description = qsTr("Mode") + ": " + qsTr(["normal pass", "block", "free pass"][mode]);
    }

    function __send(command, params) {
        if (!door)
            return;
        params["channel"] = door.id();
        ++__unanswered;
        __commandWait.restart();
        door.execute(command, params);
    }
    function __answered() {
        __unanswered = Math.max(0, __unanswered - 1);
        if (__unanswered === 0)
            __commandWait.stop();
    }
    // The server kept silent: the tile keeps its mode, the operator learns
    // of it; an answer that comes later is still applied.
    function __noAnswer() {
        if (__unanswered === 0 || !door)
            return;
        __unanswered = 0;
        var hub = typeof provider !== "undefined" && provider ? provider.dataProvider() : null;
        if (hub)
            hub.showMessage(2, door.server(), qsTr("The server did not answer the command for the door") + " '" + title + "'");
    }
    Timer {
        id: __commandWait
        interval: visorDoor.commandWait
        onTriggered: visorDoor.__noAnswer()
    }
    function __modeButton(to) {
        var texts = [QT_TR_NOOP("Set normal mode"), QT_TR_NOOP("Set block mode"), QT_TR_NOOP("Set free mode")];
        return { "text": qsTr(texts[to]), "icon": "qrc:/Images/Icons/White/" + modePictures[to],
                 "action": function() { visorDoor.__send("changeDeviceMode(params)", { "mode": to }); } };
    }
    // The buttons each picture offers now; empty when it offers nothing.
    function leftButtons() {
        if (!online || !page || page.settings.modeEnable !== 1)
            return [];
        return [__modeButton(mode === 2 ? 0 : 2)];
    }
    function centreButtons() {
        if (!online || !page || mode !== 0 || page.settings.openEnable !== 1)
            return [];
        return [{ "text": qsTr("Open entry"), "icon": "qrc:/Images/Icons/White/Entry.svg",
                  "action": function() { visorDoor.__send("openDoorEntry(params)", { "direction": 1 }); } },
                { "text": qsTr("Open exit"), "icon": "qrc:/Images/Icons/White/Exit.svg",
                  "action": function() { visorDoor.__send("openDoorExit(params)", { "direction": 0 }); } }];
    }
    function rightButtons() {
        if (!online || !page || page.settings.modeEnable !== 1)
            return [];
        return [__modeButton(mode === 1 ? 0 : 1)];
    }
    function __offer(buttons, offset) {
        if (buttons.length > 0 && page)
            page.openPopup(x + offset, buttons);
    }
    function clickLeft() { __offer(leftButtons(), 40); }
    function clickCentre() { __offer(centreButtons(), 80); }
    function clickRight() { __offer(rightButtons(), 90); }

    Connections {
        target: visorDoor.door
        ignoreUnknownSignals: true
        function onUpdated() { visorDoor.doorUpdated(); }
        function onExecuted() {
            visorDoor.__answered();
            visorDoor.door.needUpdate();
        }
        function onExecuteRefused() { visorDoor.__answered(); }
    }

    Rectangle {
        id: __header
        objectName: "doorHeader"
        width: parent.width
        height: 22
        color: visorDoor.modeColor
        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.InQuad } }
        Text {
            objectName: "doorTitle"
            x: 8
            width: parent.width - 40
            anchors.verticalCenter: parent.verticalCenter
            text: visorDoor.title
            font.pixelSize: 11
            font.bold: true
            elide: Text.ElideRight
            color: JBase.ColorWhite
        }
        Common.Icon {
            id: __video
            objectName: "videoButton"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            opacity: visorDoor.page && visorDoor.page.viewDoor === visorDoor.number ? 1 : 0.5
            source: "../../Images/Icons/White/VideoCamera.svg"
            color: JBase.ColorWhite
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: if (visorDoor.page) visorDoor.page.viewDoor = visorDoor.number
            }
        }
    }

    Repeater {
        model: 3
        delegate: Common.Icon {
            objectName: "modePicture" + index
            readonly property int slot: visorDoor.slots[visorDoor.mode][index]
            readonly property int size: slot === 1 ? 32 : 16
            x: visorDoor.slotX[slot] - (slot === 1 ? 0 : 0)
            y: 22 + (78 - size) / 2 - 8
            width: size
            height: size
            source: !visorDoor.online && slot === 1 ? "../../Images/Icons/White/Tcp.svg"
                                                    : "../../Images/Icons/White/" + visorDoor.modePictures[index]
            color: visorDoor.modeColor
            Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.InQuad } }
            Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.InQuad } }
            Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.InQuad } }
            Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.InQuad } }
            Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.InQuad } }
        }
    }
    // The active mode's picture: the one in the centre slot.
    QtObject {
        id: __centre
        readonly property string source: !visorDoor.online ? "../../Images/Icons/White/Tcp.svg"
                                                           : "../../Images/Icons/White/" + visorDoor.modePictures[visorDoor.mode]
    }

    MouseArea {
        objectName: "leftArea"
        x: 9; y: 30; width: 32; height: 50
        onClicked: visorDoor.clickLeft()
    }
    MouseArea {
        objectName: "centreArea"
        x: 41; y: 30; width: 40; height: 50
        onClicked: visorDoor.clickCentre()
    }
    MouseArea {
        objectName: "rightArea"
        x: 81; y: 30; width: 32; height: 50
        onClicked: visorDoor.clickRight()
    }

    Column {
        x: 122
        y: 36
        width: parent.width - x - 6
        spacing: 4
        Text {
            objectName: "doorCaption"
            width: parent.width
            text: visorDoor.caption
            font.pixelSize: 13
            font.bold: true
            elide: Text.ElideRight
            color: JBase.ColorImportant
        }
        Text {
            objectName: "doorDescription"
            width: parent.width
            text: visorDoor.description
            font.pixelSize: 10
            elide: Text.ElideRight
            color: JBase.ColorCaption
        }
    }

    Component.onCompleted: doorUpdated()
}
