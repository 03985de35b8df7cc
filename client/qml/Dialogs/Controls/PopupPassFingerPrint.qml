import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The fingerprint identifier of a pass, in its first form: an empty place that the
// fingerprint pop-up of the peripherals fills.
Item {
    id: popupPassFingerPrint
    objectName: "popupPassFingerPrint"
    width: 270
    height: 120
    Text { anchors.centerIn: parent; text: qsTr("Fingerprint reading is not available"); font.pixelSize: 12; color: JBase.ColorDescription }
}
