import QtQuick 2.12
import QtMultimedia 5.12

// The camera page of the web camera dialog: the camera's picture when the
// workstation has a camera, which it hands to the photo item `owner`;
// otherwise a notice. `owner` and `dialog` are set after the page is loaded.
Rectangle {
    id: root
    color: "#263238"

    readonly property bool cameraAvailable: QtMultimedia.availableCameras.length > 0
    readonly property string notice: noticeText.visible ? noticeText.text : ""

    function closeDialog() {
        if (typeof dialog !== "undefined" && dialog)
            dialog.close()
    }

    Loader {
        anchors.fill: parent
        active: root.cameraAvailable
        sourceComponent: Item {
            Camera {
                id: camera
            }
            VideoOutput {
                anchors.fill: parent
                source: camera
            }
            // The owner arrives after the page is built.
            Timer {
                interval: 50
                repeat: true
                running: true
                onTriggered: {
                    if (typeof owner === "undefined")
                        return
                    running = false
                    if (owner)
                        owner.setCamera(camera)
                }
            }
        }
    }

    Text {
        id: noticeText
        anchors.centerIn: parent
        visible: !root.cameraAvailable
        color: "#ffffff"
        font.pixelSize: 16
        text: qsTranslate("FWebCamera", "No camera is available")
    }

    Rectangle {
        id: closeButton
        objectName: "closeButton"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 16
        width: 120
        height: 30
        radius: 4
        color: "#ee7e4e"
        Text {
            anchors.centerIn: parent
            color: "#ffffff"
            text: qsTranslate("FWebCamera", "Close")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.closeDialog()
        }
    }
}
