import QtQuick 2.12

// The page of a duty: the schedule page with the duty's fields.
Schedules {
    isDuty: true
}
