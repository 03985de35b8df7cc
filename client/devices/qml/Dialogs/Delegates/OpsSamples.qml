import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// An alarm panel model in the sample picker: the controller icon in grey and
// the model's name.
DeviceRow {
    tag: "OpsSamples"
    iconSize: 20
    hasDescription: false
    iconSource: "Images/Icons/Sections/Controllers.svg"
    iconColor: JBase.ColorGrey
}
