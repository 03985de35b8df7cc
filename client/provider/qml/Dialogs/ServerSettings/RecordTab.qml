import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import ".."

// The record tree of a section beside the editor of its picked record.
SplitView {
    id: __recordTab
    property alias tree: __tree
    property alias editorPart: __editorPart
    property var treeModel: null
    property string section: ""
    property Item editor: null
    property int server: 0

    // A record picked in a tree: its record object from the list's row, else from the server.
    function pickedObject(model, section, server, row, value) {
        var list = model ? model.object() : null;
        if (row >= 0 && list)
            return list.item(row);
        return provider.getItem(section, value, server);
    }
    orientation: Qt.Horizontal
    handleDelegate: Rectangle { width: 1; color: "#1c000000" }
    Item {
        width: 300
        Layout.minimumWidth: 150
        ModelTreeView {
            id: __tree
            objectName: __recordTab.section + "Tree"
            anchors.fill: parent
            treeModel: __recordTab.treeModel
            onSelected: {
                if (type !== __recordTab.section || !__recordTab.editor)
                    return;
                var editor = __recordTab.editor;
                if (editor.object && editor.object.id() === value)
                    return;
                editor.open(pickedObject(__recordTab.treeModel, type, server, row, value));
            }
            onCreated: if (__recordTab.editor) __recordTab.editor.create(server, __recordTab.treeModel)
            onDeletedRecord: {
                if (!__recordTab.editor)
                    return;
                __recordTab.editor.object = null;
                __tree.clearSelection();
                __recordTab.editor.close();
            }
            onCleared: if (__recordTab.editor) __recordTab.editor.visible = false
            onUpdated: {
                if (!__recordTab.editor)
                    return;
                if (__recordTab.editor.object) {
                    __recordTab.editor.read();
                    __recordTab.editor.visible = true;
                } else {
                    __tree.clearSelection();
                    __recordTab.editor.visible = false;
                }
            }
        }
    }
    Item {
        id: __editorPart
        Layout.fillWidth: true
    }
}
