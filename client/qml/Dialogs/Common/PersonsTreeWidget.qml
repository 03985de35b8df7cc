import QtQuick 2.12
import Tessarin.Controls 1.0
import "../Controls"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// The person picker's pop-up: a search field applied 500 ms after the last
// change, the native tree of the given tree model and the link "View all..."
// to the larger selection dialog over the same model.
Item {
    id: widget

    property var model: null
    property QtObject selected: QtObject {
        property int value: 0
        property int server: 0
        property string type: ""
        property string view: ""
        property string icon: ""
    }
    readonly property alias tree: __tree
    readonly property alias searchTimer: __searchTimer

    signal changed()
    signal viewAll()

    anchors.fill: parent
    anchors.margins: JControll.Margin
    clip: true

    // Called by the combo box before the pop-up shows.
    function refresh() {
        __tree.model = null;
        __tree.model = widget.model;
    }

    function applySearch() {
        __searchTimer.stop();
        if (model)
            model.setFilter(__search.inputText);
    }

    function clearSearch() {
        __search.clearValue();
        applySearch();
    }

    function choose(type, id, server, name) {
        if (model && id > 0)
            model.appendSelected(id);
        selected.type = type;
        selected.value = id;
        selected.server = server;
        selected.view = name;
        selected.icon = typeof provider !== "undefined" && provider ? provider.sectionIcon(type) : "";
        changed();
    }

    function openViewAll() {
        widget.viewAll();
        if (typeof provider === "undefined" || !provider || !model)
            return;
        var result = provider.openAdvancedSelectionDialog(model, qsTr("Select person"));
        if (result && result["id"] > 0)
            choose(result["type"] || "Persons", result["id"], result["server"] || 0, result["name"] || "");
    }

    Timer {
        id: __searchTimer
        interval: 500
        repeat: false
        onTriggered: widget.applySearch()
    }

    MouseArea { anchors.fill: parent }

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
            onChanged: __searchTimer.restart()
            onEnter: widget.applySearch()
        }
        Button {
            id: __searchButton
            objectName: "searchButton"
            anchors.right: __clearButton.left
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/Grey/search.svg"
            onClicked: widget.applySearch()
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
            onClicked: widget.clearSearch()
        }
    }

    AdvancedTree {
        id: __tree
        objectName: "personsTree"
        anchors.top: __bar.bottom
        anchors.topMargin: 4
        anchors.bottom: __viewAll.top
        width: parent.width
        model: widget.model
        onSelected: widget.choose(type, id, server, name)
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
        onClicked: widget.openViewAll()
    }
}
