import QtQuick 2.12
import "../Common"

// An own area of the owner, its figure red while restricted.
AreaRecordRow {
    liftFunction: "removeOwnAreasRestrictions(params)"
    editorModel: "ownAreasModel"
    iconSource: "../../Images/Icons/White/male.svg"
    iconColor: restricted ? "#B8623D" : "#6BC57F"
}
