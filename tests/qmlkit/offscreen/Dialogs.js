.pragma library
// The editors' grid: three columns after a left margin of 42, gaps of 8.

function __columnWidth(fullWidth) {
    return (fullWidth - 42 - 3 * 8) / 3;
}

// x of the 1-based column `column`.
function colunmMargin(fullWidth, column) {
    var w = __columnWidth(fullWidth);
    return 42 + (column - 1) * w + (column - 1) * 8;
}

// Width of a field that spans `columns` columns.
function colunmWidth(fullWidth, columns) {
    return columns * __columnWidth(fullWidth) + (columns - 1) * 8;
}
