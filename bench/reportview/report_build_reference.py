#!/usr/bin/python3
"""The reference side of bench_report_build: reads the same report document
with pandas and does the work the report engine does with its numbers: the
cells converted by their value types, every group level with its aggregates
(count, sum, average, minimum, maximum), the levels' sorts and the totals.
Prints one line: milliseconds, peak megabytes, groups per level and the
totals, as JSON."""
import json
import resource
import sys
import time

import pandas as pd

METHODS = {0: "count", 1: "sum", 2: "mean", 3: "min", 4: "max"}


def durations(column):
    # A whole number of seconds, or hours:minutes[:seconds].
    text = column.astype(str)
    parts = text.str.split(":", expand=True)
    plain = pd.to_numeric(column.where(~text.str.contains(":")), errors="coerce")
    seconds = pd.to_numeric(parts[0], errors="coerce").fillna(0) * 3600
    if parts.shape[1] > 1:
        seconds += pd.to_numeric(parts[1], errors="coerce").fillna(0) * 60
    if parts.shape[1] > 2:
        seconds += pd.to_numeric(parts[2], errors="coerce").fillna(0)
    return plain.where(plain.notna(), seconds).fillna(0).astype("int64")


def convert(column, value_type):
    if value_type in (0, 3):
        return pd.to_numeric(column, errors="coerce").fillna(0).round().astype("int64")
    if value_type == 2:
        return column.astype(bool)
    if value_type == 4:
        return pd.to_numeric(column, errors="coerce").fillna(0.0)
    if value_type in (5, 6):
        return pd.to_datetime(column, errors="coerce")
    if value_type == 7:
        return durations(column)
    return column.astype(str)


def main(path):
    start = time.monotonic()
    with open(path, "rb") as source:
        document = json.load(source)
    fields = {f.get("field", 0): f for f in document.get("fields", []) + document.get("indicators", [])}
    frame = pd.DataFrame(document.get("values", []))
    del document["values"]
    for number, field in fields.items():
        frame[number] = convert(frame[number], field.get("valueType", 1))

    groups = sorted(document.get("groups", []), key=lambda g: g.get("group", 0))
    keys = []
    levels = []
    for group in groups:
        keys.append(group["field"])
        aggregates = {a["field"]: METHODS.get(a.get("method", 0), "count") for a in group.get("aggregators", [])}
        table = frame.groupby(keys, sort=False).agg(aggregates) if aggregates else frame.groupby(keys, sort=False).size()
        field = fields[group["field"]]
        if field.get("sortment"):
            table = table.sort_index(level=len(keys) - 1, ascending=field.get("sortOrder", 0) == 0,
                                     sort_remaining=False)
        levels.append(len(table))
    totals = {}
    for aggregator in document.get("results", []):
        method = METHODS.get(aggregator.get("method", 0), "count")
        totals[str(aggregator["field"])] = str(getattr(frame[aggregator["field"]], method)())
    elapsed = (time.monotonic() - start) * 1000
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    print(json.dumps({"ms": round(elapsed), "peakMB": round(peak, 1), "groups": levels, "totals": totals}))


if __name__ == "__main__":
    main(sys.argv[1])
