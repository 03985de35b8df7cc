import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../../../Scripts/Base.js" as JBase
import "../../Controls"

// Binds an owner (person kind 1, district kind 3) to intercom devices under
// a SIP number: the devices on the left, the owner's bindings on the right
// and the buttons that move devices between them.
Item {
    id: devicesAffiliation

    property int type: 1
    property int owner: 0
    property int server: 0
    property var devicesModel: null
    property var devicesAffiliationModel: null
    // The devices waiting for their SIP number.
    property var pending: []
    readonly property alias numberPopup: __numberPopup

    width: parent ? parent.width : 700
    height: 300

    function __list() {
        return devicesAffiliationModel ? devicesAffiliationModel.object() : null;
    }

    function __params() {
        return typeof provider !== "undefined" && provider ? provider.createParamsCollection() : [];
    }

    function __append(collection, map) {
        if (typeof provider !== "undefined" && provider)
            return provider.appendParams(collection, map);
        collection.push(map);
        return collection;
    }

    // The device ids under the rows of the device tree (all of them, or the selected ones).
    function __deviceIds(parent, onlySelected) {
        var ids = [];
        if (!devicesModel)
            return ids;
        var count = devicesModel.rowCount(parent);
        for (var row = 0; row < count; ++row) {
            var index = devicesModel.index(row, 0, parent);
            if (devicesModel.itemType(index) === "IntercomDevices") {
                if (!onlySelected || __devices.selection.isSelected(index))
                    ids.push(devicesModel.itemId(index));
            }
            ids = ids.concat(__deviceIds(index, onlySelected));
        }
        return ids;
    }

    function askNumber(ids) {
        if (ids.length === 0)
            return;
        pending = ids;
        __sip.text = "0";
        __numberPopup.visible = true;
    }

    function takeAll() { askNumber(__deviceIds(undefined, false)); }
    function takeSelected() { askNumber(__deviceIds(undefined, true)); }

    // "CONTINUE": one insert of every pending device with a non-zero number.
    function continueWith(number) {
        var list = __list();
        if (Number(number) === 0 || !list)
            return false;
        var collection = __params();
        for (var i = 0; i < pending.length; ++i)
            collection = __append(collection, { ":type": type, ":subject": owner, ":device": pending[i],
                                                ":number": Number(number) });
        list.insertRecords(collection, server);
        pending = [];
        __numberPopup.visible = false;
        __reread.restart();
        return true;
    }

    function __binding(index) {
        return { ":id": devicesAffiliationModel.itemId(index), ":type": type, ":subject": owner,
                 ":device": Number(devicesAffiliationModel.itemData(index, "device")) };
    }

    function removeSelected() {
        var list = __list();
        if (!list || !__affiliations.currentIndex || !__affiliations.currentIndex.valid)
            return;
        list.deleteRecord(__binding(__affiliations.currentIndex), server);
        __reread.restart();
    }

    function removeAll() {
        var list = __list();
        if (!list || devicesAffiliationModel.rowCount() === 0)
            return;
        var collection = __params();
        for (var row = 0; row < devicesAffiliationModel.rowCount(); ++row)
            collection = __append(collection, __binding(devicesAffiliationModel.index(row, 0)));
        list.deleteRecords(collection, server);
        __reread.restart();
    }

    function removeRestriction(index) {
        var list = __list();
        if (!list)
            return;
        list.execute("removeIntercomDevicesRestrictions(params)", {
            "type": devicesAffiliationModel.itemData(index, "restriction_type"),
            "subject": devicesAffiliationModel.itemData(index, "restriction_owner"),
            "device": devicesAffiliationModel.itemData(index, "device") }, server);
        list.refrash();
    }

    Timer {
        id: __reread
        objectName: "reread"
        interval: 200
        onTriggered: { var list = devicesAffiliation.__list(); if (list) list.refrash(); }
    }

    Row {
        anchors.fill: parent
        spacing: 8

        Column {
            width: (parent.width - 60) / 2
            height: parent.height
            spacing: 4
            TextField {
                id: __filter
                objectName: "devicesFilter"
                width: parent.width
                placeholderText: qsTr("Search")
                // Drawn by Qt itself: natively drawn Cyrillic turns to boxes once the
                // editor has scrolled.
                style: TextFieldStyle { renderType: Text.QtRendering }
                onTextChanged: {
                    if (!devicesAffiliation.devicesModel)
                        return;
                    if (text.length > 0)
                        devicesAffiliation.devicesModel.setFilter(text);
                    else
                        devicesAffiliation.devicesModel.clearFilter();
                }
            }
            TreeView {
                id: __devices
                objectName: "devices"
                width: parent.width
                height: parent.height - __filter.height - 4
                headerVisible: false
                selectionMode: SelectionMode.MultiSelection
                model: devicesAffiliation.devicesModel
                TableViewColumn { role: "id" }
                itemDelegate: Text {
                    text: devicesAffiliation.devicesModel && styleData.index.valid
                          ? devicesAffiliation.devicesModel.itemName(styleData.index) : ""
                    font.pixelSize: 13
                    color: JBase.ColorImportant
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }

        Column {
            width: 44
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter
            ButtonSimple { objectName: "allRight"; width: 44; height: 28; buttonText: ">>"; borderColor: JBase.ColorBorder; onClicked: devicesAffiliation.takeAll() }
            ButtonSimple { objectName: "right"; width: 44; height: 28; buttonText: ">"; borderColor: JBase.ColorBorder; onClicked: devicesAffiliation.takeSelected() }
            ButtonSimple { objectName: "left"; width: 44; height: 28; buttonText: "<"; borderColor: JBase.ColorBorder; onClicked: devicesAffiliation.removeSelected() }
            ButtonSimple { objectName: "allLeft"; width: 44; height: 28; buttonText: "<<"; borderColor: JBase.ColorBorder; onClicked: devicesAffiliation.removeAll() }
        }

        TreeView {
            id: __affiliations
            objectName: "affiliations"
            width: (parent.width - 60) / 2
            height: parent.height
            headerVisible: false
            model: devicesAffiliation.devicesAffiliationModel
            TableViewColumn { role: "id" }
            itemDelegate: Loader {
                source: "../../Delegates/IntercomDevicesAffiliation.qml"
                onLoaded: {
                    item.styleData = Qt.binding(function() { return styleData; });
                    item.treeModel = devicesAffiliation.devicesAffiliationModel;
                    item.itemEditor = devicesAffiliation;
                    item.width = Qt.binding(function() { return width; });
                }
            }
        }
    }

    // The SIP number of the devices being bound; "CONTINUE" waits for a non-zero number.
    Rectangle {
        id: __numberPopup
        objectName: "numberPopup"
        visible: false
        z: 5
        width: 300
        height: 110
        anchors.centerIn: parent
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        radius: 5
        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Row {
                spacing: 8
                Text { text: qsTr("Sip number"); width: 100; font.pixelSize: 13; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
                TextField { id: __sip; objectName: "sipNumber"; width: 150; text: "0"; validator: IntValidator { bottom: 0 } }
            }
            Row {
                spacing: 8
                ButtonSimple {
                    objectName: "continue"; width: 120; height: 28; buttonText: qsTr("CONTINUE")
                    borderColor: JBase.ColorBorder
                    onClicked: devicesAffiliation.continueWith(parseInt(__sip.text) || 0)
                }
                ButtonSimple {
                    objectName: "cancel"; width: 120; height: 28; buttonText: qsTr("Cancel")
                    borderColor: JBase.ColorBorder
                    onClicked: { devicesAffiliation.pending = []; __numberPopup.visible = false; }
                }
            }
        }
    }
}
