import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Tessarin.Models 1.0
import "../../Scripts/Base.js" as JBase
import "../Common" as Common
import "." as Kit

// The visor's queue column: a search line over the painted rows of the
// latest events; a press on a row chooses it for the event frame.
Item {
    id: visorTable

    property var page: null
    property var model: null
    readonly property alias view: __view
    readonly property alias search: __search

    readonly property var __words: [QT_TR_NOOP("Empty..."), QT_TR_NOOP("Exit"), QT_TR_NOOP("Entry")]

    function repaint() {
        for (var i = 0; i < __view.contentItem.children.length; ++i) {
            var row = __view.contentItem.children[i];
            for (var j = 0; j < row.children.length; ++j)
                __repaintItem(row.children[j]);
        }
    }
    function __repaintItem(item) {
        if (item && item.objectName === "queueRow")
            item.update();
        if (!item)
            return;
        for (var k = 0; k < item.children.length; ++k)
            __repaintItem(item.children[k]);
    }
    function applySearch() {
        if (model)
            model.setFilter(__search.text);
        repaint();
    }
    function clearSearch() {
        __search.text = "";
        if (model)
            model.clearFilter();
        repaint();
    }

    // The queue's accessors for the event frame; nothing while there is no queue.
    function itemCaption(row) {
        if (!model)
            return "";
        var text = model.itemCaption(row);
        return text.length === 0 ? qsTr("Empty...") : text;
    }
    function itemPicture(row) { return model ? model.itemPicture(row) : ""; }
    function itemId(row) { return model ? model.itemId(row) : 0; }
    function itemType(row) { return model ? model.itemType(row) : 0; }
    function itemDirection(row) { return model ? model.itemDirection(row) : 0; }
    function itemChannel(row) { return model ? model.itemChannel(row) : ""; }
    function itemDate(row) { return model ? model.itemDate(row) : ""; }
    function itemName(row) { return model ? model.itemName(row) : ""; }
    function itemFirstName(row) { return model ? model.itemFirstName(row) : ""; }
    function itemLastName(row) { return model ? model.itemLastName(row) : ""; }
    function itemDescription(row) { return model ? model.itemDescription(row) : ""; }
    function itemTime(row) { return model ? model.itemTime(row) : ""; }
    function itemDateTime(row) { return model ? model.itemDateTime(row) : ""; }
    function itemArchiveStart(row) { return model ? model.itemArchiveStart(row) : 0; }
    function itemArchiveEnd(row) { return model ? model.itemArchiveEnd(row) : 0; }
    function itemHistory(row) { return model ? model.itemHistory(row) : ""; }
    function itemEntryCamera(row) { return model ? model.itemEntryCamera(row) : 0; }
    function itemExitCamera(row) { return model ? model.itemExitCamera(row) : 0; }
    function isItem(row) { return model ? model.itemExist(row) : false; }
    function itemViewDate(row) { return model ? model.itemViewDate(row) : false; }
    function itemHistoryParams(row) { return model ? model.itemHistoryParams(row) : ({}); }
    function directionName(direction) { return direction === 1 ? qsTr("Entry") : qsTr("Exit"); }
    function directionIcon(direction) { return direction === 1 ? "Entry" : "Exit"; }

    Row {
        id: __searchBar
        x: 4
        width: parent.width - 8
        spacing: 4
        TextField {
            id: __search
            objectName: "queueSearch"
            width: parent.width - 56
            height: 24
            placeholderText: qsTr("search")
            onTextChanged: visorTable.applySearch()
        }
        Kit.Button {
            objectName: "queueSearchButton"
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/Grey/search.svg"
            onClicked: visorTable.applySearch()
        }
        Kit.Button {
            objectName: "queueClearButton"
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/Grey/clear_grey.svg"
            onClicked: visorTable.clearSearch()
        }
    }

    TableView {
        id: __view
        objectName: "queueView"
        anchors.top: __searchBar.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        width: parent.width
        model: visorTable.model
        headerVisible: false
        frameVisible: false
        backgroundVisible: false
        alternatingRowColors: false
        // Only the rows in view are made and painted: under a flood every row
        // shows a new event at each announcement.
        Component.onCompleted: flickableItem.cacheBuffer = 0

        TableViewColumn { role: "id"; width: __view.viewport ? __view.viewport.width : visorTable.width }

        rowDelegate: Item {
            // The queue's revision: the marks move as events come, the row stays.
            height: styleData.row === 0 || (visorTable.model && visorTable.model.revision >= 0
                                            && visorTable.model.itemViewDate(styleData.row)) ? 121 : 101
        }

        itemDelegate: Item {
            id: __cell
            EventQueueDelegate {
                id: __row
                objectName: "queueRow"
                width: parent.width
                model: visorTable.model
                row: styleData.row
                contentWidth: __view.viewport ? __view.viewport.width : visorTable.width
            }
            Connections {
                target: __view.flickableItem
                function onContentYChanged() { __row.updateY(); }
            }
            Item {
                id: __rippleBox
                anchors.fill: parent
                clip: true
                Rectangle {
                    id: __ripple
                    property real size: 0
                    width: size
                    height: size
                    radius: size / 2
                    color: "#10000000"
                    visible: size > 0
                    NumberAnimation on size {
                        id: __grow
                        running: false
                        from: 0
                        duration: 200
                        onStopped: __ripple.size = 0
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onPressed: {
                    __grow.to = __cell.width * 2;
                    __ripple.x = Qt.binding(function() { return mouse.x - __ripple.size / 2; });
                    __ripple.y = Qt.binding(function() { return mouse.y - __ripple.size / 2; });
                    __grow.restart();
                    if (visorTable.page)
                        visorTable.page.currentRow = styleData.row;
                }
            }
        }

        style: TableViewStyle {
            backgroundColor: JBase.ColorTransparent
            handle: Item {
                implicitWidth: 10
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 3
                    radius: 2
                    color: "#E6E6E6"
                }
            }
            scrollBarBackground: Item { implicitWidth: 10 }
            incrementControl: Item { }
            decrementControl: Item { }
        }
    }
}
