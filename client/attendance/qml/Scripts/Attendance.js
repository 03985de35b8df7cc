.pragma library
// The rules of the timesheet, production calendar and work accounting pages:
// the day selection of the timesheet, the calendar's day colours, and the
// settings, codes and rule uses that the rule editors and the master write.

function __two(value) {
    return value < 10 ? "0" + value : String(value);
}

// Timesheet selection. `labels` is the width of the three label columns
// (340 as laid out), `x` the mouse's x in the table's content.
function dayAt(x, labels) {
    return Math.floor((x - labels) / 35) + 1;
}

// The frame over days `start` .. `end`.
function frameWidth(start, end) {
    return 47 + 35 * (end - start);
}

function frameX(labels, day, scrollX) {
    return labels + 35 * (day - 1) - 8 - scrollX;
}

// The frame's y under the header (45) in rows of 35, with the part of the
// first visible row that is scrolled away; `scrollY` is the table's vertical
// offset, -45 while it is not scrolled.
function frameY(row, scrollY) {
    var offset = scrollY + 45;
    var firstRow = Math.floor(offset / 35);
    var cut = offset - firstRow * 35;
    return 38 + 35 * (row - firstRow) - cut;
}

// A drag from `start` to the day under the mouse: the new end, or -1 when
// the drag went back before the start.
function dragEnd(start, day) {
    return day < start ? -1 : day;
}

// The caption of the selected days from their reason names: each name once
// (compared in lower case), further ones in lower case after ", ", cut to
// 5 characters a day.
function selectionCaption(names) {
    var caption = "";
    for (var i = 0; i < names.length; ++i) {
        var name = names[i] === undefined || names[i] === null ? "" : String(names[i]);
        if (i === 0) {
            caption = name;
            continue;
        }
        if (caption.toLowerCase().indexOf(name.toLowerCase()) >= 0)
            continue;
        caption += ", " + name.toLowerCase();
    }
    var days = names.length;
    if (caption.length > 5 * days)
        caption = caption.substring(0, 5 * days - 2) + "...";
    return caption;
}

// "dd.MM" of one day, "dd.MM - dd.MM" of two, "dd.MM.yyyy - dd.MM.yyyy" of more.
function selectionDescription(start, end, month, year) {
    var first = __two(start) + "." + __two(month);
    if (end <= start)
        return first;
    var last = __two(end) + "." + __two(month);
    if (end - start === 1)
        return first + " - " + last;
    return first + "." + year + " - " + last + "." + year;
}

// Production calendar: the indicator of a listed day (`entry` null: an
// ordinary day, transparent). `weekday` is 0 for Sunday to 6 for Saturday.
function calendarColor(entry, weekday) {
    if (!entry)
        return "transparent";
    if (entry.manual)
        return entry.reduced ? "#AED581" : "#81C784";
    if (entry.reduced)
        return "#FFB74D";
    return weekday === 0 || weekday === 6 ? "#FFAB91" : "#FF8A64";
}

// A listed day set by the server is not edited by hand.
function calendarEditable(entry) {
    return !entry || entry.manual === true;
}

// The season colour of a month row (1 .. 12).
function seasonColor(month) {
    if (month === 12 || month <= 2)
        return "#81D5FA";
    if (month <= 5)
        return "#C5E1A5";
    if (month <= 8)
        return "#FFAB91";
    return "#FFE082";
}

// The days of a month (1 .. 12) of a year: 33 less the day of the 33rd.
function daysInMonth(month, year) {
    return 33 - new Date(year, month - 1, 33).getDate();
}

// Work accounting rules. The type and settings of a stored rule: a type
// outside 1 .. 3 is 1 with {"length": 0}; settings that are no JSON are the
// type's default.
function ruleSettings(type, text) {
    type = Number(type);
    if (!(type >= 1 && type <= 3))
        return { type: 1, settings: { length: 0 } };
    var parsed = null;
    try {
        parsed = JSON.parse(String(text));
    } catch (e) {
        parsed = null;
    }
    return { type: type, settings: normalSettings(type, parsed) };
}

function normalSettings(type, settings) {
    if (Number(type) === 3) {
        if (!Array.isArray(settings) || settings.length === 0)
            return [{ start: "00:00", end: "00:00" }];
        return settings.slice(0, 8);
    }
    if (!settings || typeof settings !== "object" || Array.isArray(settings) || !Number(settings.length))
        return { length: 0 };
    return { length: Number(settings.length) };
}

// The default settings of a type chosen on the switch.
function defaultSettings(type) {
    return Number(type) === 3 ? [{ start: "00:00", end: "00:00" }] : { length: 0 };
}

// A typed "hh:mm": short parts are "00", hours above 24 are 24, minutes above 59 are 59.
function normalTime(text) {
    var parts = String(text).split(":");
    var hours = parts[0] === undefined ? "" : parts[0];
    var minutes = parts[1] === undefined ? "" : parts[1];
    hours = hours.length < 2 ? "00" : hours;
    minutes = minutes.length < 2 ? "00" : minutes;
    var h = parseInt(hours, 10);
    var m = parseInt(minutes, 10);
    h = isNaN(h) ? 0 : Math.min(h, 24);
    m = isNaN(m) ? 0 : Math.min(m, 59);
    return __two(h) + ":" + __two(m);
}

function appendInterval(intervals) {
    var result = intervals.slice();
    if (result.length < 8)
        result.push({ start: "00:00", end: "00:00" });
    return result;
}

function removeInterval(intervals) {
    var result = intervals.slice();
    if (result.length > 1)
        result.pop();
    return result;
}

// The code a rule is written with: the typed code in capitals, or the first
// character of the trimmed name.
function ruleCode(code, name) {
    var typed = String(code === undefined || code === null ? "" : code).toUpperCase();
    if (typed !== "")
        return typed;
    return String(name).trim().substring(0, 1).toUpperCase();
}

function ruleColor(color) {
    return color === undefined || color === null || String(color) === "" ? "#7A909D" : String(color);
}

function ruleType(value) {
    value = Number(value);
    return value === 1 || value === 2 || value === 3 ? value : 2;
}

// The local date year, month (1 .. 12), day at midnight.
function createDate(day, month, year) {
    return new Date(Number(year), Number(month) - 1, Number(day), 0, 0, 0, 0);
}

// The rule uses the master writes: one a day from the start day of the
// month to the end day (none when the end is before the start).
function ruleUses(startDay, endDay, month, year, person, rule) {
    var records = [];
    for (var day = Number(startDay); day <= Number(endDay); ++day) {
        var date = createDate(day, month, year);
        var text = date.getFullYear() + "-" + __two(date.getMonth() + 1) + "-" + __two(date.getDate());
        records.push({ ":day": text, ":person": person, ":rule": rule });
    }
    return records;
}

// A regime violation rule as it is written: a number only while its switch
// is "Yes" (1), the transit time only with "Remote entrance".
function regimParams(rule) {
    function flag(value) { return value === 1 ? 1 : 0; }
    function number(on, value) { return on === 1 ? Number(value) : 0; }
    return {
        ":name": rule.name,
        ":detail": rule.detail,
        ":enable": rule.enable,
        ":remote_entrance": flag(rule.remoteEntrance),
        ":transit_timeout": number(rule.remoteEntrance, rule.transitTimeout),
        ":enable_late": flag(rule.enableLate),
        ":late": number(rule.enableLate, rule.late),
        ":enable_delay": flag(rule.enableDelay),
        ":delay": number(rule.enableDelay, rule.delay),
        ":enable_delay_summary": flag(rule.enableDelaySummary),
        ":delay_summary": number(rule.enableDelaySummary, rule.delaySummary),
        ":enable_arrival": flag(rule.enableArrival),
        ":arrival": number(rule.enableArrival, rule.arrival),
        ":enable_departure": flag(rule.enableDeparture),
        ":departure": number(rule.enableDeparture, rule.departure)
    };
}
