import QtQuick 2.12
import Tessarin.Controls 1.0
import "Controls" as Controls
import "../Scripts/Base.js" as JBase

// The page of the selection dialog over a shared collection's tree: a search
// line over the tree; clicking a row hands its parameters to the dialog.
Rectangle {
    id: editView

    property var bypassItems: ({})
    property string searchText: ""
    property alias tree: __tree
    property alias searchTimer: __searchTimer

    width: 640
    height: 480
    color: "#f7f8fc"

    function searchTyped(text) {
        searchText = text;
        __searchTimer.restart();
    }

    function searchNow() {
        searchText = __search.inputText;
        __searchTimer.stop();
        __tree.filter = searchText;
    }

    function clearSearch() {
        __search.clearValue();
        searchText = "";
        __searchTimer.stop();
        __tree.filter = "";
    }

    function choose() {
        __tree.setSelectionLoading(false);
        if (typeof dialog !== "undefined" && dialog) {
            dialog.result = __tree.selectionParams();
            dialog.close();
        }
    }

    Timer {
        id: __searchTimer
        interval: 500
        repeat: false
        onTriggered: {
            if (__search.inputText === editView.searchText) {
                __tree.filter = editView.searchText;
            } else {
                editView.searchText = __search.inputText;
                start();
            }
        }
    }

    Rectangle {
        width: parent.width
        height: 42
        color: "#e3e6ed"
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 25
        color: "#e3e6ed"
    }

    Item {
        id: __commands
        x: 5
        y: 17
        width: parent.width - 10
        height: 27

        Controls.Input {
            id: __search
            objectName: "search"
            anchors.left: parent.left
            anchors.right: __buttons.left
            anchors.rightMargin: 5
            height: parent.height
            placeholderText: QT_TRANSLATE_NOOP("Input", "search")
            onChanged: editView.searchTyped(inputText)
            onEnter: editView.searchNow()
        }

        Row {
            id: __buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Controls.Button {
                objectName: "searchButton"
                width: 20
                height: 20
                buttonImage: "../../Images/Icons/Grey/search.svg"
                onClicked: editView.searchNow()
            }
            Controls.Button {
                objectName: "clearButton"
                width: 20
                height: 20
                buttonImage: "../../Images/Icons/Controls/clear.svg"
                onClicked: editView.clearSearch()
            }
            Controls.Button {
                objectName: "moreButton"
                width: 20
                height: 20
                buttonImage: "../../Images/Icons/Grey/more.svg"
            }
        }
    }

    AdvancedTree {
        id: __tree
        objectName: "tree"
        anchors.fill: parent
        anchors.topMargin: 50
        anchors.bottomMargin: 30
        model: typeof treeModel !== "undefined" ? treeModel : null
        onSelected: editView.choose()
    }
}
