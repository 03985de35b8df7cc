import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The fingerprint identifier of a person's cell, in its first form: the
// record's period and active flag. Enrolling templates through the
// fingerprint program comes with the fingerprint pop-up of the peripherals.
AuthenticatorPopup {
    id: popupFingerPrint

    property var fingers: []

    kind: 3
    saveEnable: existing

    function body() {
        return existing ? String(list.value(__item.row, "body")) : "";
    }

    Text { text: qsTr("Fingerprint templates are enrolled with the reader program"); width: parent ? parent.width : 200; wrapMode: Text.WordWrap; font.pixelSize: 12; color: JBase.ColorDescription }
}
