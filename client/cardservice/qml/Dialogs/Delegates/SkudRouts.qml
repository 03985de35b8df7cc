import QtQuick 2.12

// The row of a route: the route icon and the record's name, with the
// schedule row's loader.
Schedules {
    iconSource: "../../Images/Icons/Sections/SkudRouts.svg"
}
