.pragma library

// District type codes and their texts.
var TypeNames = ["", "Organization", "Filial", "District", "Unit", "Building", "Entrance", "Flat", "Room"];

function typeIcon(code) {
    return "../../Images/Icons/Grey/districts_" + (code >= 1 && code <= 8 ? code : 1) + ".svg";
}

// The types a district may have under a parent of that type.
function allowedTypes(parentType) {
    if (parentType === 5)
        return [6, 7, 8];
    if (parentType === 6)
        return [7, 8];
    return [1, 2, 3, 4, 5];
}

// The parent types a district of that type may stand under (empty: any).
function parentTypes(type) {
    if (type === 7 || type === 8)
        return [5, 6];
    if (type === 6)
        return [5];
    return [];
}

// An entrance or a flat is named by its number only: the digits of the name, 0 without any.
function numberName(name) {
    var digits = String(name).replace(/[^0-9]/g, "");
    return digits.length > 0 ? String(Number(digits)) : "0";
}

// The icon of a district row from the first character of its flags.
function rowIcon(flags) {
    var first = Number(String(flags).charAt(0));
    return typeIcon(first > 0 ? first : 1);
}

// Whether `candidate` is the district `id` itself or stands under it, going
// up through `parentOf` (a function from an id to its parent id, 0 at the top).
function isSelfOrDescendant(candidate, id, parentOf) {
    var seen = {};
    for (var at = candidate; at > 0 && !seen[at]; at = parentOf(at)) {
        if (at === id)
            return true;
        seen[at] = true;
    }
    return false;
}
