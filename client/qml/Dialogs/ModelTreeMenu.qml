import QtQuick 2.12
import "../Scripts/Base.js" as JBase
import "Common"
import "Controls"

// The "more" menu of a record tree, built once for the section of the tree's
// record list: the section's own entries, then "Collaps all", "Expand all"
// and "Update". An entry that opens a page of the section's own subsystem
// (a loader, a calendar import) calls that function of the page holding the
// tree.
Rectangle {
    id: menu

    property var treeView: null
    property string section: ""
    readonly property alias confirmation: __confirmation
    // The filter switches of a "SkudPasses" page, by key.
    property var passSwitches: ({})
    // A device tree's menu: the library loader on the access-control page,
    // then "Update" only.
    property bool deviceEntries: false

    width: 220
    height: __entries.height + 12
    radius: 5
    color: JBase.ColorWhite
    border.color: "#c2c4cf"
    visible: false
    opacity: 0

    function show() {
        __hide.stop();
        visible = true;
        __show.restart();
    }

    function hide() {
        __show.stop();
        __hide.restart();
    }

    NumberAnimation { id: __show; target: menu; property: "opacity"; to: 1; duration: 300 }
    SequentialAnimation {
        id: __hide
        NumberAnimation { target: menu; property: "opacity"; to: 0; duration: 150 }
        ScriptAction { script: menu.visible = false }
    }

    function __list() {
        return treeView && treeView.treeModel ? treeView.treeModel.object() : null;
    }

    // The page that holds the tree, found up the item tree by its function.
    function __hostFunction(name) {
        for (var item = treeView ? treeView.parent : null; item; item = item.parent) {
            if (typeof item[name] === "function")
                return item;
        }
        return null;
    }

    function hasHost(name) {
        return __hostFunction(name) !== null;
    }

    function callHost(name) {
        var host = __hostFunction(name);
        if (host)
            host[name]();
    }

    function build(sectionName) {
        if (section !== "")
            return; // built once
        section = sectionName;
        __sectionEntries.sourceComponent = deviceEntries ? (section === "SkudDevices" ? __skudDevices : null)
                : section === "Persons" ? __persons
                : section === "ProductionCalendar" ? __calendar
                : section === "SkudPasses" ? __passes : null;
    }

    // The server a loader of the tree's section works on: the picked node's,
    // or the list's first record's.
    function loaderServer() {
        var list = __list();
        var server = treeView ? treeView.selectedServer : 0;
        if (server === 0 && list && list.rowCount() > 0)
            server = list.server(0);
        return server;
    }

    function archiveText() {
        var name = treeView && treeView.archiveDistrict ? treeView.archiveDistrict.name : "";
        return qsTr("Archive all from ") + "'" + name + "'";
    }

    function askArchive() {
        if (!treeView || !treeView.archiveDistrict)
            return;
        hide();
        __confirmation.district = treeView.archiveDistrict;
        __confirmation.visible = true;
    }

    // Archives the persons of the confirmed district on that district's
    // server only: the same district id on another server is another district.
    function archive() {
        var district = __confirmation.district;
        __confirmation.visible = false;
        var list = __list();
        if (!district || !list)
            return;
        list.execute("archivatePersons(params)", { "district": district.id }, district.server);
        list.refrash();
    }

    function setPassFilter(key, enabled, value) {
        if (treeView)
            treeView.onFilterChanged(key, enabled ? value : null);
    }

    function collapseAll() {
        var model = treeView ? treeView.treeModel : null;
        if (!model)
            return;
        for (var i = 0; i < model.parentsCount(); ++i)
            treeView.tree.collapse(model.parentIndex(model.parentNode(i)));
    }

    function expandAll() {
        var model = treeView ? treeView.treeModel : null;
        if (!model)
            return;
        for (var i = 0; i < model.parentsCount(); ++i)
            treeView.tree.expand(model.parentIndex(model.parentNode(i)));
    }

    function update() {
        var list = __list();
        if (list)
            list.refrash();
        var children = deviceEntries && treeView ? treeView.childList() : null;
        if (children)
            children.refrash();
    }

    Column {
        id: __entries
        x: 6
        y: 6
        width: menu.width - 12
        Loader {
            id: __sectionEntries
            width: parent.width
        }
        MenuEntry { width: parent.width; visible: !menu.deviceEntries; text: qsTr("Collaps all"); onClicked: { menu.hide(); menu.collapseAll(); } }
        MenuEntry { width: parent.width; visible: !menu.deviceEntries; text: qsTr("Expand all"); onClicked: { menu.hide(); menu.expandAll(); } }
        MenuEntry { objectName: "updateEntry"; width: parent.width; text: qsTr("Update"); onClicked: { menu.hide(); menu.update(); } }
    }

    Component {
        id: __persons
        Column {
            MenuEntry {
                width: parent.width
                visible: menu.hasHost("loadFromCsv")
                text: qsTr("Load from CSV")
                onClicked: { menu.hide(); menu.callHost("loadFromCsv"); }
            }
            MenuEntry {
                objectName: "archiveEntry"
                width: parent.width
                text: menu.archiveText()
                enabled: menu.treeView !== null && menu.treeView.archiveDistrict !== null
                onClicked: menu.askArchive()
            }
            MenuSeparator { width: parent.width }
        }
    }

    Component {
        id: __skudDevices
        Column {
            MenuEntry {
                objectName: "libraryEntry"
                width: parent.width
                text: qsTr("Load devices library")
                onClicked: { menu.hide(); menu.callHost("loadLibrary"); }
            }
            MenuSeparator { width: parent.width }
        }
    }

    Component {
        id: __calendar
        Column {
            MenuEntry {
                width: parent.width
                text: qsTr("Sync production calendar")
                onClicked: { menu.hide(); menu.callHost("sync"); }
            }
            MenuEntry {
                width: parent.width
                text: qsTr("Load from file")
                onClicked: { menu.hide(); menu.callHost("loadFromFile"); }
            }
            MenuSeparator { width: parent.width }
        }
    }

    Component {
        id: __passes
        Column {
            PassSwitch { width: parent.width; key: "passing"; caption: qsTr("Passing"); owner: menu; checked: false }
            PassSwitch { width: parent.width; key: "active"; caption: qsTr("Active"); owner: menu; checked: false }
            PassSwitch { width: parent.width; key: "archive"; caption: qsTr("Archve"); owner: menu; checked: true }
            MenuSeparator { width: parent.width }
        }
    }

    ArchiveConfirmation {
        id: __confirmation
        objectName: "archiveConfirmation"
        parent: menu.treeView ? menu.treeView : menu
        anchors.fill: parent
        onAccepted: menu.archive()
        onRejected: visible = false
    }
}
