import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A slide switch: the knob 8 px right of the centre for true, left for false.
Item {
    id: slider

    property bool value: false
    readonly property alias knobX: __knob.x

    signal changed()

    width: 50
    height: 28

    function __knobPlace(flag) {
        return width / 2 - __knob.width / 2 + (flag ? 8 : -8);
    }

    function setValue(val) {
        __slide.stop();
        value = Boolean(val);
        __knob.x = __knobPlace(value);
    }

    Rectangle {
        anchors.centerIn: parent
        width: 36
        height: 14
        radius: 7
        color: slider.value ? JBase.ColorActive : JBase.ColorDisable
    }

    Rectangle {
        id: __knob
        width: 20
        height: 20
        radius: 10
        y: (slider.height - height) / 2
        color: JBase.ColorWhite
        border.width: 1
        border.color: JBase.ColorBorder
    }

    NumberAnimation {
        id: __slide
        target: __knob
        property: "x"
        duration: 150
        onStopped: slider.changed()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            slider.value = !slider.value;
            __slide.stop();
            __slide.to = slider.__knobPlace(slider.value);
            __slide.start();
        }
    }

    Component.onCompleted: __knob.x = __knobPlace(value)
}
