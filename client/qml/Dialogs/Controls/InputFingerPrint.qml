import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The fingerprint value of the fingerprint editor, in its first form: the
// state line over the value; the state images come with the peripherals.
Item {
    id: inputFingerPrint
    objectName: "inputFingerPrint"

    property string value: ""
    property string message: ""

    width: 300
    height: 40

    Text {
        objectName: "fingerState"
        anchors.fill: parent
        wrapMode: Text.WordWrap
        text: inputFingerPrint.message.length > 0 ? inputFingerPrint.message
              : inputFingerPrint.value.length > 0 ? qsTr("Fingerprint template is received")
                                                  : qsTr("Fingerprint template is empty...")
        font.pixelSize: 12
        color: JBase.ColorDescription
    }
}
