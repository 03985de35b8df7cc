import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1
import "../../Scripts/Controll.js" as JControll

// A record tree (CObjectTreeModel) in a frame, sized to the pop-up container
// it is created in; it offers the signals of ListWidget.
Item {
    id: widget

    property var model: null
    property QtObject selected: QtObject {
        property int value: 0
        property string view: ""
        property string icon: ""
    }
    property alias tree: __tree
    // A row delegate of Dialogs/Delegates drawing each row instead of its name.
    property url rowDelegate: ""

    signal changed()
    signal viewAll()

    anchors.fill: parent
    anchors.leftMargin: 2 * JControll.Margin
    anchors.rightMargin: 2 * JControll.Margin
    anchors.topMargin: JControll.Margin
    anchors.bottomMargin: JControll.Margin
    clip: true

    // Reads the model again, as after a change of its records.
    function refresh() {
        __tree.model = null;
        __tree.model = widget.model;
    }

    function __choose(index) {
        if (!model || model.itemId(index) <= 0)
            return;
        selected.value = model.itemId(index);
        selected.view = model.itemName(index);
        selected.icon = "";
        changed();
    }

    MouseArea {
        anchors.fill: parent
    }

    QC1.TreeView {
        id: __tree
        anchors.fill: parent
        headerVisible: false
        frameVisible: false
        model: widget.model
        onClicked: widget.__choose(index)
        onDoubleClicked: widget.__choose(index)

        QC1.TableViewColumn {
            width: __tree.width - 20
            delegate: Loader {
                readonly property var rowIndex: styleData.index
                Component.onCompleted: {
                    if (widget.rowDelegate.toString() === "")
                        sourceComponent = __nameRow;
                    else
                        source = widget.rowDelegate;
                }
                onLoaded: {
                    if (widget.rowDelegate.toString() === "")
                        return;
                    item.treeModel = Qt.binding(function() { return widget.model; });
                    item.modelIndex = Qt.binding(function() { return rowIndex; });
                    item.selected = Qt.binding(function() {
                        return widget.model && widget.model.itemId(rowIndex) === widget.selected.value;
                    });
                    item.width = Qt.binding(function() { return width; });
                }
            }
        }
    }

    Component {
        id: __nameRow
        Text {
            text: widget.model ? widget.model.itemName(rowIndex) : ""
            font.pixelSize: 12
            font.bold: widget.model && widget.model.itemId(rowIndex) === widget.selected.value
            color: JControll.Caption
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
