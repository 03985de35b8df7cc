import QtQuick 2.12
import Tessarin.ImageView 1.0
import "../../Scripts/Base.js" as JBase

// The face identifier of a person: the person's photo, saved as the face
// record with the person's face image. The editor gives `personPhoto` and
// `personFace`.
AuthenticatorPopup {
    id: popupFace

    kind: 6

    function body() {
        return personFace;
    }

    CImageView {
        id: __photo
        objectName: "facePhoto"
        width: 120
        height: 160
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        Component.onCompleted: setSource(personPhoto)
    }
}
