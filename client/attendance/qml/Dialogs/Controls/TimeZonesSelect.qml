import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The time zone the month grid shows: buttons "1" to "8", of which `count`
// are offered.
Row {
    id: zonesSelect

    property int value: 1
    property int count: 1

    signal changed()

    spacing: 4

    Repeater {
        model: 8
        Rectangle {
            objectName: "zone" + (index + 1)
            visible: index < zonesSelect.count
            width: 24
            height: 24
            radius: 12
            color: zonesSelect.value === index + 1 ? JBase.ColorGreen : JBase.ColorWhite
            border.color: JBase.ColorBorder
            Text {
                anchors.centerIn: parent
                text: index + 1
                font.pixelSize: 12
                color: zonesSelect.value === index + 1 ? JBase.ColorWhite : JBase.ColorImportant
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    zonesSelect.value = index + 1;
                    zonesSelect.changed();
                }
            }
        }
    }
}
