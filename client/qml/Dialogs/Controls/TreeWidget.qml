import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The tree control with a search field that filters on every change, a
// search and a clear button and a "View all..." link to the selection dialog.
Item {
    id: treeWidget

    property alias treeModel: __tree.treeModel
    property alias selected: __tree.selected
    readonly property alias tree: __tree
    readonly property alias searchText: __search.inputText

    signal changed()
    signal focusChanged()
    signal viewAll()

    width: 300
    height: 320

    function applySearch() {
        if (treeModel)
            treeModel.setFilter(__search.inputText);
    }

    function clearSearch() {
        __search.clearValue();
        if (treeModel)
            treeModel.clearFilter();
    }

    function openViewAll() {
        treeWidget.viewAll();
        var result = provider.openSelectionDialog(treeModel);
        if (!result || Object.keys(result).length === 0)
            return;
        __tree.selected = { "value": result["id"], "server": result["server"], "row": result["row"],
                            "view": result["name"], "type": result["type"], "icon": "", "deligate": null };
        __tree.selectedRows = [{ "type": result["type"], "id": result["id"], "server": result["server"] }];
        treeWidget.changed();
    }

    Item {
        id: __bar
        width: parent.width
        height: 28
        Rectangle { anchors.fill: parent; radius: 14; color: JBase.ColorWhite; border.color: JBase.ColorBorder }
        Input {
            id: __search
            objectName: "search"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: __searchButton.left
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: qsTr("Search...")
            onChanged: treeWidget.applySearch()
        }
        Button {
            id: __searchButton
            anchors.right: __clearButton.left
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/Grey/search.svg"
            onClicked: treeWidget.applySearch()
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
            onClicked: treeWidget.clearSearch()
        }
    }

    Tree {
        id: __tree
        anchors.top: __bar.bottom
        anchors.topMargin: 4
        anchors.bottom: __viewAll.top
        width: parent.width
        onChanged: treeWidget.changed()
        onFocusChanged: treeWidget.focusChanged()
    }

    Link {
        id: __viewAll
        objectName: "viewAll"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: 8
        width: 100
        height: 20
        text: qsTr("View all...")
        onClicked: treeWidget.openViewAll()
    }
}
