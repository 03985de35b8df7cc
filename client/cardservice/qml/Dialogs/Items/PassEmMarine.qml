import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/CardQueue.js" as JCardQueue
import "../Controls"

// The dialog of one card identifier of a pass: the code typed, or taken from
// the newest event of a chosen access channel after "Get...". A code that
// another identifier holds names its owner and cannot be saved. The dialog
// context gives `type` (the section), `uid` (the identifier, 0 for a new
// one), `server` and `params` {"pass", "type", "pass_name", "pass_photo", "face"}.
Item {
    id: passCard

    readonly property int identifierId: typeof uid !== "undefined" ? Number(uid) : 0
    readonly property int identifierServer: typeof server !== "undefined" ? Number(server) : 0
    readonly property var dialogParams: typeof params !== "undefined" && params ? params : ({})
    property var list: null
    property var finder: null
    property var queue: null
    property var channels: null
    property int channel: 0
    property date listenFrom: new Date()
    property bool listening: false
    property string ownerText: ""
    property bool foreign: false
    readonly property bool saveEnable: __code.value.length > 0 && !foreign
    readonly property alias code: __code
    readonly property alias channelBox: __channel

    signal closed()

    width: 560
    height: 260

    Component.onCompleted: {
        if (!provider)
            return;
        list = provider.createList("SkudPassesAuthenticators", identifierServer, { ":pass": dialogParams["pass"] || 0 });
        channels = provider.treeModelCached("SkudChannels", identifierServer);
    }

    function __loadCode() {
        if (!list || identifierId <= 0 || __code.value.length > 0)
            return;
        var row = list.row(identifierServer, identifierId);
        if (row >= 0) {
            __code.value = String(list.view(row, "body"));
            lookUp();
        }
    }

    function channelFilter() {
        return JCardQueue.channelFilter(channel);
    }

    function lookUp() {
        JBase.deleteObject(finder);
        finder = null;
        foreign = false;
        ownerText = "";
        if (__code.value.length === 0 || !provider)
            return;
        finder = provider.createList("AuthenticatorsFinder", identifierServer, { ":body": __code.value, ":type": 1 });
    }

    function __found() {
        for (var row = 0; finder && row < finder.rowCount(); ++row) {
            if (finder.id(row) !== identifierId) {
                foreign = true;
                ownerText = qsTr("Owner") + ": " + String(finder.value(row, "fio"));
                return;
            }
        }
        foreign = false;
    }

    function listen() {
        JBase.deleteObject(queue);
        listenFrom = new Date();
        listening = true;
        queue = provider.createList("EventsQueue", identifierServer, channelFilter());
    }

    function stopListening() {
        listening = false;
        JBase.deleteObject(queue);
        queue = null;
    }

    function __queueChanged() {
        if (!listening || !queue)
            return;
        var newest = JCardQueue.newestRow(queue, listenFrom);
        if (newest < 0)
            return;
        __code.value = String(queue.value(newest, "body"));
        var person = queue.view(newest, "person");
        stopListening();
        lookUp();
        if (person.length > 0)
            ownerText = qsTr("Owner") + ": " + person;
    }

    function save() {
        if (!saveEnable || !list)
            return;
        var fields = { ":pass": dialogParams["pass"] || 0, ":type": 1, ":body": __code.value };
        if (identifierId > 0) {
            fields[":id"] = identifierId;
            list.updateRecord(fields, identifierServer);
        } else {
            list.insertRecord(fields, identifierServer);
        }
        closed();
    }

    function remove() {
        if (list && identifierId > 0)
            list.deleteRecord({ ":id": identifierId }, identifierServer);
        closed();
    }

    Component.onDestruction: {
        JBase.deleteObject(list);
        JBase.deleteObject(finder);
        JBase.deleteObject(queue);
        JBase.deleteObject(channels);
    }

    Connections {
        target: passCard.list
        ignoreUnknownSignals: true
        function onUpdated() { passCard.__loadCode(); }
    }
    Connections {
        target: passCard.finder
        ignoreUnknownSignals: true
        function onUpdated() { passCard.__found(); }
        function onDataLoaded() { passCard.__found(); }
    }
    Connections {
        target: passCard.queue
        ignoreUnknownSignals: true
        function onUpdated() { passCard.__queueChanged(); }
        function onInsertedRecord() { passCard.__queueChanged(); }
        function onGetEvent() { passCard.__queueChanged(); }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10
        Text { text: qsTr("Enter RFID code"); font.pixelSize: 12; color: JBase.ColorCaption }
        InputEmMarine {
            id: __code
            width: 400
            onChanged: passCard.lookUp()
        }
        Row {
            spacing: 8
            ComboBox {
                id: __channel
                objectName: "channel"
                width: 400
                label: qsTr("Get RFID code from device")
                labelWidth: 120
                type: ComboBox.ListTypes.Tree
                treeModel: passCard.channels
                onChanged: {
                    passCard.channel = value;
                    if (passCard.listening)
                        passCard.listen();
                }
            }
            ButtonSimple {
                objectName: "get"
                width: 110
                height: 28
                buttonText: passCard.listening ? qsTr("Cancel") : qsTr("Get...")
                borderColor: JBase.ColorBorder
                onClicked: passCard.listening ? passCard.stopListening() : passCard.listen()
            }
        }
        Text {
            objectName: "owner"
            text: passCard.ownerText
            font.pixelSize: 12
            color: passCard.foreign ? JBase.ColorError : JBase.ColorImportant
        }
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 12
        SlideButton {
            objectName: "delete"
            width: 110
            height: 34
            Component.onCompleted: setEnable(passCard.identifierId > 0)
            onClicked: passCard.remove()
        }
        MainButton {
            objectName: "save"
            marker: QT_TR_NOOP("SAVE ITEM")
            timerEnable: false
            isEnable: passCard.saveEnable
            background: passCard.saveEnable ? "#EE7E4E" : "#CBCBCB"
            onClicked: passCard.save()
        }
    }
}
