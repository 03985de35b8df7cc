import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// A pick list over a model with the roles itemValue, itemView and itemIcon.
Item {
    id: list

    property alias model: __view.model
    property bool viewIcon: true
    property QtObject selected: QtObject {
        property int value: 0
        property string view: ""
        property string icon: ""
    }
    readonly property alias count: __view.count

    signal changed()

    function clear() {
        selected.value = 0;
        selected.view = "";
        selected.icon = "";
    }

    function __choose(value, view, icon) {
        selected.value = value;
        selected.view = view;
        selected.icon = icon;
        list.changed();
        var popup = __popup();
        if (popup)
            popup.hide();
    }

    // The pop-up the list was created in, else the page's.
    function __popup() {
        for (var item = list.parent; item; item = item.parent) {
            if (item.appearanceParam !== undefined && item.hide !== undefined)
                return item;
        }
        if (typeof editView !== "undefined" && editView && editView.popup)
            return editView.popup;
        return null;
    }

    ListView {
        id: __view
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: row
            width: __view.width
            height: JControll.ItemHeight

            Icon {
                id: rowIcon
                visible: list.viewIcon
                width: 24
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                source: itemIcon
                color: JControll.Grey
            }

            Text {
                x: list.viewIcon ? 30 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(itemView)
                font.pixelSize: 12
                font.bold: itemValue === list.selected.value
                color: JControll.Caption
            }

            Ripple {
                id: rowRipple
                color: "#0F000000"
                finalSize: row.width * 2
                duration: 250
                onFinished: list.__choose(itemValue, itemView, itemIcon)
            }

            MouseArea {
                anchors.fill: parent
                onClicked: rowRipple.start(mouse.x, mouse.y)
                onDoubleClicked: rowRipple.start(mouse.x, mouse.y)
            }
        }
    }
}
