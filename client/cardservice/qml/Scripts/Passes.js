.pragma library

// Pass templates and rows of the pass and route lists.

var TypeLength = 1;
var TypePeriod = 2;

// The settings object of a template cell, or null when its text is no JSON object.
function settings(text) {
    if (typeof text !== "string" || text.trim().length === 0)
        return null;
    try {
        var value = JSON.parse(text);
        return value && typeof value === "object" && !Array.isArray(value) ? value : null;
    } catch (e) {
        return null;
    }
}

function __two(value) {
    return value < 10 ? "0" + value : String(value);
}

// "hh:mm" typed into a template time: hours above 24 become 24, minutes above
// 59 become 59, single digits get a leading 0.
function normalizedTime(text) {
    var parts = String(text).split(":");
    var hours = parseInt(parts[0], 10);
    var minutes = parseInt(parts.length > 1 ? parts[1] : "0", 10);
    hours = isNaN(hours) || hours < 0 ? 0 : Math.min(hours, 24);
    minutes = isNaN(minutes) || minutes < 0 ? 0 : Math.min(minutes, 59);
    return __two(hours) + ":" + __two(minutes);
}

// The description of a template cell; `tr` translates the unit "days".
function description(value, tr) {
    if (!value)
        return "";
    var length = parseInt(value.length, 10) || 0;
    if (value.type === TypePeriod)
        return length + " " + tr("days") + " " + value.start + " - " + value.end;
    return Math.floor(length / 60) + " ч. " + (length % 60) + " мин.";
}

function __atTime(day, time) {
    var parts = String(time).split(":");
    var moment = new Date(day.getFullYear(), day.getMonth(), day.getDate());
    moment.setHours(parseInt(parts[0], 10) || 0, parseInt(parts[1], 10) || 0, 0, 0);
    return moment;
}

// The start and end a template gives at `now`, and its route (0 without one).
function applied(value, now) {
    var length = parseInt(value.length, 10) || 0;
    var result = { "rout": parseInt(value.rout, 10) || 0, "routName": value.rout_name ? String(value.rout_name) : "" };
    if (value.type === TypePeriod) {
        result.start = __atTime(now, value.start);
        var last = new Date(now.getFullYear(), now.getMonth(), now.getDate() + Math.max(length - 1, 0));
        result.end = __atTime(last, value.end);
    } else {
        result.start = new Date(now.getTime());
        result.end = new Date(now.getTime() + length * 60000);
    }
    return result;
}

// A name cut to `limit` characters ends in "...".
function shortened(text, limit) {
    text = String(text);
    return text.length > limit ? text.substring(0, Math.max(limit - 3, 1)) + "..." : text;
}

// The state of a pass row: "archive", "passing", "active" or "".
function passState(archive, passing, active) {
    if (archive)
        return "archive";
    if (passing)
        return "passing";
    return active ? "active" : "";
}

// The icon of a route item: a card collector for role 2, a turnstile when
// the fifth flag character is "1", a door otherwise (also for shorter flags).
function itemIcon(flags, role) {
    if (role === 2)
        return "../../Images/Icons/White/rfid_card.svg";
    var text = flags ? String(flags) : "";
    return text.length > 4 && text.charAt(4) === "1" ? "../../Images/Icons/White/Turnstile.svg"
                                                     : "../../Images/Icons/White/Door.svg";
}
