import QtQuick 2.12

// A day cell of a duty's table: as `Day`, with empty times where the day has
// no period and a plain background on the middle rows.
Day {
    duty: true
}
