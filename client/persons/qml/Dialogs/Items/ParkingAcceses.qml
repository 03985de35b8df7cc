import QtQuick 2.12
import "../Controls"

// The parking accesses of an owner (a car 1, a district 3): the parking
// channels it may pass. Every button writes at once; the accesses are read
// again 500 ms later.
Item {
    id: parkingAccesses

    property int type: 1
    property int owner: 0
    property int server: 0
    property var channelsModel: null
    property var accessesModel: null
    readonly property alias transfer: __transfer
    readonly property alias rereadTimer: __reread

    width: parent ? parent.width : 700
    height: 300

    function __list() { return accessesModel ? accessesModel.object() : null; }

    function __access(index) {
        var list = __list();
        var row = accessesModel.itemRow(index);
        return { ":id": accessesModel.itemId(index), ":type": type, ":subject": owner,
                 ":channel": list && row >= 0 ? list.link(row, "channel") : 0 };
    }

    function add(ids) {
        var list = __list();
        if (!list || ids.length === 0)
            return;
        var collection = provider.createParamsCollection();
        for (var i = 0; i < ids.length; ++i)
            collection = provider.appendParams(collection, { ":type": type, ":subject": owner, ":channel": ids[i] });
        list.insertRecords(collection, server);
        __transfer.clearSelection();
        __reread.restart();
    }

    function removeAccess(index) {
        var list = __list();
        if (!list)
            return;
        list.deleteRecord(__access(index), server);
        __reread.restart();
    }

    function __collect(parent, collection) {
        var count = parent ? accessesModel.rowCount(parent) : accessesModel.rowCount();
        for (var row = 0; row < count; ++row) {
            var index = parent ? accessesModel.index(row, 0, parent) : accessesModel.index(row, 0);
            if (accessesModel.itemType(index) === "ParkingAccesses")
                collection = provider.appendParams(collection, __access(index));
            else
                collection = __collect(index, collection);
        }
        return collection;
    }

    function removeAll() {
        var list = __list();
        if (!list)
            return;
        var collection = __collect(null, provider.createParamsCollection());
        if (collection.length === 0)
            return;
        list.deleteRecords(collection, server);
        __reread.restart();
    }

    Timer {
        id: __reread
        interval: 500
        onTriggered: { var list = parkingAccesses.__list(); if (list) list.refrash(); }
    }

    ChannelTransfer {
        id: __transfer
        objectName: "parkingTransfer"
        anchors.fill: parent
        channelType: "ParkingChannels"
        splitWidth: Math.max(180, Math.min(230, width * 0.3))
        server: parkingAccesses.server
        channelsModel: parkingAccesses.channelsModel
        recordsModel: parkingAccesses.accessesModel
        onAdd: parkingAccesses.add(ids)
        onRemoveChosen: parkingAccesses.removeAccess(index)
        onRemoveAll: parkingAccesses.removeAll()
    }
}
