import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import Tessarin.Controls 1.0
import "../Scripts/Base.js" as JBase
import "Common" as Common
import "Controls" as Controls
import "." as Page

// The persons page: the district tree with its persons on the left (add,
// search, the menu of district operations), the editor of the selected
// person or district on the right.
Rectangle {
    id: editView

    property var currentObject: null
    property string itemType: ""
    property int itemId: 0
    property int itemServer: 0
    property int currentDistrict: 0
    property string currentDistrictName: ""
    property int parentId: 0
    property string parentName: ""
    property string parentType: ""
    property bool treeLoading: false
    property bool treeEmpty: false
    property var bypassItems: ({})
    property var exportExecutor: null
    property var importExecutor: null
    readonly property alias popup: __popup
    readonly property alias tree: __tree
    readonly property alias itemView: __itemView
    readonly property alias waitIndicator: __wait
    readonly property alias confirmation: __confirmation
    readonly property alias menu: __menu
    readonly property alias searchTimer: __searchTimer
    readonly property alias listPart: __listPart

    signal accessesChanged()

    width: 1100
    height: 600
    color: "#f7f8fc"

    function __screen() {
        return typeof screen === "number" ? screen : 0;
    }

    function __storedListWidth() {
        var stored = settings ? settings.param(__screen(), section, "listPartWidth") : undefined;
        if (stored === undefined || stored === null || stored === "")
            return JBase.listPartWidth(editView.width);
        return Math.max(100, Number(stored));
    }

    function __treeServer() {
        return personsModel ? personsModel.server() : 0;
    }

    function __readTreeState() {
        treeLoading = __tree.isLoading();
        treeEmpty = !treeLoading && __tree.isEmpty();
    }

    // Searching

    function applySearch() {
        __searchTimer.stop();
        if (personsModel)
            personsModel.setFilter(__search.inputText);
    }

    function clearSearch() {
        __search.clearValue();
        applySearch();
    }

    // Selection and the editor

    function onTreeSelected(type, id, server, name) {
        var shown = String(type).replace("New", "");
        if (shown === "Districts") {
            currentDistrict = id;
            currentDistrictName = personsModel ? personsModel.district(server, id)["name"] : name;
        } else {
            var district = personsModel ? personsModel.personDistrict(server, id) : { "id": 0, "name": "" };
            currentDistrict = district["id"];
            currentDistrictName = district["name"];
        }
        itemType = shown;
        itemId = id;
        itemServer = server;
        __selectionTimer.restart();
    }

    function __release() {
        if (currentObject) {
            currentObject.deleteThis();
            currentObject = null;
        }
        __itemView.refreshed();
    }

    function __show(object) {
        bypassItems = {};
        currentObject = object;
        __itemView.load(object, {});
        __itemView.visible = true;
    }

    function openItemView() {
        __selectionTimer.stop();
        if (currentObject && currentObject.id() === itemId && currentObject.server() === itemServer
                && currentObject.section() === itemType)
            return;
        __release();
        if (itemType === "" || !provider)
            return;
        var object = provider.getItem(itemType, itemId, itemServer);
        if (!object)
            return;
        __tree.setSelectionLoading(true);
        __show(object);
    }

    function loadComplite(section, id) {
        if (section === itemType && id === itemId)
            __tree.setSelectionLoading(false);
    }

    function addItem() {
        if (!provider)
            return;
        __release();
        parentId = currentDistrict;
        parentName = currentDistrictName;
        parentType = "Districts";
        var object = provider.createItem("Persons", __treeServer());
        if (!object)
            return;
        itemType = "Persons";
        itemId = 0;
        itemServer = __treeServer();
        __show(object);
    }

    function prepareNextSelection() {
        itemId = 0;
    }

    function checkItems() {
        var page = __itemView.page;
        return page && typeof page.checkItems === "function" ? page.checkItems() : true;
    }

    function startWaitIndication() { __wait.show(); }
    function stopWaitIndication() { __wait.hide(); }
    function waitResultSuccess() { __wait.success(); }

    // The menu's operations

    function confirm(operation, text) {
        __menu.visible = false;
        __confirmation.operation = operation;
        __confirmation.district = currentDistrict;
        __confirmation.text = text;
        __confirmation.server = __treeServer();
        __confirmation.visible = true;
    }

    function confirmArchive() {
        confirm("archivatePersons(params)", qsTr("Persons in") + " '" + currentDistrictName + "' "
                + qsTr(" will be archivate. Continue?"));
    }

    function confirmReset() {
        confirm("resetAccesses(params)", qsTr("All cccesses for children in") + " '" + currentDistrictName + "' "
                + qsTr(" will be reset. Continue?"));
    }

    function confirmImport() {
        confirm("importJson(params)",
                qsTr("Information about departments, positions, and employees will be loaded from the .JSON file. Continue?"));
    }

    function accept() {
        var operation = __confirmation.operation;
        __confirmation.visible = false;
        if (operation === "importJson(params)") {
            if (!importExecutor)
                importExecutor = provider.createExecutor();
            provider.importJson(importExecutor, personsModel);
            return;
        }
        if (__confirmation.district === 0 || !personsModel)
            return;
        personsModel.execute(__confirmation.server, operation, { "district": __confirmation.district });
        __afterOperation.operation = operation;
        __afterOperation.restart();
    }

    function exportJson() {
        __menu.visible = false;
        if (!exportExecutor)
            exportExecutor = provider.createExecutor();
        provider.exportJson(exportExecutor, personsModel);
    }

    function openDialog(dialog, title) {
        __menu.visible = false;
        provider.openItemDialog(dialog, "Persons", title, 0, __treeServer(), { "personsModel": personsModel });
    }

    Connections {
        target: editView.exportExecutor
        ignoreUnknownSignals: true
        function onExecuted(result) { provider.saveJson(String(result)); }
    }

    Connections {
        target: editView.importExecutor
        ignoreUnknownSignals: true
        function onExecuted(result) {
            if (personsModel)
                personsModel.refrash();
        }
    }

    Connections {
        target: editView.currentObject
        ignoreUnknownSignals: true
        function onInserted(id, type) { __wait.success(); }
        function onUpdated() { if (__wait.visible) __wait.success(); }
        function onDeleted() {
            __wait.success();
            editView.currentObject = null;
            __itemView.close();
            if (personsModel)
                personsModel.refrash();
        }
        function onDeactivated() { __itemView.close(); }
    }

    Connections {
        target: personsModel
        ignoreUnknownSignals: true
        function onUpdated() { editView.__readTreeState(); }
    }

    onAccessesChanged: if (personsModel) personsModel.refrash()

    Timer {
        id: __selectionTimer
        interval: 500
        onTriggered: editView.openItemView()
    }

    Timer {
        id: __searchTimer
        interval: 500
        onTriggered: editView.applySearch()
    }

    Timer {
        id: __afterOperation
        property string operation: ""
        interval: 500
        onTriggered: {
            if (operation === "archivatePersons(params)") {
                if (personsModel)
                    personsModel.refrash();
            } else {
                var page = __itemView.page;
                if (page && typeof page.accessesChanged === "function")
                    page.accessesChanged();
            }
        }
    }

    Rectangle {
        id: __topBar
        anchors.top: parent.top
        width: parent.width
        height: 42
        color: "#e3e6ed"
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
            id: __listPart
            width: editView.__storedListWidth()
            Layout.minimumWidth: 200
            onWidthChanged: {
                if (__split.completed && settings)
                    settings.setParam(editView.__screen(), section, "listPartWidth", width);
            }

            Item {
                id: __commands
                width: parent.width
                height: 44
                Rectangle {
                    id: __add
                    objectName: "add"
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    radius: 14
                    color: JBase.ColorActive
                    Text {
                        anchors.centerIn: parent
                        text: "+"
                        color: JBase.ColorWhite
                        font.pixelSize: 20
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: editView.addItem()
                    }
                }
                Rectangle {
                    anchors.left: __add.right
                    anchors.leftMargin: 8
                    anchors.right: __menuButton.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    height: 28
                    radius: 14
                    color: JBase.ColorWhite
                    border.color: JBase.ColorBorder
                    Controls.Input {
                        id: __search
                        objectName: "search"
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.right: __searchButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        placeholderText: qsTr("Search...")
                        onChanged: __searchTimer.restart()
                        onEnter: editView.applySearch()
                    }
                    Controls.Button {
                        id: __searchButton
                        objectName: "searchButton"
                        anchors.right: __clear.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        buttonImage: "../../Images/Icons/Grey/search.svg"
                        onClicked: editView.applySearch()
                    }
                    Controls.Button {
                        id: __clear
                        objectName: "clearButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        buttonImage: "../../Images/Icons/Grey/clear_grey.svg"
                        onClicked: editView.clearSearch()
                    }
                }
                Controls.Button {
                    id: __menuButton
                    objectName: "menuButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    buttonImage: "../../Images/Icons/Grey/more.svg"
                    onClicked: __menu.visible = !__menu.visible
                }
            }

            AdvancedTree {
                id: __tree
                objectName: "personsTree"
                anchors.top: __commands.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: personsModel
                onSelected: editView.onTreeSelected(type, id, server, name)
                Component.onCompleted: editView.__readTreeState()
            }

            Common.Icon {
                objectName: "treeLoader"
                anchors.centerIn: __tree
                width: 32
                height: 32
                visible: editView.treeLoading
                source: "../Images/Icons/Controls/loader.svg"
                color: JBase.ColorAttantion
                RotationAnimation on rotation { running: editView.treeLoading; loops: Animation.Infinite; from: 0; to: 360; duration: 1000 }
            }

            Column {
                objectName: "emptyNotice"
                visible: editView.treeEmpty
                anchors.top: __commands.bottom
                anchors.topMargin: 20
                x: 20
                spacing: 6
                Text {
                    text: "\u2191"
                    font.pixelSize: 24
                    color: JBase.ColorDescription
                }
                Text {
                    objectName: "emptyText"
                    text: qsTr("Is empty :-(")
                    font.pixelSize: 18
                    font.bold: true
                    color: JBase.ColorDescription
                }
                Text {
                    objectName: "emptyHint"
                    text: qsTr("but you can create new item")
                    font.pixelSize: 12
                    color: JBase.ColorDescription
                }
            }

            Rectangle {
                id: __menu
                objectName: "personsMenu"
                visible: false
                z: 20
                anchors.top: __commands.bottom
                anchors.right: parent.right
                anchors.rightMargin: 8
                width: Math.min(280, parent.width - 16)
                height: __menuColumn.height + 12
                radius: 5
                color: JBase.ColorWhite
                border.color: JBase.ColorBorder
                readonly property bool hasDistrict: editView.currentDistrict !== 0
                Column {
                    id: __menuColumn
                    x: 6
                    y: 6
                    width: parent.width - 12
                    Row {
                        height: 28
                        spacing: 8
                        Controls.Switch {
                            id: __archiveSwitch
                            objectName: "viewArchive"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 20
                            onValueChanged: if (personsModel) personsModel.viewArchive(value)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("View archive persons")
                            font.pixelSize: 12
                            color: JBase.ColorImportant
                        }
                    }
                    Page.MenuEntry { objectName: "loadCsv"; width: parent.width; text: qsTr("Load from CSV"); onClicked: editView.openDialog("Items/CSVLoader.qml", qsTr("Loader from CSV")) }
                    Page.MenuEntry {
                        objectName: "archiveAll"
                        width: parent.width
                        enabled: __menu.hasDistrict
                        text: qsTr("Archive all from ") + "'" + editView.currentDistrictName + "'"
                        onClicked: if (enabled) editView.confirmArchive()
                    }
                    Page.MenuEntry {
                        objectName: "resetAccesses"
                        width: parent.width
                        enabled: __menu.hasDistrict
                        text: qsTr("Reset accesses from ") + "'" + editView.currentDistrictName + "'"
                        onClicked: if (enabled) editView.confirmReset()
                    }
                    Page.MenuEntry { objectName: "collapseAll"; width: parent.width; text: qsTr("Collaps all"); onClicked: { __menu.visible = false; personsModel.collapseAll(); } }
                    Page.MenuEntry { objectName: "expandAll"; width: parent.width; text: qsTr("Expand all"); onClicked: { __menu.visible = false; personsModel.expandAll(); } }
                    Page.MenuEntry { objectName: "buildingMaster"; width: parent.width; text: qsTr("Building create master"); onClicked: editView.openDialog("Items/BuildingCreateMaster.qml", qsTr("Building create master")) }
                    Page.MenuEntry { objectName: "abonentsMaster"; width: parent.width; text: qsTr("Intercom abonents master"); onClicked: editView.openDialog("Items/IntercomAbonentsMaster.qml", qsTr("Intercom abonents master")) }
                    Page.MenuEntry { objectName: "exportJson"; width: parent.width; text: qsTr("Export to JSON"); onClicked: editView.exportJson() }
                    Page.MenuEntry { objectName: "importJson"; width: parent.width; text: qsTr("Import from JSON"); onClicked: editView.confirmImport() }
                    Page.MenuEntry { objectName: "update"; width: parent.width; text: qsTr("Update"); onClicked: { __menu.visible = false; personsModel.refrash(); } }
                }
            }
        }

        Item {
            id: __itemPart
            Layout.fillWidth: true
            Page.ItemView {
                id: __itemView
                objectName: "itemView"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: 10
                width: fillToWidth ? parent.width - 20 : Math.min(parent.width - 20, JBase.itemPartWidth(editView.width))
                visible: false
                fillToWidth: typeof fillWidth !== "undefined" ? fillWidth : false
            }
            Page.WaitIndicator {
                id: __wait
                objectName: "waitIndicator"
                anchors.fill: __itemView
                target: __itemView
            }
        }

        Component.onCompleted: completed = true
    }

    Rectangle {
        id: __confirmation
        objectName: "confirmation"
        property string operation: ""
        property int district: 0
        property int server: 0
        property string text: ""
        anchors.fill: parent
        visible: false
        color: "#66000000"
        z: 100

        MouseArea { anchors.fill: parent }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 20, 360)
            height: 160
            radius: 5
            color: JBase.ColorWhite
            Column {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                Text { text: qsTr("Attention"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
                Text {
                    objectName: "confirmationText"
                    width: parent.width
                    text: __confirmation.text
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: JBase.ColorImportant
                }
            }
            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                spacing: 8
                Page.MenuEntry { objectName: "ok"; width: 70; text: qsTr("Ok"); onClicked: editView.accept() }
                Page.MenuEntry { objectName: "cancel"; width: 70; text: qsTr("Cancel"); onClicked: __confirmation.visible = false }
            }
        }
    }

    Common.Popup {
        id: __popup
    }

    Component.onDestruction: {
        if (currentObject)
            currentObject.deleteThis();
        JBase.deleteObject(exportExecutor);
        JBase.deleteObject(importExecutor);
    }
}
