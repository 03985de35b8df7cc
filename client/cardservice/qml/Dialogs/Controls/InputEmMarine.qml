import QtQuick 2.12
import "."

// The card number input of the card editors: the number shown as "Default"
// (vendor and code), "Decimal" or "Hex", typed or read from the desktop
// reader. `value` is the number in hexadecimal.
RfidEdit {
    id: inputEmMarine
    objectName: "inputEmMarine"
    format: 0
    withDefault: true
    reverseRead: true
    label: qsTr("Enter RFID code")
    labelWidth: 120
}
