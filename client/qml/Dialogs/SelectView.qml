import QtQuick 2.12
import "../Scripts/Base.js" as JBase

// The page of the selection dialog: a selectable record tree; a double click
// puts the chosen row into the dialog's result and closes the dialog.
Rectangle {
    id: selectView

    readonly property alias treeView: __treeView

    width: 640
    height: 480
    color: "#f7f8fc"

    Rectangle { id: __topBar; anchors.top: parent.top; width: parent.width; height: 42; color: "#e3e6ed" }
    Rectangle { id: __bottomBar; anchors.bottom: parent.bottom; width: parent.width; height: 25; color: "#e3e6ed" }

    ModelTreeView {
        id: __treeView
        objectName: "modelTreeView"
        anchors.top: __topBar.bottom
        anchors.bottom: __bottomBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        treeModel: model
        isSelectable: true
        isEditable: false
        onDoubleClicked: {
            if (!dialog)
                return;
            dialog.result = { "type": type, "server": server, "id": value, "name": view, "row": row };
            dialog.close();
        }
    }
}
