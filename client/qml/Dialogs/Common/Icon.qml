import QtQuick 2.12
import QtGraphicalEffects 1.0

// A picture's shape in one colour: the picture, rendered at the item's size,
// is the opacity mask of a rectangle of that colour.
Item {
    id: icon

    property alias source: __picture.source
    property string color: "#00000000"

    Image {
        id: __picture
        anchors.fill: parent
        sourceSize: Qt.size(Math.max(1, icon.width), Math.max(1, icon.height))
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: false
    }

    Rectangle {
        id: __fill
        anchors.fill: parent
        color: icon.color
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        source: __fill
        maskSource: __picture
    }
}
