import QtQuick 2.12
import "../Scripts/Base.js" as JBase

// The separator of a "more" menu: 3 px with a hair line.
Item {
    height: 3
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: JBase.ColorBorder
    }
}
