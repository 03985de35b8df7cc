import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A rights profile of the server: its icon and its name.
DeviceRow {
    tag: "Profiles"
    iconSize: 23
    hasDescription: false
    iconSource: "Images/Icons/Sections/Profiles.svg"
    iconColor: JBase.ColorGrey
}
