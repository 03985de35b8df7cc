import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The editor of an access profile: its name and one level per rule of the
// catalogue (0 no access, 1 view only, 2 full), edited group by group with
// three-way switches (two-way for the command rules), filled from a template,
// saved as one table of (item, rule, level) rows.
Item {
    id: profileEditor

    property var object: null
    // Rule name -> { "item", "value" }, in catalogue order.
    property var rules: ({})
    readonly property alias nameEdit: __name
    readonly property alias templateBox: __template

    // Bumped after the rules change as a whole: every switch reads its rule again.
    signal rulesRead()

    readonly property var catalogue: [
        { "item": 1, "name": "Users", "caption": QT_TR_NOOP("Users"), "group": 0 },
        { "item": 2, "name": "Profiles", "caption": QT_TR_NOOP("Profiles"), "group": 0 },
        { "item": 3, "name": "Activity", "caption": QT_TR_NOOP("Activity"), "group": 0 },
        { "item": 4, "name": "Scripts", "caption": QT_TR_NOOP("Scripts"), "group": 1 },
        { "item": 5, "name": "Reports", "caption": QT_TR_NOOP("Reports"), "group": 1 },
        { "item": 6, "name": "Tasks", "caption": QT_TR_NOOP("Tasks"), "group": 1 },
        { "item": 7, "name": "Plans", "caption": QT_TR_NOOP("Plans"), "group": 1 },
        { "item": 8, "name": "Visors", "caption": QT_TR_NOOP("Visors"), "group": 1 },
        { "item": 9, "name": "Persons", "caption": QT_TR_NOOP("Persons"), "group": 2 },
        { "item": 10, "name": "Posts", "caption": QT_TR_NOOP("Posts"), "group": 2 },
        { "item": 11, "name": "Districts", "caption": QT_TR_NOOP("Districts"), "group": 2 },
        { "item": 12, "name": "SkudSettings", "caption": QT_TR_NOOP("SKUD settings"), "group": 3 },
        { "item": 13, "name": "SkudDevices", "caption": QT_TR_NOOP("Skud devices"), "group": 3 },
        { "item": 14, "name": "SkudAffiliation", "caption": QT_TR_NOOP("Skud affiliation"), "group": 3 },
        { "item": 15, "name": "Areas", "caption": QT_TR_NOOP("Areas"), "group": 3 },
        { "item": 16, "name": "Schedules", "caption": QT_TR_NOOP("Schedules"), "group": 3 },
        { "item": 17, "name": "Accesses", "caption": QT_TR_NOOP("Accesses"), "group": 3 },
        { "item": 18, "name": "Authenticators", "caption": QT_TR_NOOP("Authenticators"), "group": 3 },
        { "item": 19, "name": "OwnAreas", "caption": QT_TR_NOOP("OwnAreas"), "group": 3 },
        { "item": 20, "name": "Events", "caption": QT_TR_NOOP("Events"), "group": 3 },
        { "item": 21, "name": "VideoServerDevices", "caption": QT_TR_NOOP("Video devices"), "group": 4 },
        { "item": 22, "name": "VideoServerSettings", "caption": QT_TR_NOOP("Video settings"), "group": 4 },
        { "item": 23, "name": "VideoServerSchedules", "caption": QT_TR_NOOP("Video schedules"), "group": 4 },
        { "item": 24, "name": "Observers", "caption": QT_TR_NOOP("Observers"), "group": 4 },
        { "item": 25, "name": "VornAffiliation", "caption": QT_TR_NOOP("Vorn affiliation"), "group": 5 },
        { "item": 26, "name": "WorkAccountingRules", "caption": QT_TR_NOOP("Work accounting rules"), "group": 5 },
        { "item": 27, "name": "RegimViolationRules", "caption": QT_TR_NOOP("Regim violation rules"), "group": 5 },
        { "item": 28, "name": "ProductionCalendar", "caption": QT_TR_NOOP("Production calendar"), "group": 5 },
        { "item": 29, "name": "Duties", "caption": QT_TR_NOOP("Duties"), "group": 5 },
        { "item": 30, "name": "WorkAccounting", "caption": QT_TR_NOOP("Work accounting"), "group": 5 },
        { "item": 31, "name": "SkudPasses", "caption": QT_TR_NOOP("Passes"), "group": 6 },
        { "item": 32, "name": "SkudPassesAuthenticators", "caption": QT_TR_NOOP("Passes authenticators"), "group": 6 },
        { "item": 33, "name": "SkudRouts", "caption": QT_TR_NOOP("Routs"), "group": 6 },
        { "item": 34, "name": "PersonalData", "caption": QT_TR_NOOP("Passes personal data"), "group": 6 },
        { "item": 35, "name": "PassTemplates", "caption": QT_TR_NOOP("Pass templates"), "group": 6 },
        { "item": 36, "name": "ExchangeAgents", "caption": QT_TR_NOOP("Exchange agents"), "group": 7 },
        { "item": 37, "name": "InfoAgents", "caption": QT_TR_NOOP("Info agents"), "group": 8 },
        { "item": 38, "name": "InfoSendingRules", "caption": QT_TR_NOOP("Info sending rules"), "group": 8 },
        { "item": 39, "name": "ParkingDevices", "caption": QT_TR_NOOP("Parking devices"), "group": 9 },
        { "item": 40, "name": "ParkingAccesses", "caption": QT_TR_NOOP("Parking accesses"), "group": 9 },
        { "item": 41, "name": "ParkingCars", "caption": QT_TR_NOOP("Parking cars"), "group": 9 },
        { "item": 42, "name": "IntercomSettings", "caption": QT_TR_NOOP("Intercom settings"), "group": 10 },
        { "item": 43, "name": "IntercomAffiliation", "caption": QT_TR_NOOP("Intercom affiliation"), "group": 10 },
        { "item": 44, "name": "IntercomDevices", "caption": QT_TR_NOOP("Intercom devices"), "group": 10 },
        { "item": 45, "name": "IntercomNumbersPlans", "caption": QT_TR_NOOP("Intercom numbers plans"), "group": 10 },
        { "item": 46, "name": "IntercomEvents", "caption": QT_TR_NOOP("Intercom events"), "group": 10 },
        { "item": 47, "name": "OpsDevices", "caption": QT_TR_NOOP("OPS devices"), "group": 11 },
        { "item": 49, "name": "DeviceModeManagement", "caption": QT_TR_NOOP("Device mode management"), "group": 3, "dual": true },
        { "item": 50, "name": "OpenDoorCommands", "caption": QT_TR_NOOP("Open door commands"), "group": 3, "dual": true }
    ]

    // The groups in their order, each with its rules in the order shown.
    readonly property var groups: [
        { "caption": QT_TR_NOOP("Security"), "rules": ["Users", "Profiles", "Activity"] },
        { "caption": QT_TR_NOOP("Instruments"), "rules": ["Scripts", "Reports", "Tasks", "Plans", "Visors"] },
        { "caption": QT_TR_NOOP("Contingent"), "rules": ["Persons", "Posts", "Districts"] },
        { "caption": QT_TR_NOOP("Access control"), "rules": ["SkudSettings", "SkudDevices", "SkudAffiliation",
            "Areas", "Schedules", "Accesses", "Authenticators", "OwnAreas", "Events", "DeviceModeManagement",
            "OpenDoorCommands"] },
        { "caption": QT_TR_NOOP("Video"), "rules": ["VideoServerSettings", "VideoServerDevices",
            "VideoServerSchedules", "Observers"] },
        { "caption": QT_TR_NOOP("Vorn"), "rules": ["VornAffiliation", "WorkAccountingRules", "RegimViolationRules",
            "ProductionCalendar", "Duties", "WorkAccounting"] },
        { "caption": QT_TR_NOOP("Passes"), "rules": ["SkudPasses", "PersonalData", "SkudPassesAuthenticators",
            "SkudRouts", "PassTemplates"] },
        { "caption": QT_TR_NOOP("Exchange"), "rules": ["ExchangeAgents"] },
        { "caption": QT_TR_NOOP("Informator"), "rules": ["InfoAgents", "InfoSendingRules"] },
        { "caption": QT_TR_NOOP("Parking"), "rules": ["ParkingDevices", "ParkingCars", "ParkingAccesses"] },
        { "caption": QT_TR_NOOP("Intercom"), "rules": ["IntercomSettings", "IntercomAffiliation", "IntercomDevices",
            "IntercomNumbersPlans", "IntercomEvents"] },
        { "caption": QT_TR_NOOP("Ops"), "rules": ["OpsDevices"] }
    ]

    // The templates: the levels they set; every rule not named is 0.
    readonly property var templates: [
        { "value": 0, "text": QT_TR_NOOP("No rules"), "levels": {} },
        { "value": 1, "text": QT_TR_NOOP("Full rules"), "levels": {} },
        { "value": 2, "text": QT_TR_NOOP("Report view"), "levels": { "Reports": 2, "Persons": 1, "Posts": 1,
            "Districts": 1, "SkudDevices": 1, "Areas": 1, "Duties": 1, "SkudPasses": 1, "SkudRouts": 1 } },
        { "value": 3, "text": QT_TR_NOOP("Visor operator"), "levels": { "Visors": 1, "Persons": 1,
            "SkudDevices": 1, "Events": 1, "DeviceModeManagement": 2, "OpenDoorCommands": 2 } },
        { "value": 4, "text": QT_TR_NOOP("Staff manager"), "levels": { "Persons": 2, "Posts": 2, "Districts": 2,
            "SkudSettings": 2, "Accesses": 2, "Authenticators": 2, "VornAffiliation": 2, "WorkAccountingRules": 2,
            "RegimViolationRules": 2, "ProductionCalendar": 2, "Duties": 2, "WorkAccounting": 2, "SkudPasses": 2,
            "SkudPassesAuthenticators": 2, "PersonalData": 2, "PassTemplates": 2, "ParkingAccesses": 2,
            "ParkingCars": 2, "SkudDevices": 1, "Events": 1, "SkudRouts": 1, "ParkingDevices": 1 } }
    ]

    function rule(name) {
        for (var i = 0; i < catalogue.length; ++i) {
            if (catalogue[i].name === name)
                return catalogue[i];
        }
        return null;
    }

    function level(name) {
        return rules[name] !== undefined ? rules[name].value : -1;
    }

    function setLevel(name, value) {
        if (rules[name] !== undefined)
            rules[name].value = value;
    }

    function resetRules() {
        var fresh = {};
        for (var i = 0; i < catalogue.length; ++i)
            fresh[catalogue[i].name] = { "item": catalogue[i].item, "value": 0 };
        rules = fresh;
    }

    // The stored rows (item, rule, level): a row naming a rule outside the
    // catalogue, or too short, or with a level that is not 0, 1 or 2, is left out.
    function applyRows(rows) {
        for (var i = 0; rows && i < rows.length; ++i) {
            var row = rows[i];
            if (!row || row.length < 3 || typeof row[1] !== "string" || rules[row[1]] === undefined)
                continue;
            var value = Number(row[2]);
            if (value === 0 || value === 1 || value === 2)
                rules[row[1]].value = value;
        }
    }

    function __release() {
        if (object) {
            object.deleteThis();
            object = null;
        }
    }

    function read() {
        resetRules();
        if (object && object.id() !== 0) {
            applyRows(object.array("rules"));
            __name.setValue(object.view("name"));
        } else {
            __name.setValue("");
        }
        __delete.setEnable(object !== null && object.id() !== 0);
        rulesRead();
    }

    function open(value) {
        if (value !== object)
            __release();
        object = value;
        read();
        visible = object !== null;
    }

    function create(server, model) {
        __release();
        resetRules();
        open(provider.createItem("Profiles", server, model));
    }

    function close() {
        __release();
        visible = false;
    }

    // Sets every switch of a group: 0 "No", 1 "View only" (command rules "No"), 2 "Full".
    function fillGroup(groupIndex, mode) {
        var names = groups[groupIndex].rules;
        for (var i = 0; i < names.length; ++i) {
            var dual = rule(names[i]).dual === true;
            setLevel(names[i], mode === 1 && dual ? 0 : mode);
        }
        rulesRead();
    }

    function fill(template) {
        if (template < 0 || template >= templates.length)
            return;
        for (var i = 0; i < catalogue.length; ++i) {
            var name = catalogue[i].name;
            if (template === 1)
                setLevel(name, 2);
            else
                setLevel(name, templates[template].levels[name] !== undefined ? templates[template].levels[name] : 0);
        }
        rulesRead();
    }

    // One row per catalogue rule, in catalogue order.
    function rulesTable() {
        var rows = [];
        for (var i = 0; i < catalogue.length; ++i)
            rows.push({ "item": catalogue[i].item, "type": catalogue[i].name, "value": level(catalogue[i].name) });
        return provider.byteArrayFromJson(rows, ["item", "type", "value"]);
    }

    function save() {
        if (!object || !__name.controller.check())
            return;
        var id = object.id();
        var fields = { ":name": __name.value.trim(), ":rules": rulesTable(), ":id": id };
        if (id === 0)
            object.insertRecord(fields);
        else
            object.updateRecord(fields);
    }

    function remove() {
        if (object && object.id() !== 0 && object.id() !== 1)
            object.deleteRecord();
    }

    Connections {
        target: profileEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { profileEditor.read(); }
    }

    Component.onCompleted: resetRules()

    Rectangle {
        anchors.fill: parent
        color: "#fafafa"
        border.width: 1
        border.color: "#c2c4cf"
        radius: 5
    }

    Item {
        id: __top
        x: 20
        y: 14
        width: parent.width - 40
        height: 34
        CaptionEdit {
            id: __name
            objectName: "profileName"
            width: parent.width - 60
            placeholder: qsTr("inter profile name")
            controller.notNull: true
        }
        SlideButton {
            id: __delete
            objectName: "deleteProfile"
            anchors.right: parent.right
            icon: "../../Images/Icons/Controls/delete.svg"
            onClicked: profileEditor.remove()
        }
    }

    Row {
        id: __templates
        x: 20
        y: __top.y + __top.height + 8
        spacing: 10
        ComboBox {
            id: __template
            objectName: "templateBox"
            // The template's value + 1: 0 is no choice yet.
            width: 380
            labelWidth: 130
            label: qsTr("Select template")
            placeholder: qsTr("Template...")
            value: 0
            listModel: ListModel { id: __templateList }
            Component.onCompleted: {
                for (var i = 0; i < profileEditor.templates.length; ++i)
                    __templateList.append({ "itemValue": profileEditor.templates[i].value + 1,
                        "itemView": qsTr(profileEditor.templates[i].text), "itemIcon": "" });
            }
        }
        ButtonSimple {
            objectName: "fillTemplate"
            width: 90
            height: 28
            buttonText: qsTr("Fill")
            borderColor: JBase.ColorBorder
            onClicked: profileEditor.fill(__template.value - 1)
        }
    }

    ScrollView {
        id: __scroll
        x: 20
        y: __templates.y + 38
        width: parent.width - 30
        height: parent.height - y - 56
        Column {
            id: __groups
            width: __scroll.width - 20
            spacing: 10
            Repeater {
                model: profileEditor.groups
                RulesGroup {
                    id: __group
                    objectName: "rulesGroup_" + modelData.caption
                    property int groupIndex: index
                    width: __groups.width
                    header.text: qsTr(modelData.caption)
                    header.collapsable: true
                    header.icon: "../../Images/Icons/Grey/characteristics.svg"
                    minimalHeight: 0
                    spacing: 4
                    onSelectedNo: profileEditor.fillGroup(groupIndex, 0)
                    onSelectedViewOnly: profileEditor.fillGroup(groupIndex, 1)
                    onSelectedFull: profileEditor.fillGroup(groupIndex, 2)
                    Repeater {
                        model: modelData.rules
                        // A rule's switch: "No" / "View only" / "Full" (switch values 1, 2, 3
                        // for the levels 0, 1, 2), a command rule's "No" / "Yes" (levels 0, 2).
                        Item {
                            id: __rule
                            objectName: "rule_" + modelData
                            readonly property string ruleName: modelData
                            readonly property bool dual: profileEditor.rule(modelData).dual === true
                            readonly property int value: dual ? __dual.value : __triple.value
                            width: __group.width
                            height: 28
                            function read() {
                                var level = Math.max(0, profileEditor.level(ruleName));
                                if (dual)
                                    __dual.setValue(level === 2 ? 2 : 1);
                                else
                                    __triple.value = level + 1;
                            }
                            TripleSwitch {
                                id: __triple
                                visible: !__rule.dual
                                width: parent.width
                                captionWidth: 220
                                caption: qsTr(profileEditor.rule(__rule.ruleName).caption)
                                firstText: qsTr("No")
                                secondText: qsTr("View only")
                                thirdText: qsTr("Full")
                                textHCenter: true
                                onChanged: profileEditor.setLevel(__rule.ruleName, value - 1)
                            }
                            Text {
                                visible: __rule.dual
                                width: 220
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                text: qsTr(profileEditor.rule(__rule.ruleName).caption)
                                color: JBase.ColorCaption
                                font.pixelSize: 13
                                elide: Text.ElideRight
                            }
                            DipSwitch {
                                id: __dual
                                visible: __rule.dual
                                x: 220
                                width: parent.width - x
                                height: parent.height
                                firstText: qsTr("No")
                                secondText: qsTr("Yes")
                                onChanged: profileEditor.setLevel(__rule.ruleName, value === 2 ? 2 : 0)
                            }
                            Component.onCompleted: read()
                            Connections {
                                target: profileEditor
                                function onRulesRead() { __rule.read(); }
                            }
                        }
                    }
                }
            }
        }
    }

    MainButton {
        objectName: "saveProfile"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        width: 140
        height: 32
        marker: qsTr("SAVE ITEM")
        onClicked: profileEditor.save()
    }
}
