.pragma library

// Reading a channel's cell usage list ("CellsUsing": "cell", "type",
// "using", "usingid", "description").

function __rows(list) { return list && typeof list.rowCount === "function" ? list.rowCount() : 0; }
function __number(value) { var n = Number(value); return isNaN(n) ? 0 : n; }

// Used cells of a type: each cell counts with its last record.
function count(list, type) {
    var slots = [0, 0, 0, 0, 0, 0];
    for (var row = 0; row < __rows(list); ++row) {
        if (__number(list.value(row, "type")) !== type)
            continue;
        var cell = __number(list.value(row, "cell"));
        if (cell >= 1 && cell <= 6)
            slots[cell - 1] = __number(list.value(row, "using"));
    }
    return slots.reduce(function(a, b) { return a + b; }, 0);
}

// The usage id of that cell's record that is in use, 0 when none.
function usageId(list, type, cell) {
    for (var row = 0; row < __rows(list); ++row) {
        if (__number(list.value(row, "type")) === type && __number(list.value(row, "cell")) === cell
                && __number(list.value(row, "using")) === 1)
            return __number(list.value(row, "usingid"));
    }
    return 0;
}

function __first(list, type, cell) {
    for (var row = 0; row < __rows(list); ++row) {
        if (__number(list.value(row, "type")) === type && __number(list.value(row, "cell")) === cell)
            return row;
    }
    return -1;
}

// A field of that cell's first record, or the default.
function value(list, type, cell, field, fallback) {
    var row = __first(list, type, cell);
    return row < 0 ? fallback : list.value(row, field);
}

function view(list, type, cell, field, fallback) {
    var row = __first(list, type, cell);
    return row < 0 ? fallback : list.view(row, field);
}

// The start page: the first enabled type of keys, BLE, fingerprints and
// passwords; the keys page when none is.
function startPage(keys, ble, fingers, passwords) {
    if (keys) return 0;
    if (ble) return 1;
    if (fingers) return 2;
    if (passwords) return 4;
    return 0;
}

function asUsed(value) {
    if (value === true || value === false)
        return value;
    return __number(value) !== 0;
}
