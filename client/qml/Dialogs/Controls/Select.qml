import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import ".." as Dialogs

// The picker of a record: a caption, the chosen record's text, a select
// button that opens the record tree in a pop-up and a clear button. The owner
// stores `value` and `view` from `selected`.
Item {
    id: select

    property string caption: QT_TR_NOOP("Caption")
    property bool captionOnTop: false
    property int captionWidth: 0
    property int popupHeight: 270
    property string emptyText: QT_TR_NOOP("nothing")
    property string typeIcon: ""
    property bool readOnly: false
    property int value: 0
    property string view: ""
    property string type: ""
    property var model: null
    readonly property alias popupOpen: __popup.visible

    signal selected(int value, string view, int row)
    signal cleared()

    width: 300
    height: captionOnTop ? 46 : 30

    function __list() { return model ? model.object() : null; }
    function modelLink(row, column) { return __list() ? __list().link(row, column) : 0; }
    function modelView(row, column) { return __list() ? __list().view(row, column) : ""; }
    function modelData(row, column) { return __list() ? __list().value(row, column) : undefined; }

    function openPopup() {
        if (readOnly)
            return;
        __popup.visible = true;
    }

    function clearValue() {
        if (readOnly)
            return;
        select.cleared();
    }

    Text {
        id: __caption
        x: 0
        y: select.captionOnTop ? 0 : (30 - height) / 2
        width: select.captionWidth > 0 ? select.captionWidth : implicitWidth
        text: select.caption === "" ? "" : qsTr(select.caption) + ":"
        font.pixelSize: select.captionOnTop ? 9 : 12
        color: JBase.ColorCaption
        elide: Text.ElideRight
    }

    Rectangle {
        id: __field
        x: select.captionOnTop ? 0 : __caption.width + (select.caption === "" ? 0 : 8)
        y: select.captionOnTop ? __caption.height + 2 : 0
        width: select.width - x
        height: 30
        radius: 4
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.right: __selectButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: select.view !== "" ? select.view : qsTr(select.emptyText)
            color: select.view !== "" ? JBase.ColorImportant : JBase.ColorDescription
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        Button {
            id: __selectButton
            objectName: "selectButton"
            anchors.right: __clearButton.left
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/Controls/select.svg"
            onClicked: select.openPopup()
        }
        Button {
            id: __clearButton
            objectName: "clearButton"
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            buttonImage: "../../Images/Icons/Controls/clear.svg"
            onClicked: select.clearValue()
        }
    }

    Rectangle {
        id: __popup
        objectName: "popup"
        visible: false
        z: 100
        x: __field.x
        y: __field.y + __field.height + 2
        width: __field.width
        height: select.popupHeight
        radius: 5
        color: JBase.ColorWhite
        border.color: "#c2c4cf"
        Dialogs.ModelTreeView {
            id: __picker
            objectName: "picker"
            anchors.fill: parent
            anchors.margins: 2
            treeModel: select.model
            isEmbedded: true
            onSelected: {
                if (select.readOnly)
                    return;
                select.selected(value, view, row);
                __popup.visible = false;
            }
            onViewAll: __popup.visible = false
        }
    }
}
