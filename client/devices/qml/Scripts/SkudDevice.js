.pragma library

// The rules of the access-control device editor that do not depend on its
// controls: time zones, card format, readers numbering, the intercom number
// plan and the texts the device record keeps as JSON.

// Value and label of the 34 time zones, in the order of the list.
var TimeZones = [
    ["+00:00", QT_TRANSLATE_NOOP("SkudDevices", "Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London")],
    ["+01:00", QT_TRANSLATE_NOOP("SkudDevices", "Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna")],
    ["+02:00", QT_TRANSLATE_NOOP("SkudDevices", "Helsinki, Kyiv, Riga, Vilnius, Jerusalem, Minsk")],
    ["+03:00", QT_TRANSLATE_NOOP("SkudDevices", "Moscow, St. Petersburg, Volgograd, Baghdad, Tehran")],
    ["+04:00", QT_TRANSLATE_NOOP("SkudDevices", "Baku, Yerevan, Port Louis")],
    ["+04:30", QT_TRANSLATE_NOOP("SkudDevices", "Kabul")],
    ["+05:00", QT_TRANSLATE_NOOP("SkudDevices", "Ekaterinburg, Islamabad, Karachi, Tashkent")],
    ["+05:30", QT_TRANSLATE_NOOP("SkudDevices", "Chennai, Kolkata, Mumbai, New Delhi")],
    ["+05:45", QT_TRANSLATE_NOOP("SkudDevices", "Kathmandu")],
    ["+06:00", QT_TRANSLATE_NOOP("SkudDevices", "Almaty, Novosibirsk, Astana, Dhaka")],
    ["+06:30", QT_TRANSLATE_NOOP("SkudDevices", "Yangon (Rangoon)")],
    ["+07:00", QT_TRANSLATE_NOOP("SkudDevices", "Krasnoyarsk, Bangkok, Hanoi, Jakarta")],
    ["+08:00", QT_TRANSLATE_NOOP("SkudDevices", "Irkutsk, Ulaan Bataar, Hong Kong, Singapore")],
    ["+09:00", QT_TRANSLATE_NOOP("SkudDevices", "Yakutsk, Seoul, Osaka, Sapporo, Tokyo")],
    ["+09:30", QT_TRANSLATE_NOOP("SkudDevices", "Adelaide, Darwin")],
    ["+10:00", QT_TRANSLATE_NOOP("SkudDevices", "Vladivostok, Canberra, Melbourne, Sydney, Guam")],
    ["+11:00", QT_TRANSLATE_NOOP("SkudDevices", "Magadan, Solomon Is., New Caledonia")],
    ["+12:00", QT_TRANSLATE_NOOP("SkudDevices", "Kamchatka, Auckland, Wellington, Fiji, Marshall Is.")],
    ["+13:00", QT_TRANSLATE_NOOP("SkudDevices", "Nuku'alofa")],
    ["-01:00", QT_TRANSLATE_NOOP("SkudDevices", "Azores, Cape Verde Is.")],
    ["-02:00", QT_TRANSLATE_NOOP("SkudDevices", "Mid-Atlantic")],
    ["-03:00", QT_TRANSLATE_NOOP("SkudDevices", "Brasilia, Buenos Aires, Georgetown, Montevideo")],
    ["-03:30", QT_TRANSLATE_NOOP("SkudDevices", "Newfoundland")],
    ["-04:00", QT_TRANSLATE_NOOP("SkudDevices", "Atlantic Time (Canada), La Paz, Manaus, Santiago")],
    ["-04:30", QT_TRANSLATE_NOOP("SkudDevices", "Caracas")],
    ["-05:00", QT_TRANSLATE_NOOP("SkudDevices", "Eastern Time (US & Canada), Bogota, Lima, Quito")],
    ["-06:00", QT_TRANSLATE_NOOP("SkudDevices", "Central Time (US & Canada), Guadalajara, Mexico City")],
    ["-07:00", QT_TRANSLATE_NOOP("SkudDevices", "Mountain Time (US & Canada), Arizona, Chihuahua, Mazatlan")],
    ["-08:00", QT_TRANSLATE_NOOP("SkudDevices", "Pacific Time (US & Canada), Tijuana, Baja California")],
    ["-08:00", QT_TRANSLATE_NOOP("SkudDevices", "Tijuana, Baja California")],
    ["-09:00", QT_TRANSLATE_NOOP("SkudDevices", "Alaska")],
    ["-10:00", QT_TRANSLATE_NOOP("SkudDevices", "Hawaii")],
    ["-11:00", QT_TRANSLATE_NOOP("SkudDevices", "Midway Island, Samoa")],
    ["-12:00", QT_TRANSLATE_NOOP("SkudDevices", "International Date Line West")]
];

var DefaultTimeZone = 3;

// The event types a device may report: code, text and the value when the
// stored object lacks the code, in the order shown.
var AllowedTypes = [
    [33, QT_TRANSLATE_NOOP("SkudDevices", "Lock open/close"), false],
    [35, QT_TRANSLATE_NOOP("SkudDevices", "Door open/close"), false],
    [31, QT_TRANSLATE_NOOP("SkudDevices", "Access permitted"), true],
    [6, QT_TRANSLATE_NOOP("SkudDevices", "Door is left open"), false],
    [7, QT_TRANSLATE_NOOP("SkudDevices", "Door cracked"), false],
    [8, QT_TRANSLATE_NOOP("SkudDevices", "Door blocked"), false],
    [12, QT_TRANSLATE_NOOP("SkudDevices", "Replacing the device"), false],
    [13, QT_TRANSLATE_NOOP("SkudDevices", "Opening the device"), false],
    [19, QT_TRANSLATE_NOOP("SkudDevices", "Pass outsider"), false]
];

// The first zone with that value; a value not in the list gives "+03:00".
function timeZoneIndex(value) {
    for (var i = 0; i < TimeZones.length; ++i)
        if (TimeZones[i][0] === value)
            return i;
    return DefaultTimeZone;
}

function clampCardLength(length) {
    return Math.min(6, Math.max(3, length));
}

// The card format switch (1 W-26, 2 W-34, 3 W-42) of a stored length.
function cardSwitch(length) {
    return length === 4 ? 2 : (length === 6 ? 3 : 1);
}

function cardLength(position) {
    return position === 2 ? 4 : (position === 3 ? 6 : 3);
}

// Seconds between synchronisations; out of 0 .. 86400 it is 60.
function syncTimeout(value) {
    var number = Number(value);
    return isNaN(number) || number < 0 || number > 86400 ? 60 : number;
}

// The object a JSON text holds, or {} when it holds something else.
function parseObject(text) {
    try {
        var value = JSON.parse(String(text));
        if (value !== null && typeof value === "object" && !Array.isArray(value))
            return value;
    } catch (e) {
    }
    return {};
}

// The list a JSON text holds, or [] when it holds something else.
function parseList(text) {
    try {
        var value = JSON.parse(String(text));
        if (Array.isArray(value))
            return value;
    } catch (e) {
    }
    return [];
}

// The allowed types of a stored object: every shown code with its stored
// value or default; codes the editor does not show are kept.
function allowedTypes(text) {
    var stored = parseObject(text);
    var result = {};
    for (var key in stored)
        result[key] = stored[key];
    for (var i = 0; i < AllowedTypes.length; ++i) {
        var code = String(AllowedTypes[i][0]);
        result[code] = stored.hasOwnProperty(code) ? stored[code] === true : AllowedTypes[i][2];
    }
    return result;
}

function __reader(number) {
    return { "number": number, "secure": false };
}

function __validReader(reader) {
    return reader !== null && typeof reader === "object" && !isNaN(Number(reader.number));
}

// The readers array for the channels: stored elements as they are, the
// default numbering for the rest. Entry readers are numbered first; exit
// readers get numbers only when the readers exceed twice the channels.
function readers(stored, channels, readersCount) {
    var result = [];
    var n = 1;
    for (var c = 1; c <= channels; ++c) {
        var first = 0;
        var second = 0;
        if (readersCount >= n) {
            first = n;
            if (readersCount > 2 * channels) {
                second = n + 1;
                ++n;
            }
        }
        ++n;
        var element = stored && stored.length >= c ? stored[c - 1] : null;
        if (element && __validReader(element.reader1) && __validReader(element.reader2))
            result.push({ "reader1": { "number": Number(element.reader1.number), "secure": element.reader1.secure === true },
                          "reader2": { "number": Number(element.reader2.number), "secure": element.reader2.secure === true } });
        else
            result.push({ "reader1": __reader(first), "reader2": __reader(second) });
    }
    return result;
}

// Gives the reader ("reader1" or "reader2") of the channel (1-based) a new
// number: the channel's other reader and every reader of another channel with
// that number become 0. Tells whether another channel changed.
function setReaderNumber(array, channel, reader, number) {
    var element = array[channel - 1];
    element[reader].number = number;
    var other = reader === "reader1" ? "reader2" : "reader1";
    if (number !== 0 && element[other].number === number)
        element[other].number = 0;
    var othersChanged = false;
    for (var i = 0; i < array.length; ++i) {
        if (i === channel - 1 || number === 0)
            continue;
        for (var k = 1; k <= 2; ++k) {
            var r = array[i]["reader" + k];
            if (r.number === number) {
                r.number = 0;
                othersChanged = true;
            }
        }
    }
    return othersChanged;
}

function __charClass(c) {
    if (c === "B" || c === "Д")
        return "B";
    if (c === "E" || c === "п")
        return "E";
    if (c === "R" || c === "П")
        return "R";
    return "";
}

function __padded(digit, length) {
    var text = digit;
    while (text.length < length)
        text = "0" + text;
    return text;
}

// The example number of a plan format: building 1, entrance 2, room 3, each
// run padded with zeros to its length; other characters stand as they are.
function numberExample(format) {
    var text = String(format);
    var example = "";
    var i = 0;
    while (i < text.length) {
        var kind = __charClass(text.charAt(i));
        var j = i;
        while (j < text.length && __charClass(text.charAt(j)) === kind)
            ++j;
        var run = text.substring(i, j);
        if (kind === "")
            example += run;
        else
            example += __padded(kind === "B" ? "1" : (kind === "E" ? "2" : "3"), run.length);
        i = j;
    }
    return example;
}

var NumberFormatPattern = /^[BERДпП0-9]+$/;
// A reader number: one or two digits.
var ReaderNumberPattern = /^[0-9]{1,2}$/;
