import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQml.Models 2.3
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SectionNames.js" as JNames

// The tree control of the editor pages: the records of a grouped tree model
// with their row delegates; a click chooses a record, and after every update
// of the model the chosen records stay chosen and the rows in view stay.
Item {
    id: tree

    property var treeModel: null
    property var selectedRows: []
    property int verticalScrollbarOffset: 0
    property bool isUpdating: false
    property var selected: ({ "value": 0, "server": 0, "row": -1, "view": "", "type": "", "icon": "", "deligate": null })
    readonly property alias view: __tree

    signal changed()
    signal focusChanged()

    width: 300
    height: 300

    property var __missingDelegates: ({})

    function cellSource(index) {
        if (!treeModel || !index || !index.valid)
            return "";
        var path = JNames.delegatePath("../Delegates/", treeModel.itemDelegate(index));
        return __missingDelegates[path] ? "../Delegates/Universal.qml" : path;
    }

    function choose(index, delegate) {
        if (!treeModel || !index || !index.valid)
            return;
        __tree.selection.setCurrentIndex(index, ItemSelectionModel.ClearAndSelect);
        selected = { "value": treeModel.itemId(index), "server": treeModel.itemServer(index),
                     "row": treeModel.itemRow(index), "view": treeModel.itemName(index),
                     "type": treeModel.itemType(index), "icon": "", "deligate": delegate };
        selectedRows = [{ "type": selected.type, "id": selected.value, "server": selected.server }];
        tree.changed();
        for (var item = tree.parent; item; item = item.parent) {
            if (typeof item.hide === "function" && item.hasOwnProperty("appearanceValue")) {
                item.hide();
                break;
            }
        }
    }

    function refresh() {
        if (!treeModel)
            return;
        for (var i = 0; i < treeModel.parentsCount(); ++i) {
            var node = treeModel.parentNode(i);
            if (!treeModel.parentIsCollapsed(node))
                __tree.expand(treeModel.parentIndex(node));
        }
        for (var j = 0; j < selectedRows.length; ++j) {
            var entry = selectedRows[j];
            var index = treeModel.itemIndex(entry.server, entry.id, entry.type);
            if (index.valid)
                __tree.selection.select(index, ItemSelectionModel.Select);
        }
        var flick = __tree.flickableItem;
        if (flick)
            flick.contentY = Math.max(0, Math.min(verticalScrollbarOffset, flick.contentHeight - flick.height));
        isUpdating = false;
    }

    Connections {
        target: tree.treeModel
        ignoreUnknownSignals: true
        function onUpdateBegin() { tree.isUpdating = true; }
        function onUpdated() { tree.refresh(); }
    }

    TreeView {
        id: __tree
        anchors.fill: parent
        model: tree.treeModel
        headerVisible: false
        frameVisible: false
        backgroundVisible: false
        alternatingRowColors: false
        selectionMode: SelectionMode.MultiSelection
        selection: ItemSelectionModel { model: tree.treeModel }

        TableViewColumn { role: "id"; width: __tree.viewport ? __tree.viewport.width : 200 }

        rowDelegate: Rectangle {
            height: 30
            color: styleData.selected ? "#1a6bc57f" : JBase.ColorTransparent
        }

        itemDelegate: Item {
            height: 30
            Loader {
                id: __cellLoader
                anchors.fill: parent
                source: tree.cellSource(styleData.index)
                onLoaded: {
                    item.treeModel = Qt.binding(function() { return tree.treeModel; });
                    item.modelIndex = Qt.binding(function() { return styleData.index; });
                    item.selected = Qt.binding(function() { return styleData.selected; });
                }
                onStatusChanged: {
                    if (status !== Loader.Error)
                        return;
                    tree.__missingDelegates[JNames.delegatePath("../Delegates/",
                        tree.treeModel.itemDelegate(styleData.index))] = true;
                    source = Qt.binding(function() { return tree.cellSource(styleData.index); });
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: tree.choose(styleData.index, __cellLoader.item)
                onDoubleClicked: tree.choose(styleData.index, __cellLoader.item)
            }
        }

        onExpanded: if (tree.treeModel) tree.treeModel.parentExpanded(index)
        onCollapsed: if (tree.treeModel) tree.treeModel.parentCollapsed(index)
        onActiveFocusChanged: tree.focusChanged()

        Connections {
            target: __tree.flickableItem
            function onContentYChanged() {
                if (!tree.isUpdating)
                    tree.verticalScrollbarOffset = Math.round(__tree.flickableItem.contentY);
            }
        }
    }

    Component.onCompleted: refresh()
}
