import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/CardQueue.js" as JCardQueue
import "../Controls"

// The record editor of a card: the code, typed or taken from the newest
// event of a chosen channel after "Get...". A code that another record
// already holds names that owner in red and cannot be saved.
AuthenticatorRecord {
    id: cardEditor

    property var finder: null
    property var queue: null
    property var channels: null
    property int channel: 0
    property date listenFrom: new Date()
    property bool listening: false
    property string foreignOwner: ""
    readonly property alias code: __code
    readonly property alias channelBox: __channel

    kind: 1
    saveEnable: __code.value.length > 0 && foreignOwner.length === 0

    function body() {
        return __code.value;
    }

    function __server() {
        return object ? object.server() : 0;
    }

    // Looks the code up among the other identifier records.
    function lookUp() {
        JBase.deleteObject(finder);
        finder = null;
        foreignOwner = "";
        if (__code.value.length === 0 || !provider)
            return;
        finder = provider.createList("AuthenticatorsFinder", __server(), { ":body": __code.value, ":type": 1 });
    }

    function __found() {
        var own = object ? object.id() : 0;
        for (var row = 0; finder && row < finder.rowCount(); ++row) {
            if (finder.id(row) !== own) {
                foreignOwner = String(finder.value(row, "fio"));
                ownerText = foreignOwner;
                ownerColor = JBase.ColorError;
                return;
            }
        }
        foreignOwner = "";
        ownerText = isNew ? "" : JBase.paramView(object, "person_name");
        ownerColor = JBase.ColorImportant;
    }

    // The channel filter of the event queue: "v" + id + "c,"; no channel
    // gives a text that matches none.
    function channelFilter() {
        return JCardQueue.channelFilter(channel);
    }

    function listen() {
        JBase.deleteObject(queue);
        listenFrom = new Date();
        listening = true;
        queue = provider.createList("EventsQueue", __server(), channelFilter());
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
        if (person.length > 0)
            ownerText = person;
        stopListening();
        lookUp();
    }

    onLoaded: {
        __code.value = isNew ? "" : String(object.view("body"));
        if (!channels && provider)
            channels = provider.treeModelCached("SkudChannels", __server());
        lookUp();
    }

    Component.onDestruction: {
        JBase.deleteObject(finder);
        JBase.deleteObject(queue);
    }

    Connections {
        target: cardEditor.finder
        ignoreUnknownSignals: true
        function onUpdated() { cardEditor.__found(); }
        function onDataLoaded() { cardEditor.__found(); }
    }
    Connections {
        target: cardEditor.queue
        ignoreUnknownSignals: true
        function onUpdated() { cardEditor.__queueChanged(); }
        function onInsertedRecord() { cardEditor.__queueChanged(); }
        function onGetEvent() { cardEditor.__queueChanged(); }
    }

    InputEmMarine {
        id: __code
        width: 400
        onChanged: cardEditor.lookUp()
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
            treeModel: cardEditor.channels
            onChanged: {
                cardEditor.channel = value;
                if (cardEditor.listening && cardEditor.queue)
                    cardEditor.listen();
            }
        }
        ButtonSimple {
            objectName: "get"
            width: 120
            height: 28
            buttonText: cardEditor.listening ? qsTr("Cancel") : qsTr("Get...")
            borderColor: JBase.ColorBorder
            onClicked: cardEditor.listening ? cardEditor.stopListening() : cardEditor.listen()
        }
    }
}
