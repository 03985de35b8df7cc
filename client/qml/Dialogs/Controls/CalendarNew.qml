import QtQuick 2.12

// The month calendar that marks the days given in `availableDays`.
CalendarAdvinced {
    property var availableDays: []

    __cellStyle: 1
    __available: availableDays
}
