import QtQuick 2.12
import QtGraphicalEffects 1.0
import Tessarin.ObjectItem 1.0
import Tessarin.ObjectList 1.0
import Tessarin.Video 1.0
import "../Scripts/Base.js" as JBase
import "../Scripts/Ui.js" as JUi
import "Common"
import "Controls"

// The observer screen: one saved layout as a grid of live players, one of
// them full screen on request, with the archive day calendar and the
// resolution menu of a player in a popup. It follows every change of the
// record by reading the layout again.
Item {
    id: page

    property int objectServer: 0
    property int objectId: 0
    property string objectName: ""
    property string objectSettings: ""
    readonly property alias popup: __popup
    readonly property alias fullscreen: __fullscreen
    readonly property alias grid: __grid

    // The resolution classes and their captions.
    readonly property var dimentionNames: [QT_TR_NOOP("Auto"), QT_TR_NOOP("CIF"), QT_TR_NOOP("VGA"),
        QT_TR_NOOP("HD"), QT_TR_NOOP("FHD"), QT_TR_NOOP("4K"), QT_TR_NOOP("8K")]

    function __record() {
        return typeof object !== "undefined" ? object : null;
    }

    function objectUpdated() {
        var record = __record();
        if (!record)
            return;
        objectId = record.id();
        objectServer = record.server();
        objectName = JBase.paramView(record, "name");
        objectSettings = "{}";
        if (objectId > 0)
            objectSettings = JBase.paramView(record, "settings");
        updateDialog();
    }

    function updateDialog() {
        __grid.setServer(objectServer);
        __grid.fromJson(objectSettings);
    }

    function showFullscreen(player) {
        __grid.playerPtr = player;
        if (!player)
            return;
        var container = __fullscreen.container;
        container.x = 0;
        container.y = 0;
        container.width = page.width;
        container.height = page.height;
        __fullscreen.appearanceValue = page.height;
        player.parent = container;
        player.x = 0;
        player.y = 0;
        player.width = page.width;
        player.height = page.height;
        __fullscreen.show();
        __grid.isFullscreen = true;
    }

    function showNormal(player, cell) {
        __grid.isFullscreen = false;
        __grid.playerPtr = null;
        __fullscreen.hide();
        if (!player)
            return;
        player.parent = cell;
        player.x = 1;
        player.y = 1;
        player.width = cell.width - 2;
        player.height = cell.height - 2;
    }

    function showCalendar(player) {
        var container = __popup.container;
        JBase.deleteComponents(container, "");
        var calendar = __calendarComponent.createObject(container, {
            "selectedDate": new Date(), "availableDays": player.availableDays(), "player": player });
        var corner = player.mapToItem(page, 0, 0);
        container.radius = 6;
        container.x = corner.x + 180;
        container.y = corner.y + player.height - 247;
        container.width = 242;
        __popup.appearanceValue = 242;
        __popup.show();
        return calendar;
    }

    function showDimentions(player) {
        var container = __popup.container;
        JBase.deleteComponents(container, "popupComponent");
        var menu = __dimentionsComponent.createObject(container, { "dimentions": player.dimentions(),
                                                                   "player": player });
        menu.objectName = "popupComponent";
        menu.prepare();
        var corner = player.mapToItem(page, 0, 0);
        var cell = player.parent;
        container.color = "#4b000000";
        container.border.color = "#70000000";
        container.radius = 6;
        container.x = corner.x + player.width - 75;
        container.y = corner.y + (cell ? cell.height : player.height) - 35 - menu.height;
        container.width = 70;
        __popup.appearanceValue = menu.height;
        __popup.show();
        return menu;
    }

    onWidthChanged: {
        if (!__grid.isFullscreen)
            return;
        __fullscreen.container.width = width;
        if (__grid.playerPtr)
            __grid.playerPtr.width = width;
    }
    onHeightChanged: {
        if (!__grid.isFullscreen)
            return;
        __fullscreen.container.height = height;
        __fullscreen.appearanceValue = height;
        if (__grid.playerPtr)
            __grid.playerPtr.height = height;
    }

    Component.onCompleted: {
        var record = __record();
        __grid.compliteInit();
        objectUpdated();
    }

    Connections {
        target: page.__record()
        ignoreUnknownSignals: true
        function onUpdated() {
            page.objectUpdated();
        }
    }

    DropShadow {
        anchors.fill: __frame
        source: __frame
        radius: 8
        samples: 17
        color: "#20000000"
    }

    Rectangle {
        id: __frame
        anchors.fill: parent
        anchors.margins: 5
        color: JBase.ColorBackgroundDark

        VideoGrid {
            id: __grid
            objectName: "grid"
            property bool isFullscreen: false
            property var playerPtr: null
            anchors.fill: parent
            onFullscreenViewed: page.showFullscreen(player)
            onNormalViewed: page.showNormal(player, item)
            onCalendarViewed: page.showCalendar(player)
            onDimentionsViewed: page.showDimentions(player)
        }
    }

    Popup {
        id: __fullscreen
        objectName: "fullscreen"
        Component.onCompleted: {
            container.color = "#000000";
            container.border.width = 0;
            __grid.fullScreenContainer = container;
        }
    }

    Popup { id: __popup; objectName: "popup" }

    Component {
        id: __calendarComponent
        Item {
            property var player: null
            property alias selectedDate: __calendar.selectedDate
            property alias availableDays: __calendar.availableDays
            readonly property alias calendar: __calendar
            width: 242
            height: 242
            CalendarNew {
                id: __calendar
                anchors.fill: parent
                anchors.margins: 6
                onSelected: {
                    var owner = parent;
                    if (owner.player) {
                        owner.player.day = selectedDate;
                        owner.player.resume();
                    }
                    __popup.hide();
                }
            }
            Component.onCompleted: {
                if (player)
                    __calendar.setValue(player.day);
            }
        }
    }

    Component {
        id: __dimentionsComponent
        Item {
            id: __menu
            property var dimentions: []
            property var player: null
            width: 70
            height: 24

            function prepare() {
                var y = 24;
                for (var i = 0; i < dimentions.length; ++i) {
                    var button = __buttons.itemAt(dimentions[i] - 1);
                    if (!button)
                        continue;
                    button.y = y;
                    button.visible = true;
                    y += button.height;
                }
                height = y;
            }

            function choose(value) {
                if (player)
                    player.selectDimention(value);
                __popup.hide();
            }

            DimentionButton { objectName: "dimention0"; text: qsTr(page.dimentionNames[0]); value: 0; line: false }
            Repeater {
                id: __buttons
                model: 6
                DimentionButton {
                    objectName: "dimention" + (index + 1)
                    text: qsTr(page.dimentionNames[index + 1])
                    value: index + 1
                    visible: false
                }
            }
        }
    }

    component DimentionButton: Item {
        id: __button
        property string text: ""
        property int value: 0
        property bool line: true
        width: 70
        height: 24
        Rectangle {
            visible: __button.line
            width: parent.width
            height: 1
            color: "#AAFFFFFF"
        }
        Text {
            anchors.centerIn: parent
            text: __button.text
            color: "#FFFFFF"
            font.pixelSize: 12
        }
        MouseArea {
            anchors.fill: parent
            onClicked: __button.parent.choose(__button.value)
        }
    }
}
