import QtQuick 2.12
import "../Common"

// The press feedback of the kit: a tint while hovered and a circle that grows
// from the press point.
Item {
    id: indicator

    property bool pressed: false
    property bool hovered: false
    property alias radius: __tint.radius
    // How far the circle grows: the width, or twice it for some buttons.
    property real growth: 1

    anchors.fill: parent

    function click(dx, dy) {
        __ripple.start(dx, dy);
    }

    Rectangle {
        id: __tint
        anchors.fill: parent
        color: indicator.pressed ? "#1E000000" : "#0F000000"
        visible: indicator.hovered || indicator.pressed
    }

    Ripple {
        id: __ripple
        color: indicator.pressed ? "#1E000000" : "#0F000000"
        finalSize: indicator.width * indicator.growth
        duration: 150
    }
}
