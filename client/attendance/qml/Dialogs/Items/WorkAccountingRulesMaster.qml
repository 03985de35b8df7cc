import QtQuick 2.12
import Tessarin.ObjectList 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Attendance.js" as JAttendance
import "../Controls"
import "../Common"

// The master the timesheet opens for days chosen in one row: applies one
// accounting rule (or none) to each of those days of that person, with one
// insert of all the days.
Item {
    id: master

    property var objectRules: null
    property int objectServer: typeof server === "number" ? server : 0
    property int objectPerson: params && params.person !== undefined ? Number(params.person) : 0
    property bool objectEnable: true
    property date objectStart: new Date()
    property date objectEnd: new Date()
    readonly property alias ruleSelector: __rule
    readonly property alias startEdit: __start
    readonly property alias endEdit: __end
    readonly property alias enableSwitch: __enable

    width: 500
    height: 530

    function createDate(day, month, year) {
        return JAttendance.createDate(day, month, year);
    }

    function createRulesList() {
        if (!provider)
            return null;
        return provider.createList("WorkAccountingRulesUse", objectServer, { ":person": objectPerson });
    }

    function __rulesModel() {
        if (!provider)
            return null;
        provider.createGroups();
        provider.appendGroup("id", "WorkAccountingRules", false);
        return provider.treeModelCached("WorkAccountingRules", objectServer, {});
    }

    // The records of the chosen days: only the days of month of the two date edits count.
    function records() {
        var rule = objectEnable ? __rule.value : 0;
        return JAttendance.ruleUses(__start.value.getDate(), __end.value.getDate(), params.month, params.year,
                                    objectPerson, rule);
    }

    function save() {
        var collection = provider.createParamsCollection();
        var list = records();
        for (var i = 0; i < list.length; ++i)
            collection = provider.appendParams(collection, list[i]);
        if (objectRules)
            objectRules.insertRecords(collection, objectServer);
        if (typeof dialog !== "undefined" && dialog)
            dialog.close();
    }

    Component.onCompleted: {
        objectStart = createDate(params.start, params.month, params.year);
        objectEnd = createDate(params.end, params.month, params.year);
        __start.setValue(objectStart);
        __end.setValue(objectEnd);
        __enable.setValue(1);
        objectRules = createRulesList();
        __rule.model = __rulesModel();
    }

    Column {
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 10

        Row {
            spacing: 12
            Rectangle {
                width: 48
                height: 48
                radius: 24
                color: JBase.ColorBackgroundDark
                Icon {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    source: "../../Images/Icons/Sections/WorkAccountingRules.svg"
                    color: JBase.ColorGrey
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text { text: qsTr("Owner") + ":"; font.pixelSize: 11; color: JBase.ColorCaption }
                Text {
                    objectName: "personName"
                    text: params && params.person_name !== undefined ? params.person_name : ""
                    font.pixelSize: 14
                    font.bold: true
                    color: JBase.ColorImportant
                }
            }
        }
        MainButton { objectName: "save"; width: 90; height: 25; marker: qsTr("SAVE ITEM"); onClicked: master.save() }
        Header { width: parent.width; text: qsTr("Characteristics"); icon: "../../Images/Icons/Grey/characteristics.svg" }
        DateEdit {
            id: __start
            objectName: "start"
            width: 290
            caption: qsTr("Start")
            emptyText: qsTr("No limits")
            icon: "../../Images/Icons/Controls/date.svg"
            onChanged: master.objectStart = value
        }
        DateEdit {
            id: __end
            objectName: "end"
            width: 290
            caption: qsTr("End")
            emptyText: qsTr("No limits")
            icon: "../../Images/Icons/Controls/date.svg"
            onChanged: master.objectEnd = value
        }
        DipSwitch {
            id: __enable
            objectName: "enableRule"
            width: 290
            label: qsTr("Enable rule")
            firstText: qsTr("Yes")
            secondText: qsTr("No")
            value: 1
            onChanged: master.objectEnable = value === 1
        }
        Item {
            width: parent.width
            height: 30
            visible: master.objectEnable
            Select {
                id: __rule
                objectName: "rule"
                width: 290
                height: 28
                type: "WorkAccountingRules"
                caption: qsTr("Account rule")
                typeIcon: "../../Images/Icons/Sections/WorkAccountingRules.svg"
                emptyText: qsTr("Empty")
                value: 0
                view: ""
                onSelected: {
                    __rule.value = value;
                    __rule.view = view;
                }
                onCleared: {
                    __rule.value = 0;
                    __rule.view = "";
                }
            }
        }
    }
}
