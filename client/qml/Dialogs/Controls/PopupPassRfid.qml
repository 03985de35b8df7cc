import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The card identifier of a pass, in its first form: an empty place that the
// card pop-up of the peripherals fills.
Item {
    id: popupPassRfid
    objectName: "popupPassRfid"
    width: 270
    height: 120
    Text { anchors.centerIn: parent; text: qsTr("Card reading is not available"); font.pixelSize: 12; color: JBase.ColorDescription }
}
