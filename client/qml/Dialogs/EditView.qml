import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import "../Scripts/Base.js" as JBase
import "." as Page
import "Common" as Common

// The generic section page: the record tree of the section on the left and
// the editor page of the selected record on the right.
Rectangle {
    id: editView

    property var currentObject: null
    property var currentDelegate: null
    property string itemType: ""
    property int itemRow: 0
    property int itemServer: 0
    property int itemValue: 0
    property bool itemWaited: false
    property var bypassItems: ({})
    // Device pages: the settings section a server node opens (record 1 of
    // that server; "" closes the editor), whether the same-node test comes
    // before the delegates are exchanged, whether the list width is stored,
    // under which section it is looked up, and the tree's device options.
    property bool deviceTree: false
    property string serverSettings: ""
    property bool sameNodeFirst: false
    property bool storeListWidth: true
    property string widthSection: typeof section === "string" ? section : ""
    property bool expandRows: true
    property bool coverWaitsChildren: false
    // Sections whose records open with another section's editor.
    property var itemSections: ({})
    readonly property alias popup: __popup
    readonly property alias fullscreen: __fullscreenView
    readonly property alias treeView: __treeView
    readonly property alias itemView: __itemView
    readonly property alias waitIndicator: __wait
    readonly property alias listPart: __listPart

    width: 1100
    height: 500
    color: "#f7f8fc"

    function __release() {
        if (currentObject) {
            currentObject.deleteThis();
            currentObject = null;
        }
        __itemView.refreshed();
    }

    function __show(object, params) {
        bypassItems = {};
        __itemView.loadForSection(object, __editorSection(object), params);
        __itemView.visible = true;
    }

    function __editorSection(object) {
        var own = object ? object.section() : "";
        return itemSections[own] !== undefined ? itemSections[own] : own;
    }

    function onTreeSelected(type, server, row, value, view, delegate) {
        if (type === "InfoAgentTypes")
            return;
        if (deviceTree && type === "Servers" && serverSettings !== "") {
            type = serverSettings;
            value = 1;
            row = -1;
        }
        if (sameNodeFirst && type === itemType && value === itemValue && server === itemServer)
            return;
        if (currentDelegate && currentDelegate !== delegate && typeof currentDelegate.setWaiting === "function")
            currentDelegate.setWaiting(false);
        currentDelegate = delegate;
        if (type === itemType && value === itemValue && server === itemServer)
            return;
        itemType = type;
        itemRow = row;
        itemServer = server;
        itemValue = value;
        __selectionTimer.stop();
        if (delegate && typeof delegate.setWaiting === "function")
            delegate.setWaiting(true);
        itemWaited = true;
        __selectionTimer.start();
    }

    function openItemView() {
        itemWaited = false;
        __selectionTimer.stop();
        if (currentObject && currentObject.id() === itemValue && currentObject.server() === itemServer
                && currentObject.section() === itemType) {
            __pickDone();
            return;
        }
        __release();
        if (itemType === "" || itemType === "Servers") {
            __pickDone();
            __itemView.close();
            return;
        }
        var object = null;
        if (itemRow === -1) {
            object = provider.getItem(itemType, itemValue, itemServer);
            __pickDone();
        } else {
            var list = model ? model.object() : null;
            object = list ? list.item(itemRow) : null;
            if (object)
                model.setCurrentData(itemValue, section);
        }
        if (!object)
            return;
        currentObject = object;
        __show(object, {});
    }

    // A pick that loads no editor of its own: device pages report it without
    // section and id, which stops the picked row.
    function __pickDone() {
        if (deviceTree)
            loadComplite();
        else
            loadComplite(itemType, itemValue);
    }

    function loadComplite(section, id) {
        if (section === undefined && id === undefined) {
            if (currentDelegate && typeof currentDelegate.setWaiting === "function")
                currentDelegate.setWaiting(false);
            return;
        }
        if (currentDelegate && typeof currentDelegate.section === "function"
                && currentDelegate.section() === section && currentDelegate.id() === id)
            currentDelegate.setWaiting(false);
    }

    function onTreeCreated(server, params) {
        __release();
        var list = model ? model.object() : null;
        var object = provider.createItem(list ? list.section() : section, server, model);
        if (!object)
            return;
        currentObject = object;
        itemValue = 0;
        __show(object, params);
    }

    function deleteComponents(item, name) {
        JBase.deleteComponents(item, name);
    }

    function checkItems() {
        var result = true;
        for (var key in bypassItems) {
            var entry = bypassItems[key];
            if (!entry || !entry.controller || !entry.controller.notNull)
                continue;
            if (!entry.controller.check())
                result = false;
        }
        return result;
    }

    function startWaitIndication() { __wait.show(); }
    function stopWaitIndication() { __wait.hide(); }
    function waitResultSuccess() { __wait.success(); }

    // The page's screen number; a page outside the numbered screens keeps its settings under 0.
    function __screen() {
        return typeof screen === "number" ? screen : 0;
    }

    function __storedListWidth() {
        var stored = settings ? settings.param(__screen(), widthSection, "containerWidth") : undefined;
        if (stored === undefined || stored === null || stored === "")
            return JBase.listPartWidth(editView.width);
        return Math.max(100, Number(stored));
    }

    Timer {
        id: __selectionTimer
        interval: 500
        repeat: false
        onTriggered: editView.openItemView()
    }

    Connections {
        target: editView.currentObject
        ignoreUnknownSignals: true
        function onDeactivated() { __itemView.close(); }
    }

    Rectangle {
        id: __topBar
        anchors.top: parent.top
        width: parent.width
        height: 42
        color: "#e3e6ed"
    }

    Rectangle {
        id: __bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 25
        color: "#e3e6ed"
    }

    SplitView {
        id: __split
        anchors.top: __topBar.bottom
        anchors.bottom: __bottomBar.top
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
            Layout.minimumWidth: 100
            onWidthChanged: {
                if (__split.completed && settings && editView.storeListWidth)
                    settings.setParam(editView.__screen(), editView.widthSection, "containerWidth", width);
            }
            ModelTreeView {
                id: __treeView
                objectName: "modelTreeView"
                anchors.fill: parent
                treeModel: model
                deviceTree: editView.deviceTree
                expandRows: editView.deviceTree && editView.expandRows
                coverWaitsChildren: editView.coverWaitsChildren
                onSelected: editView.onTreeSelected(type, server, row, value, view, delegate)
                onCreated: editView.onTreeCreated(server, params)
                // The model clears the tree before every rebuild and reports
                // the rebuilt tree with `updated`: the current record shows again.
                onUpdated: {
                    if (editView.currentObject
                            && (!__itemView.visible || __itemView.object !== editView.currentObject)) {
                        editView.bypassItems = {};
                        __itemView.loadForSection(editView.currentObject,
                            editView.__editorSection(editView.currentObject), {});
                        __itemView.visible = true;
                    }
                }
                onDeletedRecord: {
                    editView.currentObject = null;
                    editView.currentDelegate = null;
                    __itemView.close();
                }
                onCleared: __itemView.close()
            }
        }

        Item {
            id: __itemPart
            Layout.fillWidth: true
            // QtQuick has an abstract type of this name; this folder's item area is meant.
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
            WaitIndicator {
                id: __wait
                objectName: "waitIndicator"
                anchors.fill: __itemView
                target: __itemView
            }
        }

        Component.onCompleted: completed = true
    }

    Common.Popup {
        id: __popup
        objectName: "popup"
        anchors.fill: parent
    }

    Item {
        id: __fullscreenView
        anchors.fill: parent
        z: 11
    }

    Component.onDestruction: {
        if (currentObject)
            currentObject.deleteThis();
    }
}
