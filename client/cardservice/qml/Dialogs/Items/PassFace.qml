import QtQuick 2.12
import Tessarin.ImageView 1.0
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The dialog of the face identifier of a pass: the pass name and photo of
// the dialog parameters, saved as the identifier with the pass's face
// template, and its delete.
Item {
    id: passFace

    readonly property int identifierId: typeof uid !== "undefined" ? Number(uid) : 0
    readonly property int identifierServer: typeof server !== "undefined" ? Number(server) : 0
    readonly property var dialogParams: typeof params !== "undefined" && params ? params : ({})
    readonly property string face: dialogParams["face"] ? String(dialogParams["face"]) : ""
    property var list: null

    signal closed()

    width: 360
    height: 300

    Component.onCompleted: {
        if (provider)
            list = provider.createList("SkudPassesAuthenticators", identifierServer, { ":pass": dialogParams["pass"] || 0 });
        __photo.setSource(dialogParams["pass_photo"] ? String(dialogParams["pass_photo"]) : "");
    }
    Component.onDestruction: JBase.deleteObject(list)

    function save() {
        if (!list || face.length === 0)
            return;
        var fields = { ":pass": dialogParams["pass"] || 0, ":type": 6, ":body": face, ":rfidType": 0 };
        if (identifierId > 0) {
            fields[":id"] = identifierId;
            list.updateRecord(fields, identifierServer);
        } else {
            list.insertRecord(fields, identifierServer);
        }
        closed();
    }

    function remove() {
        if (list && identifierId > 0)
            list.deleteRecord({ ":id": identifierId }, identifierServer);
        closed();
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        Text { objectName: "passName"; text: passFace.dialogParams["pass_name"] || ""; font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
        CImageView { id: __photo; objectName: "passPhoto"; width: 120; height: 160 }
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 12
        SlideButton {
            objectName: "delete"
            width: 110
            height: 34
            Component.onCompleted: setEnable(passFace.identifierId > 0)
            onClicked: passFace.remove()
        }
        MainButton {
            objectName: "save"
            marker: QT_TR_NOOP("SAVE ITEM")
            timerEnable: false
            isEnable: passFace.face.length > 0
            onClicked: passFace.save()
        }
    }
}
