import QtQuick 2.12
import Tessarin.GraphicElements 1.0

// A plan page as the plan pages lay one out: the scene over a white ground,
// with a styled popup of the page's own.
Rectangle {
    width: 640
    height: 420
    color: "white"

    property alias scene: plan

    GraphicScene {
        id: plan
        objectName: "scene"
        anchors.fill: parent

        GraphicPopup {
            id: bubble
            objectName: "bubble"
            z: 100
            color: "#fff8e0"
            border: GraphicBorder { color: "#4a90d9"; width: 2; radius: 12 }

            Text {
                x: 16
                y: 24
                text: "Hall 2"
                font.pixelSize: 14
            }
        }

        Component.onCompleted: plan.popup = bubble
    }
}
