import QtQuick 2.12
import QtGraphicalEffects 1.0
import Tessarin.ImageView 1.0

// A person's photo with three buttons: take it with the camera, choose a
// file (both go through the server's face check) and remove it. The hosting
// editor saves `picture` and `authenticator`.
Item {
    id: control

    property int gender: 1
    property string picture: ""
    property string authenticator: ""
    property alias imageView: imageView

    signal changed()
    signal cleared()

    width: 250
    height: 220

    function getSource() {
        return gender === 2 ? "../../Images/Icons/Grey/avatar_female.svg" : "../../Images/Icons/Grey/avatar_male.svg";
    }
    function updatePicture() {
        imageView.setEmpty(getSource());
    }
    function setPicture(value) {
        if (value !== "")
            imageView.setImage(value);
    }
    function setSource(value) {
        if (value !== "")
            imageView.updateSourceFromString(value);
    }
    function setServer(value) {
        if (value !== 0)
            imageView.setServer(value);
    }
    function setOwner(value) {
        imageView.setOwner(value);
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 4
        color: "#fafafa"
        border.width: 1
        border.color: "#c2c4cf"
    }
    DropShadow {
        anchors.fill: frame
        source: frame
        radius: 8
        samples: 16
        color: "#1c000000"
    }

    CImageView {
        id: imageView
        objectName: "imageView"
        anchors.fill: parent
        anchors.margins: 1
        onChanged: {
            control.picture = imageView.source();
            control.authenticator = imageView.comment();
            var editor = control.parent ? control.parent.parent : null;
            if (editor && typeof editor.changed === "function")
                editor.changed();
        }
    }

    Rectangle {
        id: panel
        objectName: "buttonPanel"
        width: 90
        height: 30
        anchors.top: parent.top
        anchors.topMargin: 5
        anchors.horizontalCenter: parent.horizontalCenter
        radius: 4
        color: "#fafafa"
        border.width: 1
        border.color: "#E6E6E6"

        Row {
            anchors.centerIn: parent
            Button {
                objectName: "cameraButton"
                width: 22
                height: 22
                buttonImage: "../../Images/Icons/Controls/Camera.svg"
                onClicked: provider.openCameraDialog(imageView)
            }
            Rectangle { width: 1; height: 22; color: "#E6E6E6" }
            Button {
                objectName: "selectButton"
                width: 22
                height: 22
                buttonImage: "../../Images/Icons/Controls/select.svg"
                onClicked: imageView.selectSource()
            }
            Rectangle { width: 1; height: 22; color: "#E6E6E6" }
            Button {
                objectName: "clearButton"
                width: 22
                height: 22
                buttonImage: "../../Images/Icons/Controls/clear.svg"
                onClicked: {
                    imageView.clear();
                    control.picture = "";
                    control.authenticator = "";
                    control.cleared();
                }
            }
        }
    }
    DropShadow {
        anchors.fill: panel
        source: panel
        radius: 6
        samples: 12
        color: "#1c000000"
    }

    Component.onCompleted: updatePicture()
}
