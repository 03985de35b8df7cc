import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// A decorated field that picks one value from a list or a record tree shown in
// the page's pop-up. ComboBoxAdvanced is the same with the chosen values
// drawn below the field, one or many.
Item {
    id: comboBox

    enum ListTypes { List = 0, Tree = 1 }

    property var listModel: null
    property var treeModel: null
    property Item list: null
    property alias labelPosition: __decorator.labelPosition
    property int value: 0
    property string view: ""
    property int type: ComboBox.ListTypes.List
    property bool isEnable: true
    property alias controller: __controller
    property alias label: __decorator.label
    property alias labelWidth: __decorator.labelWidth
    property alias placeholder: __decorator.placeholder
    property alias icon: __decorator.icon
    property alias decorator: __decorator
    property alias editor: __editor
    // Chips mode: every selection first resets the value; see ComboBoxAdvanced.
    property bool __advanced: false
    property bool __multy: false
    property var __values: ({})
    property var __chips: []
    // What the pop-up shows for a tree; it offers the signals of TreeWidget.
    property Component treeComponent: __treeComponent

    signal changed()
    signal chipRemoved(var chipValue)

    width: 250
    // A label above the field takes its own row.
    readonly property int __top: __decorator.__frameTop
    height: __top + JControll.ItemHeight + (__advanced ? 29 * __chips.length : 0)

    function isNull() {
        return value === 0;
    }

    function setEnable(de) {
        isEnable = de;
    }

    function __pagePopup() {
        return typeof editView !== "undefined" && editView ? editView.popup : null;
    }

    function __count(model) {
        if (!model)
            return 0;
        if (model.count !== undefined)
            return model.count;
        return model.rowCount ? model.rowCount() : (model.length || 0);
    }

    // Height of the drop-down for the current type and model.
    function popupHeight() {
        if (type === ComboBox.ListTypes.Tree)
            return 200;
        return Math.min(__count(listModel), 10) * JControll.ItemHeight + 4 * JControll.Margin;
    }

    function showPopup() {
        var popup = __pagePopup();
        if (!popup || !isEnable)
            return;
        JBase.deleteComponents(popup.container, "popupComponent");
        var height = popupHeight();
        var below = comboBox.mapToItem(popup, __decorator.__frameStart, __top + JControll.ItemHeight + 3);
        var top = below.y;
        if (below.y + height > popup.height)
            top = comboBox.mapToItem(popup, 0, 0).y - 3 - height;
        popup.container.x = below.x;
        popup.container.y = top;
        popup.container.width = comboBox.width - __decorator.__frameStart;
        popup.container.radius = JControll.Radius;
        popup.appearanceValue = height;
        if (type === ComboBox.ListTypes.Tree) {
            list = treeComponent.createObject(popup.container, { model: treeModel });
            list.refresh();
        } else {
            list = __listComponent.createObject(popup.container, { model: listModel });
        }
        if (value > 0) {
            list.selected.value = value;
            list.selected.view = view;
            list.selected.icon = icon;
        }
        list.changed.connect(function() {
            comboBox.__selected(list.selected.value, list.selected.view, list.selected.icon);
        });
        list.viewAll.connect(function() { popup.hide(); });
        popup.show();
    }

    function hidePopup() {
        var popup = __pagePopup();
        if (popup && popup.visible)
            popup.hide();
    }

    function __selected(currentValue, currentView, currentIcon) {
        if (__advanced) {
            value = 0;
            view = "";
        }
        if (__advanced && __multy) {
            var values = __values;
            values[currentValue] = { value: currentValue, view: currentView, icon: currentIcon };
            __values = values;
        } else {
            value = currentValue;
            view = currentView;
            if (currentIcon && currentIcon.length > 0)
                icon = currentIcon;
        }
        __redraw();
        changed();
    }

    function clear() {
        value = 0;
        view = "";
        hidePopup();
        changed();
    }

    // The chips: what `values` holds with a filter of many, else the value.
    function __redraw() {
        if (!__advanced)
            return;
        var chips = [];
        if (__multy) {
            for (var key in __values)
                chips.push(__values[key]);
        } else if (value > 0) {
            chips.push({ value: value, view: view, icon: icon });
        }
        for (var i = 0; i < chips.length; ++i)
            chips[i] = { value: chips[i].value, view: chips[i].view, icon: chips[i].icon, shown: __shortened(chips[i].view) };
        __chips = chips;
    }

    function __remove(chipValue) {
        chipRemoved(chipValue);
        if (__multy) {
            var values = __values;
            delete values[chipValue];
            __values = values;
        } else {
            value = 0;
            view = "";
        }
        __redraw();
        changed();
    }

    onWidthChanged: __redraw()

    Decorator {
        id: __decorator
        anchors.fill: undefined
        width: comboBox.width
        height: comboBox.__top + JControll.ItemHeight
        // The clear and list buttons.
        trailingWidth: comboBox.isEnable ? 48 : 0
    }

    Controller {
        id: __controller
    }

    TextInput {
        id: __editor
        objectName: "editor"
        x: __decorator.leftMargin
        y: __decorator.topMargin
        width: Math.max(0, comboBox.width - x - __decorator.rightMargin - 48)
        height: Math.max(0, comboBox.__top + JControll.ItemHeight - y - __decorator.bottomMargin)
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: JControll.TextFontSize
        color: JControll.Important
        readOnly: true
        selectByMouse: comboBox.isEnable
        activeFocusOnPress: comboBox.isEnable
        text: qsTr(comboBox.view)
        clip: true
        // The chosen text shows from its start.
        onTextChanged: if (!activeFocus) cursorPosition = 0
        onActiveFocusChanged: if (!activeFocus) cursorPosition = 0
        Keys.onPressed: {
            if (!comboBox.isEnable) {
                event.accepted = true;
                return;
            }
            if (event.key === Qt.Key_Down) {
                comboBox.showPopup();
                event.accepted = true;
            } else if (event.key === Qt.Key_Escape) {
                comboBox.hidePopup();
                event.accepted = true;
            } else {
                __controller.keyPressed(event.key);
            }
        }
        FieldFocus {}
    }

    Row {
        visible: comboBox.isEnable
        anchors.right: parent.right
        anchors.rightMargin: JControll.Margin
        y: comboBox.__top + (JControll.ItemHeight - 20) / 2
        spacing: 4
        SelectButton {
            objectName: "clearButton"
            width: 20
            height: 20
            buttonImage: "../../Images/Icons/Controls/clear.svg"
            onClicked: comboBox.clear()
        }
        SelectButton {
            objectName: "listButton"
            width: 20
            height: 20
            buttonColor: "#EE7E4E"
            buttonImage: "../../Images/Icons/Controls/list.svg"
            onClicked: comboBox.showPopup()
        }
    }

    FieldMouseArea {
        id: __mouseArea
        anchors.fill: __editor
        enabled: comboBox.isEnable
    }

    Column {
        objectName: "chips"
        visible: comboBox.__advanced
        y: comboBox.__top + JControll.ItemHeight + 6
        x: __decorator.__frameStart
        spacing: 6
        Repeater {
            model: comboBox.__chips
            Rectangle {
                objectName: "chip"
                width: __chipText.width + 32 + 3 * JControll.Margin
                height: 23
                radius: 11
                color: JBase.ColorBackgroundDark
                Text {
                    id: __chipText
                    objectName: "chipText"
                    x: 2 * JControll.Margin
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.shown
                    font.pixelSize: 12
                    color: JBase.ColorImportant
                }
                Icon {
                    anchors.right: parent.right
                    anchors.rightMargin: JControll.Margin
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    source: "../../Images/Icons/Grey/delete.svg"
                    color: JBase.ColorGrey
                    MouseArea {
                        objectName: "chipDelete"
                        anchors.fill: parent
                        onClicked: comboBox.__remove(modelData.value)
                    }
                }
            }
        }
    }

    TextMetrics {
        id: __metrics
        font.pixelSize: 12
    }

    // A chip's text, cut from the end until it fits beside the label.
    function __shortened(text) {
        var room = __decorator.width - __decorator.__frameStart;
        var shown = qsTr(text);
        __metrics.text = shown;
        if (__metrics.width + 32 + 3 * JControll.Margin <= room)
            return shown;
        while (shown.length > 0) {
            shown = shown.substring(0, shown.length - 1);
            __metrics.text = shown;
            if (__metrics.width + 32 + 3 * JControll.Margin <= room)
                break;
        }
        return shown + "..";
    }

    function calcItemWidth() {
        return __decorator.width - __decorator.labelWidth;
    }

    Component {
        id: __listComponent
        ListWidget { objectName: "popupComponent" }
    }

    Component {
        id: __treeComponent
        TreeWidget { objectName: "popupComponent" }
    }
}
