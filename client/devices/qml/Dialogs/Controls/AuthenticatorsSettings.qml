import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/CellsUsing.js" as JAuth
import "../Common"

// Which authenticator cells of the device one access channel uses: a page
// per type on a strip under the tabs; every change is written at once as a
// new usage or cell record.
Item {
    id: block

    property var objectCells: null
    property var objectCellsUsing: null
    property int server: 0
    property int channelId: 0
    // The key that ties a usage record to its owner: the channel, or the
    // controller when the block sits in the controller editor.
    property string ownerKey: ":channel"
    property bool enableEmMarine: false
    property bool enableBle: false
    property bool enableFingers: false
    property bool enableRetina: false
    property bool enablePassword: false
    property int countEmMarine: 0
    property int countBle: 0
    property int countFingers: 0
    property int countRetina: 0
    property int countPassword: 0
    property alias panelX: __strip.x
    property int currentPage: 0
    property var usedCounts: [0, 0, 0, 0, 0]

    // Types 1 to 5 by page: caption, tab icon, cells, cell icon.
    readonly property var pages: [
        { "type": 1, "caption": QT_TR_NOOP("Keys"), "tab": "../../Images/Icons/White/rfid_card.svg", "cells": 6, "icon": "../../Images/Icons/White/EmMarine.svg" },
        { "type": 2, "caption": QT_TR_NOOP("Ble"), "tab": "../../Images/Icons/White/ble.svg", "cells": 6, "icon": "../../Images/Icons/White/ble.svg" },
        { "type": 3, "caption": QT_TR_NOOP("Finger"), "tab": "../../Images/Icons/White/Finger.svg", "cells": 6, "icon": "../../Images/Icons/White/Finger.svg" },
        { "type": 4, "caption": "", "tab": "", "cells": 2, "icon": "../../Images/Icons/White/Retina.svg" },
        { "type": 5, "caption": QT_TR_NOOP("Password"), "tab": "../../Images/Icons/White/Password.svg", "cells": 6, "icon": "../../Images/Icons/White/Password.svg" } ]
    readonly property alias tabs: __tabs
    readonly property alias strip: __strip
    readonly property alias descriptionPopup: __popup

    width: 280
    height: 110
    clip: true

    function enabledOf(type) {
        return [enableEmMarine, enableBle, enableFingers, enableRetina, enablePassword][type - 1];
    }
    function countOf(type) {
        return [countEmMarine, countBle, countFingers, countRetina, countPassword][type - 1];
    }

    function start() {
        currentPage = JAuth.startPage(enableEmMarine, enableBle, enableFingers, enablePassword);
        __strip.x = -(currentPage * block.width);
        updateTabs();
    }

    function showPage(page) {
        if (!enabledOf(pages[page].type))
            return;
        currentPage = page;
        __slide.to = -(__strip.width / 6 * page);
        __slide.restart();
    }

    // The shown cell of that type and number.
    function cellItem(type, cell) {
        var page = __pages.itemAt(type - 1);
        return page ? page.cellAt(cell - 1) : null;
    }

    function updateTabs() {
        var counts = [];
        for (var t = 1; t <= 5; ++t)
            counts.push(JAuth.count(objectCellsUsing, t));
        usedCounts = counts;
        for (var type = 1; type <= 5; ++type) {
            if (type === 4)
                continue;
            for (var cell = 1; cell <= pages[type - 1].cells; ++cell) {
                var item = cellItem(type, cell);
                if (!item)
                    continue;
                item.objectId = JAuth.usageId(objectCellsUsing, type, cell);
                item.objectEnable = JAuth.asUsed(JAuth.value(objectCellsUsing, type, cell, "using", false));
                item.objectDescription = String(JAuth.view(objectCellsUsing, type, cell, "description", ""));
            }
        }
    }

    function onCellClicked(id, type, cell, enable) {
        if (!objectCellsUsing || type === 4)
            return;
        if (type === 5 && id > 0)
            objectCellsUsing.deleteRecord({ ":id": id }, server);
        var usage = { ":cell": cell, ":type": type, ":using": enable ? 1 : 0 };
        usage[ownerKey] = channelId;
        objectCellsUsing.insertRecord(usage, server);
        if (type === 5)
            objectCellsUsing.needUpdate();
    }

    function editDescription(cell, type, description) {
        var item = cellItem(type, cell);
        if (!item)
            return;
        var at = item.mapToItem(block, item.width + 8, 0);
        __popup.cell = cell;
        __popup.type = type;
        __popup.x = Math.min(at.x, block.width - __popup.width);
        __popup.y = __tabs.height;
        __input.inputText = description;
        __popup.open();
    }

    function saveDescription() {
        __popup.close();
        if (objectCells)
            objectCells.insertRecord({ ":cell": __popup.cell, ":type": __popup.type, ":description": __input.inputText },
                                     server);
    }

    Connections {
        target: block.objectCells
        ignoreUnknownSignals: true
        function onUpdated() { if (block.objectCellsUsing) block.objectCellsUsing.needUpdate(); }
    }
    Connections {
        target: block.objectCellsUsing
        ignoreUnknownSignals: true
        function onInsertedRecord() { block.objectCellsUsing.needUpdate(); }
        function onDeletedRecord() { block.objectCellsUsing.needUpdate(); }
        function onUpdated() { block.updateTabs(); }
    }

    Row {
        id: __tabs
        height: 30
        Repeater {
            model: [0, 1, 2, 4]
            delegate: Item {
                objectName: "tab"
                readonly property int page: modelData
                readonly property bool tabEnabled: block.enabledOf(block.pages[modelData].type)
                readonly property bool checked: block.currentPage === modelData
                readonly property int value: block.usedCounts[block.pages[modelData].type - 1]
                width: block.width / 4
                height: 30
                opacity: tabEnabled ? 1 : 0.4
                Rectangle { anchors.fill: parent; color: parent.checked ? JBase.ColorBackgroundDark : "transparent"; radius: 4 }
                Icon { x: 4; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: block.pages[modelData].tab; color: JBase.ColorGrey }
                Text { x: 22; width: parent.width - 24; elide: Text.ElideRight; anchors.verticalCenter: parent.verticalCenter; text: qsTr(block.pages[modelData].caption) + " " + parent.value; font.pixelSize: 10; color: JBase.ColorImportant }
                MouseArea { anchors.fill: parent; onClicked: block.showPage(parent.page) }
            }
        }
    }

    Item {
        y: __tabs.height
        width: block.width
        height: block.height - __tabs.height
        clip: true
        Row {
            id: __strip
            width: block.width * 6
            NumberAnimation on x { id: __slide; running: false; duration: 200 }
            Repeater {
                id: __pages
                model: block.pages
                delegate: Item {
                    id: __page
                    width: block.width
                    height: 70
                    readonly property int type: modelData.type
                    function cellAt(index) { return __cells.itemAt(index); }
                    Row {
                        x: 6
                        y: 6
                        spacing: 4
                        Repeater {
                            id: __cells
                            model: modelData.cells
                            delegate: AuthenticatorSettings {
                                cell: index + 1
                                type: __page.type
                                icon: block.pages[type - 1].icon
                                isExist: block.countOf(type) > 0
                                onClicked: block.onCellClicked(id, type, cell, enable)
                                onDescriptorEdit: block.editDescription(cell, type, descriptor)
                            }
                        }
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        visible: __popup.visible
        onClicked: __popup.close()
    }

    Rectangle {
        id: __popup
        objectName: "descriptionPopup"
        property int cell: 0
        property int type: 0
        width: 180
        height: 0
        opacity: 0
        visible: false
        radius: 4
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        function open() {
            visible = true;
            __hide.stop();
            __show.restart();
            __input.forceActiveFocus();
        }
        function close() {
            __show.stop();
            __hide.restart();
        }
        ParallelAnimation {
            id: __show
            NumberAnimation { target: __popup; property: "opacity"; to: 1; duration: 300 }
            NumberAnimation { target: __popup; property: "height"; to: 36; duration: 150 }
        }
        SequentialAnimation {
            id: __hide
            ParallelAnimation {
                NumberAnimation { target: __popup; property: "opacity"; to: 0; duration: 150 }
                NumberAnimation { target: __popup; property: "height"; to: 0; duration: 150 }
            }
            PropertyAction { target: __popup; property: "visible"; value: false }
        }
        Input { id: __input; x: 6; y: 8; width: parent.width - 40; height: 20 }
        ButtonIcon {
            objectName: "saveDescription"
            x: parent.width - 28
            y: 6
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/White/Save.svg"
            imageColor: JBase.ColorWhite
            buttonColor: JBase.ColorGrey
            onClicked: block.saveDescription()
        }
    }
}
