import QtQuick 2.12
import Tessarin.Elements 1.0

// A scroller area filling the control; what is written inside the control
// becomes a child of the area. The control does not name the area's content.
Item {
    id: root

    default property alias _contentChildren: area.data

    ScrollerArea {
        id: area
        anchors.fill: parent
    }
}
