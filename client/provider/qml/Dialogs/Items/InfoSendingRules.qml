import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Informer.js" as JInformer
import "../Controls"
import "../Controls" as Kit

// The editor of one sending rule: which server alarm sends a message, by
// which kind of agent, to whom and with what text.
Item {
    id: ruleEditor

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectCaption: ""
    property string objectDetail: ""
    property string objectText: ""
    property string objectRecipient: ""
    property int objectAlarm: 0
    property int objectType: 3
    property int objectAgent: 0
    property string objectAgentName: ""
    property bool objectEnable: false
    // The agents of the rule's server and message type.
    property var agentsModel: null

    readonly property alias typeSwitch: __type
    readonly property alias agentBox: __agent
    readonly property alias alarmBox: __alarm

    width: 640
    height: 600

    function __editView() { return typeof editView !== "undefined" ? editView : null; }

    function setObject(value) {
        object = value;
        onObjectUpdated();
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasNew = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        objectCaption = JBase.paramView(object, "name");
        objectDetail = JBase.paramView(object, "detail");
        objectText = JBase.paramView(object, "text");
        objectRecipient = JBase.paramView(object, "recipient");
        objectAlarm = JBase.paramLink(object, "alarm");
        objectType = JInformer.messageType(JBase.paramLink(object, "type"));
        objectAgent = JBase.paramLink(object, "agent");
        objectAgentName = JBase.paramView(object, "agent");
        objectEnable = JBase.paramBoolean(object, "enable");
        if (!agentsModel) {
            provider.createGroups();
            provider.appendGroup("id", "InfoAgents", false);
            agentsModel = provider.sectionModelCached("InfoAgents", objectServer, { ":type": objectType });
        }
        updateDialog();
        if (wasNew && objectId > 0 && __editView())
            __editView().loadComplite("InfoSendingRules", objectId);
    }

    function updateDialog() {
        __name.setValue(objectCaption);
        __enable.value = objectEnable;
        __detail.updateValue(objectDetail);
        __type.value = objectType;
        __agent.value = objectAgent;
        __agent.view = objectAgentName;
        __alarm.value = objectAlarm;
        __alarm.view = alarmText(objectAlarm);
        __recipient.updateValue(objectRecipient);
        __text.value = objectText;
        __save.activate();
        __delete.setEnable(objectId > 0);
    }

    function alarmText(code) {
        for (var i = 0; i < __alarmsModel.count; ++i)
            if (__alarmsModel.get(i).itemValue === code)
                return __alarmsModel.get(i).itemView;
        return "";
    }

    // Another message type lists its own agents; the chosen one no longer fits.
    function typeChosen(type) {
        objectType = type;
        __agent.value = 0;
        __agent.view = "";
        if (agentsModel && agentsModel.object())
            agentsModel.object().setFilter({ ":type": type });
    }

    function params() {
        return { ":name": __name.value.trim(), ":detail": __detail.value, ":text": __text.value,
                 ":recipient": __recipient.value, ":alarm": __alarm.value, ":type": __type.value,
                 ":agent": __agent.value, ":enable": __enable.value };
    }

    function save() {
        var view = __editView();
        if ((view && !view.checkItems()) || __name.value.trim() === "" || __text.value === ""
                || __recipient.value === "" || __alarm.value === 0) {
            provider.dataProvider().showMessage(2, qsTr("Rule`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        if (objectId === 0)
            object.insertRecord(params());
        else
            object.updateRecord(params());
        return true;
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    function release() {
        if (agentsModel)
            agentsModel.deleteThis();
        agentsModel = null;
        object = null;
    }

    Component.onDestruction: release()

    Connections {
        target: ruleEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { ruleEditor.onObjectUpdated(); }
    }

    Connections {
        target: ruleEditor.__editView() ? ruleEditor.__editView().itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { ruleEditor.release(); }
    }

    ListModel {
        id: __alarmsModel
        ListElement { itemValue: 3; itemView: qsTr("Skud device event"); itemIcon: "" }
        ListElement { itemValue: 4; itemView: qsTr("Skud device change state"); itemIcon: "" }
        ListElement { itemValue: 5; itemView: qsTr("Visit entry"); itemIcon: "" }
        ListElement { itemValue: 6; itemView: qsTr("Visit exit"); itemIcon: "" }
        ListElement { itemValue: 7; itemView: qsTr("Regim violation: late"); itemIcon: "" }
        ListElement { itemValue: 8; itemView: qsTr("RegimViolation: delay"); itemIcon: "" }
        ListElement { itemValue: 9; itemView: qsTr("RegimViolation: arrival"); itemIcon: "" }
        ListElement { itemValue: 10; itemView: qsTr("RegimViolation: departure"); itemIcon: "" }
        ListElement { itemValue: 12; itemView: qsTr("Exchange: ignore card dublicate"); itemIcon: "" }
        ListElement { itemValue: 13; itemView: qsTr("Exchange: agent state changed"); itemIcon: "" }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: __content.height + 40
        clip: true

        Column {
            id: __content
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 8

            Row {
                spacing: 10
                MainButton { id: __save; objectName: "save"; width: 110; height: 34; marker: qsTr("SAVE ITEM"); onClicked: ruleEditor.save() }
                SlideButton { id: __delete; objectName: "delete"; width: 110; height: 34; onClicked: ruleEditor.remove() }
            }
            CaptionEdit { id: __name; objectName: "name"; width: parent.width; placeholder: qsTr("inter rule name"); controller.notNull: true }
            Check { id: __enable; objectName: "enable"; caption: qsTr("Active") }
            Header { width: parent.width; text: qsTr("Characteristics"); icon: "../../Images/Icons/Grey/characteristics.svg" }
            Kit.TextEdit { id: __detail; objectName: "detail"; width: parent.width; label: qsTr("Detail"); labelWidth: 110; placeholder: qsTr("Empty") }
            TripleSwitch {
                id: __type
                objectName: "type"
                width: parent.width
                caption: qsTr("Message type")
                captionWidth: 110
                firstText: qsTr("Email")
                secondText: qsTr("SMS")
                thirdText: qsTr("Telegram")
                onChanged: ruleEditor.typeChosen(value)
            }
            ComboBox {
                id: __agent
                objectName: "agent"
                width: parent.width
                label: qsTr("Agent")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: ruleEditor.agentsModel
            }
            ComboBox {
                id: __alarm
                objectName: "alarm"
                width: parent.width
                label: qsTr("Alarm")
                labelWidth: 110
                placeholder: qsTr("Enter alarm...")
                listModel: __alarmsModel
                controller.notNull: true
            }
            Kit.TextEdit { id: __recipient; objectName: "recipient"; width: parent.width; label: qsTr("Recipient"); labelWidth: 110; placeholder: qsTr("Empty"); controller.notNull: true }
            PlainTextEdit {
                id: __text
                objectName: "text"
                width: parent.width
                height: 150
                label: qsTr("Text")
                labelWidth: 110
                placeholder: qsTr("Enter text...")
                wordWrap: true
                controller.notNull: true
            }
        }
    }
}
