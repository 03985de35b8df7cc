import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// A decorated editable line with suggestions that the page fills on Down.
Item {
    id: comboEdit

    property Item list: null
    property string value: ""
    property alias controller: __controller
    property alias editor: __editor
    property alias label: __decorator.label
    property alias labelWidth: __decorator.labelWidth
    property alias labelPosition: __decorator.labelPosition
    property alias placeholder: __decorator.placeholder
    property alias icon: __decorator.icon
    property bool __silent: false

    signal changed()
    signal activatePopup()

    width: 250
    height: JControll.ItemHeight

    function isNull() {
        return value.length === 0;
    }

    function clearListValues() {
        __suggestions.clear();
    }

    function appendListValue(v) {
        __suggestions.append({ itemView: v, itemIcon: __decorator.icon, itemValue: __suggestions.count });
    }

    function __pagePopup() {
        return typeof editView !== "undefined" && editView ? editView.popup : null;
    }

    function showPopup() {
        var popup = __pagePopup();
        if (!popup)
            return;
        JBase.deleteComponents(popup.container, "popupComponent");
        var height = Math.min(__suggestions.count, 10) * JControll.ItemHeight + 4 * JControll.Margin;
        var below = comboEdit.mapToItem(popup, __decorator.__frameStart, comboEdit.height + 3);
        var top = below.y;
        if (below.y + height > popup.height)
            top = comboEdit.mapToItem(popup, 0, 0).y - 3 - height;
        popup.container.x = below.x;
        popup.container.y = top;
        popup.container.width = comboEdit.width - __decorator.__frameStart;
        popup.container.radius = JControll.Radius;
        popup.appearanceValue = height;
        list = __listComponent.createObject(popup.container, { model: __suggestions });
        list.changed.connect(function() {
            comboEdit.value = list.selected.view;
            comboEdit.__silent = true;
            __editor.text = list.selected.view;
            comboEdit.__silent = false;
            comboEdit.changed();
        });
        popup.show();
    }

    ListModel { id: __suggestions }

    Decorator {
        id: __decorator
    }

    Controller {
        id: __controller
    }

    TextInput {
        id: __editor
        objectName: "editor"
        x: __decorator.leftMargin
        y: __decorator.topMargin
        width: Math.max(0, comboEdit.width - x - __decorator.rightMargin)
        height: Math.max(0, comboEdit.height - y - __decorator.bottomMargin)
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: JControll.TextFontSize
        color: JControll.Important
        selectByMouse: true
        clip: true
        onTextChanged: {
            if (comboEdit.__silent)
                return;
            comboEdit.value = text;
            comboEdit.changed();
        }
        Keys.onPressed: {
            if (event.key === Qt.Key_Down) {
                comboEdit.activatePopup();
                event.accepted = true;
            } else if (event.key === Qt.Key_Escape) {
                var popup = comboEdit.__pagePopup();
                if (popup && popup.visible)
                    popup.hide();
                event.accepted = true;
            } else {
                __controller.keyPressed(event.key);
            }
        }
        FieldFocus {}
    }

    FieldMouseArea {
        id: __mouseArea
        anchors.fill: __editor
    }

    Component {
        id: __listComponent
        ListWidget { objectName: "popupComponent" }
    }
}
