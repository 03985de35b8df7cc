import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// A device model in the sample picker: the controller icon in grey and the
// model's name.
DeviceRow {
    tag: "SkudSamples"
    iconSize: 20
    hasDescription: false
    iconSource: "Images/Icons/White/Controllers.svg"
    iconColor: JBase.ColorGrey
}
