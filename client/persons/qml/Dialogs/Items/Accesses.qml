import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The access rights of an owner (a person 1, a post 2, a district 3): which
// access channels it may pass under which schedule, and whether it takes part
// in antipassback. The host builds the models and calls `save` when it saves
// its owner.
Item {
    id: accesses

    property int type: 1
    property int owner: 0
    property int server: 0
    property int captionWidth: 120
    // The channels' part, as wide as the areas' part of the work areas panel.
    property int splitWidth: Math.max(180, Math.min(230, width * 0.3))
    property var channelsModel: null
    property var schedulesModel: null
    property var accessesModel: null
    property var affiliationObject: null
    // The channels waiting for their schedule.
    property var pending: []
    // Antipassback: 1 "Disable", 2 "Enable".
    property int antipassback: 2
    property bool membershipChanged: false
    property string membershipText: ""
    property bool ownMembership: false
    readonly property alias schedulePopup: __schedulePopup
    readonly property alias transfer: __transfer
    readonly property alias rereadTimer: __reread
    readonly property alias rowTimer: __rowReread

    width: parent ? parent.width : 700
    height: 360

    function __list() { return accessesModel ? accessesModel.object() : null; }

    function __params() { return provider.createParamsCollection(); }

    function isValid(ownerId, ownerServer) { return owner === ownerId && server === ownerServer; }

    // Both "add" buttons ask for the schedule of the channels they take.
    function askSchedule(ids) {
        if (ids.length === 0)
            return;
        pending = ids;
        __schedulePopup.visible = true;
    }

    // One insert of every pending channel under the schedule; nothing without one.
    function addWithSchedule(schedule) {
        var list = __list();
        __schedulePopup.visible = false;
        if (!list || !schedule || pending.length === 0) {
            pending = [];
            return;
        }
        var collection = __params();
        for (var i = 0; i < pending.length; ++i)
            collection = provider.appendParams(collection, { ":type": type, ":subject": owner,
                                                             ":schedule": schedule, ":channel": pending[i] });
        list.insertRecords(collection, server);
        pending = [];
        __transfer.clearSelection();
        __reread.restart();
    }

    // The id a reference field of the access row links to.
    function __link(index, field) {
        var list = __list();
        var row = accessesModel.itemRow(index);
        return list && row >= 0 ? list.link(row, field) : 0;
    }

    function __access(index) {
        return { ":id": accessesModel.itemId(index), ":type": type, ":subject": owner,
                 ":channel": __link(index, "channel") };
    }

    function removeAccess(index) {
        var list = __list();
        if (!list)
            return;
        list.deleteRecord(__access(index), server);
        __reread.restart();
    }

    function __collectAccesses(parent, collection) {
        var count = (parent ? accessesModel.rowCount(parent) : accessesModel.rowCount());
        for (var row = 0; row < count; ++row) {
            var index = (parent ? accessesModel.index(row, 0, parent) : accessesModel.index(row, 0));
            if (accessesModel.itemType(index) === "Accesses")
                collection = provider.appendParams(collection, __access(index));
            else
                collection = __collectAccesses(index, collection);
        }
        return collection;
    }

    function removeAll() {
        var list = __list();
        if (!list)
            return;
        var collection = __collectAccesses(undefined, __params());
        if (collection.length === 0)
            return;
        list.deleteRecords(collection, server);
        __reread.restart();
    }

    // The row button of an access: a restriction is lifted by the server, an
    // access of another owner is deleted as that owner's.
    function rowAction(index) {
        var list = __list();
        if (!list)
            return;
        var rowServer = accessesModel.itemServer(index) || server;
        if (Number(accessesModel.itemData(index, "restriction")) === 1) {
            list.execute("removeAccessesRestrictions(params)", {
                "type": Number(accessesModel.itemData(index, "restriction_type")),
                "subject": Number(accessesModel.itemData(index, "restriction_owner")),
                "channel": __link(index, "channel") }, rowServer);
        } else {
            list.deleteRecord({ ":type": Number(accessesModel.itemData(index, "subject_type")),
                                ":subject": Number(accessesModel.itemData(index, "subject_id")),
                                ":channel": __link(index, "channel") }, rowServer);
        }
        __rowReread.restart();
    }

    // The membership is the list's first record.
    function readMembership() {
        var list = affiliationObject;
        ownMembership = false;
        if (!list || list.rowCount() === 0) {
            membershipText = qsTr("Owner is not defined...");
            antipassback = 2;
            membershipChanged = false;
            return;
        }
        var recordType = Number(list.value(0, "type"));
        var recordSubject = Number(list.value(0, "subject"));
        var member = list.value(0, "antipassback_member");
        antipassback = member === true || member === "true" || Number(member) === 1 ? 2 : 1;
        membershipChanged = false;
        if (recordType === 0 || recordSubject === 0)
            membershipText = qsTr("Owner is not defined...");
        else if (recordType === type && recordSubject === owner) {
            membershipText = qsTr("Is own");
            ownMembership = true;
        } else {
            membershipText = qsTr("Inherited from") + " " + list.view(0, "owner");
        }
    }

    function rollBack() {
        if (!affiliationObject || affiliationObject.rowCount() === 0 || !ownMembership)
            return;
        affiliationObject.deleteRecord({ ":id": affiliationObject.id(0) }, server);
    }

    function setAntipassback(value) {
        if (value === antipassback)
            return;
        antipassback = value;
        membershipChanged = true;
    }

    function save() {
        if (!membershipChanged || !affiliationObject)
            return;
        membershipChanged = false;
        affiliationObject.insertRecord({ ":type": type, ":subject": owner,
                                         ":antipassback_member": antipassback === 2 }, server);
    }

    onAffiliationObjectChanged: readMembership()
    Component.onCompleted: readMembership()

    Connections {
        target: accesses.affiliationObject
        ignoreUnknownSignals: true
        function onUpdated() { accesses.readMembership(); }
        function onInsertedRecord() { accesses.affiliationObject.refrash(); }
        function onDeletedRecord() { accesses.affiliationObject.refrash(); }
    }

    // A change of the channels re-reads the accesses.
    Connections {
        target: accesses.channelsModel
        ignoreUnknownSignals: true
        function onUpdated() { var list = accesses.__list(); if (list) list.refrash(); }
    }

    Timer {
        id: __reread
        interval: 500
        onTriggered: { var list = accesses.__list(); if (list) list.refrash(); }
    }
    Timer {
        id: __rowReread
        interval: 50
        onTriggered: { var list = accesses.__list(); if (list) list.refrash(); }
    }

    Row {
        id: __membership
        width: parent.width
        height: 28
        spacing: 8
        ChoiceRow {
            id: __antipassback
            objectName: "antipassback"
            anchors.verticalCenter: parent.verticalCenter
            caption: qsTr("Antipassback")
            choices: [qsTr("Disable"), qsTr("Enable")]
            value: accesses.antipassback
            onPicked: accesses.setAntipassback(choice)
        }
        Text {
            objectName: "membershipText"
            anchors.verticalCenter: parent.verticalCenter
            text: accesses.membershipText
            font.pixelSize: 12
            color: JBase.ColorDescription
        }
        ButtonSimple {
            objectName: "rollingBack"
            visible: accesses.ownMembership
            width: 120
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            buttonText: qsTr("Rolling back")
            borderColor: JBase.ColorBorder
            onClicked: accesses.rollBack()
        }
    }

    ChannelTransfer {
        id: __transfer
        objectName: "accessesTransfer"
        y: __membership.height + 8
        width: parent.width
        height: parent.height - y
        splitWidth: accesses.splitWidth
        server: accesses.server
        channelsModel: accesses.channelsModel
        recordsModel: accesses.accessesModel
        onAdd: accesses.askSchedule(ids)
        onRemoveChosen: accesses.removeAccess(index)
        onRemoveAll: accesses.removeAll()
    }

    // The schedule of the channels being added: a double click on one adds them.
    Rectangle {
        id: __schedulePopup
        objectName: "schedulePopup"
        visible: false
        z: 5
        width: 300
        height: 240
        anchors.centerIn: parent
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        radius: 5
        Text {
            id: __scheduleCaption
            x: 10; y: 8
            text: qsTr("Schedules")
            font.pixelSize: 13
            font.bold: true
            color: JBase.ColorImportant
        }
        TreeView {
            id: __schedules
            objectName: "schedules"
            x: 6
            y: 30
            width: parent.width - 12
            height: parent.height - y - 40
            headerVisible: false
            model: accesses.schedulesModel
            TableViewColumn { role: "id"; width: __schedules.viewport ? __schedules.viewport.width : 200 }
            itemDelegate: Text {
                text: accesses.schedulesModel && styleData.index.valid ? accesses.schedulesModel.itemName(styleData.index) : ""
                font.pixelSize: 13
                color: JBase.ColorImportant
                verticalAlignment: Text.AlignVCenter
            }
            onDoubleClicked: {
                if (accesses.schedulesModel.itemType(index) === "Schedules")
                    accesses.addWithSchedule(accesses.schedulesModel.itemId(index));
            }
        }
        ButtonSimple {
            objectName: "scheduleCancel"
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.margins: 8
            width: 100; height: 26
            buttonText: qsTr("Cancel")
            borderColor: JBase.ColorBorder
            onClicked: accesses.addWithSchedule(0)
        }
    }
}
