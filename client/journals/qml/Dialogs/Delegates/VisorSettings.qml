import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A visor: the visor picture, its name and, below it, its description.
DeviceRow {
    tag: "VisorSettings"
    iconSource: "Images/Icons/Grey/visor.svg"
    iconColor: JBase.ColorCaption
    descriptionColor: "#666666"
}
