.pragma library
// Texts, icons and colours of access event types on the visor's event card.
.import "Base.js" as JBase

var ColorCaption = "#000000";
var ColorDescription = "#4D4D4D";

// The event classes of types 1 to 39 (the icon "Event" + class + ".svg").
var classes = ["Normal", "Regime", "Unknown", "Operator", "Button", "LeftOpen", "Cracked", "Blocked", "Antipassback", "Script", "Blocked", "Script", "Script", "Normal", "Unknown", "Normal", "Blocked", "LeftOpen", "Outsider", "Auth", "NonePass", "NonePass", "Malfunction", "MalfunctionFixed", "Fire", "Sabotage", "HighTemperature", "MalfunctionFixed", "Malfunction", "Car", "Normal", "Regime", "Normal", "Normal", "Normal", "Normal", "Cracked", "Fire", "Sabotage"];

function typeName(type) {
    var names = {
        1: qsTr("Normal passage"),
        2: qsTr("Regime violation"),
        3: qsTr("Unknown key"),
        4: qsTr("Operator opening"),
        5: qsTr("Exit button opening"),
        6: qsTr("Door is left open"),
        7: qsTr("Door cracked"),
        8: qsTr("Door blocked"),
        9: qsTr("Antipassback"),
        10: qsTr("Script work"),
        11: qsTr("Pass in block mode"),
        12: qsTr("Replacing the device"),
        13: qsTr("Opening the device"),
        14: qsTr("Pass without confirmation of rights"),
        15: qsTr("Pass an archive employee"),
        16: qsTr("The normal mode is set"),
        17: qsTr("The block mode is set"),
        18: qsTr("The open mode is set"),
        19: qsTr("Passing an outsider"),
        20: qsTr("Authorization without passage"),
        21: qsTr("Deny to enter by area owner"),
        22: qsTr("Attempt to enter a locked door"),
        23: qsTr("Malfunction detected"),
        24: qsTr("Malfunction fixed"),
        25: qsTr("Fire alarm"),
        26: qsTr("Sabotage"),
        27: qsTr("High temperature"),
        28: qsTr("Device online"),
        29: qsTr("Device offline"),
        30: qsTr("Pass in the car"),
        31: qsTr("Access permitted"),
        32: qsTr("Pass not completed"),
        33: qsTr("Lock open"),
        34: qsTr("Lock closed"),
        35: qsTr("Door open"),
        36: qsTr("Door closed"),
        37: qsTr("Device cracked canceling"),
        38: qsTr("Fire alarm canceling"),
        39: qsTr("Sabotage canceling"),
        40: qsTr("Operator opening refused"),
        41: qsTr("Exit button opening refused")
    };
    var name = names[type];
    return name !== undefined ? name : qsTr("Unknow event");
}

function typeIcon(type) {
    var kind = type >= 1 && type <= classes.length ? classes[type - 1] : "Unknown";
    return "Event" + kind + ".svg";
}

// "normal", "attention", "alarm" or "default".
function category(type) {
    var normal = [1, 4, 5, 10, 16, 24, 28, 30, 31, 33, 34, 35, 36];
    var attention = [2, 3, 6, 9, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 27, 29, 32, 37, 38, 39];
    var alarm = [7, 8, 25, 26];
    if (normal.indexOf(type) >= 0)
        return "normal";
    if (attention.indexOf(type) >= 0)
        return "attention";
    if (alarm.indexOf(type) >= 0)
        return "alarm";
    return "default";
}

function typeColor(type) {
    return { "normal": "#4DBA77", "attention": "#BA704D", "alarm": "#996633", "default": "#A5ABBD" }[category(type)];
}

function typeBackground(type) {
    return { "normal": "#EBFFF3", "attention": "#FAEEE8", "alarm": "#FFDAD9", "default": "#F7F8FC" }[category(type)];
}

// The visor settings a page or an editor starts from: the given defaults
// while the record's "settings" text is empty; otherwise the JSON object the
// text holds replaces them whole. A text that is no JSON object (broken JSON,
// an array, a number) gives the defaults too, so that one bad record cannot
// stop the reading of the visor halfway.
function parseSettings(text, defaults) {
    var source = text === undefined || text === null ? "" : String(text);
    if (source.length === 0)
        return defaults;
    try {
        var parsed = JSON.parse(source);
        if (parsed !== null && typeof parsed === "object" && !Array.isArray(parsed))
            return parsed;
    } catch (error) {
    }
    console.warn("Visor settings are no JSON object, the defaults are used:", source.substring(0, 80));
    return defaults;
}

// The channel ids of a channel list text ("v" + id + "c," per channel), by
// the index of their part; a part that holds no number gives null.
function channelIds(text) {
    var parts = String(text === undefined || text === null ? "" : text).split(",");
    var ids = [];
    for (var i = 0; i < parts.length; ++i) {
        if (parts[i].length === 0) {
            ids.push(undefined);
            continue;
        }
        var rest = parts[i].replace("c", "").replace("v", "");
        var id = Number(rest);
        ids.push(rest.length > 0 && !isNaN(id) ? id : null);
    }
    return ids;
}
