#!/usr/bin/python3
"""The reference side of bench_report_output's workbook: reads the cells of a
workbook the report wrote, then writes the same cells, row by row, into a new
workbook with openpyxl (write-only mode, its fastest) and prints the
milliseconds of that writing and saving alone."""
import sys
import time

import openpyxl


def main(source, target):
    book = openpyxl.load_workbook(source, read_only=True)
    rows = [list(row) for row in book.worksheets[0].iter_rows(values_only=True)]
    book.close()
    start = time.monotonic()
    out = openpyxl.Workbook(write_only=True)
    sheet = out.create_sheet("Report")
    for row in rows:
        sheet.append(row)
    out.save(target)
    print(round((time.monotonic() - start) * 1000))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
