import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase

// The photo of a person or a pass. Until the camera and the face reader
// arrive it offers one fixed picture: a click takes it, the clear mark drops
// it. The photo travels as base64 JPEG text; the face data stays empty.
Item {
    id: selectPhoto

    property int owner: 0
    property int server: 0
    property string source: ""
    property string face: ""
    readonly property string fixedPhoto: "/9j/4AAQSkZJRgABAgAAAQABAAD//gAQTGF2YzU5LjM3LjEwMAD/2wBDAAgQEBMQExYWFhYWFhoYGhsbGxoaGhobGxsdHR0iIiIdHR0bGx0dICAiIiUmJSMjIiMmJigoKDAwLi44ODpFRVP/xABgAAEBAQEBAAAAAAAAAAAAAAAABgQFAwEBAQEBAAAAAAAAAAAAAAAAAgEDBBAAAgECBwEBAAAAAAAAAAAAAAIBBDOBUqHREQOyFLERAQEBAAAAAAAAAAAAAAAAAAABEf/AABEIAEAAMAMBIgACEQADEQD/2gAMAwEAAhEDEQA/AKMA2U6w/aqtHMTz+SdDBjBYfL05dW3Hy9OXVtw6WI8GyoWE7WVY4iOPyDGIQ6FLeXHzJzzoUt5cfMkVYAAyaI+qvNh5g550Kq82HmDnmrN6KsvMKsczJs+Xuy6ruKW8uPmSwJasiP8Al7suq7j5e7Lqu5YAOriP+Xuy6ruY2WUmVaOJgvCPqrzYeYFKlhS3lx8yWBH0t5cfMlgGrAABII+qvNh5gsCPqrzYeYFBr//Z"

    signal changed()
    signal cleared()

    width: 120
    height: 150

    function setOwner(value) { owner = value; }
    function setSource(value) { source = value === undefined || value === null ? "" : String(value); }
    function setServer(value) { server = value; }
    // The face template of the photo; none without the face reader.
    function authenticator() { return face; }

    function take() {
        source = fixedPhoto;
        face = "";
        changed();
    }

    function clear() {
        source = "";
        face = "";
        cleared();
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: JBase.ColorBackgroundDark
        border.color: JBase.ColorBorder
        clip: true

        Image {
            objectName: "photo"
            anchors.fill: parent
            anchors.margins: 2
            fillMode: Image.PreserveAspectCrop
            visible: selectPhoto.source.length > 0
            source: selectPhoto.source.length > 0 ? "data:image/jpeg;base64," + selectPhoto.source : ""
        }

        Image {
            anchors.centerIn: parent
            width: 64
            height: 64
            sourceSize: Qt.size(64, 64)
            visible: selectPhoto.source.length === 0
            source: "../../Images/Icons/Grey/avatar_male.svg"
        }

        MouseArea {
            objectName: "takePhoto"
            anchors.fill: parent
            onClicked: selectPhoto.take()
        }

        Icon {
            objectName: "clearPhoto"
            visible: selectPhoto.source.length > 0
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 4
            width: 16
            height: 16
            source: "../../Images/Icons/Grey/delete.svg"
            color: JBase.ColorGrey
            MouseArea { anchors.fill: parent; onClicked: selectPhoto.clear() }
        }
    }
}
