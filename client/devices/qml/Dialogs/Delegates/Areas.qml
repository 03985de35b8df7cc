import QtQuick 2.12
import "../../Scripts/Areas.js" as JAreas
import "../../Scripts/Base.js" as JBase
import "../Common"

// An area: the picture of its type in grey, and its name.
DeviceRow {
    tag: "Areas"
    iconSize: 20
    hasDescription: false
    iconSource: JAreas.typeIcon(flags).replace("../../", "")
    iconColor: JBase.ColorGrey
}
