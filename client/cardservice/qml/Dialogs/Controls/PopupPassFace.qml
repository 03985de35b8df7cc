import QtQuick 2.12
import Tessarin.ImageView 1.0
import "../../Scripts/Base.js" as JBase

// The face identifier of a pass: the pass photo; "SAVE ITEM" writes the face
// template as the identifier's body (an insert for a cell without one, else
// an update); the delete button removes an existing identifier. The pass
// editor gives `listIdentity`, `passId`, `passFace`, `passPhoto`,
// `objectServer`, `identifiers` and `popup`.
Rectangle {
    id: popupPassFace
    objectName: "popupPassFace"

    readonly property var cell: identifiers.currentItem
    readonly property bool existing: cell !== null && cell.objectId > 0
    readonly property bool saveEnable: passFace.length > 0 && cell !== null

    width: 300
    height: 260
    color: JBase.ColorWhite
    radius: 4
    border.color: JBase.ColorBorder

    function save() {
        if (!saveEnable)
            return false;
        var fields = { ":pass": passId, ":type": 6, ":body": passFace, ":rfidType": 0 };
        if (existing) {
            fields[":id"] = cell.objectId;
            listIdentity.updateRecord(fields, objectServer);
        } else {
            listIdentity.insertRecord(fields, objectServer);
        }
        popup.hide();
        return true;
    }

    function remove() {
        if (!existing)
            return;
        listIdentity.deleteRecord({ ":id": cell.objectId }, objectServer);
        popup.hide();
    }

    CImageView {
        id: __photo
        objectName: "passPhoto"
        x: 90
        y: 14
        width: 120
        height: 160
        Component.onCompleted: setSource(passPhoto)
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        SlideButton {
            objectName: "delete"
            width: 110
            height: 34
            Component.onCompleted: setEnable(popupPassFace.existing)
            onClicked: popupPassFace.remove()
        }
        MainButton {
            objectName: "save"
            marker: QT_TR_NOOP("SAVE ITEM")
            timerEnable: false
            isEnable: popupPassFace.saveEnable
            onClicked: popupPassFace.save()
        }
    }
}
