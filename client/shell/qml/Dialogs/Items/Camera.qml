import QtQuick 2.12
import QtMultimedia 5.12
import "../Controls"

// The camera page of the web camera dialog: the camera's picture, a capture
// button and a chip for each camera of the workstation. Each shot goes to the
// photo item `owner`, which sends it to the face check. Without a camera the
// page says so. `owner` and `dialog` are set after the page is loaded.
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
        id: cameraLoader
        anchors.fill: parent
        active: root.cameraAvailable
        sourceComponent: Item {
            property alias camera: camera

            Camera {
                id: camera
                captureMode: Camera.CaptureStillImage
            }
            VideoOutput {
                x: 5
                y: 35
                width: parent.width - 10
                height: parent.height - 40
                source: camera
                fillMode: VideoOutput.PreserveAspectCrop
                autoOrientation: true
            }
            // One chip per camera; the one in use is highlighted.
            ListView {
                id: chips
                objectName: "cameraChips"
                x: 5
                y: 5
                width: parent.width - 10
                height: 27
                spacing: 5
                orientation: ListView.Horizontal
                model: QtMultimedia.availableCameras
                delegate: Rectangle {
                    width: Math.max(130, chipLabel.paintedWidth + 33)
                    height: 27
                    radius: height / 2
                    color: modelData.deviceId === camera.deviceId ? "#ee7e4e" : "#455a64"
                    Text {
                        id: chipLabel
                        anchors.centerIn: parent
                        color: "#ffffff"
                        text: modelData.displayName
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: camera.deviceId = modelData.deviceId
                    }
                }
            }
            MainButton {
                objectName: "captureButton"
                isRound: true
                timerEnable: false
                width: 45
                height: 45
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                anchors.horizontalCenter: parent.horizontalCenter
                onClicked: camera.imageCapture.capture()
                Image {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    sourceSize: Qt.size(24, 24)
                    source: "../../Images/Icons/White/Camera.svg"
                }
            }
        }
    }

    // The page hands its camera over once the owner has arrived.
    Timer {
        interval: 500
        running: true
        onTriggered: {
            if (typeof owner !== "undefined" && owner && cameraLoader.item)
                owner.setCamera(cameraLoader.item.camera)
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
        visible: !root.cameraAvailable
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
