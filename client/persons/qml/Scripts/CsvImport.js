.pragma library

// The rows of a CSV text: carriage return and line feed pairs are line feeds,
// the text is split at line feeds and every row at ";", without quoting.
// Every row is kept, the empty ones too.
function rows(text) {
    var lines = String(text).replace(/\r\n/g, "\n").split("\n");
    var result = [];
    for (var i = 0; i < lines.length; ++i)
        result.push(lines[i].split(";"));
    return result;
}

// The columns of a first row: its cells, less the empty one after a closing
// ";" (a row "a;b;" has the two columns "a" and "b").
function columns(cells) {
    if (cells.length > 1 && cells[cells.length - 1] === "")
        return cells.slice(0, cells.length - 1);
    return cells;
}

// The local path of a chosen file URL, decoded (spaces and letters of any
// script as they stand): "file:///" goes on Windows, "file://" elsewhere.
function localPath(url, windows) {
    var text = String(url);
    var prefix = windows ? /^file:\/\/\// : /^file:\/\//;
    if (!prefix.test(text))
        return text;
    return decodeURIComponent(text.replace(prefix, ""));
}

