import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// An operator account of the server: its icon, its login and its
// description.
DeviceRow {
    tag: "Users"
    iconSize: 23
    descriptionSize: 9
    iconSource: "Images/Icons/White/Users.svg"
    iconColor: JBase.ColorGrey
}
