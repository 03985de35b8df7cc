import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The car of a pass in the recognition integration, in its first form: an empty place that the
// pass car pop-up of the access rights fills.
Item {
    id: popupPassCar
    objectName: "popupPassCar"
    width: 270
    height: 120
    Text { anchors.centerIn: parent; text: qsTr("Car settings are not available"); font.pixelSize: 12; color: JBase.ColorDescription }
}
