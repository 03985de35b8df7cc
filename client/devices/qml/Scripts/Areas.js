.pragma library
.import "Base.js" as JBase

// The rules of the area editor that do not depend on its controls: the type
// icons, the repeat pass prohibition and the owner rules with their texts.

var Types = [
    [1, QT_TRANSLATE_NOOP("Areas", "Work area"), "Areas_1.svg"],
    [2, QT_TRANSLATE_NOOP("Areas", "Rest area"), "Areas_2.svg"],
    [3, QT_TRANSLATE_NOOP("Areas", "Out area"), "Areas_3.svg"]
];

function typeIcon(type) {
    var number = Number(type);
    return "../../Images/Icons/White/Areas_" + (number >= 1 && number <= 4 ? number : 1) + ".svg";
}

function typeText(type) {
    for (var i = 0; i < Types.length; ++i)
        if (Types[i][0] === type)
            return Types[i][1];
    return "";
}

function clampOwner(mode) {
    var number = Math.floor(Number(mode));
    return isNaN(number) ? 1 : Math.min(3, Math.max(1, number));
}

// The prohibition from the controls: type 0 none, 1 constant, 2 temporary;
// only a temporary one keeps its time-out and area count.
function antipassback(enabled, prohibition, timeout, count) {
    var result = { "type": enabled ? (prohibition === 2 ? 2 : 1) : 0, "timeout": 60, "count": 0 };
    if (result.type === 2) {
        result.timeout = Math.max(0, Math.floor(Number(timeout)) || 0);
        result.count = Math.max(0, Math.floor(Number(count)) || 0);
    }
    return result;
}

// Description pieces (untranslated) and colour of a prohibition.
// `t`: the texts of the editor, in the order disabled, constant, and the
// pieces of the temporary one.
function antipassbackView(t, type, timeout, count) {
    if (type === 2) {
        // A piece with a number is its count text: the page words it in the
        // translation's plural forms.
        var pieces = [[t[2]], [t[3], timeout]];
        if (count > 0)
            pieces = pieces.concat([[" "], [t[4]], [t[5], count]]);
        return { "pieces": pieces, "colour": JBase.ColorEventItemAttantion };
    }
    if (type === 1)
        return { "pieces": [[t[1]]], "colour": JBase.ColorEventItemAlarm };
    return { "pieces": [[t[0]]], "colour": JBase.ColorEventItemDefault };
}

// An owner rule from its switches: exit is refused only for rules 1 and 2
// with the exit switch off.
function ownerExit(entry, exitSwitch) {
    return entry === 3 ? true : exitSwitch;
}

// Text (untranslated, from the key of `texts` with the box's "in" or "out"
// prefix), text colour and background of an owner box.
function ownerView(texts, inside, entry, exit) {
    var key = entry === 3 ? "3" : String(entry) + (exit ? "y" : "n");
    var colour = entry === 2 ? JBase.ColorError : (entry === 1 && exit ? JBase.ColorGreen : JBase.ColorAttantion);
    var background = entry === 2 ? "#60FFDAD9" : (entry === 1 && exit ? "#80EBFFF3" : "#80FAEEE8");
    var wanted = (inside ? "in" : "out") + key;
    var text = "";
    for (var i = 0; i < texts.length; ++i)
        if (texts[i][0] === wanted)
            text = texts[i][1];
    return { "text": text, "colour": colour, "background": background };
}
