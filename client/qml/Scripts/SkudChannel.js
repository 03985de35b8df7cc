.pragma library

// What the access channel editor reads from and writes to a channel record.

// Attendance regimes by code.
var Regimes = { 0: "Default", 1: "RFID", 3: "Fingerprint", 6: "Face", 13: "RFID + fingerprint",
                15: "RFID + password", 16: "RFID + face", 36: "Fingerprint + face",
                136: "RFID + fingerprint + face" };

var LockTypes = { 1: ["Mechanical", "../../Images/Icons/White/Mechanism.svg"],
                  2: ["Magnetic", "../../Images/Icons/White/Magnet.svg"],
                  3: ["Turnstile", "../../Images/Icons/White/Turnstile.svg"],
                  4: ["Barrier", "../../Images/Icons/Sections/ParkingDevices.svg"] };

// The regimes a controller supports, from its comma-separated codes: codes
// without a text are skipped.
function attendanceEntries(text) {
    var entries = [];
    var parts = String(text === undefined || text === null ? "" : text).split(",");
    for (var i = 0; i < parts.length; ++i) {
        var part = parts[i].trim();
        if (part === "")
            continue;
        var code = Number(part);
        if (isNaN(code) || Regimes[code] === undefined)
            continue;
        entries.push({ "itemView": Regimes[code], "itemIcon": "../../Images/Icons/White/True.svg", "itemValue": code });
    }
    return entries;
}

// The lock type codes a controller allows: a JSON array; an empty text, or
// one that is no JSON array, allows the mechanical lock only.
function allowedLockTypes(text) {
    var source = text === undefined || text === null ? "" : String(text).trim();
    if (source === "")
        return [1];
    var parsed;
    try {
        parsed = JSON.parse(source);
    } catch (e) {
        return [1];
    }
    if (!Array.isArray(parsed))
        return [1];
    return parsed.map(function(code) { return Number(code); });
}

// The offered lock types: codes 1 to 4 only, the mechanical lock when none.
function lockTypeEntries(codes) {
    var entries = [];
    for (var i = 0; i < codes.length; ++i) {
        var type = LockTypes[codes[i]];
        if (type)
            entries.push({ "itemView": type[0], "itemIcon": type[1], "itemValue": codes[i] });
    }
    if (entries.length === 0)
        entries.push({ "itemView": LockTypes[1][0], "itemIcon": LockTypes[1][1], "itemValue": 1 });
    return entries;
}

// A stored lock type outside the allowed codes becomes the first of them.
function checkedLockType(stored, codes) {
    if (codes.indexOf(stored) >= 0)
        return stored;
    return codes.length > 0 ? codes[0] : 0;
}

function asBool(value) {
    if (value === true || value === false)
        return value;
    if (value === undefined || value === null)
        return false;
    var text = String(value).toLowerCase();
    return text !== "" && text !== "0" && text !== "false";
}
