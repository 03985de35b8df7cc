import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// The add button of an alarm panel or group section row: opens the section
// creator in the page's pop-up layer, under the row or, near the page's
// bottom, above it.
Rectangle {
    id: addButton

    property var row: null
    // What the creator offers and where the new section goes.
    property int outputs: 0
    property int guards: 0
    property int server: 0
    property int panel: 0
    property int group: 0

    width: 30
    height: 30
    color: JBase.ColorTransparent
    border.color: JBase.ColorBorder
    anchors.right: parent.right
    anchors.verticalCenter: parent.verticalCenter

    Icon {
        anchors.centerIn: parent
        width: 16
        height: 16
        source: "../../Images/Icons/White/add.svg"
        color: JBase.ColorDescription
    }

    MouseArea {
        anchors.fill: parent
        onClicked: addButton.openCreator()
    }

    // The creator made, for tests; null when the page has no pop-up layer.
    function openCreator() {
        if (typeof editView === "undefined" || !editView || !editView.popup)
            return null;
        var popup = editView.popup;
        var container = popup.container;
        JBase.deleteComponents(container, "popupComponent");
        var component = Qt.createComponent("../OpsSectionCreator.qml");
        if (component.status !== Component.Ready) {
            console.warn("OpsSectionCreator: " + component.errorString());
            return null;
        }
        var creator = component.createObject(container, {
            "objectName": "popupComponent", "outputsAvailable": addButton.outputs,
            "guardsAvailable": addButton.guards, "server": addButton.server,
            "panel": addButton.panel, "group": addButton.group,
            "treeModel": row ? row.treeModel : null, "popup": popup });
        // The creator's right edge lines up with the button's.
        var origin = addButton.mapToItem(editView, 0, 0);
        var bottom = row.mapToItem(editView, 0, row.height).y;
        container.radius = 6;
        container.width = 200;
        container.x = origin.x - 200 + 30;
        var y = bottom;
        if (y + creator.height > editView.height)
            y = bottom - (creator.height + 30);
        container.y = y;
        popup.appearanceValue = creator.height;
        popup.show();
        return creator;
    }
}
