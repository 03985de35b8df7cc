import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import Tessarin.ReportBrowser 1.0
import "../Scripts/Base.js" as JBase
import "Controls" as Controls
import "Common" as Common

// The report page of one template: period and characteristic editors built
// from the template's settings on the left, the report browser on the right.
// CREATE REPORT asks the template's report object for the report; the text
// it receives goes to the browser.
Rectangle {
    id: editView

    property var day: new Date()
    property var start: new Date()
    property var end: new Date()
    property var moment: new Date()
    property string period: ""
    property var filter: provider ? provider.createParams() : ({})
    property var descriptions: provider ? provider.createParams() : ({})
    property bool objectFavourite: false
    readonly property bool busy: __loader.visible
    readonly property alias popup: __popup
    readonly property alias browser: __browser
    readonly property alias containerFilters: __containerFilters
    readonly property alias filterPanel: __filterPart

    // Event types offered by the event type selector, in this order.
    readonly property var eventTypes: [
        [1, QT_TR_NOOP("Normal passage"), "EventNormal.svg"],
        [2, QT_TR_NOOP("Regime violation"), "EventRegime.svg"],
        [3, QT_TR_NOOP("Unknown key"), "EventUnknown.svg"],
        [4, QT_TR_NOOP("Operator opening"), "EventOperator.svg"],
        [40, QT_TR_NOOP("Operator opening refused"), "EventOperator.svg"],
        [5, QT_TR_NOOP("Exit button opening"), "EventButton.svg"],
        [41, QT_TR_NOOP("Exit button opening refused"), "EventButton.svg"],
        [6, QT_TR_NOOP("Door is left open"), "EventLeftOpen.svg"],
        [7, QT_TR_NOOP("Door cracked"), "EventCracked.svg"],
        [8, QT_TR_NOOP("Door blocked"), "EventBlocked.svg"],
        [9, QT_TR_NOOP("Antipassback"), "EventAntipassback.svg"],
        [10, QT_TR_NOOP("Script work"), "EventScript.svg"],
        [11, QT_TR_NOOP("Pass in block mode"), "EventBlocked.svg"],
        [12, QT_TR_NOOP("Replacing the device"), "EventScript.svg"],
        [13, QT_TR_NOOP("Opening the device"), "EventScript.svg"],
        [14, QT_TR_NOOP("Pass without confirmation of rights"), "EventNormal.svg"],
        [15, QT_TR_NOOP("Pass an archive employee"), "EventUnknown.svg"],
        [16, QT_TR_NOOP("The normal mode is set"), "EventNormal.svg"],
        [17, QT_TR_NOOP("The block mode is set"), "EventBlocked.svg"],
        [18, QT_TR_NOOP("The open mode is set"), "EventLeftOpen.svg"],
        [19, QT_TR_NOOP("Passing an outsider"), "EventOutsider.svg"],
        [20, QT_TR_NOOP("Authorization without passage"), "EventAuth.svg"],
        [21, QT_TR_NOOP("Deny to enter by area owner"), "EventNonePass.svg"],
        [22, QT_TR_NOOP("Attempt to enter a locked door"), "EventNonePass.svg"],
        [23, QT_TR_NOOP("Malfunction detected"), "EventMalfunction.svg"],
        [24, QT_TR_NOOP("Malfunction fixed"), "EventMalfunctionFixed.svg"],
        [25, QT_TR_NOOP("Fire alarm"), "EventFire.svg"],
        [26, QT_TR_NOOP("Sabotage"), "EventSabotage.svg"],
        [27, QT_TR_NOOP("High temperature"), "EventHighTemperature.svg"],
        [28, QT_TR_NOOP("Device online"), "EventMalfunctionFixed.svg"],
        [29, QT_TR_NOOP("Device offline"), "EventMalfunction.svg"],
        [30, QT_TR_NOOP("Pass in the car"), "EventCar.svg"]
    ]
    readonly property var ownerTypes: [
        [1, QT_TR_NOOP("Citizen"), "../../Images/Icons/Sections/Persons.svg"],
        [3, QT_TR_NOOP("Territory"), "../../Images/Icons/Sections/Districts.svg"]
    ]
    readonly property var directions: [
        [0, QT_TR_NOOP("Exit"), "../../Images/Icons/White/Exit.svg"],
        [1, QT_TR_NOOP("Entry"), "../../Images/Icons/White/Entry.svg"]
    ]
    // Sections that are their own right name, and those that have another.
    readonly property var __ownRights: ["Free", "Activity", "Profiles", "Users", "Tasks", "Plans", "Visors",
        "Scripts", "Reports", "Districts", "Persons", "Posts", "Accesses", "Areas", "Authenticators",
        "SkudDevices", "Events", "Schedules", "OwnAreas", "SkudAffiliation", "VornAffiliation", "Duties",
        "ProductionCalendar", "RegimViolationRules", "WorkAccountingRules", "WorkAccounting", "SkudRouts",
        "SkudPasses", "SkudPassesAuthenticators", "PersonalData", "PassTemplates", "ExchangeAgents",
        "InfoAgents", "InfoSendingRules", "ParkingCars", "ParkingDevices", "ParkingAccesses", "OpsDevices",
        "Observers", "VideoServerDevices", "VideoServerSettings", "VideoServerEvents", "VideoServerSchedules",
        "IntercomEvents", "IntercomAffiliation", "IntercomDevices", "IntercomSettings", "IntercomNumbersPlans",
        "DeviceModeManagement", "OpenDoorCommands"]
    readonly property var __otherRights: ({
        "Rules": "Profiles", "PlanEditor": "Plans", "VisorSettings": "Visors", "ScriptEditor": "Scripts",
        "ReportsEditor": "Reports", "ReportGroups": "Reports", "ReportTypes": "Reports",
        "ReportFields": "Reports", "ReportIndicators": "Reports", "DistrictsNew": "Districts",
        "PersonsNew": "Persons", "AuthenticatorsFinder": "Authenticators",
        "NeridaAuthenticators": "Authenticators", "NeridaCars": "Authenticators",
        "SkudChannels": "SkudDevices", "SkudChannelsStates": "SkudDevices", "Cells": "SkudDevices",
        "CellsUsing": "SkudDevices", "SkudConnections": "SkudDevices", "SkudSamples": "SkudDevices",
        "SkudRfidSettings": "SkudSettings", "SkudRfidSettingsSsid": "SkudSettings",
        "EventsQueue": "Events", "EventsCards": "Events", "Visits": "Events", "ScheduleItems": "Schedules",
        "WorkAreas": "VornAffiliation", "VornCodes": "VornAffiliation", "DutyItems": "Duties",
        "ProductionCalendarItems": "ProductionCalendar", "WorkAccountingRulesUse": "WorkAccounting",
        "WorkAccountingResults": "WorkAccounting", "WorkAccountingDuties": "WorkAccounting",
        "WorkAccountingPersons": "WorkAccounting", "SkudRoutsItems": "SkudRouts",
        "ExchangeRules": "ExchangeAgents", "ParkingChannels": "ParkingDevices",
        "OpsSections": "OpsDevices", "OpsConnections": "OpsDevices", "OpsSamples": "OpsDevices",
        "ObserversEditor": "Observers", "VideoServerChannels": "VideoServerDevices",
        "VideoServerProfiles": "VideoServerDevices", "VideoPlayer": "VideoServerDevices",
        "VideoServerDisks": "VideoServerSettings", "VideoServerScheduleItems": "VideoServerSchedules",
        "IntercomDevicesAffiliation": "IntercomAffiliation", "IntercomAbonents": "IntercomNumbersPlans",
        "IntercomAbonent": "IntercomNumbersPlans", "IntercomNumbers": "IntercomNumbersPlans" })

    width: 1100
    height: 500
    color: "#f7f8fc"

    function __screen() {
        return typeof screen === "number" ? screen : 0;
    }

    // The right that offers a section's selector; "" offers none.
    function ruleName(section) {
        if (__ownRights.indexOf(section) >= 0)
            return section;
        return __otherRights[section] !== undefined ? __otherRights[section] : "";
    }

    function __server() {
        return object ? object.server() : 0;
    }

    function __storedPanelWidth() {
        var stored = settings ? settings.param(__screen(), "ReportView", "containerWidth") : undefined;
        if (stored === undefined || stored === null || stored === "")
            return Math.max(100, editView.width * 0.2);
        return Math.max(100, Number(stored));
    }

    // The panel follows the page's size until its width is changed by hand;
    // only such a change is stored.
    property real __panelWidth: -1
    property bool __panelMoved: false

    function __applyPanelWidth() {
        __panelWidth = __storedPanelWidth();
        __filterPart.width = __panelWidth;
    }

    onWidthChanged: {
        if (!__panelMoved && __split.completed)
            __applyPanelWidth();
    }

    function __today(hours, minutes, seconds) {
        var now = new Date();
        return new Date(now.getFullYear(), now.getMonth(), now.getDate(), hours, minutes, seconds);
    }

    function __settings() {
        var text = object ? object.view("report_settings") : "";
        if (text === undefined || text === null || String(text) === "")
            return {};
        try {
            var parsed = JSON.parse(String(text));
            return parsed && typeof parsed === "object" ? parsed : {};
        } catch (e) {
            return {};
        }
    }

    function updateFilters() {
        var settingsObject = __settings();
        period = object ? String(object.view("period")) : "";
        for (var c = __containerFilters.children.length - 1; c >= 0; --c)
            __containerFilters.children[c].destroy();
        // Destroyed items leave the panel only later: the new ones are placed
        // from what this pass creates.
        __headerComponent.createObject(__containerFilters, { y: 0, text: qsTr("Period"),
            icon: "../../Images/Icons/White/Timer.svg" });
        var r = 0;
        var periodEditors = [];
        if (period === "day") {
            periodEditors.push(["day", qsTr("Day"), "Finish.svg", __today(0, 0, 0), false]);
            day = periodEditors[0][3];
        } else if (period === "period") {
            periodEditors.push(["start", qsTr("Start"), "Start.svg", __today(0, 0, 0), true]);
            periodEditors.push(["end", qsTr("End"), "Finish.svg", __today(23, 59, 59), true]);
            start = periodEditors[0][3];
            end = periodEditors[1][3];
        } else if (period === "moment") {
            periodEditors.push(["moment", qsTr("Moment"), "Start.svg", new Date(), true]);
            moment = periodEditors[0][3];
        }
        for (var p = 0; p < periodEditors.length; ++p, ++r) {
            var entry = periodEditors[p];
            var editor = (entry[4] ? __dateTimeComponent : __dateComponent).createObject(__containerFilters, {
                objectName: "period_" + entry[0], y: 25 + 35 * r, z: __containerFilters.z + 110 - r,
                width: __containerFilters.width, caption: entry[1],
                icon: "../../Images/Icons/White/" + entry[2], value: entry[3] });
            editor.changed.connect(__periodChanged(entry[0], editor));
        }
        var filterItems = settingsObject.filter;
        if (!filterItems || typeof filterItems !== "object" || Object.keys(filterItems).length === 0)
            return;
        var previous = __headerComponent.createObject(__containerFilters, { y: 25 + 35 * r + 5,
            text: qsTr("Characteristics"), icon: "../../Images/Icons/Grey/characteristics.svg" });
        var keys = Object.keys(filterItems).sort();
        for (var k = 0; k < keys.length; ++k) {
            var item = filterItems[keys[k]];
            if (!item || typeof item !== "object")
                continue;
            var definition = item.value === undefined || item.value === null ? "" : String(item.value);
            var section = item.section === undefined || item.section === null ? "" : String(item.section);
            if (section === "" && ["day", "period", "start", "end"].indexOf(definition) < 0)
                continue;
            var made = createFilter(definition, item.text === undefined ? "" : String(item.text), section, r, previous);
            if (made) {
                previous = made;
                ++r;
            }
        }
    }

    function __periodChanged(name, editor) {
        return function() { editView[name] = editor.value; };
    }

    function createFilter(definition, caption, section, row, previous) {
        return createEditor(definition, caption, section, row, previous);
    }

    function __entries(list) {
        var entries = [];
        for (var i = 0; i < list.length; ++i)
            entries.push({ itemValue: list[i][0], itemView: list[i][1],
                itemIcon: list[i][2].indexOf("/") >= 0 ? list[i][2] : "../../Images/Icons/White/" + list[i][2] });
        return entries;
    }

    function __placement(row, previous) {
        return { z: __containerFilters.z + 100 - row, width: __containerFilters.width };
    }

    function __anchor(editor, previous) {
        editor.anchors.top = previous.bottom;
        editor.anchors.topMargin = 6;
    }

    // One characteristic editor under `previous`; null when the item gets none.
    function createEditor(definition, caption, section, row, previous) {
        if (definition === "")
            return null;
        filter[definition] = null;
        var shown = qsTr(caption);
        var properties = __placement(row, previous);
        var editor = null;
        if (section === "Directions" || section === "OwnerTypes" || section === "EventTypes") {
            var list = section === "Directions" ? directions : section === "OwnerTypes" ? ownerTypes : eventTypes;
            properties.label = shown;
            properties.placeholder = qsTr("Enter ") + shown.toLowerCase() + "...";
            editor = __selectorComponent.createObject(__containerFilters, properties);
            editor.entries = __entries(list);
            if (section === "Directions") {
                descriptions["direction"] = qsTr("Exit");
                filter["direction"] = 0;
            } else if (section === "OwnerTypes") {
                descriptions["owner_type"] = qsTr("Owner type");
                filter["owner_type"] = editor.value - 1;
            } else {
                descriptions["type"] = qsTr("Type");
                filter["type"] = 1;
            }
            editor.changed.connect(__choiceChanged(definition, editor));
        } else if (["Bool", "BoolHolyday", "BoolNormal", "BoolLate", "BoolAbscent"].indexOf(section) >= 0) {
            properties.label = shown;
            properties.firstText = qsTr("False");
            properties.secondText = qsTr("True");
            editor = __switchComponent.createObject(__containerFilters, properties);
            descriptions["type"] = qsTr("Type");
            filter["type"] = 1;
            editor.changed.connect(__switchChanged(definition, editor));
        } else if (definition === "day" || definition === "period" || definition === "start" || definition === "end") {
            properties.objectName = "element_" + definition;
            properties.caption = shown;
            properties.icon = "../../Images/Icons/White/" + (definition === "end" ? "Finish.svg" : "Start.svg");
            properties.value = definition === "day" ? __today(0, 0, 0) : new Date();
            editor = (definition === "day" ? __dateComponent : __dateTimeComponent).createObject(__containerFilters, properties);
            var names = { "day": qsTr("Day"), "period": qsTr("Period"), "start": qsTr("Start"), "end": qsTr("End") };
            descriptions[definition] = names[definition];
            filter[definition] = editor.value;
            editor.changed.connect(__dateChanged(definition, editor));
        } else if (section === "Persons") {
            if (!provider || !provider.isAvailable(__server(), "Persons"))
                return null;
            properties.label = shown;
            properties.placeholder = qsTr("Enter ") + shown.toLowerCase() + "...";
            properties.treeModel = provider.advancedTreeModel("Persons");
            editor = __personsComponent.createObject(__containerFilters, properties);
            editor.changed.connect(__choiceChanged(definition, editor));
        } else {
            var right = ruleName(section);
            if (right === "" || !provider || !provider.isAvailable(__server(), right))
                return null;
            properties.label = shown;
            properties.placeholder = qsTr("Enter ") + shown.toLowerCase() + "...";
            properties.treeModel = provider.sectionModel(section, 0);
            properties.icon = "../../Images/Icons/Sections/" + section + ".svg";
            editor = __treePickerComponent.createObject(__containerFilters, properties);
            editor.changed.connect(__choiceChanged(definition, editor));
        }
        if (editor) {
            editor.definition = definition;
            __anchor(editor, previous);
        }
        return editor;
    }

    function __choiceChanged(definition, editor) {
        return function() {
            var chosen = [];
            var texts = [];
            for (var key in editor.values) {
                chosen.push(editor.values[key].value);
                texts.push(qsTr(editor.values[key].view));
            }
            filter[definition] = chosen;
            descriptions[definition] = texts.join(", ");
        };
    }

    function __switchChanged(definition, editor) {
        return function() {
            filter[definition] = [editor.value - 1];
            descriptions[definition] = editor.value === 2 ? qsTr("True") : qsTr("False");
        };
    }

    function __dateChanged(definition, editor) {
        return function() { filter[definition] = editor.value; };
    }

    function createReport() {
        if (!object)
            return;
        if (period === "day")
            object.createReport(day, filter, descriptions);
        else if (period === "period")
            object.createReport(start, end, filter, descriptions);
        else
            object.createReportInMoment(moment, filter, descriptions);
        __loader.visible = true;
    }

    function switchFavourite() {
        if (!object)
            return;
        object.execute("setFavourite(params)", { "item": object.id(), "section": "Reports", "value": !objectFavourite });
        __favouriteTimer.restart();
    }

    function showLevels(dx, dy, max) {
        JBase.deleteComponents(__popup.container, "popupComponent");
        var selector = __levelComponent.createObject(__popup.container, { max: max, browser: __browser });
        __popup.container.radius = 8;
        __popup.container.width = selector.width;
        __popup.container.x = __reportPart.x + __browser.x + dx;
        __popup.container.y = __reportPart.y + __split.y + __browser.y + dy * __browser.contentScale() / 100;
        __popup.appearanceValue = selector.height;
        __popup.show();
    }

    Component.onCompleted: updateFilters()

    Connections {
        target: object
        ignoreUnknownSignals: true
        function onUpdated() {
            editView.objectFavourite = JBase.paramBoolean(object, "favourite");
            editView.updateFilters();
        }
        function onReady() {
            __browser.setSource(object.html());
        }
    }

    Timer {
        id: __favouriteTimer
        interval: 100
        onTriggered: {
            if (object)
                object.refrash();
            if (provider)
                provider.updateProvider();
        }
    }

    Rectangle {
        id: __topBar
        objectName: "topBar"
        width: parent.width
        height: 42
        color: "#e3e6ed"

        Row {
            x: 132
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Repeater {
                model: [
                    ["pdfButton", "../../Images/Icons/White/PDF.svg"],
                    ["xlsxButton", "../../Images/Icons/White/xlsx.svg"],
                    ["printButton", "../../Images/Icons/White/Print.svg"],
                    ["settingsButton", "../../Images/Icons/Grey/editor_settings_grey.svg"],
                    ["favouriteButton", ""]
                ]
                Controls.Button {
                    objectName: modelData[0]
                    width: 23
                    height: 23
                    buttonImage: modelData[1] !== "" ? modelData[1]
                        : editView.objectFavourite ? "../../Images/Icons/White/favourite.svg"
                                                   : "../../Images/Icons/White/unfavourite.svg"
                    onClicked: {
                        if (index === 0)
                            __browser.exportPdf();
                        else if (index === 1)
                            __browser.exportXlsx();
                        else if (index === 2)
                            __browser.print();
                        else if (index === 3)
                            __browser.printSettings();
                        else
                            editView.switchFavourite();
                    }
                }
            }
        }
    }

    SplitView {
        id: __split
        anchors.top: __topBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        orientation: Qt.Horizontal
        property bool completed: false

        handleDelegate: Rectangle {
            width: 1
            color: styleData.hovered ? "#1c000000" : "transparent"
        }

        Item {
            id: __filterPart
            objectName: "filterPanel"
            Layout.minimumWidth: 100
            onWidthChanged: {
                if (!__split.completed || !settings || Math.abs(width - editView.__panelWidth) < 0.5)
                    return;
                editView.__panelMoved = true;
                editView.__panelWidth = width;
                settings.setParam(editView.__screen(), "ReportView", "containerWidth", width);
            }

            Flickable {
                anchors.fill: parent
                anchors.bottomMargin: 60
                contentHeight: __containerFilters.childrenRect.height + 20
                clip: true
                Item {
                    id: __containerFilters
                    objectName: "containerFilters"
                    x: 10
                    y: 10
                    width: __filterPart.width - 20
                    height: childrenRect.height
                }
            }

            Controls.MainButton {
                objectName: "createButton"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                anchors.horizontalCenter: parent.horizontalCenter
                // Fixed: the button sizes its text once, when it is made.
                width: 200
                height: 40
                marker: qsTr("CREATE REPORT")
                onClicked: editView.createReport()
            }
        }

        Item {
            id: __reportPart
            Layout.fillWidth: true

            ReportBrowser {
                id: __browser
                objectName: "reportBrowser"
                anchors.fill: parent
                onReady: __loader.visible = false
                onError: {
                    if (provider && provider.dataProvider())
                        provider.dataProvider().showMessage(1, caption, text);
                }
                onViewLevelsPopup: editView.showLevels(dx, dy, max)
            }

            Common.Icon {
                id: __loader
                objectName: "busyIndicator"
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: false
                source: "../../Images/Icons/Controls/loader.svg"
                color: JBase.ColorAttantion
                RotationAnimation on rotation {
                    running: __loader.visible
                    loops: Animation.Infinite
                    from: 0
                    to: 360
                    duration: 1000
                }
            }
        }

        Component.onCompleted: {
            editView.__applyPanelWidth();
            completed = true;
        }
    }

    Common.Popup {
        id: __popup
        objectName: "popup"
        anchors.fill: parent
    }

    Component {
        id: __headerComponent
        Controls.Header { width: __containerFilters.width; height: 20 }
    }
    Component {
        id: __dateComponent
        Controls.DateEdit { property string definition: ""; captionOnTop: false; captionWidth: 90 }
    }
    Component {
        id: __dateTimeComponent
        Controls.DateTimeEdit { property string definition: ""; captionOnTop: false; captionWidth: 90 }
    }
    Component {
        id: __switchComponent
        Controls.DipSwitch { property string definition: ""; labelWidth: 90 }
    }
    // A selector over a fixed list: every choice adds a chip.
    Component {
        id: __selectorComponent
        Controls.ComboBoxAdvanced {
            property string definition: ""
            property var entries: []
            // The label above: the panel's whole width for the choice.
            labelPosition: 1
            labelWidth: __containerFilters.width
            // No icon: the room goes to the text.
            icon: ""
            multyFilter: true
            listModel: ListModel { id: __entriesModel }
            onEntriesChanged: {
                __entriesModel.clear();
                for (var i = 0; i < entries.length; ++i)
                    __entriesModel.append(entries[i]);
            }
        }
    }
    Component {
        id: __personsComponent
        Controls.PersonsComboBoxAdvanced {
            property string definition: ""
            labelPosition: 1
            labelWidth: __containerFilters.width
            multyFilter: true
        }
    }
    Component {
        id: __treePickerComponent
        Controls.ComboBoxAdvanced {
            property string definition: ""
            // The label above: the panel's whole width for the choice.
            labelPosition: 1
            labelWidth: __containerFilters.width
            multyFilter: true
            type: 1 // a tree
        }
    }
    Component {
        id: __levelComponent
        Controls.ReportLevelSelector { objectName: "popupComponent" }
    }
}
