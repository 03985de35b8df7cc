import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The group levels of a report, one row each and "All" last: a click shows
// the report down to that level in the browser and closes the page's pop-up.
Item {
    id: levelSelector

    property var browser: null
    property int max: 0

    signal chosen(int level)

    width: 120
    height: 20 * (max + 1) + 10

    function __popup() {
        return typeof editView !== "undefined" && editView ? editView.popup : null;
    }

    function choose(level) {
        if (browser)
            browser.viewLevel(level);
        chosen(level);
        var popup = __popup();
        if (popup)
            popup.hide();
    }

    Repeater {
        model: levelSelector.max + 1
        Item {
            objectName: "levelRow"
            property string label: index === levelSelector.max ? qsTr("All") : qsTr("Level ") + (index + 1)
            x: 0
            y: 5 + 20 * index
            width: levelSelector.width
            height: 20

            Rectangle {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 7
                color: JBase.ColorActive
                Text {
                    anchors.centerIn: parent
                    text: index + 1
                    font.pixelSize: 9
                    font.bold: true
                    color: "white"
                }
            }
            Text {
                objectName: "levelLabel"
                x: 30
                anchors.verticalCenter: parent.verticalCenter
                text: parent.label
                font.pixelSize: 11
                color: JBase.ColorImportant
            }
            MouseArea {
                anchors.fill: parent
                onClicked: levelSelector.choose(index)
            }
        }
    }
}
