import QtQuick 2.12
import Tessarin.ReportEditor 1.0 as Editor
import "../../Scripts/Base.js" as JBase
import "qrc:/Scripts/ReportTemplate.js" as Template
import "../Common"
import "../Controls"
import "../ReportEditor"

// The report template designer, the record page of section "Reports": name,
// description, report type and period, the fixed header switch, filters,
// charts, the type's fields and indicators, the field area with the preview
// of the type's sample records under it; saves, deletes, exports and imports
// the template.
Flickable {
    id: page

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property string objectDescription: ""
    property int objectType: 0
    property int currentType: 0
    property string objectPeriod: ""
    property var objectSettings: ({})
    property bool objectFixHeader: false
    property int objectOrientation: 0
    property var __filters: ({})
    property var __charts: ({})
    property var __fields: ({})
    property var __indicators: ({})
    property var objectGroups: null
    property var objectTypes: null
    property var objectFields: null
    property var objectIndicators: null
    property bool groupsUpdated: false
    property bool typesUpdated: false
    property bool fieldsUpdated: false
    property bool indicatorsUpdated: false
    // Left-hand entries: {kind "header"|"field"|"indicator", number, caption, enable}.
    property var candidateEntries: []
    // "Hide unenable" leaves the disabled candidates out of the left-hand list.
    property bool hideDisabled: false
    property bool designerShown: false
    property bool typeKnown: false
    property string typeName: ""
    property bool moving: false
    property var notice: ({ "grouping": false, "target": false })
    property bool noticeShown: false
    property int groupmentStep: 1
    // What the open choice pop-up does with the chosen value.
    property var __choose: null

    readonly property alias fieldArea: __fieldArea
    readonly property alias preview: __preview
    readonly property alias scrollArea: __scrollArea
    readonly property alias choicePopup: __popup
    readonly property alias choiceModel: __choices
    readonly property alias nameInput: __name
    readonly property alias descriptionInput: __description

    clip: true
    interactive: !moving
    contentWidth: width
    contentHeight: Math.max(height, __scrollArea.y + __fieldArea.height + __preview.height + 30)
    boundsBehavior: Flickable.StopAtBounds

    function setObject(value) {
        object = value;
        loadRecord();
    }

    Connections {
        target: page.object
        ignoreUnknownSignals: true
        function onUpdated() { page.loadRecord(); }
    }

    // The generic view's refresh ends the page's hold on the record.
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { page.release(); }
    }

    function __showMessage(type, title, text) {
        if (typeof provider !== "undefined" && provider && provider.dataProvider())
            provider.dataProvider().showMessage(type, title, text);
        else
            console.warn(title, text);
    }

    function loadRecord() {
        if (!object)
            return;
        // A new template's record carries its server before it has an id:
        // the page is new while it has none.
        var wasNew = objectId === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = object.view("name");
        objectDescription = object.view("description");
        objectType = object.link("type");
        currentType = objectType;
        objectPeriod = object.view("period") === "" ? "day" : object.view("period");
        var text = object.view("report_settings");
        var read = Template.readSettings(text);
        if (text !== "" && Object.keys(read.settings).length === 0)
            __showMessage(1, qsTr("Report template"),
                          qsTr("The template's settings could not be read; the designer starts from the report type's base fields."));
        objectSettings = read.settings;
        objectFixHeader = read.fixHeader;
        __filters = read.filter;
        __charts = Template.renumberCharts(read.charts, -1);
        if (!objectGroups && typeof provider !== "undefined" && provider) {
            objectGroups = __list("ReportGroups", function () { groupsUpdated = true; });
            objectTypes = __list("ReportTypes", function () { typesUpdated = true; });
            objectFields = __list("ReportFields", function () { fieldsUpdated = true; });
            objectIndicators = __list("ReportIndicators", function () { indicatorsUpdated = true; });
        }
        __name.text = objectName;
        __description.text = objectDescription;
        __fixHeader.checked = objectFixHeader;
        rebuildFilters();
        rebuildCharts();
        if (wasNew && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("Reports", objectId);
        rebuildDesigner();
    }

    function __list(section, flag) {
        var list = provider.createList(section, objectServer, {});
        list.updated.connect(function () { flag(); page.rebuildDesigner(); });
        if (typeof list.isLoaded === "function" && list.isLoaded())
            flag();
        return list;
    }

    function __rows(list) { return list ? list.rowCount() : 0; }

    // The field or indicator records of a report type, by list number.
    function typeRecords(list, type, withSection) {
        var result = [];
        for (var r = 0; r < __rows(list); ++r) {
            if (list.link(r, "type") !== type)
                continue;
            var record = { "number": list.link(r, "number"), "base": list.link(r, "base") !== 0,
                           "result": list.view(r, "result"), "definition": list.view(r, "definition"),
                           "name": list.view(r, "name"), "valueType": list.link(r, "value_type") };
            if (withSection)
                record.section = list.view(r, "section");
            result.push(record);
        }
        result.sort(function (a, b) { return a.number - b.number; });
        return result;
    }

    // Whether a type's sample data is a JSON array of objects (no data is none to read).
    function sampleRecordsReadable(text) {
        if (text === "")
            return true;
        try {
            var parsed = JSON.parse(text);
            return Array.isArray(parsed) && parsed.every(function (entry) {
                return entry !== null && typeof entry === "object" && !Array.isArray(entry);
            });
        } catch (error) {
            return false;
        }
    }

    function allRead() { return groupsUpdated && typesUpdated && fieldsUpdated && indicatorsUpdated; }

    function rebuildDesigner() {
        if (!allRead())
            return;
        designerShown = true;
        __preview.clear();
        __fieldArea.clear();
        typeKnown = false;
        var entries = [];
        for (var r = 0; r < __rows(objectTypes); ++r) {
            var id = objectTypes.id(r);
            if (currentType === 0)
                currentType = id;
            if (id !== currentType)
                continue;
            typeKnown = true;
            typeName = objectTypes.view(r, "name");
            var fields = typeRecords(objectFields, id, true);
            var indicators = typeRecords(objectIndicators, id, false);
            var placed = Template.restoreItems(objectSettings, fields, indicators);
            var enabled = {};
            for (var p = 0; p < placed.length; ++p) {
                enabled[placed[p].number] = true;
                __fieldArea.appendItem(placed[p]);
            }
            var fieldMap = {}, indicatorMap = {};
            entries.push({ "kind": "header", "caption": qsTr("FIELDS") });
            for (var f = 0; f < fields.length; ++f) {
                fieldMap[fields[f].number] = fields[f];
                entries.push({ "kind": "field", "number": fields[f].number, "caption": fields[f].name,
                               "enable": enabled[fields[f].number] === true });
            }
            entries.push({ "kind": "header", "caption": qsTr("INDICATORS") });
            for (var i = 0; i < indicators.length; ++i) {
                indicatorMap[indicators[i].number] = indicators[i];
                entries.push({ "kind": "indicator", "number": indicators[i].number, "caption": indicators[i].name,
                               "enable": enabled[indicators[i].number] === true });
            }
            __fields = fieldMap;
            __indicators = indicatorMap;
            var samples = objectTypes.view(r, "template");
            if (!sampleRecordsReadable(samples))
                __showMessage(1, qsTr("Report template"),
                              qsTr("The report type's sample records could not be read; the preview shows what could."));
            __preview.appendData(samples);
        }
        if (!typeKnown && __rows(objectTypes) > 0) {
            __fields = {};
            __indicators = {};
            typeName = qsTr("Unknown report type");
            __showMessage(1, qsTr("Report template"),
                          qsTr("The template's report type is not on the server; choose a report type."));
        }
        candidateEntries = entries;
        __scrollArea.horizontalScroller().updateGeometry();
        __preview.refrash(false);
    }

    // A click on a left-hand entry: enabling appends it after the last cell
    // of its kind, disabling asks the field area to delete it.
    function toggleCandidate(kind, number) {
        var record = kind === "indicator" ? __indicators[number] : __fields[number];
        if (!record)
            return;
        var entries = candidateEntries.slice();
        for (var e = 0; e < entries.length; ++e) {
            if (entries[e].kind !== kind || entries[e].number !== number)
                continue;
            var now = !entries[e].enable;
            entries[e] = { "kind": kind, "number": number, "caption": entries[e].caption, "enable": now };
            if (now) {
                var params = Template.candidate(record, kind === "indicator" ? "indicator" : "field", true);
                params.cell = __fieldArea.__maxCell(kind === "indicator" ? 1 : 0) + 1;
                __fieldArea.appendItem(params);
            } else {
                __fieldArea.deleteItem(number);
            }
        }
        candidateEntries = entries;
    }

    function onFieldDeleted(number) {
        var entries = candidateEntries.slice();
        for (var e = 0; e < entries.length; ++e)
            if (entries[e].kind !== "header" && entries[e].number === number)
                entries[e] = { "kind": entries[e].kind, "number": number, "caption": entries[e].caption, "enable": false };
        candidateEntries = entries;
    }

    // The choice pop-up: a heading {heading: text} or an entry {text, value, icon}.
    function openChoices(entries, anchor, chosen) {
        __choices.clear();
        for (var i = 0; i < entries.length; ++i)
            __choices.append({ "heading": entries[i].heading === true, "text": entries[i].text,
                               "value": entries[i].value === undefined ? "" : String(entries[i].value),
                               "icon": entries[i].icon === undefined ? "" : entries[i].icon });
        __choose = chosen;
        var point = anchor ? anchor.mapToItem(page.contentItem, 0, anchor.height) : Qt.point(20, 20);
        __popup.x = point.x;
        __popup.y = point.y;
        __popup.visible = true;
    }

    function choose(index) {
        var value = __choices.get(index).value;
        __popup.visible = false;
        if (__choose)
            __choose(value);
        __choose = null;
    }

    function typeChoices() {
        var entries = [];
        for (var g = 0; g < __rows(objectGroups); ++g) {
            entries.push({ "heading": true, "text": objectGroups.view(g, "name").toUpperCase() });
            for (var t = 0; t < __rows(objectTypes); ++t) {
                if (objectTypes.link(t, "group") !== objectGroups.id(g))
                    continue;
                var id = objectTypes.id(t);
                entries.push({ "text": objectTypes.view(t, "name"), "value": id,
                               "icon": "../../Images/Icons/White/ReportType_" + id + ".svg" });
            }
        }
        return entries;
    }

    function chooseType(id) {
        if (id === currentType || id === 0)
            return;
        currentType = id;
        __filters = {};
        objectSettings = {};
        rebuildFilters();
        rebuildDesigner();
    }

    // The fields of the current type that may still become filters.
    function filterChoices() {
        if (!fieldsUpdated)
            return [];
        return Template.filterChoices(typeRecords(objectFields, currentType, true), __filters);
    }

    function addFilter(definition) {
        var choices = filterChoices();
        for (var i = 0; i < choices.length; ++i)
            if (choices[i].definition === definition)
                __filters = Template.withFilter(__filters, choices[i]);
        rebuildFilters();
    }

    function clearFilter(definition) {
        var result = {};
        for (var key in __filters)
            if (key !== definition)
                result[key] = __filters[key];
        __filters = result;
        rebuildFilters();
    }

    function rebuildFilters() {
        __filterModel.clear();
        for (var key in __filters)
            __filterModel.append({ "definition": key, "text": String(__filters[key].text) });
        __filterModel.append({ "definition": "", "text": "" });
    }

    function appendChart(buttonKey) {
        __charts = Template.renumberCharts(__charts, buttonKey);
        rebuildCharts();
    }

    function deleteChart(key) {
        var rest = {};
        for (var k in __charts)
            if (k !== String(key))
                rest[k] = __charts[k];
        __charts = Template.renumberCharts(rest, -1);
        rebuildCharts();
    }

    function setChart(key, changes) {
        var charts = {};
        for (var k in __charts) {
            var chart = __charts[k];
            if (k === String(key)) {
                chart = { "key": chart.key, "type": chart.type, "series": chart.series, "field": chart.field,
                          "fieldName": chart.fieldName === undefined ? "" : chart.fieldName };
                for (var c in changes)
                    chart[c] = changes[c];
            }
            charts[k] = chart;
        }
        __charts = charts;
        rebuildCharts();
    }

    function rebuildCharts() {
        __chartModel.clear();
        var keys = Object.keys(__charts).map(Number).sort(function (a, b) { return a - b; });
        __chartModel.append({ "button": true, "key": 0, "type": 0, "series": 0, "fieldName": "" });
        for (var i = 0; i < keys.length; ++i) {
            var chart = __charts[String(keys[i])];
            __chartModel.append({ "button": false, "key": keys[i], "type": chart.type, "series": chart.series,
                                  "fieldName": chart.fieldName === undefined ? "" : String(chart.fieldName) });
            __chartModel.append({ "button": true, "key": keys[i] + 1, "type": 0, "series": 0, "fieldName": "" });
        }
    }

    function chartTypeName(type) {
        return [qsTr("Pie"), qsTr("Ring"), qsTr("Histogram"), qsTr("Linear"), qsTr("Areal"), qsTr("Graph")][type] || "";
    }

    function indicatorChoices() {
        var entries = [];
        var indicators = typeRecords(objectIndicators, currentType, false);
        for (var i = 0; i < indicators.length; ++i)
            entries.push({ "text": indicators[i].name, "value": indicators[i].number });
        return entries;
    }

    function setChartTarget(key, number) {
        var record = __indicators[Number(number)];
        if (record)
            setChart(key, { "field": record.result, "fieldName": record.name });
    }

    // The values saving sends, or null (with the reason shown) when it must wait.
    function saveParams() {
        var name = __name.text.trim();
        if (name === "") {
            __showMessage(2, qsTr("Report`s save error"), qsTr("Not all required fields are filled in"));
            return null;
        }
        if (!typeKnown) {
            __showMessage(2, qsTr("Report`s save error"),
                          qsTr("The template's report type is not on the server; choose a report type."));
            return null;
        }
        objectDescription = __description.text;
        objectType = currentType;
        var settings = Template.pageSettings(__fieldArea.settingsNew(), name, __filters, __charts, __fixHeader.checked);
        var problems = Template.chartProblems(settings, __charts);
        if (problems.grouping || problems.target) {
            notice = problems;
            noticeShown = true;
            return null;
        }
        return { ":name": name, ":description": objectDescription, ":type": objectType, ":fields": "{}",
                 ":indicators": "{}", ":sorts": "{}", ":period": objectPeriod, ":settings": JSON.stringify(settings) };
    }

    function save() {
        if (!object)
            return false;
        var params = saveParams();
        if (!params)
            return false;
        if (objectId === 0)
            object.insertRecord(params);
        else
            object.updateRecord(params);
        if (typeof provider !== "undefined" && provider)
            provider.updateProvider();
        return true;
    }

    function remove() {
        if (!object)
            return;
        object.deleteRecord();
        if (typeof provider !== "undefined" && provider)
            provider.updateProvider();
    }

    function exportTemplate() {
        var url = __fieldArea.chooseTemplateFile(true, qsTr("Please choose a file for export"));
        if (url === "") {
            console.log("Canceled");
            return false;
        }
        var settings = Template.pageSettings(__fieldArea.settingsNew(), __name.text, __filters, __charts,
                                             __fixHeader.checked);
        return Template.exportTemplateFile(__fieldArea, url, {
            "type": currentType, "name": __name.text.trim(), "settings": settings,
            "description": __description.text, "period": objectPeriod, "fixHeader": __fixHeader.checked });
    }

    function importTemplate() {
        var url = __fieldArea.chooseTemplateFile(false, qsTr("Please choose a file for import"));
        if (url === "") {
            console.log("Canceled");
            return false;
        }
        var read = Template.importTemplateFile(__fieldArea, url);
        if (!read)
            return false;
        __name.text = read.name;
        __description.text = read.description;
        objectPeriod = read.period;
        __fixHeader.checked = read.fixHeader;
        objectSettings = read.settings;
        __filters = read.filter;
        __charts = Template.renumberCharts(read.charts, -1);
        currentType = read.type;
        rebuildFilters();
        rebuildCharts();
        rebuildDesigner();
        return true;
    }

    // When the generic view refreshes: the page lets go of the record and its lists.
    function release() {
        var lists = [objectGroups, objectTypes, objectFields, objectIndicators];
        objectGroups = objectTypes = objectFields = objectIndicators = null;
        for (var i = 0; i < lists.length; ++i)
            if (lists[i])
                lists[i].deleteThis();
        var record = object;
        object = null;
        if (record)
            record.deleteThis();
    }

    ListModel { id: __filterModel }
    ListModel { id: __chartModel }
    ListModel { id: __choices }

    Timer {
        interval: 1500
        repeat: true
        running: page.noticeShown && page.notice.grouping
        onTriggered: page.groupmentStep = page.groupmentStep % 3 + 1
    }

    // The template's own values, filters and charts.
    Column {
        id: __left
        x: 20
        y: 20
        width: 300
        spacing: 10

        Text { text: qsTr("Report template"); font.pixelSize: 16; font.bold: true; color: JBase.ColorImportant }
        Rectangle {
            width: parent.width; height: 30; radius: 4
            color: JBase.ColorWhite; border.color: JBase.ColorBorder
            OneLineInput { id: __name; objectName: "name"; anchors.fill: parent; anchors.leftMargin: 8; font.pixelSize: 13 }
        }
        Rectangle {
            width: parent.width; height: 30; radius: 4
            color: JBase.ColorWhite; border.color: JBase.ColorBorder
            OneLineInput { id: __description; objectName: "description"; anchors.fill: parent; anchors.leftMargin: 8; font.pixelSize: 12 }
        }
        Rectangle {
            id: __typeBox
            objectName: "typeBox"
            visible: page.designerShown
            width: parent.width; height: 34; radius: 4
            color: JBase.ColorBackgroundMiddle; border.color: JBase.ColorBorder
            Icon {
                id: __typeIcon
                x: 6; anchors.verticalCenter: parent.verticalCenter; width: 22; height: 22
                source: page.typeKnown ? "../../Images/Icons/White/ReportType_" + page.currentType + ".svg" : ""
                color: JBase.ColorGrey
            }
            Text {
                objectName: "typeName"
                anchors.left: __typeIcon.right; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter
                text: page.typeName; font.pixelSize: 13; color: JBase.ColorImportant
            }
            MouseArea {
                anchors.fill: parent
                onClicked: page.openChoices(page.typeChoices(), __typeBox, function (value) { page.chooseType(Number(value)); })
            }
        }
        Row {
            objectName: "period"
            spacing: 4
            Repeater {
                model: [{ "value": "day", "text": qsTr("Day") }, { "value": "period", "text": qsTr("Period") },
                        { "value": "moment", "text": qsTr("Moment") }]
                ButtonSimple {
                    width: 96; height: 26
                    buttonText: modelData.text
                    buttonColor: page.objectPeriod === modelData.value ? JBase.ColorBackgroundDark : JBase.ColorWhite
                    borderColor: JBase.ColorBorder
                    onClicked: page.objectPeriod = modelData.value
                }
            }
        }
        Row {
            spacing: 8
            Rectangle {
                id: __fixHeader
                objectName: "fixHeader"
                property bool checked: false
                width: 36; height: 18; radius: 9
                color: checked ? JBase.ColorActive : JBase.ColorDisable
                Rectangle { x: parent.checked ? 20 : 2; y: 2; width: 14; height: 14; radius: 7; color: JBase.ColorWhite }
                MouseArea { anchors.fill: parent; onClicked: __fixHeader.checked = !__fixHeader.checked }
            }
            Text { text: qsTr("Fixed table header"); font.pixelSize: 12; color: JBase.ColorImportant }
        }

        Text { visible: page.designerShown; text: qsTr("Filters"); font.pixelSize: 13; font.bold: true; color: JBase.ColorImportant }
        Column {
            id: __filterGroup
            visible: page.designerShown
            spacing: 4
            Repeater {
                model: __filterModel
                FilterSelector {
                    id: __chip
                    objectName: "filter_" + definition
                    width: 300
                    value: definition === "" ? null : definition
                    text: model.text
                    onCleared: page.clearFilter(definition)
                    onClicked: if (definition === "")
                                   page.openChoices(page.filterChoices().map(function (f) { return { "text": f.name, "value": f.definition }; }),
                                                    __chip, function (value) { page.addFilter(value); })
                }
            }
        }

        Text { visible: page.designerShown; text: qsTr("Charts"); font.pixelSize: 13; font.bold: true; color: JBase.ColorImportant }
        Column {
            objectName: "charts"
            visible: page.designerShown
            Repeater {
                model: __chartModel
                Item {
                    width: 300
                    height: button ? 25 : 60
                    ChartButton {
                        objectName: "chartButton_" + key
                        visible: button
                        anchors.fill: parent
                        onClicked: page.appendChart(key)
                    }
                    Rectangle {
                        id: __chart
                        objectName: "chart_" + key
                        visible: !button
                        anchors.fill: parent
                        radius: 6
                        color: JBase.ColorBackgroundMiddle
                        border.color: JBase.ColorBorder
                        Icon {
                            id: __chartIcon
                            x: 6; y: 6; width: 20; height: 20
                            source: "../../Images/Icons/White/Chart_" + type + ".svg"
                            color: JBase.ColorGrey
                        }
                        Text {
                            id: __chartType
                            anchors.left: __chartIcon.right; anchors.leftMargin: 6; y: 8
                            text: page.chartTypeName(type); font.pixelSize: 12; color: JBase.ColorImportant
                            MouseArea {
                                anchors.fill: parent
                                onClicked: page.openChoices([0, 1, 2, 3, 4, 5].map(function (t) {
                                    return { "text": page.chartTypeName(t), "value": t, "icon": "../../Images/Icons/White/Chart_" + t + ".svg" };
                                }), __chartType, function (value) { page.setChart(key, { "type": Number(value) }); })
                            }
                        }
                        Row {
                            x: 150; y: 6; spacing: 2
                            Repeater {
                                model: [qsTr("Groups"), qsTr("Indicators")]
                                ButtonSimple {
                                    width: 60; height: 20; pixelSize: 10
                                    buttonText: modelData
                                    buttonColor: series === index ? JBase.ColorBackgroundDark : JBase.ColorWhite
                                    borderColor: JBase.ColorBorder
                                    onClicked: page.setChart(key, { "series": index })
                                }
                            }
                        }
                        Text {
                            visible: series === 0
                            x: 6; y: 38
                            text: qsTr("Indicator") + qsTr(":"); font.pixelSize: 11; color: JBase.ColorCaption
                        }
                        IndicatorSelector {
                            id: __target
                            visible: series === 0
                            x: 80; y: 32; width: 180
                            text: fieldName
                            onClicked: page.openChoices(page.indicatorChoices(), __target,
                                                        function (value) { page.setChartTarget(key, value); })
                        }
                        Icon {
                            objectName: "deleteChart"
                            anchors.right: parent.right; anchors.rightMargin: 6; y: 6; width: 16; height: 16
                            source: "../../Images/Icons/White/delete.svg"
                            color: JBase.ColorGrey
                            MouseArea { anchors.fill: parent; onClicked: page.deleteChart(key) }
                        }
                    }
                }
            }
        }

        Row {
            spacing: 8
            visible: page.designerShown
            ButtonSimple {
                objectName: "viewUnenable"; width: 146; height: 26; pixelSize: 11
                buttonText: qsTr("View unenable"); borderColor: JBase.ColorBorder
                onClicked: { page.hideDisabled = false; __preview.refrash(true); }
            }
            ButtonSimple {
                objectName: "hideUnenable"; width: 146; height: 26; pixelSize: 11
                buttonText: qsTr("Hide unenable"); borderColor: JBase.ColorBorder
                onClicked: { page.hideDisabled = true; __preview.refrash(false); }
            }
        }
        Column {
            objectName: "candidates"
            visible: page.designerShown
            Repeater {
                model: page.candidateEntries
                Item {
                    readonly property bool header: modelData.kind === "header"
                    width: 300
                    visible: header || modelData.enable || !page.hideDisabled
                    height: !visible ? 0 : header ? (index > 0 ? 20 : 15) : 30
                    Text {
                        visible: parent.header
                        anchors.bottom: parent.bottom
                        text: modelData.caption; font.pixelSize: 11; font.bold: true; color: JBase.ColorCaption
                    }
                    Icon {
                        id: __entryIcon
                        visible: !parent.header
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16
                        source: modelData.kind === "indicator" ? "../../Images/Icons/White/Sum.svg" : "../../Images/Icons/White/Item.svg"
                        color: modelData.enable ? JBase.ColorActive : JBase.ColorDisable
                    }
                    Text {
                        visible: !parent.header
                        anchors.left: __entryIcon.right; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter
                        text: modelData.caption; font.pixelSize: 12
                        color: modelData.enable ? JBase.ColorImportant : JBase.ColorCaption
                    }
                    MouseArea {
                        objectName: "candidate_" + modelData.kind + "_" + modelData.number
                        enabled: !parent.header
                        anchors.fill: parent
                        onClicked: page.toggleCandidate(modelData.kind, modelData.number)
                    }
                }
            }
        }

        Row {
            spacing: 8
            ButtonSimple {
                objectName: "save"; width: 120; height: 28; buttonText: qsTr("SAVE ITEM")
                borderColor: JBase.ColorBorder; enabled: page.object !== null
                onClicked: page.save()
            }
            ButtonSimple {
                objectName: "delete"; width: 80; height: 28; buttonText: qsTr("Delete")
                borderColor: JBase.ColorBorder; enabled: page.objectId > 0
                onClicked: page.remove()
            }
        }
        Row {
            spacing: 8
            ButtonSimple { objectName: "export"; width: 100; height: 26; pixelSize: 11; buttonText: qsTr("Export"); borderColor: JBase.ColorBorder; onClicked: page.exportTemplate() }
            ButtonSimple { objectName: "import"; width: 100; height: 26; pixelSize: 11; buttonText: qsTr("Import"); borderColor: JBase.ColorBorder; onClicked: page.importTemplate() }
        }
    }

    Text {
        id: __dataHeader
        visible: page.designerShown
        x: __scrollArea.x
        y: 20
        text: qsTr("Report preview"); font.pixelSize: 13; font.bold: true; color: JBase.ColorImportant
    }

    // The field area and the preview under it, moved sideways together.
    Editor.ScrollArea {
        id: __scrollArea
        objectName: "scrollArea"
        x: __left.x + __left.width + 20
        y: 50
        width: page.width - x - 20
        visible: page.designerShown
        height: __fieldArea.height + __preview.height + 30 > page.height - y
                ? __fieldArea.height + __preview.height + 30 : page.height - y
        content: __content

        Item {
            id: __content
            width: Math.max(__fieldArea.width, __preview.width)
            height: __fieldArea.height + __preview.height
            onWidthChanged: __scrollArea.horizontalScroller().updateGeometry()
            Fields {
                id: __fieldArea
                objectName: "fieldArea"
                // A field's menu reaches down over the preview: above it, not under it.
                z: 1
                onDeleted: page.onFieldDeleted(itemNumber)
                onMoveBegin: page.moving = true
                onMoveEnd: page.moving = false
                onWidthChanged: __preview.refrash(false)
            }
            Editor.EditorTemplate {
                id: __preview
                objectName: "preview"
                y: __fieldArea.height
                fieldsCollection: __fieldArea
            }
        }
    }

    // The choice pop-up of the type box, the filters and the charts.
    MouseArea {
        anchors.fill: parent
        visible: __popup.visible
        onClicked: __popup.visible = false
    }
    Rectangle {
        id: __popup
        objectName: "choices"
        visible: false
        z: 50
        width: 260
        height: Math.min(400, __choiceColumn.height + 8)
        radius: 6
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        Column {
            id: __choiceColumn
            x: 4; y: 4; width: parent.width - 8
            Repeater {
                model: __choices
                Item {
                    width: __choiceColumn.width
                    height: heading ? 15 : 25
                    Icon {
                        id: __choiceIcon
                        visible: icon !== ""
                        x: 4; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16
                        source: icon; color: JBase.ColorGrey
                    }
                    Text {
                        x: icon !== "" ? 26 : 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: model.text
                        font.pixelSize: heading ? 10 : 12
                        font.bold: heading
                        color: heading ? JBase.ColorCaption : JBase.ColorImportant
                    }
                    MouseArea {
                        enabled: !heading
                        anchors.fill: parent
                        onClicked: page.choose(index)
                    }
                }
            }
        }
    }

    // Charts that cannot be formed: what is missing, and "Ok".
    Rectangle {
        id: __notice
        objectName: "notice"
        visible: page.noticeShown
        z: 60
        width: 400
        height: __ok.y + 40
        x: (page.width - width) / 2
        y: page.contentY + (page.height - height) / 2
        radius: 10
        color: "#f7f8fc"
        border.color: "#c2c4cf"
        readonly property int textX: page.notice.grouping ? 80 : 10
        Text { x: 10; y: 6; text: qsTr("Attention"); font.pixelSize: 13; font.bold: true; color: JBase.ColorImportant }
        Image {
            objectName: "groupmentPicture"
            visible: page.notice.grouping
            x: 10; y: 30; width: 60; height: 60
            sourceSize: Qt.size(60, 60)
            source: "../../Images/Icons/groupment_" + page.groupmentStep + ".svg"
        }
        Text {
            id: __groupingText
            objectName: "groupingText"
            visible: page.notice.grouping
            x: __notice.textX; y: 30
            width: __notice.width - __notice.textX - 10
            wrapMode: Text.WordWrap; font.pixelSize: 12; color: JBase.ColorImportant
            text: qsTr("To form a diagram, you need at least one grouping. Add a grouping by dragging any of the columns to the upper level with the mouse.")
        }
        Text {
            id: __targetText
            objectName: "targetText"
            visible: page.notice.target
            x: __notice.textX
            y: page.notice.grouping ? __groupingText.y + __groupingText.contentHeight + 10 : 30
            width: __notice.width - __notice.textX - 10
            wrapMode: Text.WordWrap; font.pixelSize: 12; color: JBase.ColorImportant
            text: qsTr("A diagram with the \"Grouping\" series type was found for which the target indicator is not specified.")
        }
        ButtonSimple {
            id: __ok
            objectName: "noticeOk"
            x: (__notice.width - width) / 2
            y: page.notice.target ? __targetText.y + __targetText.contentHeight + 10
                                  : __groupingText.y + __groupingText.contentHeight + 10
            width: 80; height: 26
            buttonText: qsTr("Ok"); borderColor: JBase.ColorBorder
            onClicked: page.noticeShown = false
        }
    }
}
