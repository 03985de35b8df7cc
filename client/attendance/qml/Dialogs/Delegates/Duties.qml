import QtQuick 2.12

// The row of a duty: as a schedule's, with the duties' icon.
Schedules {
    iconSource: "../../Images/Icons/Sections/Duties.svg"
}
