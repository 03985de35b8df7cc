#!/usr/bin/env python3
"""Reads a workbook back and prints what the report tests check, as JSON:
the sheet titles, the column width entries, the merged ranges and, per row,
the cell values with the first cell's fill and boldness."""
import json
import re
import sys
import zipfile

import openpyxl


def main(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    cols = []
    for dim in sheet.column_dimensions.values():
        if dim.min is not None:
            cols.append([dim.min, dim.max, dim.width])
    rows = []
    for row in sheet.iter_rows():
        first = row[0]
        fill = first.fill.fgColor.rgb if first.fill is not None and first.fill.fill_type == "solid" else ""
        rows.append({
            "values": ["" if c.value is None else str(c.value) for c in row],
            "fill": fill if isinstance(fill, str) else "",
            "bold": bool(first.font and first.font.b),
        })
    print(json.dumps({
        "titles": book.sheetnames,
        "cols": sorted(cols),
        "merges": sorted(str(r) for r in sheet.merged_cells.ranges),
        "rows": rows,
        "images": len(sheet._images),
        "heights": {str(k): v.height for k, v in sheet.row_dimensions.items() if v.height is not None},
        "anchors": anchors(path),
    }))


def anchors(path):
    """The pictures' cell anchors from the drawing parts: [from col, from row, to col, to row,
    to column offset, to row offset], offsets in pixels."""
    found = []
    with zipfile.ZipFile(path) as book:
        for name in sorted(n for n in book.namelist() if n.startswith("xl/drawings/drawing")):
            xml = book.read(name).decode("utf-8")
            for anchor in re.findall(r"<xdr:twoCellAnchor.*?</xdr:twoCellAnchor>", xml, re.S):
                cells = re.findall(
                    r"<xdr:col>(\d+)</xdr:col><xdr:colOff>(\d+)</xdr:colOff><xdr:row>(\d+)</xdr:row>"
                    r"<xdr:rowOff>(\d+)</xdr:rowOff>", anchor)
                if len(cells) >= 2:
                    (c0, _, r0, _), (c1, o1, r1, p1) = cells[0], cells[1]
                    found.append([int(c0), int(r0), int(c1), int(r1), round(int(o1) / 9525), round(int(p1) / 9525)])
    return found


if __name__ == "__main__":
    main(sys.argv[1])
