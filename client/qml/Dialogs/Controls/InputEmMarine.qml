import QtQuick 2.12
import "."

// The card number input of the card editor, in its first form: a text field
// ("Enter RFID code") that the reader input of the peripherals replaces.
TextEdit {
    id: inputEmMarine
    objectName: "inputEmMarine"
    label: qsTr("Enter RFID code")
    labelWidth: 120
}
