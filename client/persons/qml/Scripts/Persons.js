.pragma library

// The icon of a person row from its flags text: gender (first digit "2" is
// female), then superuser (second digit "1") and exchange (third digit "1").
function personIcon(flags) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    var name = "../../Images/Icons/Green/" + (text.length > 0 && text.charAt(0) === "2" ? "Female" : "Male");
    if (text.length > 1 && text.charAt(1) === "1")
        name += "Superuser";
    if (text.length > 2 && text.charAt(2) === "1")
        name += "Exchange";
    return name + ".svg";
}

// The icon of a district row from its flags text, the type code; a text that
// is no known type (1 to 8) shows an organization.
function districtIcon(flags) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    var code = /^[0-9]+$/.test(text) ? Number(text) : 0;
    if (code < 1 || code > 8)
        code = 1;
    return "../../Images/Icons/Grey/districts_" + code + ".svg";
}

// The non-empty parts of a name joined by blanks.
function fullName(lastname, firstname, patronymic) {
    var parts = [];
    var given = [lastname, firstname, patronymic];
    for (var i = 0; i < given.length; ++i) {
        var part = given[i] === undefined || given[i] === null ? "" : String(given[i]).trim();
        if (part.length > 0)
            parts.push(part);
    }
    return parts.join(" ");
}
