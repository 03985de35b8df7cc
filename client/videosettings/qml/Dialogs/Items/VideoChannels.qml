import QtQuick 2.12
import Tessarin.Video 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Controls"
import "../Controls" as Kit

// The editor of one channel of a video device, with a Motion-JPEG preview
// of its sub or main stream whose address the server hands out.
Item {
    id: videoChannel

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property bool objectEnable: false
    property string objectDevice: ""

    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias deviceField: __device
    readonly property alias streamSwitch: __stream
    readonly property alias previewFrame: __frame
    readonly property alias previewGroup: __preview
    readonly property alias player: __player
    readonly property alias previewTimer: __timer
    readonly property alias saveButton: __save

    width: 500
    height: 600

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var isNew = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = JBase.paramView(object, "name");
        objectEnable = JChannel.asBool(object.value("enable"));
        objectDevice = JBase.paramView(object, "device");
        updateDialog();
        if (isNew && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("VideoChannels", objectId);
    }

    function updateDialog() {
        __save.activate();
        __name.setValue(objectName);
        __active.value = objectEnable;
        __device.value = objectDevice;
        if (__stream.value !== 1 && __stream.value !== 2)
            __stream.setValue(1);
        __timer.restart();
    }

    function streamType() {
        return __stream.value === 2 ? 2 : 1;
    }

    // Asks the server for the stream's address and sizes the frame for it.
    function requestVideo() {
        var t = streamType();
        if (object)
            object.execute("getVideo(params)", { "channel": objectId, "stream": t - 1, "start": "", "end": "" });
        __frame.width = 320 * t;
        __frame.height = 240 * t;
        __preview.minimalHeight = __frame.height + __stream.height + 6;
    }

    // An answer that is no web address is not played.
    function onVideoReady() {
        var url = object ? String(object.executeResult()) : "";
        __player.stop();
        if (!/^https?:\/\/\S+$/i.test(url)) {
            console.warn("The video channel's preview address is not a web address:", url);
            return;
        }
        __player.setSource(url);
        __player.play();
        __player.update();
    }

    function __filled() {
        if (typeof editView !== "undefined" && editView && typeof editView.checkItems === "function")
            return editView.checkItems();
        return __name.value.trim() !== "";
    }

    function save() {
        if (!object)
            return false;
        if (!__filled()) {
            if (typeof provider !== "undefined" && provider)
                provider.dataProvider().showMessage(2, qsTr("Video channel`s save error..."),
                                                    qsTr("Not all required fields are filled in"));
            return false;
        }
        var fields = typeof provider !== "undefined" && provider ? provider.createParams() : ({});
        fields[":name"] = __name.value.trim();
        fields[":enable"] = __active.value;
        fields[":id"] = objectId;
        object.updateRecord(fields);
        return true;
    }

    function __release() {
        __player.stop();
        var item = object;
        object = null;
        JBase.deleteObject(item);
    }

    Component.onDestruction: {
        __player.stop();
        if (object)
            JBase.deleteObject(object);
    }

    Connections {
        target: videoChannel.object
        ignoreUnknownSignals: true
        function onUpdated() { videoChannel.onObjectUpdated(); }
        function onExecuted() { videoChannel.onVideoReady(); }
    }
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { videoChannel.__release(); }
    }

    Timer {
        id: __timer
        interval: 1000
        repeat: false
        onTriggered: videoChannel.requestVideo()
    }

    Column {
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 8

        MainButton {
            id: __save
            objectName: "saveButton"
            width: 90
            height: 25
            marker: "SAVE ITEM"
            onClicked: videoChannel.save()
        }
        CaptionEdit {
            id: __name
            objectName: "nameField"
            width: parent.width
            placeholder: qsTr("inter video chanel name")
            controller.notNull: true
        }
        Check { id: __active; objectName: "activeCheck"; width: 120; caption: qsTr("Active") }

        EditorHeader { text: qsTr("Characteristics") }
        Kit.TextEdit {
            id: __device
            objectName: "deviceField"
            width: parent.width
            label: qsTr("Device")
            labelWidth: 100
            readOnly: true
            placeholder: qsTr("Empty")
            icon: "../../Images/Icons/White/Controllers.svg"
        }

        EditorHeader { text: qsTr("Preview") }
        Column {
            id: __preview
            property real minimalHeight: 240 + __stream.height + 6
            width: parent.width
            height: Math.max(minimalHeight, childrenRect.height)
            spacing: 6
            DipSwitch {
                id: __stream
                objectName: "streamSwitch"
                width: 380
                firstText: qsTr("Sub stream")
                firstIcon: "../../Images/Icons/White/SubStream.svg"
                secondText: qsTr("Main stream")
                secondIcon: "../../Images/Icons/White/MainStream.svg"
                value: 1
                onValueChanged: if (videoChannel.object) videoChannel.requestVideo()
            }
            Rectangle {
                id: __frame
                objectName: "previewFrame"
                width: 320
                height: 240
                radius: 10
                color: "#000000"
                clip: true
                MJPGPlayer {
                    id: __player
                    objectName: "preview"
                    anchors.fill: parent
                }
            }
        }
    }
}
