.pragma library
.import "Base.js" as JBase

// A device record's "flags" text: one fact per character position. A fact
// is read only when the text is long enough; shorter texts leave it false.

// The character at `position` as a boolean (any digit but "0"), read only
// when the text is longer than `longer`.
function flag(flags, position, longer) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    if (text.length <= longer || position >= text.length)
        return false;
    return Number(text.charAt(position)) !== 0 && !isNaN(Number(text.charAt(position)));
}

// The character at `position` as a number, 0 when the text is too short.
function digit(flags, position) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    if (position >= text.length)
        return 0;
    var value = Number(text.charAt(position));
    return isNaN(value) ? 0 : value;
}

// Two characters as one number, 0 unless the text is at least `minimum` long.
function pair(flags, position, minimum) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    if (text.length < minimum)
        return 0;
    var value = Number(text.substr(position, 2));
    return isNaN(value) ? 0 : value;
}

// The icon colour of a row: active when both facts hold, error when only the
// first does, the description colour otherwise.
function stateColor(a, b) {
    if (a && b)
        return JBase.ColorActive;
    if (a)
        return JBase.ColorError;
    return JBase.ColorDescription;
}

// The attention mark of an access-control device: "" (hidden), "fire" or
// "attention".
function skudMark(flags) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    if (text.length <= 5)
        return "";
    var c = flag(text, 4, 4);
    var d = digit(text, 5);
    if (!c && d === 0)
        return "";
    return d === 2 ? "fire" : "attention";
}

// The state an alarm section blinks with: character 1 while character 0 is set.
function sectionState(flags) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    if (text.length > 1 && flag(text, 0, 0))
        return digit(text, 1);
    return 0;
}

// The two colours of a section state, or null for a state that keeps the
// colours chosen before.
function sectionColors(state) {
    switch (state) {
    case 0: return [JBase.ColorDisable, JBase.ColorDisable];
    case 1: return [JBase.ColorActive, JBase.ColorActive];
    case 2: return [JBase.ColorActive, JBase.ColorError];
    case 3: return [JBase.ColorError, JBase.ColorError];
    }
    return null;
}

// The picture of an alarm section: "ops_section_" + (type − 1) + ".svg";
// flags without a type give the first picture.
function sectionIcon(flags) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    if (text.length < 3)
        return "ops_section_0.svg";
    return "ops_section_" + (digit(text, 2) - 1) + ".svg";
}
