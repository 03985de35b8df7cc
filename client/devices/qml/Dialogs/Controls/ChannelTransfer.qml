import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQml.Models 2.3
import "../../Scripts/Base.js" as JBase

// Channels on the left, an owner's records of them on the right and the four
// round buttons between: every channel or the selected ones to the owner,
// the chosen record or every record away. The left list is filtered by the
// search text at every keystroke.
Item {
    id: transfer

    property var channelsModel: null
    property var recordsModel: null
    property string channelType: "SkudChannels"
    // Only the channels of this server are taken (0: any).
    property int server: 0
    property int splitWidth: 260
    readonly property alias channels: __channels
    readonly property alias records: __records

    // The channel ids to give the owner; all of them select every channel first.
    signal add(var ids)
    signal removeChosen(var index)
    signal removeAll()

    width: parent ? parent.width : 700
    height: 300

    function __collect(parent, onlySelected) {
        var ids = [];
        if (!channelsModel)
            return ids;
        var count = (parent ? channelsModel.rowCount(parent) : channelsModel.rowCount());
        for (var row = 0; row < count; ++row) {
            var index = (parent ? channelsModel.index(row, 0, parent) : channelsModel.index(row, 0));
            if (channelsModel.itemType(index) === channelType) {
                if (server > 0 && channelsModel.itemServer(index) !== server)
                    continue;
                if (!onlySelected || __channels.selection.isSelected(index))
                    ids.push(channelsModel.itemId(index));
            } else {
                ids = ids.concat(__collect(index, onlySelected));
            }
        }
        return ids;
    }

    function __selectAll(parent) {
        if (!channelsModel)
            return;
        var count = (parent ? channelsModel.rowCount(parent) : channelsModel.rowCount());
        for (var row = 0; row < count; ++row) {
            var index = (parent ? channelsModel.index(row, 0, parent) : channelsModel.index(row, 0));
            __channels.selection.select(index, ItemSelectionModel.Select);
            __selectAll(index);
        }
    }

    function selectedChannels() { return __collect(undefined, true); }
    function allChannels() { __selectAll(undefined); return __collect(undefined, false); }
    function clearSelection() { __channels.selection.clear(); }

    // The record chosen on the right, or null.
    function chosenRecord() {
        var rows = __records.view.selection.selectedIndexes;
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].valid && recordsModel && recordsModel.itemId(rows[i]) !== 0
                    && recordsModel.itemType(rows[i]) !== "Owners")
                return rows[i];
        }
        return null;
    }

    Item {
        id: __left
        width: transfer.splitWidth
        height: parent.height
        TextField {
            id: __search
            objectName: "channelsSearch"
            width: parent.width
            placeholderText: qsTr("search")
            // Drawn by Qt itself: natively drawn Cyrillic turns to boxes once the
            // editor has scrolled.
            style: TextFieldStyle { renderType: Text.QtRendering }
            onTextChanged: {
                if (!transfer.channelsModel)
                    return;
                if (text.length > 0)
                    transfer.channelsModel.setFilter(text);
                else
                    transfer.channelsModel.clearFilter();
            }
        }
        TreeView {
            id: __channels
            objectName: "channels"
            y: __search.height + 4
            width: parent.width
            height: parent.height - y
            headerVisible: false
            selectionMode: SelectionMode.MultiSelection
            model: transfer.channelsModel
            selection: ItemSelectionModel { model: transfer.channelsModel }
            TableViewColumn { role: "id"; width: __channels.viewport ? __channels.viewport.width : 200 }
            itemDelegate: Text {
                text: transfer.channelsModel && styleData.index.valid
                      ? transfer.channelsModel.itemName(styleData.index) : ""
                font.pixelSize: 13
                font.bold: styleData.selected
                color: JBase.ColorImportant
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    Column {
        id: __buttons
        x: transfer.splitWidth + 8
        width: 29
        spacing: 8
        anchors.verticalCenter: parent.verticalCenter
        CRoundToolButton { objectName: "allRight"; width: 29; height: 29; buttonImage: "../../Images/Icons/Grey/rightAll.svg"; onClicked: transfer.add(transfer.allChannels()) }
        CRoundToolButton { objectName: "right"; width: 29; height: 29; buttonImage: "../../Images/Icons/Grey/right.svg"; onClicked: transfer.add(transfer.selectedChannels()) }
        CRoundToolButton {
            objectName: "left"; width: 29; height: 29; buttonImage: "../../Images/Icons/Grey/left.svg"
            onClicked: { var index = transfer.chosenRecord(); if (index) transfer.removeChosen(index); }
        }
        CRoundToolButton { objectName: "allLeft"; width: 29; height: 29; buttonImage: "../../Images/Icons/Grey/leftAll.svg"; onClicked: transfer.removeAll() }
    }

    Tree {
        id: __records
        objectName: "records"
        x: __buttons.x + __buttons.width + 8
        width: parent.width - x
        height: parent.height
        treeModel: transfer.recordsModel
    }
}
