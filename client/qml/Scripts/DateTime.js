.pragma library
// The rules of the date and time fields: typed dates and times brought into
// range, the month grid of the calendars, the digit-by-digit timestamp field.

function __two(value) {
    return value < 10 ? "0" + value : String(value);
}

function __number(text) {
    var value = parseInt(text, 10);
    return isNaN(value) ? 0 : value;
}

function __clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
}

// Days of a month (1-12) of a year.
function daysInMonth(month, year) {
    return new Date(year, month, 0).getDate();
}

// "d.m.yyyy" with the month in 1-12, a year below 1000 taken as `currentYear`
// and the day in 1 .. days of that month.
function validateDate(text, currentYear) {
    var parts = String(text).split(".");
    var month = __clamp(__number(parts[1]), 1, 12);
    var year = __number(parts[2]);
    if (year < 1000)
        year = currentYear;
    var day = __clamp(__number(parts[0]), 1, daysInMonth(month, year));
    return __two(day) + "." + __two(month) + "." + year;
}

// "h:m:s" with hours 0-23, minutes and seconds 0-59, two digits each.
function validateTimeString(text) {
    var parts = String(text).split(":");
    return __two(__clamp(__number(parts[0]), 0, 23)) + ":"
        + __two(__clamp(__number(parts[1]), 0, 59)) + ":"
        + __two(__clamp(__number(parts[2]), 0, 59));
}

// "HH:MM" of a short time field: a part of fewer than two characters counts as
// "00"; hours up to `maxHours` (24 for a plain field), minutes up to 59.
function validateShortTime(text, maxHours, overflowHours) {
    var parts = String(text).split(":");
    var hoursText = parts[0] || "";
    var minutesText = parts[1] || "";
    var hours = hoursText.length < 2 ? 0 : __number(hoursText);
    var minutes = minutesText.length < 2 ? 0 : __number(minutesText);
    if (hours > maxHours)
        hours = overflowHours === undefined ? maxHours : overflowHours;
    return __two(Math.max(hours, 0)) + ":" + __two(__clamp(minutes, 0, 59));
}

// The first day shown by a month grid: the Monday on or before the first of
// the month (1-12).
function gridStart(month, year) {
    var first = new Date(year, month - 1, 1);
    var weekday = (first.getDay() + 6) % 7;
    return new Date(year, month - 1, 1 - weekday);
}

// The 42 days of a month grid, six weeks from Monday.
function gridDays(month, year) {
    var start = gridStart(month, year);
    var days = [];
    for (var i = 0; i < 42; ++i)
        days.push(new Date(start.getFullYear(), start.getMonth(), start.getDate() + i));
    return days;
}

function sameDay(a, b) {
    return !!a && !!b && a.getDate() === b.getDate() && a.getMonth() === b.getMonth()
        && a.getFullYear() === b.getFullYear();
}

// Separator positions of "dd.MM.yyyy hh:mm:ss".
function isSeparator(position) {
    return position === 2 || position === 5 || position === 10 || position === 13 || position === 16;
}

function __replacePart(text, start, width, value) {
    var shown = String(value);
    while (shown.length < width)
        shown = "0" + shown;
    return text.substring(0, start) + shown + text.substring(start + width);
}

// Corrects the part of a timestamp text that holds `position`; the other parts
// stay as they are.
function correctPart(text, position) {
    if (position <= 1) {
        var month = __clamp(__number(text.substr(3, 2)), 1, 12);
        var year = __number(text.substr(6, 4));
        var day = __clamp(__number(text.substr(0, 2)), 1, 31);
        return __replacePart(text, 0, 2, Math.min(day, daysInMonth(month, year)));
    }
    if (position <= 4)
        return __replacePart(text, 3, 2, __clamp(__number(text.substr(3, 2)), 1, 12));
    if (position <= 9)
        return __replacePart(text, 6, 4, Math.max(__number(text.substr(6, 4)), 2000));
    if (position <= 12)
        return __replacePart(text, 11, 2, __clamp(__number(text.substr(11, 2)), 0, 23));
    if (position <= 15)
        return __replacePart(text, 14, 2, __clamp(__number(text.substr(14, 2)), 0, 59));
    return __replacePart(text, 17, 2, __clamp(__number(text.substr(17, 2)), 0, 59));
}

// A digit typed at `cursor` of a timestamp text of `length` characters (10 or
// 19): {text, cursor}.
function typeDigit(text, cursor, digit, length) {
    if (cursor >= length)
        return { text: text, cursor: cursor };
    if (isSeparator(cursor))
        ++cursor;
    var changed = text.substring(0, cursor) + digit + text.substring(cursor + 1);
    changed = correctPart(changed, cursor).substring(0, length);
    cursor = Math.min(cursor + 1, changed.length);
    if (isSeparator(cursor))
        cursor = Math.min(cursor + 1, changed.length);
    return { text: changed, cursor: cursor };
}

// Backspace at `cursor`: the character before it becomes "0".
function eraseDigit(text, cursor, length) {
    if (cursor <= 0)
        return { text: text, cursor: cursor };
    --cursor;
    if (isSeparator(cursor))
        --cursor;
    var changed = text.substring(0, cursor) + "0" + text.substring(cursor + 1);
    return { text: correctPart(changed, cursor).substring(0, length), cursor: cursor };
}

// Start of palette cell i (from 1) of a row or column in a pop-up of `size`.
function paletteOffset(index, size) {
    return 4 * index + (size - 20) / 4 * (index - 1);
}
