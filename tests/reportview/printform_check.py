#!/usr/bin/env python3
"""Reads a timesheet workbook back with openpyxl and compares it with the
forms' layout (printform_layout.txt) for the given timesheet document:
every cell (text or number, font size, bold, alignment, wrap, borders), every
merge, the column widths and the row heights. Prints one line per
difference, or "OK"."""
import json
import re
import sys

import openpyxl
from openpyxl.worksheet import _reader

# Keep every written cell's own style under a merge: record the merged
# ranges without openpyxl's clean-up of the covered cells.
def keep_merges(self):
    self.ws._kept_merges = [cr.ref for cr in self.parser.merged_cells.mergeCell] if self.parser.merged_cells else []
_reader.WorksheetReader.bind_merged_cells = keep_merges

ALL = "LRTB"
# size, bold, horizontal, vertical, wrap, borders
LOOKS = {
    "small": (8, False, None, None, False, ""),
    "centre": (10, False, "center", None, False, ""),
    "left": (10, False, "left", None, False, ""),
    "label": (10, False, "right", "top", False, ""),
    "cell": (10, False, "center", "top", False, ALL),
    "title": (14, True, "right", "center", False, ""),
    "title-c": (14, True, "center", "center", False, ""),
    "note": (8, False, "right", "center", False, ""),
    "line": (11, False, None, None, False, "B"),
    "caption": (8, False, "center", "center", False, ""),
    "grid": (10, False, "center", "center", True, ALL),
    "grid-left": (10, False, "left", "center", True, ALL),
    "grid-7": (7, False, "center", "center", True, ALL),
    "text": (10, False, "center", "center", True, ""),
    "text-left": (10, False, "left", "center", True, ""),
    "edge-l": (11, False, None, None, False, "L"),
    "edge-r": (11, False, None, None, False, "R"),
    "edge-lb": (11, False, None, None, False, "LB"),
    "edge-rb": (11, False, None, None, False, "RB"),
    "box": (10, True, "center", "top", True, ALL),
}

WIDTHS = {
    "T13": [("A", "A", 1), ("B", "C", 3), ("D", "D", 2), ("E", "T", 0.75), ("U", "V", 2), ("W", "AF", 1.6)],
    "0504421": [("A", "A", 1), ("B", "J", 0.75), ("K", "M", 1.5), ("N", "AB", 0.85), ("AC", "AC", 1.75),
                ("AD", "AS", 0.85), ("AT", "AT", 1.75)],
}


def col(letters):
    value = 0
    for c in letters:
        value = value * 26 + ord(c) - ord("A") + 1
    return value  # from 1, as openpyxl counts


def letters(n):
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(ord("A") + r) + s
    return s


def sections(path):
    found, name = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        m = re.match(r"\[(.+)\]$", line)
        if m:
            name = m.group(1)
            found[name] = []
        else:
            found[name].append(line)
    return found


def text_of(obj, key):
    value = obj.get(key) if isinstance(obj, dict) else None
    return value if isinstance(value, str) else ""


CELL = re.compile(r'^(\w+)(?:-(\w+))?\s+(?::(\S+)|"(.*)"\s+(\S+)|(#\S+|@\S+)\s+(\S+))$')


def expand(line, first_row, root, record, number, okpo):
    """Cells {(row, col): (value, look)}, merges [ref], height of one layout line."""
    row_part, cells_part, merges_part = [p.strip() for p in re.split(r'\|(?=(?:[^"]*"[^"]*")*[^"]*$)', line)]
    height = row_part.split()[1]
    cells = {}
    at = 1
    # Runs are separated by ";" outside the quoted texts.
    for run in [s.strip() for s in re.split(r';(?=(?:[^"]*"[^"]*")*[^"]*$)', cells_part) if s.strip()]:
        m = CELL.match(run)
        if not m:
            raise SystemExit("bad cell run " + run)
        c0, c1 = col(m.group(1)), col(m.group(2) or m.group(1))
        if c0 != at:
            raise SystemExit("gap before " + run)
        if m.group(3):
            values, look = [""] * (c1 - c0 + 1), m.group(3)
        elif m.group(5):
            literal, look = m.group(4).replace("\\n", "\n"), m.group(5)
            seq = re.match(r"^=(\d+)\.\.(\d+)$", literal)
            values = [str(n) for n in range(int(seq.group(1)), int(seq.group(2)) + 1)] if seq else [literal]
        else:
            token, look = m.group(6), m.group(7)
            nums = re.match(r"^#(\d+)\.\.(\d+)$", token)
            keys = re.match(r"^@(\D+)(\d+)\.\.(\d+)$", token)
            if nums:
                values = list(range(int(nums.group(1)), int(nums.group(2)) + 1))
            elif token == "#k":
                values = [number]
            elif keys:
                values = [text_of(record, keys.group(1) + str(n)) for n in range(int(keys.group(2)), int(keys.group(3)) + 1)]
            elif token == "@okpo":
                values = [okpo]
            elif token == "@period":
                values = [text_of(root, "start") + "-" + text_of(root, "end")]
            else:
                values = [text_of(record if record is not None else root, token[1:])]
        if len(values) != c1 - c0 + 1:
            raise SystemExit("count of " + run)
        for i, v in enumerate(values):
            cells[(first_row, c0 + i)] = (v, look)
        at = c1 + 1
    merges = []
    for ref in merges_part.split():
        m = re.match(r"^(\w+?)(?:\.\.(\w+?))?:(\w*?)(?:\+(\d+))?$", ref)
        start, run_end, end, down = m.group(1), m.group(2), m.group(3), int(m.group(4) or 0)
        if run_end:
            for c in range(col(start), col(run_end) + 1):
                merges.append("%s%d:%s%d" % (letters(c), first_row, letters(c), first_row + down))
        else:
            merges.append("%s%d:%s%d" % (start, first_row, end, first_row + down))
    return cells, merges, (None if height == "hd" else float(height[1:]))


def expected(layout, root, okpo):
    form = "T13" if text_of(root, "type") == "T13" else "0504421"
    key = "t13" if form == "T13" else "0504421"
    records = root.get("records") if isinstance(root.get("records"), list) else []
    cells, merges, heights = {}, [], {}

    def add(line, row, record=None, number=0):
        c, m, h = expand(line, row, root, record, number, okpo)
        cells.update(c)
        merges.extend(m)
        heights[row] = h

    for line in layout[key + ".header"]:
        add(line, int(line.split()[0]))
    head = len(layout[key + ".header"])
    per = len(layout[key + ".record"])
    for k, record in enumerate(records, 1):
        for line in layout[key + ".record"]:
            add(line, head + per * (k - 1) + 1 + int(line.split()[0][2:]), record if isinstance(record, dict) else {}, k)
    f = head + per * len(records) + 1
    for line in layout[key + ".footer"]:
        add(line, f + int(line.split()[0][2:]))
    return form, cells, merges, heights, f


def actual_look(cell):
    b = cell.border
    sides = "".join(s for s, side in zip("LRTB", (b.left, b.right, b.top, b.bottom))
                    if side is not None and side.style == "thin")
    colours = {"%s:%s" % (side.color.type, side.color.value) for side in (b.left, b.right, b.top, b.bottom)
               if side is not None and side.style == "thin" and side.color is not None}
    return (cell.font.sz, bool(cell.font.b), cell.alignment.horizontal, cell.alignment.vertical,
            bool(cell.alignment.wrap_text), sides), colours


def main(book_path, document_path, okpo):
    layout = sections(__file__.rsplit("/", 1)[0] + "/printform_layout.txt")
    root = json.load(open(document_path, encoding="utf-8"))
    form, cells, merges, heights, footer = expected(layout, root, okpo)
    # A file object: the name as chosen may lack the ".xlsx" openpyxl asks of paths.
    book = openpyxl.load_workbook(open(book_path, "rb"))
    sheet = book.worksheets[0]
    out = []
    if book.sheetnames != ["T-13"]:
        out.append("sheets %s" % book.sheetnames)
    written = {(c.row, c.column): c for row in sheet.iter_rows() for c in row if c.has_style or c.value is not None}
    covered = set()
    for ref in sheet._kept_merges:
        a, b = ref.split(":")
        ma, mb = re.match(r"([A-Z]+)(\d+)", a), re.match(r"([A-Z]+)(\d+)", b)
        for r in range(int(ma.group(2)), int(mb.group(2)) + 1):
            for c in range(col(ma.group(1)), col(mb.group(1)) + 1):
                covered.add((r, c))
    for pos in sorted(set(written) | set(cells)):
        name = "%s%d" % (letters(pos[1]), pos[0])
        if pos not in cells and pos in covered and written[pos].value is None:
            continue  # the writer's blank under a merge
        if pos not in cells:
            out.append("%s written, not in the form" % name)
            continue
        value, look = cells[pos]
        cell = sheet.cell(row=pos[0], column=pos[1])
        got = cell.value
        if isinstance(value, int):
            if not isinstance(got, (int, float)) or isinstance(got, bool) or got != value:
                out.append("%s: %r, wanted the number %d" % (name, got, value))
        elif (got or "") != value or isinstance(got, (int, float)):
            out.append("%s: %r, wanted %r" % (name, got, value))
        style, colours = actual_look(cell)
        if style != LOOKS[look]:
            out.append("%s: style %s, wanted %s %s" % (name, style, look, LOOKS[look]))
        if colours - {"rgb:FF000000"}:
            out.append("%s: border colours %s" % (name, colours))
    got_merges = sorted(sheet._kept_merges)
    if sorted(merges) != got_merges:
        out.append("merges: missing %s, extra %s" % (sorted(set(merges) - set(got_merges)),
                                                     sorted(set(got_merges) - set(merges))))
    # No two merges overlap.
    boxes = []
    for ref in got_merges:
        a, b = ref.split(":")
        ma, mb = re.match(r"([A-Z]+)(\d+)", a), re.match(r"([A-Z]+)(\d+)", b)
        boxes.append((ref, col(ma.group(1)), int(ma.group(2)), col(mb.group(1)), int(mb.group(2))))
    for i, x in enumerate(boxes):
        for y in boxes[i + 1:]:
            if x[1] <= y[3] and y[1] <= x[3] and x[2] <= y[4] and y[2] <= x[4]:
                out.append("overlap %s %s" % (x[0], y[0]))
    for row, height in sorted(heights.items()):
        got = sheet.row_dimensions[row].height if row in sheet.row_dimensions else None
        if got != height:
            out.append("row %d height %s, wanted %s" % (row, got, height))
    for first, last, factor in WIDTHS[form]:
        for c in range(col(first), col(last) + 1):
            dim = sheet.column_dimensions.get(letters(c))
            width = 15 * factor / 3.5
            # The writer stores the width with its cell padding, under one character more.
            if dim is None or dim.width is None or not (width <= dim.width < width + 1):
                out.append("column %s width %s, wanted %.6f" % (letters(c), dim.width if dim else None, width))
    print("\n".join(out) if out else "OK")
    print("footer %d" % footer, file=sys.stderr)


if __name__ == "__main__":
    main(*sys.argv[1:4])
