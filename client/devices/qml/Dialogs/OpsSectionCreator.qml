import QtQuick 2.12
import "../Scripts/Base.js" as JBase
import "Common"

// The section creator of an alarm panel (all six types) or of a group
// section (no groups inside groups). Counted types with nothing available
// are greyed and take no click.
Item {
    id: creator

    property int outputsAvailable: 0
    property int guardsAvailable: 0
    property int server: 0
    property int panel: 0
    property int group: 0
    property var treeModel: null
    property var popup: null
    readonly property var types: group === 0 ? [1, 2, 3, 4, 5, 6] : [1, 2, 3, 4, 6]
    readonly property alias entries: __entries

    width: 200
    height: group === 0 ? 192 : 162

    function title(type) {
        switch (type) {
        case 1: return qsTr("Relay");
        case 2: return qsTr("Security tire");
        case 3: return qsTr("Fire tire");
        case 4: return qsTr("Security-fire tire");
        case 5: return qsTr("Group");
        case 6: return qsTr("Sensor");
        }
        return "";
    }

    // The count shown for a type, or -1 for types that are not counted.
    function count(type) {
        if (type === 1)
            return outputsAvailable;
        if (type >= 2 && type <= 4)
            return guardsAvailable;
        return -1;
    }

    function available(type) { return count(type) !== 0; }

    function createSection(type) {
        var name = type === 5 ? qsTr("New group") : type === 6 ? qsTr("New sensor") : qsTr("New section");
        var sections = treeModel ? treeModel.objectSections : null;
        if (sections)
            sections.insertRecord({ ":name": name, ":device": panel, ":group": group, ":type": type,
                                    ":zone": null, ":address": null, ":view": null }, server);
        if (popup)
            popup.hide();
    }

    // A click on a type's row; a greyed row takes none.
    function choose(type) {
        if (!available(type))
            return false;
        createSection(type);
        return true;
    }

    Repeater {
        id: __entries
        model: creator.types
        Item {
            objectName: "sectionType" + modelData
            readonly property int type: modelData
            readonly property bool greyed: !creator.available(modelData)
            x: 6
            y: 6 + index * 30
            width: creator.width - 12
            height: 30
            Icon {
                id: __typeIcon
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                source: "../Images/Icons/White/ops_section_" + (modelData - 1) + ".svg"
                color: parent.greyed ? JBase.ColorDisable : JBase.ColorDescription
            }
            Column {
                anchors.left: __typeIcon.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: creator.title(modelData)
                    font.pixelSize: 12
                    color: parent.parent.greyed ? JBase.ColorDisable : JBase.ColorCaption
                }
                Text {
                    visible: creator.count(modelData) >= 0
                    text: qsTr("Available") + " " + creator.count(modelData)
                    font.pixelSize: 9
                    color: parent.parent.greyed ? JBase.ColorDisable : JBase.ColorDescription
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: !parent.greyed
                onClicked: creator.choose(modelData)
            }
        }
    }
}
