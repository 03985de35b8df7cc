.pragma library

// A car number as the plates read: upper case, with the Cyrillic letters
// that look Latin written Latin. Run again until nothing changes, so that a
// pasted number is converted whole.
function latinNumber(text) {
    var from = "АВСЕНКМОРТУХ";
    var to = "ABCEHKMOPTYX";
    var result = String(text);
    for (;;) {
        var upper = result.toUpperCase();
        var next = "";
        for (var i = 0; i < upper.length; ++i) {
            var at = from.indexOf(upper[i]);
            next += at >= 0 ? to[at] : upper[i];
        }
        if (next === result)
            return result;
        result = next;
    }
}
