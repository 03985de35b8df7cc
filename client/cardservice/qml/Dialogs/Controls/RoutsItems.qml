import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/DeviceFlags.js" as JFlags
import "../../Scripts/Passes.js" as JPasses

// The entry points of a route: the access channels of the server on the left
// (several may be selected, the search applies at every keystroke), the
// route's items on the right. The buttons move channels in with one insert
// and items out with one delete; the items are read again 500 ms later. A
// right click on an item switches its role.
Item {
    id: routsItems

    property int owner: 0
    property int server: 0
    property var channels: null
    property var items: null
    property string search: ""
    property var selectedChannels: ({})
    property var selectedItems: ({})
    property int roleItem: 0
    property int roleRow: -1
    property int revision: 0
    readonly property alias roleSwitch: __roleSwitch

    width: 600
    height: 300

    function init() {
        close();
        if (!provider || owner <= 0)
            return;
        channels = provider.createList("SkudChannels", server, {});
        items = provider.createList("SkudRoutsItems", server, { ":rout": owner });
    }

    function close() {
        JBase.deleteObject(channels);
        JBase.deleteObject(items);
        channels = null;
        items = null;
        selectedChannels = {};
        selectedItems = {};
        __reread.stop();
    }

    // The channel rows that the search lets through.
    function shownChannels() {
        var rows = [];
        var text = search.trim().toLowerCase();
        for (var row = 0; channels && row < channels.rowCount(); ++row) {
            var name = channels.view(row, "name");
            if (text.length === 0 || name.toLowerCase().indexOf(text) >= 0)
                rows.push({ "row": row, "id": channels.id(row), "name": name,
                            "description": channels.view(row, "description"),
                            "flags": channels.view(row, "flags") });
        }
        return rows;
    }

    function itemRows() {
        var rows = [];
        for (var row = 0; items && row < items.rowCount(); ++row)
            rows.push({ "row": row, "id": items.id(row), "channel": items.link(row, "channel"),
                        "name": items.view(row, "name"), "description": items.view(row, "description"),
                        "flags": items.view(row, "flags"), "role": Number(items.value(row, "role")) || 1 });
        return rows;
    }

    function __toggle(map, key) {
        var copy = {};
        for (var k in map)
            copy[k] = map[k];
        if (copy[key])
            delete copy[key];
        else
            copy[key] = true;
        return copy;
    }

    function moveIn(all) {
        if (!channels || !items)
            return;
        var shown = shownChannels();
        var maps = [];
        for (var i = 0; i < shown.length; ++i) {
            if (all || selectedChannels[shown[i].id])
                maps.push({ ":rout": owner, ":channel": shown[i].id });
        }
        if (maps.length === 0)
            return;
        items.insertRecords(maps, server);
        selectedChannels = {};
        __reread.restart();
    }

    function moveOut(all) {
        if (!items)
            return;
        var rows = itemRows();
        var maps = [];
        for (var i = 0; i < rows.length; ++i) {
            if (all || selectedItems[rows[i].id])
                maps.push({ ":rout": owner, ":channel": rows[i].channel });
        }
        if (maps.length === 0)
            return;
        items.deleteRecords(maps, server);
        selectedItems = {};
        __reread.restart();
    }

    function setRole(itemId, role) {
        if (items && itemId > 0)
            items.updateRecord({ ":id": itemId, ":role": role }, server);
    }

    Timer {
        id: __reread
        interval: 500
        onTriggered: if (routsItems.items) routsItems.items.refrash()
    }

    Connections {
        target: routsItems.channels
        ignoreUnknownSignals: true
        function onUpdated() { ++routsItems.revision; }
    }
    Connections {
        target: routsItems.items
        ignoreUnknownSignals: true
        function onUpdated() { ++routsItems.revision; }
    }

    Component.onDestruction: close()

    component PointRow: Rectangle {
        property var entry: ({})
        property bool chosen: false
        property string icon: ""
        property color iconColor: JBase.ColorDescription
        signal picked()
        signal context()
        width: parent ? parent.width : 250
        height: 34
        color: chosen ? JBase.ColorBackgroundDark : JBase.ColorWhite
        Rectangle {
            id: __mark
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            radius: 12
            color: parent.iconColor
            Image { anchors.centerIn: parent; width: 16; height: 16; sourceSize: Qt.size(16, 16); source: parent.parent.icon }
        }
        Column {
            anchors.left: __mark.right
            anchors.leftMargin: 6
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            Text { width: parent.width; text: entry.name || ""; font.pixelSize: 12; color: JBase.ColorImportant; elide: Text.ElideRight }
            Text { width: parent.width; text: entry.description || ""; visible: text.length > 0; font.pixelSize: 10; color: JBase.ColorDescription; elide: Text.ElideRight }
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: mouse.button === Qt.RightButton ? parent.context() : parent.picked()
        }
    }

    Row {
        anchors.fill: parent
        spacing: 8
        Column {
            width: (parent.width - 60) / 2
            height: parent.height
            spacing: 4
            Rectangle {
                width: parent.width
                height: 28
                radius: 4
                border.color: JBase.ColorBorder
                OneLineInput {
                    id: __search
                    objectName: "channelSearch"
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    onTextChanged: routsItems.search = text
                }
            }
            ListView {
                id: __channels
                objectName: "channelsList"
                width: parent.width
                height: parent.height - 32
                clip: true
                model: { routsItems.revision; routsItems.search; return routsItems.shownChannels(); }
                delegate: PointRow {
                    objectName: "channel_" + modelData.id
                    entry: modelData
                    chosen: routsItems.selectedChannels[modelData.id] === true
                    icon: JPasses.itemIcon(modelData.flags, 1)
                    iconColor: JFlags.stateColor(JFlags.flag(modelData.flags, 1, 1), JFlags.flag(modelData.flags, 2, 2))
                    onPicked: routsItems.selectedChannels = routsItems.__toggle(routsItems.selectedChannels, modelData.id)
                }
            }
        }
        Column {
            width: 44
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter
            // The transfer buttons show the arrows of the other transfer panels.
            Repeater {
                model: [{ "name": "allIn", "icon": "rightAll" }, { "name": "selectedIn", "icon": "right" },
                        { "name": "selectedOut", "icon": "left" }, { "name": "allOut", "icon": "leftAll" }]
                CRoundToolButton {
                    objectName: modelData.name
                    x: 7
                    width: 29
                    height: 29
                    buttonImage: "../../Images/Icons/Grey/" + modelData.icon + ".svg"
                    onClicked: {
                        if (index < 2)
                            routsItems.moveIn(index === 0);
                        else
                            routsItems.moveOut(index === 3);
                    }
                }
            }
        }
        ListView {
            id: __items
            objectName: "itemsList"
            width: (parent.width - 60) / 2
            height: parent.height
            clip: true
            model: { routsItems.revision; return routsItems.itemRows(); }
            delegate: PointRow {
                objectName: "item_" + modelData.id
                entry: modelData
                chosen: routsItems.selectedItems[modelData.id] === true
                icon: JPasses.itemIcon(modelData.flags, modelData.role)
                iconColor: JFlags.stateColor(JFlags.flag(modelData.flags, 1, 1), JFlags.flag(modelData.flags, 2, 2))
                onPicked: routsItems.selectedItems = routsItems.__toggle(routsItems.selectedItems, modelData.id)
                onContext: {
                    routsItems.roleItem = modelData.id;
                    __roleSwitch.value = modelData.role;
                    __roleSwitch.visible = true;
                }
            }
        }
    }

    // The role of the right-clicked item.
    Rectangle {
        id: __roleSwitch
        objectName: "roleSwitch"
        property int value: 1
        visible: false
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 250
        height: 40
        radius: 4
        border.color: JBase.ColorBorder
        Row {
            anchors.centerIn: parent
            spacing: 6
            Repeater {
                model: [{ "code": 1, "text": QT_TR_NOOP("Anadromous") }, { "code": 2, "text": QT_TR_NOOP("Cardslot") }]
                ButtonSimple {
                    objectName: "role" + modelData.code
                    width: 110
                    height: 28
                    buttonText: qsTr(modelData.text)
                    borderColor: JBase.ColorBorder
                    buttonColor: __roleSwitch.value === modelData.code ? JBase.ColorActive : JBase.ColorWhite
                    onClicked: {
                        if (__roleSwitch.value !== modelData.code) {
                            __roleSwitch.value = modelData.code;
                            routsItems.setRole(routsItems.roleItem, modelData.code);
                        }
                        __roleSwitch.visible = false;
                    }
                }
            }
        }
    }
}
