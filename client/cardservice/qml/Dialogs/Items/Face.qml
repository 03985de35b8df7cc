import QtQuick 2.12
import Tessarin.ImageView 1.0
import "../Controls"

// The record editor of a face identifier: the body is the face image.
AuthenticatorRecord {
    id: faceEditor

    property string face: ""

    kind: 6
    saveEnable: face.length > 0

    function body() {
        return face;
    }

    onLoaded: {
        face = isNew ? "" : String(object.view("body"));
        __image.setSource(face);
    }

    CImageView { id: __image; objectName: "face"; width: 120; height: 160 }
}
