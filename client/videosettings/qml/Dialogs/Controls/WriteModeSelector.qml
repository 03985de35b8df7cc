import QtQuick 2.12
import "../../Scripts/Colors.js" as JColors
import "../../Scripts/Controll.js" as JControll

// The recording mode of a schedule interval: four segments, 1 "Writing" to
// 4 "On alarm", with an indicator under the chosen one. A click sets the
// value, slides the indicator and emits `changed`; a value set by the page
// moves the indicator at once and emits nothing.
Item {
    id: writeModeSelector

    property int value: 0
    readonly property real quarter: __inner.width / 4
    readonly property alias indicatorX: __indicator.x

    signal changed()

    width: 414
    height: 29

    function __placeOf(v) {
        return v >= 1 && v <= 4 ? (v - 1) * quarter : 0;
    }

    onValueChanged: {
        if (!__slide.running)
            __indicator.x = __placeOf(value);
    }

    Rectangle {
        anchors.fill: parent
        radius: JControll.Radius + 2
        color: JColors.Transparent
        border.width: 1
        border.color: "#20000000"

        Rectangle {
            id: __inner
            anchors.fill: parent
            anchors.margins: 1
            radius: JControll.Radius
            color: "#10000000"

            Rectangle {
                id: __indicator
                width: 100
                height: parent.height
                radius: JControll.Radius
                color: JColors.Nearby
                border.color: JColors.Disable
            }

            Row {
                anchors.fill: parent
                Repeater {
                    model: [
                        { "mode": 1, "color": "#298044", "text": qsTr("Writing") },
                        { "mode": 2, "color": "#fee83f", "text": qsTr("On detector") },
                        { "mode": 3, "color": "#FE773F", "text": qsTr("On move") },
                        { "mode": 4, "color": "#E31F25", "text": qsTr("On alarm") }
                    ]
                    Item {
                        width: 100
                        height: __inner.height
                        Row {
                            anchors.centerIn: parent
                            spacing: 5
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 10
                                height: 7
                                radius: 3
                                color: modelData.color
                            }
                            Text {
                                objectName: "modeLabel" + modelData.mode
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.text
                                font.pixelSize: 10
                                color: writeModeSelector.value === modelData.mode ? JColors.Important
                                                                                   : JColors.Description
                            }
                        }
                    }
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    var w = writeModeSelector.quarter;
                    var chosen = mouse.x < w ? 1 : mouse.x < 2 * w ? 2 : mouse.x < 3 * w ? 3 : mouse.x < 4 * w ? 4 : 0;
                    if (chosen === 0)
                        return;
                    __slide.stop();
                    __slide.to = writeModeSelector.__placeOf(chosen);
                    __slide.start();
                    writeModeSelector.value = chosen;
                    writeModeSelector.changed();
                }
            }
        }
    }

    NumberAnimation { id: __slide; target: __indicator; property: "x"; duration: 150 }
}
