import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The editor of an absence reason: its name and code.
Item {
    id: reasons

    property var object: null
    property int objectServer: 0
    property int objectId: 0
    property string objectName: ""
    property string objectCode: ""

    width: 500
    height: 600

    function __editView() { return typeof editView !== "undefined" ? editView : null; }

    function setObject(value) {
        object = value;
        objectUpdated();
    }

    function objectUpdated() {
        if (!object)
            return;
        objectServer = object.server();
        objectId = object.id();
        objectName = objectId > 0 ? JBase.paramView(object, "name") : "";
        objectCode = objectId > 0 ? JBase.paramView(object, "code") : "";
        updateDialog();
        if (__editView())
            __editView().loadComplite(object.section(), objectId);
    }

    function updateDialog() {
        __name.setValue(objectName);
        __code.updateValue(objectCode);
        __delete.enabled = objectId > 0;
    }

    function save() {
        var params = provider.createParams();
        params[":name"] = __name.value;
        params[":code"] = __code.value;
        if (objectId === 0) {
            object.insertRecord(params);
        } else {
            params[":id"] = objectId;
            object.updateRecord(params);
        }
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    Connections {
        target: reasons.object
        ignoreUnknownSignals: true
        function onUpdated() { reasons.objectUpdated(); }
    }

    Column {
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 10
        Row {
            spacing: 10
            MainButton { objectName: "save"; width: 90; height: 25; marker: qsTr("SAVE ITEM"); onClicked: reasons.save() }
            ButtonSimple {
                id: __delete
                objectName: "delete"
                width: 23
                height: 23
                buttonImage: "../../Images/Icons/Controls/delete.svg"
                opacity: enabled ? 1 : 0.4
                onClicked: reasons.remove()
            }
        }
        CaptionEdit { id: __name; objectName: "name"; width: parent.width; placeholder: qsTr("inter item name") }
        Header { width: parent.width; text: qsTr("Characteristics"); icon: "../../Images/Icons/White/Characteristics.svg" }
        TextEdit { id: __code; objectName: "code"; width: 290; label: qsTr("Code"); labelWidth: 90; placeholder: qsTr("Empty") }
    }
}
