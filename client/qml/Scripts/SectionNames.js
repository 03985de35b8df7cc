.pragma library

// Names that a server hands the pages for their resource paths ("Items/" +
// section + ".qml", "Delegates/" + delegate) may hold only letters, digits and
// "_", optionally ending ".qml"; anything else ("../EditView", "a/b", an empty
// text) could lead a loader out of its folder, so such a name gives no path.
var __namePattern = /^[A-Za-z0-9_]+(\.qml)?$/;

function isSafeName(name) {
    return typeof name === "string" && __namePattern.test(name);
}

// "Items/<section>.qml" for a safe section name, else "".
function itemPath(section) {
    if (!isSafeName(section))
        return "";
    return "Items/" + section + ".qml";
}

// "<folder><delegate>" for a safe delegate name, else the folder's Universal
// delegate; an empty name gives the Universal delegate too.
function delegatePath(folder, delegate) {
    if (!isSafeName(delegate))
        return folder + "Universal.qml";
    return folder + delegate;
}
