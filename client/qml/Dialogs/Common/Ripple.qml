import QtQuick 2.12

// A circle that grows from a point and vanishes: the press mark of the kit.
Item {
    id: ripple

    property color color: "#0F000000"
    property real finalSize: width
    property int duration: 150

    signal finished()

    anchors.fill: parent
    clip: true

    function start(dx, dy) {
        __grow.stop();
        __circle.cx = dx;
        __circle.cy = dy;
        __circle.size = 0;
        __circle.opacity = 1;
        __grow.start();
    }

    Rectangle {
        id: __circle
        property real cx: 0
        property real cy: 0
        property real size: 0
        x: cx - size / 2
        y: cy - size / 2
        width: size
        height: size
        radius: size / 2
        color: ripple.color
        opacity: 0
    }

    SequentialAnimation {
        id: __grow
        NumberAnimation { target: __circle; property: "size"; to: ripple.finalSize; duration: ripple.duration }
        PropertyAction { target: __circle; property: "opacity"; value: 0 }
        ScriptAction { script: ripple.finished() }
    }
}
