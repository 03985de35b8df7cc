import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Exchange.js" as JExchange
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one data exchange agent: its connection, direction, target,
// queries and the mapping of outside fields to system fields; it asks the
// server to check the settings and to run an export.
Item {
    id: exchangeEditor

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property string objectCaption: ""
    property bool objectEnable: false
    property string objectDetail: ""
    property int objectDirection: 0
    property int objectMode: 0
    property int objectModule: 1
    property int objectDriver: 0
    property string objectPool: ""
    property int objectTarget: 1
    property int objectTimeout: 60
    property int objectDistrict: 0
    property string objectDistrictName: ""
    property string objectSource: ""
    property string objectQuery: ""
    property var objectMethods: [-1, -1, -1]
    property var objectQueries: ["", "", ""]
    property var objectTemplates: ["", "", ""]
    property string objectStatus: ""

    property var districtsModel: null
    property var executor: null
    property var rulesList: null
    // The target waiting for the operator's answer, 0 when none.
    property int pendingTarget: 0
    property bool checking: false
    property string checkResult: ""
    property bool checkShown: false
    property int currentTab: 0

    readonly property bool odata: objectModule === 2
    readonly property bool tables: objectTarget === 9
    readonly property alias targetBox: __target
    readonly property alias confirmation: __confirm
    readonly property alias rulesRepeater: __rules

    width: 700
    height: 900

    function __editView() { return typeof editView !== "undefined" ? editView : null; }

    function setObject(value) {
        object = value;
        onObjectUpdated();
    }

    function onObjectUpdated() {
        if (!object)
            return;
        objectId = object.id();
        objectServer = object.server();
        var stored = objectId > 0;
        objectCaption = JBase.paramView(object, "name");
        objectEnable = JBase.paramBoolean(object, "enable");
        objectDetail = JBase.paramView(object, "detail");
        objectDirection = JBase.paramLink(object, "direction") === 1 ? 1 : 0;
        objectMode = JExchange.readMode(JBase.paramLink(object, "mode"));
        objectModule = stored ? JExchange.moduleNumber(JBase.paramView(object, "module")) : 1;
        objectDriver = JBase.paramLink(object, "driver");
        objectPool = JBase.paramView(object, "pool");
        objectTarget = JExchange.fitTarget(objectDirection, JExchange.readTarget(JBase.paramLink(object, "target")));
        objectTimeout = JExchange.timeoutSeconds(JBase.paramLink(object, "timeout"));
        objectDistrict = JBase.paramLink(object, "district");
        objectDistrictName = JBase.paramView(object, "district");
        objectSource = JBase.paramView(object, "source");
        objectQuery = JBase.paramView(object, "query");
        var names = ["insert", "update", "delete"];
        var methods = [], queries = [], templates = [];
        for (var i = 0; i < 3; ++i) {
            methods.push(JExchange.readMethod(JBase.paramLink(object, names[i] + "_method")));
            queries.push(JBase.paramView(object, names[i] + "_query"));
            templates.push(JBase.paramView(object, names[i] + "_template"));
        }
        objectMethods = methods;
        objectQueries = queries;
        objectTemplates = templates;
        var status = JBase.paramView(object, "last_status");
        objectStatus = status !== "" ? JBase.paramView(object, "last_activity") + " " + status : "";
        if (!districtsModel)
            districtsModel = provider.treeModelCached("Districts", objectServer, {});
        if (!executor) {
            executor = provider.createExecutor();
            executor.executed.connect(exchangeEditor.__checked);
        }
        if (!rulesList && stored)
            rulesList = provider.createList("ExchangeRules", objectServer, { ":agent": objectId, ":id": null });
        updateDialog();
        if (stored && __editView())
            __editView().loadComplite("ExchangeAgents", objectId);
    }

    function updateDialog() {
        __name.setValue(objectCaption);
        __enable.value = objectEnable;
        __detail.updateValue(objectDetail);
        __direction.value = objectDirection + 1;
        __mode.value = objectMode + 1;
        __module.value = objectModule;
        __module.view = JExchange.moduleText(objectModule);
        __driver.value = objectDriver;
        __driver.view = objectDriver > 0 && objectDriver <= __driversModel.count ? __driversModel.get(objectDriver - 1).itemView : "";
        __pool.updateValue(objectPool);
        fillTargets();
        __timeout.setValue(objectTimeout);
        __district.value = objectDistrict;
        __district.view = objectDistrictName;
        __source.value = objectSource;
        __query.value = objectQuery;
        __save.activate();
        __delete.setEnable(objectId > 0);
    }

    // The target list of the direction, and the chosen target shown in it.
    function fillTargets() {
        __targetsModel.clear();
        var list = JExchange.targets(objectDirection);
        for (var i = 0; i < list.length; ++i)
            __targetsModel.append({ itemValue: list[i], itemView: qsTr(JExchange.targetName(list[i])), itemIcon: "" });
        __target.value = objectTarget;
        __target.view = qsTr(JExchange.targetName(objectTarget));
    }

    function hideCheck() {
        if (!checking)
            checkShown = false;
    }

    function directionChosen(direction) {
        objectDirection = direction;
        if (direction === 1) {
            objectDistrict = 0;
            __district.value = 0;
            __district.view = "";
            objectMode = 1;
            __mode.value = 2;
        }
        objectTarget = JExchange.fitTarget(direction, objectTarget);
        fillTargets();
        hideCheck();
    }

    // Another target clears the field rules: the operator is asked first.
    function targetChosen(target) {
        if (target === objectTarget)
            return;
        pendingTarget = target;
        __confirm.visible = true;
    }

    function confirmTarget(accepted) {
        __confirm.visible = false;
        if (accepted) {
            objectTarget = pendingTarget;
            if (rulesList) {
                rulesList.deleteRecord({ ":id": null, ":agent": objectId }, objectServer);
                rulesList.refrash();
            }
            hideCheck();
        }
        pendingTarget = 0;
        fillTargets();
    }

    function isComplete() {
        return __name.value.trim() !== "" && __module.value > 0 && (__module.value !== 1 || __driver.value > 0)
            && __target.value > 0 && __timeout.value > 0;
    }

    function params() {
        var names = ["insert", "update", "delete"];
        var map = { ":name": __name.value.trim(), ":enable": __enable.value, ":detail": __detail.value,
                    ":direction": objectDirection, ":mode": objectDirection === 1 ? 1 : objectMode,
                    ":module": JExchange.moduleText(__module.value), ":driver": __module.value === 1 ? __driver.value : 0,
                    ":pool": __pool.value, ":target": objectTarget, ":timeout": __timeout.value * 1000,
                    ":district": objectDirection === 1 ? 0 : objectDistrict, ":source": __source.value,
                    ":query": __query.value };
        for (var i = 0; i < 3; ++i) {
            map[":" + names[i] + "_method"] = objectMethods[i];
            map[":" + names[i] + "_query"] = objectQueries[i];
            map[":" + names[i] + "_template"] = objectTemplates[i];
        }
        return map;
    }

    function save() {
        if (!isComplete()) {
            provider.dataProvider().showMessage(2, qsTr("Agent`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        if (objectId === 0)
            object.insertRecord(params());
        else
            object.updateRecord(params());
        provider.updateProvider();
        return true;
    }

    function remove() {
        if (!object || objectId <= 0)
            return;
        object.deleteRecord();
        provider.updateProvider();
    }

    // The settings as typed, keys without colon.
    function checkParams() {
        return { "module": JExchange.moduleText(__module.value), "source": __source.value, "query": __query.value,
                 "insert_query": objectQueries[0], "update_query": objectQueries[1], "delete_query": objectQueries[2],
                 "direction": objectDirection, "target": objectTarget, "driver": __module.value === 1 ? __driver.value : 0,
                 "pool": __pool.value, "mode": objectDirection === 1 ? 1 : objectMode };
    }

    function check() {
        if (!isComplete()) {
            provider.dataProvider().showMessage(2, qsTr("Agent`s error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        checking = true;
        checkShown = true;
        checkResult = "";
        executor.execute("checkExchangeQuery(params)", checkParams(), objectServer);
        return true;
    }

    function __checked() {
        if (!checking)
            return;
        checking = false;
        var result = executor.executeResult();
        checkResult = result === undefined || result === null ? "" : String(result);
    }

    function exportNow() {
        if (objectId <= 0)
            return false;
        if (!isComplete()) {
            provider.dataProvider().showMessage(2, qsTr("Agent`s error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        object.execute("exchangeExport(params)", { "agent": objectId });
        return true;
    }

    function appendRule() {
        if (rulesList)
            rulesList.insertRecord({ ":agent": objectId, ":value": 0, ":part": 0, ":determinant": "" }, objectServer);
    }

    function writeRule(id, determinant, value, format, part) {
        if (rulesList)
            rulesList.updateRecord({ ":determinant": determinant, ":value": value, ":format": format, ":id": id,
                                     ":part": part }, objectServer);
    }

    function deleteRule(id) {
        if (rulesList)
            rulesList.deleteRecord({ ":id": id, ":agent": null }, objectServer);
    }

    function setMethod(index, value) { var list = objectMethods.slice(); list[index] = value; objectMethods = list; }
    function setQuery(index, value) { var list = objectQueries.slice(); list[index] = value; objectQueries = list; }
    function setTemplate(index, value) { var list = objectTemplates.slice(); list[index] = value; objectTemplates = list; }

    function release() {
        if (districtsModel)
            districtsModel.deleteThis();
        if (executor)
            executor.deleteThis();
        if (rulesList)
            rulesList.deleteThis();
        districtsModel = null;
        executor = null;
        rulesList = null;
        object = null;
    }

    Component.onDestruction: release()

    Connections {
        target: exchangeEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { exchangeEditor.onObjectUpdated(); }
    }

    Connections {
        target: exchangeEditor.rulesList
        ignoreUnknownSignals: true
        function onUpdated() {
            __rules.model = 0;
            __rules.model = exchangeEditor.rulesList ? exchangeEditor.rulesList.rowCount() : 0;
        }
    }

    Connections {
        target: exchangeEditor.__editView() ? exchangeEditor.__editView().itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { exchangeEditor.release(); }
    }

    ListModel { id: __targetsModel }
    ListModel {
        id: __modulesModel
        ListElement { itemValue: 1; itemView: "SQL"; itemIcon: "" }
        ListElement { itemValue: 2; itemView: "OData"; itemIcon: "" }
    }
    ListModel {
        id: __driversModel
        ListElement { itemValue: 1; itemView: "ODBC"; itemIcon: "" }
        ListElement { itemValue: 2; itemView: "PostgreSQL"; itemIcon: "" }
        ListElement { itemValue: 3; itemView: "MySql"; itemIcon: "" }
        ListElement { itemValue: 4; itemView: "InterBase"; itemIcon: "" }
        ListElement { itemValue: 5; itemView: "Sqlite"; itemIcon: "" }
    }
    ListModel {
        id: __methodsModel
        ListElement { itemValue: -1; itemView: "NONE"; itemIcon: "" }
        ListElement { itemValue: 1; itemView: "POST"; itemIcon: "" }
        ListElement { itemValue: 2; itemView: "PUT"; itemIcon: "" }
        ListElement { itemValue: 3; itemView: "PATCH"; itemIcon: "" }
        ListElement { itemValue: 4; itemView: "DELETE"; itemIcon: "" }
    }

    function methodName(value) {
        for (var i = 0; i < __methodsModel.count; ++i)
            if (__methodsModel.get(i).itemValue === value)
                return __methodsModel.get(i).itemView;
        return "NONE";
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
                MainButton { id: __save; objectName: "save"; width: 110; height: 34; marker: qsTr("SAVE ITEM"); onClicked: exchangeEditor.save() }
                SlideButton { id: __delete; objectName: "delete"; width: 110; height: 34; onClicked: exchangeEditor.remove() }
                MainButton { objectName: "check"; width: 110; height: 34; marker: qsTr("CHECK"); onClicked: exchangeEditor.check() }
                MainButton {
                    objectName: "export"
                    width: 110
                    height: 34
                    marker: qsTr("EXPORT")
                    visible: exchangeEditor.objectDirection === 1 && !exchangeEditor.tables && exchangeEditor.objectId > 0
                    onClicked: exchangeEditor.exportNow()
                }
            }
            CaptionEdit { id: __name; objectName: "name"; width: parent.width; placeholder: qsTr("inter agent name"); controller.notNull: true }
            Check { id: __enable; objectName: "enable"; caption: qsTr("Active") }
            Text {
                objectName: "status"
                visible: text !== ""
                font.pixelSize: 11
                color: JBase.ColorDescription
                text: exchangeEditor.objectStatus
            }
            Header { width: parent.width; text: qsTr("Characteristics"); icon: "../../Images/Icons/Grey/characteristics.svg" }
            Kit.TextEdit { id: __detail; objectName: "detail"; width: parent.width; label: qsTr("Detail"); labelWidth: 110; placeholder: qsTr("Empty") }
            DipSwitch {
                id: __direction
                objectName: "direction"
                width: parent.width
                label: qsTr("Direction")
                labelWidth: 110
                firstText: qsTr("In")
                secondText: qsTr("Out")
                onChanged: exchangeEditor.directionChosen(value - 1)
            }
            TripleSwitch {
                id: __mode
                objectName: "mode"
                width: parent.width
                visible: exchangeEditor.objectDirection === 0
                caption: qsTr("Mode")
                captionWidth: 110
                firstText: qsTr("Custom")
                secondText: qsTr("Full")
                thirdText: qsTr("Add")
                onChanged: { exchangeEditor.objectMode = value - 1; exchangeEditor.hideCheck(); }
            }
            ComboBox {
                id: __module
                objectName: "module"
                width: parent.width
                label: qsTr("Module")
                labelWidth: 110
                listModel: __modulesModel
                controller.notNull: true
                onChanged: { exchangeEditor.objectModule = value; exchangeEditor.hideCheck(); }
            }
            ComboBox {
                id: __driver
                objectName: "driver"
                width: parent.width
                visible: !exchangeEditor.odata
                label: qsTr("Driver")
                labelWidth: 110
                placeholder: qsTr("Empty")
                listModel: __driversModel
                onChanged: { exchangeEditor.objectDriver = value; exchangeEditor.hideCheck(); }
            }
            Kit.TextEdit { id: __pool; objectName: "pool"; width: parent.width; label: qsTr("Pool"); labelWidth: 110; placeholder: qsTr("Empty") }
            ComboBox {
                id: __target
                objectName: "target"
                width: parent.width
                label: qsTr("Target")
                labelWidth: 110
                listModel: __targetsModel
                controller.notNull: true
                onChanged: exchangeEditor.targetChosen(value)
            }
            NumberInput { id: __timeout; objectName: "timeout"; width: parent.width; caption: qsTr("Timeout"); captionWidth: 110 }
            ComboBox {
                id: __district
                objectName: "district"
                width: parent.width
                visible: exchangeEditor.objectDirection === 0
                label: qsTr("Parent")
                labelWidth: 110
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: exchangeEditor.districtsModel
                onChanged: exchangeEditor.objectDistrict = value
            }
            PlainTextEdit { id: __source; objectName: "source"; width: parent.width; height: 60; label: qsTr("Source"); labelWidth: 110; wordWrap: true }
            PlainTextEdit {
                id: __query
                objectName: "query"
                width: parent.width
                height: 100
                visible: exchangeEditor.objectDirection === 0 || exchangeEditor.tables
                label: qsTr("Query")
                labelWidth: 110
                wordWrap: true
            }

            Column {
                objectName: "operations"
                width: parent.width
                spacing: 8
                visible: exchangeEditor.objectDirection === 1 && !exchangeEditor.tables
                Row {
                    spacing: 4
                    Repeater {
                        model: [qsTr("Insert"), qsTr("Update"), qsTr("Delete")]
                        delegate: TabButton {
                            objectName: "tab" + index
                            width: 100
                            height: 28
                            text: modelData
                            checked: exchangeEditor.currentTab === index
                            onClicked: exchangeEditor.currentTab = index
                        }
                    }
                }
                ComboBox {
                    objectName: "method"
                    width: parent.width
                    visible: exchangeEditor.odata
                    label: qsTr("Method") + ":"
                    labelWidth: 110
                    listModel: __methodsModel
                    value: exchangeEditor.objectMethods[exchangeEditor.currentTab]
                    view: exchangeEditor.methodName(exchangeEditor.objectMethods[exchangeEditor.currentTab])
                    onChanged: exchangeEditor.setMethod(exchangeEditor.currentTab, value)
                }
                PlainTextEdit {
                    objectName: "operationQuery"
                    width: parent.width
                    height: 80
                    label: qsTr("Query") + ":"
                    labelWidth: 110
                    wordWrap: true
                    value: exchangeEditor.objectQueries[exchangeEditor.currentTab]
                    onChanged: exchangeEditor.setQuery(exchangeEditor.currentTab, value)
                }
                PlainTextEdit {
                    objectName: "operationTemplate"
                    width: parent.width
                    height: 80
                    visible: exchangeEditor.odata
                    label: qsTr("Template") + ":"
                    labelWidth: 110
                    wordWrap: true
                    value: exchangeEditor.objectTemplates[exchangeEditor.currentTab]
                    onChanged: exchangeEditor.setTemplate(exchangeEditor.currentTab, value)
                }
            }

            Row {
                objectName: "checkPanel"
                spacing: 8
                visible: exchangeEditor.checkShown
                Image {
                    width: 20
                    height: 20
                    visible: exchangeEditor.checking
                    sourceSize: Qt.size(20, 20)
                    source: "../../Images/Icons/Controls/loader.svg"
                    RotationAnimation on rotation { running: exchangeEditor.checking; from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
                }
                Text {
                    objectName: "checkText"
                    width: __content.width - 30
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: JBase.ColorCaption
                    text: exchangeEditor.checking ? qsTr("Data exchange parameters are being checked...") : exchangeEditor.checkResult
                }
            }

            Column {
                objectName: "fields"
                width: parent.width
                spacing: 6
                visible: exchangeEditor.objectId > 0
                Header { width: parent.width; text: qsTr("Fields settings"); icon: "../../Images/Icons/White/Details.svg" }
                Repeater {
                    id: __rules
                    model: 0
                    delegate: RuleRow { width: parent.width; row: index }
                }
                MainButton { objectName: "append"; width: 110; height: 28; marker: qsTr("Append"); onClicked: exchangeEditor.appendRule() }
            }
        }
    }

    // The question before another target clears the field rules.
    Rectangle {
        id: __confirm
        objectName: "confirmation"
        anchors.centerIn: parent
        width: 360
        height: 140
        radius: 6
        visible: false
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
            Text { font.pixelSize: 13; font.bold: true; color: JBase.ColorImportant; text: qsTr("Attention") }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: JBase.ColorCaption
                text: qsTr("if you change the current setting, the clipboard settings will be cleared")
            }
            Row {
                spacing: 10
                MainButton { objectName: "ok"; width: 90; height: 28; marker: qsTr("Ok"); onClicked: exchangeEditor.confirmTarget(true) }
                MainButton { objectName: "cancel"; width: 90; height: 28; marker: qsTr("Cancel"); onClicked: exchangeEditor.confirmTarget(false) }
            }
        }
    }

    // One field rule: the outside field name, the system field and its format.
    component RuleRow: Row {
        id: ruleRow
        property int row: 0
        readonly property var list: exchangeEditor.rulesList
        readonly property int ruleId: list ? list.id(row) : 0
        property int field: list ? list.link(row, "value") : 0
        property int format: list ? list.link(row, "format") : 0
        readonly property int part: list ? list.link(row, "part") : 0
        spacing: 6
        height: 30

        function write() { exchangeEditor.writeRule(ruleId, __determinant.value, field, format, part); }

        function fill(model, entries, chosen, box) {
            model.clear();
            for (var i = 0; i < entries.length; ++i)
                model.append({ itemValue: entries[i][0], itemView: qsTr(entries[i][1]), itemIcon: "" });
            box.value = chosen;
            box.view = "";
            for (var j = 0; j < entries.length; ++j)
                if (entries[j][0] === chosen)
                    box.view = qsTr(entries[j][1]);
        }

        Component.onCompleted: {
            __determinant.value = list ? list.view(row, "determinant") : "";
            fill(__fieldsModel, JExchange.fields(exchangeEditor.objectTarget, exchangeEditor.objectDirection), field, __field);
            fill(__formatsModel, JExchange.formats(field), format, __format);
        }

        ListModel { id: __fieldsModel }
        ListModel { id: __formatsModel }
        Timer { id: __nameTimer; interval: 2000; onTriggered: ruleRow.write() }
        // A row made again while a name waits for its write writes it first.
        Component.onDestruction: if (__nameTimer.running) write()

        Kit.TextEdit {
            id: __determinant
            objectName: "determinant"
            width: 180
            placeholder: qsTr("Field name")
            onChanged: __nameTimer.restart()
        }
        ComboBox {
            id: __field
            objectName: "field"
            width: 200
            listModel: __fieldsModel
            onChanged: {
                ruleRow.field = value;
                var formats = JExchange.formats(value);
                ruleRow.format = formats[0][0];
                ruleRow.fill(__formatsModel, formats, ruleRow.format, __format);
                ruleRow.write();
            }
        }
        ComboBox {
            id: __format
            objectName: "format"
            width: 180
            listModel: __formatsModel
            onChanged: { ruleRow.format = value; ruleRow.write(); }
        }
        ButtonSimple {
            objectName: "deleteRule"
            width: 23
            height: 23
            buttonImage: "../../Images/Icons/Controls/delete.svg"
            onClicked: exchangeEditor.deleteRule(ruleRow.ruleId)
        }
    }
}
