import QtQuick 2.12
import "../Common"

// A work area of the owner: worked in, or restricted.
AreaRecordRow {
    liftFunction: "removeWorkAreasRestrictions(params)"
    editorModel: "workAreasModel"
    iconSource: restricted ? "../../Images/Icons/Red/Unwork.svg" : "../../Images/Icons/Green/Work.svg"
}
