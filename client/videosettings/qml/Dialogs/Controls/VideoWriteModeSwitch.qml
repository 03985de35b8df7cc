import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// The recording mode of a video channel: four equal segments, from left to
// right 1 "Always", 2 "On detector", 5 "On schedule", 0 "Manually".
Item {
    id: modeSwitch

    readonly property var modes: [1, 2, 5, 0]
    property int value: 1
    readonly property alias marker: __marker

    signal changed()

    width: 440
    height: 28

    function __segment(mode) {
        var index = modes.indexOf(mode);
        return index < 0 ? 0 : index;
    }

    // Places the marker without the slide (when a record is loaded).
    function setValue(mode) {
        __slide.stop();
        value = mode;
        __marker.x = __segment(mode) * width / 4;
    }

    function choose(index) {
        var mode = modes[Math.max(0, Math.min(3, index))];
        if (mode === value)
            return;
        value = mode;
        __slide.to = __segment(mode) * width / 4;
        __slide.restart();
        changed();
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: JControll.Deep
    }

    Rectangle {
        id: __marker
        objectName: "modeMarker"
        width: modeSwitch.width / 4
        height: modeSwitch.height
        radius: 6
        color: JControll.Active
    }

    Row {
        Repeater {
            model: [qsTr("Always"), qsTr("On detector"), qsTr("On schedule"), qsTr("Manually")]
            Item {
                width: modeSwitch.width / 4
                height: modeSwitch.height
                Text {
                    anchors.centerIn: parent
                    text: modelData
                    font.pixelSize: 11
                    color: modeSwitch.__segment(modeSwitch.value) === index ? JControll.White : JControll.Important
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: modeSwitch.choose(Math.floor(mouse.x / (modeSwitch.width / 4)))
    }

    NumberAnimation {
        id: __slide
        target: __marker
        property: "x"
        duration: 150
    }
}
