.pragma library

// The call number a format gives for building 1, entrance 2 and flat 3: each
// run of building ("B", "Д"), entrance ("E", "п") or flat ("R", "П") letters
// becomes that figure left-padded with zeros to the run's length; any other
// character stands as it is.
function formatExample(format) {
    var kinds = { "B": "1", "Д": "1", "E": "2", "п": "2", "R": "3", "П": "3" };
    var text = String(format);
    var result = "";
    var i = 0;
    while (i < text.length) {
        var figure = kinds[text[i]];
        if (figure === undefined) {
            result += text[i];
            ++i;
            continue;
        }
        var end = i;
        while (end < text.length && kinds[text[end]] === figure)
            ++end;
        var run = end - i;
        var padded = figure;
        while (padded.length < run)
            padded = "0" + padded;
        result += padded;
        i = end;
    }
    return result;
}

var formatPattern = /^[BERДпП0-9]+$/;
