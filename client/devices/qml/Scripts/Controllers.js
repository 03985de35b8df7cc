.pragma library
.import "Connectors.js" as JConnectors

// What the controller editor and the controller rows read from a controller:
// the row colour, the attendance authenticators it allows and which zone
// pickers its pass directions call for.

// A controller row is coloured as a connection row: enabled, then on line.
function stateColor(flags) {
    return JConnectors.stateColor(flags);
}

// Attendance authenticator codes and their texts.
var Attendances = [
    [0, QT_TRANSLATE_NOOP("Controllers", "Default")],
    [1, QT_TRANSLATE_NOOP("Controllers", "RFID")],
    [3, QT_TRANSLATE_NOOP("Controllers", "Fingerprint")],
    [13, QT_TRANSLATE_NOOP("Controllers", "RFID + fingerprint")],
    [16, QT_TRANSLATE_NOOP("Controllers", "RFID + password")]
];

function attendanceText(code) {
    for (var i = 0; i < Attendances.length; ++i)
        if (Attendances[i][0] === code)
            return Attendances[i][1];
    return "";
}

// The allowed codes of a comma-separated text, in its order; empty pieces
// and codes without a text are left out.
function allowedAttendances(text) {
    var codes = [];
    var pieces = text === undefined || text === null ? [] : String(text).split(",");
    for (var i = 0; i < pieces.length; ++i) {
        var piece = pieces[i].trim();
        if (piece === "" || !/^[0-9]+$/.test(piece))
            continue;
        var code = Number(piece);
        if (attendanceText(code) !== "")
            codes.push(code);
    }
    return codes;
}

// The entry picker: both directions, or one chosen as entry; the exit picker
// likewise.
function entryZoneShown(orientations, direction) {
    return orientations === 2 || (orientations === 1 && direction === 1);
}

function exitZoneShown(orientations, direction) {
    return orientations === 2 || (orientations === 1 && direction === 2);
}
