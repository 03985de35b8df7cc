import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"
import "../Common"

// The editor of a person's absence (section "Absences"): its reason and its
// period, for the person and duty it is opened with.
Item {
    id: absences

    property int objectServer: typeof server === "number" ? server : 0
    property int objectId: typeof uid === "number" ? uid : 0
    property var object: provider ? (objectId > 0 ? provider.getItem("Absences", objectId, objectServer)
                                                  : provider.createItem("Absences", objectServer, null)) : null
    property int objectPerson: params && params.person !== undefined ? Number(params.person) : 0
    property int objectDuty: params && params.duty !== undefined ? Number(params.duty) : 0
    property int objectReason: params && params.reason !== undefined ? Number(params.reason) : 0
    readonly property alias reasonSelector: __reason

    width: 500
    height: 530

    function params_() { return typeof params === "object" && params ? params : ({}); }

    function save() {
        var map = provider.createParams();
        map[":person"] = objectPerson;
        map[":duty"] = objectDuty;
        map[":reason"] = __reason.value;
        map[":start"] = Qt.formatDate(__start.value, "yyyy-MM-dd");
        map[":end"] = Qt.formatDate(__end.value, "yyyy-MM-dd");
        if (object) {
            if (objectId === 0) {
                object.insertRecord(map);
            } else {
                map[":id"] = objectId;
                object.updateRecord(map);
            }
        }
        if (typeof dialog !== "undefined" && dialog)
            dialog.close();
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
        if (typeof dialog !== "undefined" && dialog)
            dialog.close();
    }

    Component.onCompleted: {
        __reason.value = objectReason;
        if (provider)
            __reason.model = provider.treeModel("AbsenceReasons", {});
    }

    Column {
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 10
        Column {
            Text { text: qsTr("Owner") + ":"; font.pixelSize: 11; color: JBase.ColorCaption }
            Text {
                objectName: "personName"
                text: absences.params_().person_name !== undefined ? absences.params_().person_name : ""
                font.pixelSize: 14
                font.bold: true
                color: JBase.ColorImportant
            }
        }
        Row {
            spacing: 10
            MainButton { objectName: "save"; width: 90; height: 25; marker: qsTr("SAVE ITEM"); onClicked: absences.save() }
            ButtonSimple {
                objectName: "delete"
                width: 23
                height: 23
                buttonImage: "../../Images/Icons/Controls/delete.svg"
                enabled: absences.objectId > 0
                opacity: enabled ? 1 : 0.4
                onClicked: absences.remove()
            }
        }
        Select {
            id: __reason
            objectName: "reason"
            width: 290
            height: 28
            type: "AbsenceReasons"
            caption: qsTr("Reason")
            typeIcon: "../../Images/Icons/Sections/AbsenceReasons.svg"
            emptyText: qsTr("Empty")
            onSelected: { __reason.value = value; __reason.view = view; }
            onCleared: { __reason.value = 0; __reason.view = ""; }
        }
        DateEdit { id: __start; objectName: "start"; width: 290; caption: qsTr("Start"); icon: "../../Images/Icons/Controls/date.svg" }
        DateEdit { id: __end; objectName: "end"; width: 290; caption: qsTr("End"); icon: "../../Images/Icons/Controls/date.svg" }
    }
}
