import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQml.Models 2.3
import "../Scripts/Base.js" as JBase
import "../Scripts/SectionNames.js" as JNames
import "Common"
import "Controls"

// The record tree of a section: the grouped tree model with a row delegate
// per node, a search field, the add, "SELECT" and "more" buttons, the empty
// notice and the loading panel.
Item {
    id: modelTreeView

    property var treeModel: null
    property bool isEmbedded: false
    property bool isEditable: true
    property bool isSelectable: false
    // A device tree: its own "more" menu entries; rows that expand themselves
    // when shown; a loading cover that also ends with the child list's answer.
    property bool deviceTree: false
    property bool expandRows: false
    property bool coverWaitsChildren: false

    property string selectedType: ""
    property int selectedRow: -1
    property int selectedServer: 0
    property int selectedValue: 0
    property string selectedView: ""
    property int scrollPosition: 0

    // The district the "more" menu of a "Persons" page archives: {id, name, server}.
    property var archiveDistrict: null
    property string emptyTitle: qsTr("Is empty :-(")
    property string emptyHint: qsTr("but you can create new item")
    property bool emptyHintShown: isEditable
    readonly property alias moreMenu: __moreMenu
    readonly property alias searchText: __search.inputText
    readonly property alias tree: __tree
    readonly property bool isEmpty: __empty.visible
    readonly property bool isLoading: __loading.visible

    signal cleared()
    signal updated()
    signal selected(string type, int server, int row, int value, string view, var delegate)
    signal doubleClicked(string type, int server, int row, int value, string view)
    signal created(int server, var params)
    signal deletedRecord()
    signal viewAll()
    signal focusChanged()

    width: 300
    height: 400

    function __list() {
        return treeModel ? treeModel.object() : null;
    }

    function currentIndex() {
        return __tree.currentIndex;
    }

    function selectionIndex() {
        return __tree.currentIndex;
    }

    function insertRecords(records, server) {
        var list = __list();
        if (list)
            list.insertRecords(records, server);
    }

    function clearSelection() {
        __tree.selection.clear();
        selectedType = "";
        selectedRow = -1;
        selectedServer = 0;
        selectedValue = 0;
        selectedView = "";
    }

    function updateTree() {
        onModelUpdated();
    }

    // The device tree's list of channels or sections, if any.
    function childList() {
        if (!treeModel)
            return null;
        if (treeModel.objectChannels !== undefined)
            return treeModel.objectChannels;
        return treeModel.objectSections !== undefined ? treeModel.objectSections : null;
    }

    function updateCover() {
        var list = __list();
        var children = coverWaitsChildren ? childList() : null;
        __loading.visible = list !== null && !list.isLoaded() && !(children && children.isLoaded());
    }

    function onModelUpdated() {
        if (deviceTree)
            updateCover();
        modelTreeView.updated();
        var list = __list();
        __empty.visible = list !== null && list.isLoaded() && list.rowCount() === 0;
        if (treeModel) {
            for (var i = 0; i < treeModel.parentsCount(); ++i) {
                var node = treeModel.parentNode(i);
                if (!treeModel.parentIsCollapsed(node))
                    __tree.expand(treeModel.parentIndex(node));
            }
        }
        __restoreScroll.restart();
    }

    function onFilterChanged(target, value) {
        var list = __list();
        if (!list)
            return;
        var filter = list.filter();
        filter[":" + target] = value;
        list.setFilter(filter);
    }

    function updateMoreMenu() {
        __moreMenu.build(__list() ? __list().section() : "");
    }

    // The delegate path of a node: a name from the server that is not a
    // plain file name gives the Universal delegate.
    function delegateSource(index) {
        if (!treeModel)
            return "";
        return JNames.delegatePath("Delegates/", treeModel.itemDelegate(index));
    }

    // Delegate files that failed to load, by path.
    property var __missingDelegates: ({})

    function cellSource(index) {
        if (!index || !index.valid)
            return "";
        var path = delegateSource(index);
        return __missingDelegates[path] ? "Delegates/Universal.qml" : path;
    }

    function __district(index) {
        var list = __list();
        if (!list || list.section() !== "Persons" || !treeModel)
            return null;
        var node = index;
        if (treeModel.itemType(node) !== "Districts")
            node = treeModel.parent(index);
        if (!node || !node.valid || treeModel.itemType(node) !== "Districts")
            return null;
        return { "id": treeModel.itemId(node), "name": treeModel.itemName(node), "server": treeModel.itemServer(node) };
    }

    // A press on a row: the selection properties, the district to archive
    // and `selected` with the row's delegate.
    function pressRow(index, delegate) {
        if (!treeModel)
            return;
        __tree.selection.setCurrentIndex(index, 0x0001 | 0x0002); // ClearAndSelect
        __tree.__currentRow = -1;
        selectedType = treeModel.itemType(index);
        selectedServer = treeModel.itemServer(index);
        selectedRow = treeModel.itemRow(index);
        selectedValue = treeModel.itemId(index);
        selectedView = treeModel.itemName(index);
        __pressed = { "server": selectedServer, "id": selectedValue, "type": selectedType };
        archiveDistrict = __district(index);
        modelTreeView.selected(selectedType, selectedServer, selectedRow, selectedValue, selectedView, delegate);
    }

    // The pressed row by its record: a rebuild of the tree, which every
    // change of the list brings, frees the nodes an index points to.
    property var __pressed: null

    function createRecord() {
        if (!treeModel)
            return;
        var index = __pressed !== null ? treeModel.itemIndex(__pressed.server, __pressed.id, __pressed.type)
                                       : __tree.currentIndex;
        var params = {};
        var server = 0;
        if (index && index.valid) {
            params["parentId"] = treeModel.itemId(index);
            params["parentName"] = treeModel.itemName(index);
            params["parentType"] = treeModel.itemType(index);
            params["parentRow"] = treeModel.itemRow(index);
            if (params["parentType"] === "Districts")
                params["parentItemType"] = treeModel.itemData(index, "type");
            server = treeModel.itemServer(index);
        }
        modelTreeView.created(server, params);
    }

    function select() {
        if (selectedType === "" && selectedValue === 0)
            return;
        modelTreeView.doubleClicked(selectedType, selectedServer, selectedRow, selectedValue, selectedView);
    }

    function openViewAll() {
        modelTreeView.viewAll();
        var result = provider.openSelectionDialog(treeModel);
        if (!result || Object.keys(result).length === 0)
            return;
        selectedType = result["type"];
        selectedRow = result["row"];
        selectedServer = result["server"];
        selectedValue = result["id"];
        selectedView = result["name"];
        modelTreeView.selected(selectedType, selectedServer, selectedRow, selectedValue, selectedView, null);
        modelTreeView.doubleClicked(selectedType, selectedServer, selectedRow, selectedValue, selectedView);
    }

    // Search: the filter follows 1.5 s after the first key of a burst.
    // A device tree waits until the typing stops.
    function searchChanged(text) {
        __searchTimer.text = text;
        if (deviceTree)
            __searchTimer.restart();
        else if (!__searchTimer.running)
            __searchTimer.start();
    }

    function applySearch() {
        __searchTimer.stop();
        if (treeModel)
            treeModel.setFilter(__search.inputText);
        updateTree();
    }

    function clearSearch() {
        __searchTimer.stop();
        __search.clearValue();
        __searchTimer.stop();
        if (treeModel)
            treeModel.clearFilter();
        updateTree();
    }

    Timer {
        id: __searchTimer
        property string text: ""
        interval: 1500
        repeat: false
        onTriggered: {
            if (__search.inputText === text) {
                if (modelTreeView.treeModel)
                    modelTreeView.treeModel.setFilter(text);
                modelTreeView.updateTree();
            } else {
                text = __search.inputText;
                start();
            }
        }
    }

    Timer {
        id: __restoreScroll
        interval: 0
        onTriggered: {
            if (__tree.flickableItem)
                __tree.flickableItem.contentY = Math.max(0, Math.min(modelTreeView.scrollPosition,
                    __tree.flickableItem.contentHeight - __tree.flickableItem.height));
        }
    }

    Connections {
        target: modelTreeView.treeModel
        ignoreUnknownSignals: true
        function onUpdated() { modelTreeView.onModelUpdated(); }
        function onCleared() { modelTreeView.cleared(); }
        function onDeletedRecord() { modelTreeView.deletedRecord(); }
        function onViewedCurrentItem(index) {
            __tree.selection.setCurrentIndex(index, 0x0001 | 0x0002);
            var parentIndex = modelTreeView.treeModel.parent(index);
            var row = -1;
            if (!parentIndex.valid || parentIndex.row === 0)
                row = index.row;
            else if (modelTreeView.treeModel.rowInTree(index) > 0)
                row = modelTreeView.treeModel.rowInTree(index);
            if (row >= 0 && __tree.__listView)
                __tree.__listView.positionViewAtIndex(row, ListView.Contain);
        }
        function onDataLoaded() { modelTreeView.updateCover(); }
        function onDataCleared() { modelTreeView.updateCover(); }
    }

    // Search bar
    Item {
        id: __searchBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: modelTreeView.isEmbedded ? 2 : 8
        height: 28

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: JBase.ColorWhite
            border.color: JBase.ColorBorder
        }
        Input {
            id: __search
            objectName: "search"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: __searchButton.left
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: modelTreeView.deviceTree ? qsTr("search") : qsTr("Search...")
            onChanged: modelTreeView.searchChanged(inputText)
            onEnter: modelTreeView.applySearch()
        }
        Button {
            id: __searchButton
            objectName: "searchButton"
            anchors.right: __clearButton.left
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/Grey/search.svg"
            onClicked: modelTreeView.applySearch()
        }
        Button {
            id: __clearButton
            objectName: "clearButton"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/Grey/clear_grey.svg"
            onClicked: modelTreeView.clearSearch()
        }
    }

    TreeView {
        id: __tree
        objectName: "tree"
        anchors.top: __searchBar.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: __bottomBar.top
        anchors.leftMargin: modelTreeView.isEditable && !modelTreeView.isEmbedded ? 6 : 0
        model: modelTreeView.treeModel
        headerVisible: false
        frameVisible: false
        alternatingRowColors: false
        backgroundVisible: false
        selection: ItemSelectionModel { model: modelTreeView.treeModel }

        TableViewColumn {
            role: "id"
            width: __tree.viewport ? __tree.viewport.width : 200
        }

        rowDelegate: Rectangle {
            height: 30
            color: styleData.selected ? "#1a6bc57f" : JBase.ColorTransparent
        }

        itemDelegate: Item {
            id: __cell
            height: 30
            Loader {
                id: __delegateLoader
                anchors.fill: parent
                source: modelTreeView.cellSource(styleData.index)
                onLoaded: {
                    item.treeModel = Qt.binding(function() { return modelTreeView.treeModel; });
                    item.modelIndex = Qt.binding(function() { return styleData.index; });
                    item.selected = Qt.binding(function() { return styleData.selected; });
                    if (modelTreeView.expandRows && styleData.hasChildren && !styleData.isExpanded)
                        __tree.expand(styleData.index);
                }
                onStatusChanged: {
                    // A named delegate that the page does not have shows as a Universal row.
                    if (status !== Loader.Error)
                        return;
                    modelTreeView.__missingDelegates[modelTreeView.delegateSource(styleData.index)] = true;
                    source = Qt.binding(function() { return modelTreeView.cellSource(styleData.index); });
                }
            }
            Ripple {
                id: __ripple
                finalSize: __cell.width * 2
            }
            MouseArea {
                anchors.fill: parent
                onPressed: __ripple.start(mouse.x, mouse.y)
                onClicked: modelTreeView.pressRow(styleData.index, __delegateLoader.item)
                onDoubleClicked: {
                    modelTreeView.pressRow(styleData.index, __delegateLoader.item);
                    modelTreeView.doubleClicked(modelTreeView.selectedType, modelTreeView.selectedServer,
                        modelTreeView.selectedRow, modelTreeView.selectedValue, modelTreeView.selectedView);
                }
            }
        }

        onExpanded: if (modelTreeView.treeModel) modelTreeView.treeModel.parentExpanded(index)
        onCollapsed: if (modelTreeView.treeModel) modelTreeView.treeModel.parentCollapsed(index)

        Connections {
            target: __tree.flickableItem
            function onContentYChanged() {
                var y = Math.round(__tree.flickableItem.contentY);
                if (y === 0 && modelTreeView.scrollPosition > 0)
                    return;
                modelTreeView.scrollPosition = y;
            }
        }
    }

    // Empty notice
    Column {
        id: __empty
        objectName: "emptyNotice"
        visible: false
        anchors.centerIn: __tree
        spacing: 4
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: modelTreeView.emptyTitle
            font.pixelSize: 16
            color: JBase.ColorCaption
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: modelTreeView.emptyHint
            font.pixelSize: 12
            color: JBase.ColorDescription
            visible: modelTreeView.emptyHintShown
        }
    }

    // Loading panel
    Rectangle {
        id: __loading
        objectName: "loadingPanel"
        anchors.fill: __tree
        color: JBase.ColorBackgroundMiddle
        visible: false
        Image {
            anchors.centerIn: parent
            width: 48
            height: 48
            sourceSize: Qt.size(48, 48)
            source: "../Images/Icons/Controls/loader.svg"
            RotationAnimation on rotation {
                running: __loading.visible
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
    }

    // Bottom bar: "View all...", "SELECT" and "more"
    Item {
        id: __bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: modelTreeView.isEmbedded ? 24 : 40

        Link {
            objectName: "viewAll"
            visible: modelTreeView.isEmbedded
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 100
            height: 20
            text: qsTr("View all...")
            onClicked: modelTreeView.openViewAll()
        }

        Rectangle {
            id: __selectButton
            objectName: "selectButton"
            visible: modelTreeView.isSelectable
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 90
            height: 26
            radius: 13
            color: modelTreeView.selectedType !== "" || modelTreeView.selectedValue !== 0 ? "#EE7E4E" : "#CDCBC6"
            Text {
                anchors.centerIn: parent
                text: qsTr("SELECT")
                color: JBase.ColorWhite
                font.pixelSize: 12
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: modelTreeView.select()
            }
        }

        Button {
            id: __moreButton
            objectName: "moreButton"
            visible: !modelTreeView.isSelectable && !modelTreeView.isEmbedded
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            buttonImage: "../../Images/Icons/Grey/more.svg"
            onClicked: __moreMenu.visible && __moreMenu.opacity > 0 ? __moreMenu.hide() : __moreMenu.show()
        }
    }

    // The list scrolls its last row above the add button.
    Binding {
        target: __tree.flickableItem
        property: "bottomMargin"
        value: __addButton.visible ? __addButton.height + __addButton.anchors.bottomMargin + 4 : 0
    }

    // Round add button
    Rectangle {
        id: __addButton
        objectName: "addButton"
        visible: modelTreeView.isEditable && !modelTreeView.isEmbedded
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: __bottomBar.top
        anchors.bottomMargin: 8
        width: 44
        height: 44
        radius: 22
        color: JBase.ColorActive
        Text {
            anchors.centerIn: parent
            text: "+"
            color: JBase.ColorWhite
            font.pixelSize: 26
        }
        MouseArea {
            anchors.fill: parent
            onClicked: modelTreeView.createRecord()
        }
    }

    ModelTreeMenu {
        id: __moreMenu
        objectName: "moreMenu"
        treeView: modelTreeView
        deviceEntries: modelTreeView.deviceTree
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: __bottomBar.top
    }

    Component.onCompleted: {
        if (treeModel)
            treeModel.noneRefrash();
        onModelUpdated();
        updateCover();
        updateMoreMenu();
    }
}
