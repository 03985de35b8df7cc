import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Rfid.js" as JRfid
import "../../Scripts/Authenticators.js" as JAuthFields

// The card identifier of a person's cell (or, with `forPass`, of a pass): a
// card or a QR code. The code is typed (decimal or hexadecimal, in the
// operator's card number format), read from the desktop reader (plain, or
// with the server's card keys when its encryption is on: read, write and
// clear) or taken from the next card event of a chosen door reader; a QR
// code is made by the server and shown as a picture. A second after every
// change the code is looked up among the server's identifiers; a code
// another identifier holds cannot be saved and names its owner.
AuthenticatorPopup {
    id: popupRfid

    property alias code: __code.value
    // 0 a card, 1 a QR code.
    property int rfidType: 0
    property bool forPass: false
    property var qrExecutor: null
    property var settings: ({})
    readonly property bool encryption: settings["enable_encription"] === true
    // Record lists of the hosting page; the pop-up makes its own when none is given.
    property var listEvents: null
    property var listExistCards: null
    property int eventsListen: 0
    property date eventsPeriod: new Date()
    property int channel: 0
    property bool codeExists: false
    property string ownerText: ""
    property var channels: null
    property bool readerHint: false
    property var __own: []

    kind: 1
    saveEnable: code.length > 0 && code !== "0|0" && !codeExists

    function body() {
        return code;
    }

    // A pass holds one identifier of each kind and no period of its own.
    function fields() {
        var values = forPass ? { ":pass": __item.objectPerson, ":type": kind, ":body": code }
                             : JAuthFields.record(__item, kind, enableSwitch.value, startEdit.value, endEdit.value, code);
        if (forPass && __item.objectId > 0)
            values[":id"] = __item.objectId;
        values[":rfidType"] = rfidType;
        return values;
    }

    function chooseType(type) {
        rfidType = type;
        if (type !== 1)
            return;
        if (!qrExecutor) {
            qrExecutor = typeof executor !== "undefined" && executor ? executor : provider.createExecutor();
            if (qrExecutor !== executor)
                __own.push(qrExecutor);
        }
        __qrArea.code = code;
        __qrArea.open();
    }

    function __server() {
        return typeof objectServer !== "undefined" ? objectServer : 0;
    }

    function __hubHas(name) {
        return dataProvider !== null && typeof dataProvider[name] === "function";
    }

    function readEncripted() { provider.readEncriptedCard(settings); }
    function writeEncripted() { provider.writeEncriptedCard(settings); }
    function clearEncripted() { provider.clearEncriptedCard(settings); }

    function __ownList(section, filter) {
        var list = provider.createList(section, __server(), filter);
        __own.push(list);
        return list;
    }

    // Listening for the next card event of the chosen channel.
    function listen() {
        eventsPeriod = new Date();
        eventsListen = 1;
        var filter = { ":channel": channel, ":period": JBase.formatedDate(eventsPeriod, JRfid.EventFormat) };
        if (listEvents)
            listEvents.setFilter(filter);
        else
            listEvents = __ownList("EventsQueue", filter);
    }

    function stopListening() {
        eventsListen = 0;
    }

    function eventsUpdated() {
        if (eventsListen !== 1 || !listEvents || listEvents.rowCount() === 0)
            return;
        var row = listEvents.rowCount() - 1;
        if (!JRfid.isFresh(listEvents.value(row, "period"), eventsPeriod))
            return;
        eventsListen = 0;
        __code.setValue(String(listEvents.value(row, "body")));
        if (listEvents.link(row, "person") > 0)
            ownerText = qsTr("Owner") + ": " + listEvents.view(row, "person");
        else
            ownerText = "";
        __check.restart();
    }

    function checkExisting() {
        if (rfidType === 1 && __qrArea.code !== code) {
            __qrArea.code = code;
            __qrArea.requestPicture();
        }
        if (code.length === 0) {
            codeExists = false;
            return;
        }
        var filter = { ":shortcut": JRfid.shortcut(code), ":body": code };
        if (listExistCards)
            listExistCards.setFilter(filter);
        else
            listExistCards = __ownList("AuthenticatorsFinder", filter);
    }

    function existingUpdated() {
        if (!listExistCards)
            return;
        var own = __item ? __item.objectId : 0;
        if (listExistCards.rowCount() > 0 && listExistCards.id(0) !== own
                && JRfid.sameCode(listExistCards.value(0, "body"), code)) {
            codeExists = true;
            ownerText = qsTr("Owner") + ": " + String(listExistCards.value(0, "fio"));
        } else {
            codeExists = false;
            ownerText = "";
        }
    }

    onLoaded: {
        settings = __hubHas("rfidSettings") ? dataProvider.rfidSettings(__server()) : {};
        __code.setFormat(__hubHas("rfidFormat") && dataProvider.rfidFormat() === 1 ? 1 : 2);
        __code.setValue(existing ? String(list.value(__item.row, "body")) : "");
        var type = existing ? Number(list.value(__item.row, "rfidType")) : 0;
        if (type === 1)
            chooseType(1);
        if (!channels && provider)
            channels = provider.treeModelCached("SkudChannels", __server());
        if (!encryption)
            provider.readCard();
    }

    Component.onDestruction: {
        for (var i = 0; i < __own.length; ++i)
            JBase.deleteObject(__own[i]);
    }

    readonly property var dataProvider: provider ? provider.dataProvider() : null

    Timer {
        id: __check
        interval: 1000
        repeat: false
        onTriggered: popupRfid.checkExisting()
    }

    Connections {
        target: popupRfid.listEvents
        ignoreUnknownSignals: true
        function onUpdated() { popupRfid.eventsUpdated(); }
    }
    Connections {
        target: popupRfid.listExistCards
        ignoreUnknownSignals: true
        function onUpdated() { popupRfid.existingUpdated(); }
    }
    Row {
        spacing: 12
        height: 20
        Repeater {
            model: [ { "type": 0, "text": QT_TR_NOOP("RFID") }, { "type": 1, "text": QT_TR_NOOP("QR code") } ]
            Text {
                objectName: "rfidType" + modelData.type
                text: qsTr(modelData.text)
                font.pixelSize: 12
                font.bold: popupRfid.rfidType === modelData.type
                color: popupRfid.rfidType === modelData.type ? JBase.ColorAttantion : JBase.ColorCaption
                MouseArea { anchors.fill: parent; onClicked: popupRfid.chooseType(modelData.type) }
            }
        }
    }
    QrCodeArea {
        id: __qrArea
        objectName: "qrArea"
        visible: popupRfid.rfidType === 1
        width: parent ? parent.width : 260
        height: visible ? 204 : 0
        executor: popupRfid.qrExecutor
        server: popupRfid.__server()
        drawnHere: popupRfid.forPass
        start: popupRfid.forPass ? "" : JBase.formatedDate(popupRfid.startEdit.value, JRfid.EventFormat)
        end: popupRfid.forPass ? "" : JBase.formatedDate(popupRfid.endEdit.value, JRfid.EventFormat)
        onCodeCreated: {
            __code.setValue(code);
            __check.restart();
        }
    }

    RfidEdit {
        id: __code
        objectName: "rfidEdit"
        width: parent ? parent.width : 260
        readerButton: !popupRfid.encryption && popupRfid.rfidType === 0
        onChanged: __check.restart()
        onFormatChanged: {
            if (popupRfid.__hubHas("updateRfidFormat") && popupRfid.dataProvider.rfidFormat() !== format)
                popupRfid.dataProvider.updateRfidFormat(format);
        }
    }
    Column {
        width: parent ? parent.width : 260
        spacing: 4
        visible: popupRfid.encryption && popupRfid.rfidType === 0
        Repeater {
            model: [ { "name": "readEncripted", "text": QT_TR_NOOP("Read encripted card") },
                     { "name": "writeEncripted", "text": QT_TR_NOOP("Write encripted card") },
                     { "name": "clearEncripted", "text": QT_TR_NOOP("Clear encripted card") } ]
            ButtonSimple {
                objectName: modelData.name
                width: parent.width
                height: 26
                buttonText: qsTr(modelData.text)
                borderColor: JBase.ColorBorder
                onClicked: popupRfid[modelData.name]()
            }
        }
    }
    Text { text: qsTr("Get RFID code from device"); font.pixelSize: 12; color: JBase.ColorCaption }
    Row {
        spacing: 6
        ComboBox {
            id: __channel
            objectName: "channel"
            width: (popupRfid.width - 40) - 90 - 6
            type: ComboBox.ListTypes.Tree
            treeModel: popupRfid.channels
            onChanged: { popupRfid.channel = value; popupRfid.readerHint = false; }
        }
        ButtonSimple {
            objectName: "get"
            width: 90
            height: 28
            buttonText: popupRfid.eventsListen === 1 ? qsTr("Cancel") : qsTr("Get...")
            borderColor: JBase.ColorBorder
            onClicked: {
                if (popupRfid.eventsListen === 1)
                    popupRfid.stopListening();
                else if (popupRfid.channel === 0)
                    popupRfid.readerHint = true;
                else
                    popupRfid.listen();
            }
        }
    }
    // "Get..." with no reader chosen waits for nothing: it says so.
    Text {
        objectName: "readerHint"
        width: parent ? parent.width : 260
        visible: popupRfid.readerHint
        text: qsTr("Choose the reader first")
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: JBase.ColorError
    }
    Text {
        objectName: "owner"
        width: parent ? parent.width : 260
        visible: popupRfid.ownerText.length > 0
        text: popupRfid.ownerText
        elide: Text.ElideRight
        font.pixelSize: 12
        color: popupRfid.codeExists ? JBase.ColorError : JBase.ColorImportant
    }
}
