import QtQuick 2.12
import QtQuick.Controls 1.4 as Old
import QtGraphicalEffects 1.0
import Tessarin.GraphicElements 1.0
import Tessarin.Models 1.0
import "../Scripts/Base.js" as JBase
import "../Scripts/Plans.js" as JPlans
import "Controls"

// The monitoring page of one plan: the plan in view mode with its live doors,
// their latest events and the visitors of its areas; search, zoom, and the
// door and area pop-ups.
Rectangle {
    id: planView

    // The plan record; the opener hands it in the context property `object`.
    property var record: null
    property int objectServer: 0
    property int objectId: 0
    property string objectCaption: ""
    property string objectDescription: ""
    property string objectContent: ""
    property real objectAngle: 0
    property real objectScale: 100
    property real objectHorizontal: 0
    property real objectVertical: 0
    property var modelAreas: null
    property var modelChannels: null
    property var modelVideoChannels: null
    property bool __areaRegistered: false
    property real zoom: 1
    // The point of the plan the zoom keeps at the centre of the view, and
    // where the zoom last put the view.
    property point __zoomCentre: Qt.point(0, 0)
    property point __zoomPlaced: Qt.point(-1, -1)
    readonly property alias scene: __scene
    readonly property alias flickable: __flick
    readonly property alias searchInput: __search
    readonly property alias clearButton: __clear
    readonly property alias settingsButton: __settings
    readonly property alias zoomPanel: __zoomPanel
    readonly property alias zoomSlider: __slider
    readonly property alias zoomText: __zoomText
    readonly property alias popups: __popups
    readonly property var popupItem: __popups.children.length > 0 ? __popups.children[__popups.children.length - 1] : null

    width: 1100
    height: 700
    color: JBase.ColorBackgroundMiddle

    function setObject(item) {
        record = item;
        objectUpdated();
    }

    function __registerArea() {
        if (__areaRegistered)
            return;
        __scene.appendComponent("Area", __areaComponent);
        __areaRegistered = true;
    }

    function objectUpdated() {
        if (!record)
            return;
        if (objectId === 0 || objectServer === 0) {
            objectId = record.id();
            objectServer = record.server();
            __scene.setServer(objectServer);
            __registerArea();
        }
        var fields = JPlans.readRecord(record);
        objectCaption = fields.name;
        objectDescription = fields.description;
        objectAngle = fields.angle;
        objectScale = fields.scale;
        objectVertical = fields.vertical;
        objectHorizontal = fields.horizontal;
        if (fields.content !== objectContent) {
            objectContent = fields.content;
            __scene.loadXML(objectContent);
        }
        var models = JPlans.makeModels(provider, objectServer,
            { "areas": modelAreas, "channels": modelChannels, "video": modelVideoChannels });
        modelAreas = models.areas;
        modelChannels = models.channels;
        modelVideoChannels = models.video;
    }

    function deleteComponents() {
        JBase.deleteComponents(__popups, "");
    }

    // Zoom about the scene's top-left corner, keeping the point at the centre
    // of the view. While the view stands where the last zoom put it, that
    // point stays the one the operator looked at, even where the content,
    // too small or at its edge, could not be centred on it.
    function setZoom(value) {
        var next = JPlans.zoomScale(value);
        if (Math.abs(__flick.contentX - __zoomPlaced.x) > 0.5 || Math.abs(__flick.contentY - __zoomPlaced.y) > 0.5)
            __zoomCentre = Qt.point(JPlans.centreOf(__flick.contentX, __flick.width, zoom, __scene.width),
                                    JPlans.centreOf(__flick.contentY, __flick.height, zoom, __scene.height));
        zoom = next;
        __scene.sceneScale(next, 0, 0);
        __flick.contentWidth = __scene.width * next;
        __flick.contentHeight = __scene.height * next;
        __flick.contentX = JPlans.placeCentre(__zoomCentre.x, __flick.width, next, __scene.width);
        __flick.contentY = JPlans.placeCentre(__zoomCentre.y, __flick.height, next, __scene.height);
        __zoomPlaced = Qt.point(__flick.contentX, __flick.contentY);
    }

    function __holder(width, height, dx, dy) {
        var point = __scene.mapToItem(planView, dx, dy);
        var holder = __holderComponent.createObject(__popups, { "width": width, "height": height });
        holder.x = JPlans.popupX(point.x, width, planView.width);
        holder.y = Math.max(0, Math.min(point.y, planView.height - height));
        return holder;
    }

    function __enabled(item) {
        return item !== null && item !== undefined && item.isEnable();
    }

    function viewDoorManager(channel, dx, dy) {
        deleteComponents();
        var item = __scene.skudChannel(channel);
        if (!__enabled(item))
            return null;
        var holder = __holder(220, 300, dx, dy);
        __doorComponent.createObject(holder, { "channel": item });
        return holder;
    }

    function viewDoorsManager(channel1, channel2, dx, dy) {
        deleteComponents();
        var first = __scene.skudChannel(channel1);
        var second = __scene.skudChannel(channel2);
        var one = __enabled(first);
        var two = __enabled(second);
        if (one && two) {
            var holder = __holder(460, 300, dx, dy);
            __doorsComponent.createObject(holder, { "channel1": first, "channel2": second });
            return holder;
        }
        if (one || two)
            return viewDoorManager(one ? channel1 : channel2, dx, dy);
        return null;
    }

    function viewAreaPopup(area, dx, dy) {
        deleteComponents();
        var point = __scene.mapToItem(planView, dx, dy);
        var popup = __areaComponent.createObject(__popups,
            { "visits": __scene.visitModel(area), "server": objectServer, "area": area });
        popup.x = JPlans.popupX(point.x, popup.width, planView.width);
        popup.y = Math.max(0, Math.min(point.y, planView.height - popup.height));
        return popup;
    }

    Component {
        id: __areaComponent
        PlanArea {}
    }
    Component {
        id: __doorComponent
        DoorManager {}
    }
    Component {
        id: __doorsComponent
        DoorsManager {}
    }
    Component {
        id: __holderComponent
        Rectangle {
            objectName: "doorPopup"
            radius: 6
            color: JBase.ColorWhite
            border.color: "#C6C6C6"
        }
    }

    Rectangle {
        id: __topBar
        width: parent.width
        height: 42
        color: JBase.ColorBackgroundDark

        Rectangle {
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 300
            height: 25
            radius: 3
            color: JBase.ColorWhite
            border.color: JBase.ColorBorder
            TextInput {
                id: __search
                objectName: "searchInput"
                x: 6
                width: parent.width - 12
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 12
                color: JBase.ColorImportant
                clip: true
                onTextChanged: __scene.search(text)
                Text {
                    visible: __search.text === ""
                    text: qsTr("search")
                    font: __search.font
                    color: JBase.ColorDescription
                }
            }
        }
        ButtonIcon {
            id: __clear
            objectName: "clearButton"
            x: 316
            anchors.verticalCenter: parent.verticalCenter
            width: 25
            height: 25
            buttonImage: "../../Images/Icons/Controls/clear.svg"
            imageColor: JBase.ColorGrey
            onClicked: {
                __search.text = "";
                __scene.search("");
            }
        }
        ButtonIcon {
            id: __settings
            objectName: "settingsButton"
            property bool checked: false
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 25
            height: 25
            buttonImage: "../../Images/Icons/Grey/more.svg"
            imageColor: checked ? JBase.ColorActive : JBase.ColorGrey
            onClicked: {
                checked = !checked;
                planView.deleteComponents();
            }
        }
    }

    Item {
        id: __area
        anchors.top: __topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        Flickable {
            id: __flick
            objectName: "planFlickable"
            anchors.fill: parent
            contentWidth: 2000
            contentHeight: 2000
            clip: true

            GraphicScene {
                id: __scene
                objectName: "scene"
                width: 2000
                height: 2000
                viewMode: true
                popup: GraphicPopup {
                    color: "#ffffff"
                    border: GraphicBorder { color: "#C6C6C6"; width: 1; radius: 8 }
                    layer.enabled: true
                    layer.effect: DropShadow { radius: 8; samples: 17; color: "#40000000" }
                }
                onNeedViewDoorManager: planView.viewDoorManager(channel, dx, dy)
                onNeedViewDoorsManager: planView.viewDoorsManager(channel1, channel2, dx, dy)
                onNeedViewAreaPopup: planView.viewAreaPopup(area, dx, dy)
                Component.onCompleted: {
                    planView.__registerArea();
                    forceActiveFocus();
                    __flick.flick(1000 - __flick.width / 2, 1000 - __flick.height / 2);
                }
            }
        }

        // The zoom panel of the settings button.
        Rectangle {
            id: __zoomPanel
            objectName: "zoomPanel"
            x: 15
            y: 35 - 42 + 10
            width: 260
            height: 80
            visible: __settings.checked
            radius: 6
            color: JBase.ColorWhite
            border.color: "#C6C6C6"
            Text {
                x: 12
                y: 10
                text: qsTr("Scale:")
                font.pixelSize: 12
                color: JBase.ColorImportant
            }
            Text {
                id: __zoomText
                objectName: "zoomText"
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 10
                text: Math.trunc(__slider.value) + "%"
                font.pixelSize: 12
                color: JBase.ColorImportant
            }
            Old.Slider {
                id: __slider
                objectName: "zoomSlider"
                x: 12
                y: 40
                width: parent.width - 24
                minimumValue: -100
                maximumValue: 100
                value: 0
                onValueChanged: planView.setZoom(value)
            }
        }
    }

    Item {
        id: __popups
        objectName: "popupContainer"
        anchors.fill: parent
        z: 20
    }

    Connections {
        target: planView.record
        ignoreUnknownSignals: true
        function onUpdated() { planView.objectUpdated(); }
    }

    Component.onCompleted: {
        if (typeof object !== "undefined" && object)
            setObject(object);
    }
}
