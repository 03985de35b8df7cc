import QtQuick 2.12
import QtGraphicalEffects 1.0
import "../Scripts/SectionNames.js" as JNames

// The item area of a section page: a card that loads the editor page
// "Items/<section>.qml" of a record object. The section page owns the record
// object; closing the area only hides it.
Item {
    id: itemView

    property var object: null
    property bool fillToWidth: false
    readonly property alias loader: itemViewLoader
    readonly property alias page: itemViewLoader.item

    signal refreshed()

    function load(object, params) {
        loadForSection(object, object ? object.section() : "", params);
    }

    function loadForSection(object, section, params) {
        if (!object || object === itemView.object)
            return;
        itemView.object = object;
        itemViewLoader.object = object;
        itemViewLoader.params = params === undefined ? ({}) : params;
        // A section name that is not a plain name loads no page.
        itemViewLoader.source = "";
        itemViewLoader.source = JNames.itemPath(section);
        if (itemViewLoader.item && typeof itemViewLoader.item.setObject === "function")
            itemViewLoader.item.setObject(object);
    }

    function close() {
        visible = false;
    }

    onRefreshed: itemView.object = null

    RectangularGlow {
        anchors.fill: __card
        glowRadius: 4
        spread: 0.1
        cornerRadius: __card.radius + glowRadius
        color: "#22000000"
    }

    Rectangle {
        id: __card
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        color: "#fafafa"
        border.width: 1
        border.color: "#c2c4cf"
        radius: 5
        clip: true

        Loader {
            id: itemViewLoader
            objectName: "itemViewLoader"
            property var object: null
            property var params: ({})
            anchors.fill: parent
        }
    }
}
