import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth

// What the record editors of identifiers share: the owner's name, the
// "Characteristics" header, the "Active" switch, the period and "SAVE ITEM".
// Each editor gives its kind, its body and whether saving is allowed.
Item {
    id: recordEditor

    property var object: null
    property int kind: 1
    property bool saveEnable: true
    property string ownerText: ""
    property color ownerColor: JBase.ColorImportant
    readonly property bool isNew: !object || object.id() === 0
    readonly property alias enableSwitch: __enable
    readonly property alias startEdit: __start
    readonly property alias endEdit: __end
    readonly property alias saveButton: __save
    default property alias content: __content.data

    signal loaded()

    function setObject(value) {
        object = value;
        __read();
    }

    function body() {
        return "";
    }

    function __read() {
        if (!object)
            return;
        var now = new Date();
        ownerText = isNew ? "" : JBase.paramView(object, "person_name");
        ownerColor = JBase.ColorImportant;
        __enable.value = isNew ? true : JAuth.flag(object.value("enable"));
        __start.setValue(isNew ? now : JAuth.parse(object.view("start")));
        __end.setValue(isNew ? JAuth.noLimits(now) : JAuth.parse(object.view("end")));
        loaded();
        if (typeof editView !== "undefined" && editView && typeof editView.loadComplite === "function")
            editView.loadComplite(object.section(), object.id());
    }

    Connections {
        target: recordEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { recordEditor.__read(); }
    }

    function fields() {
        return {
            ":person": isNew ? 0 : JBase.paramLink(object, "person"),
            ":type": kind,
            ":cell": isNew ? 1 : JBase.paramLink(object, "cell"),
            ":enable": __enable.value ? 1 : 0,
            ":start": JBase.formatedDate(__start.value, JAuth.RecordFormat),
            ":end": JBase.formatedDate(__end.value, JAuth.RecordFormat),
            ":body": recordEditor.body()
        };
    }

    function save() {
        if (!object || !saveEnable)
            return;
        if (isNew)
            object.insertRecord(recordEditor.fields());
        else
            object.updateRecord(recordEditor.fields());
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Text {
            objectName: "owner"
            text: qsTr("Owner") + ": " + recordEditor.ownerText
            font.pixelSize: 14
            color: recordEditor.ownerColor
        }
        Text { text: qsTr("Characteristics"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
        Row {
            spacing: 8
            Text { text: qsTr("Active"); width: 120; font.pixelSize: 12; color: JBase.ColorCaption }
            Switch { id: __enable; objectName: "enable" }
            Text { text: __enable.value ? qsTr("Enable") : qsTr("Disable"); font.pixelSize: 12; color: JBase.ColorCaption }
        }
        Column {
            id: __content
            width: parent.width
            spacing: 8
        }
        Text { text: qsTr("Period limiting"); font.pixelSize: 12; color: JBase.ColorCaption }
        DateEdit {
            id: __start
            objectName: "start"
            width: Math.min(parent.width, 400)
            caption: QT_TRANSLATE_NOOP("DateEdit", "Start")
            captionOnTop: false
            captionWidth: 120
        }
        DateEdit {
            id: __end
            objectName: "end"
            width: Math.min(parent.width, 400)
            caption: QT_TRANSLATE_NOOP("DateEdit", "End")
            captionOnTop: false
            captionWidth: 120
        }
    }

    MainButton {
        id: __save
        objectName: "save"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        marker: QT_TRANSLATE_NOOP("MainButton", "SAVE ITEM")
        timerEnable: false
        isEnable: recordEditor.saveEnable
        onClicked: recordEditor.save()
    }
}
