.pragma library
.import "Base.js" as JBase

// The states of an identifier cell. A record is a map of the list row's
// "enable", "start" and "end"; no record means an empty cell. `now` is the
// moment the state is judged at.

var Kinds = [
    { "type": 1, "name": QT_TRANSLATE_NOOP("Authenticators", "Keys"), "cells": 6 },
    { "type": 2, "name": QT_TRANSLATE_NOOP("Authenticators", "BLE"), "cells": 6 },
    { "type": 3, "name": QT_TRANSLATE_NOOP("Authenticators", "Finger"), "cells": 6 },
    { "type": 5, "name": QT_TRANSLATE_NOOP("Authenticators", "Password"), "cells": 6 },
    { "type": 6, "name": QT_TRANSLATE_NOOP("Authenticators", "Face"), "cells": 1 },
    { "type": 7, "name": QT_TRANSLATE_NOOP("Authenticators", "Cars"), "cells": 6 }
];

var RecordFormat = "yyyy-MM-dd hh:mm:ss";

function cellsOf(type) {
    for (var i = 0; i < Kinds.length; ++i) {
        if (Kinds[i].type === type)
            return Kinds[i].cells;
    }
    return 0;
}

function parse(text) {
    if (text === undefined || text === null || String(text).length === 0)
        return new Date(NaN);
    return JBase.dateFromString(String(text), RecordFormat);
}

function flag(value) {
    return Boolean(value) && value !== "0" && value !== "false";
}

function isValid(date) {
    return date instanceof Date && !isNaN(date.getTime());
}

// "empty", "inactive", "outOfPeriod" or "active". A period bound that
// cannot be read leaves the record outside its period.
function state(record, now) {
    if (!record)
        return "empty";
    if (!flag(record.enable))
        return "inactive";
    var start = parse(record.start);
    var end = parse(record.end);
    if (!isValid(start) || !isValid(end))
        return "outOfPeriod";
    var moment = now.getTime();
    return moment >= start.getTime() && moment <= end.getTime() ? "active" : "outOfPeriod";
}

var States = {
    "empty": { "caption": QT_TRANSLATE_NOOP("Authenticators", "Empty"),
               "icon": "../../Images/Icons/White/New.svg", "color": JBase.ColorGreen },
    "inactive": { "caption": QT_TRANSLATE_NOOP("Authenticators", "None active"),
                  "icon": "../../Images/Icons/White/False.svg", "color": JBase.ColorAttantion },
    "outOfPeriod": { "caption": QT_TRANSLATE_NOOP("Authenticators", "Out of period"),
                     "icon": "../../Images/Icons/White/Timer.svg", "color": JBase.ColorAttantion },
    "active": { "caption": QT_TRANSLATE_NOOP("Authenticators", "Active"),
                "icon": "../../Images/Icons/White/True.svg", "color": JBase.ColorGreen }
};

function caption(record, now) { return States[state(record, now)].caption; }
function icon(record, now) { return States[state(record, now)].icon; }
function color(record, now) { return States[state(record, now)].color; }

function operationIcon(record) {
    return record ? "../../Images/Icons/White/Edit.svg" : "../../Images/Icons/White/New.svg";
}

function formatBound(text, format) {
    var date = parse(text);
    return isValid(date) ? JBase.formatedDate(date, format) : "";
}

// "dd.MM.yy - dd.MM.yy" of the period, empty for an empty cell.
function description(record) {
    if (!record)
        return "";
    return formatBound(record.start, "dd.MM.yy") + " - " + formatBound(record.end, "dd.MM.yy");
}

// The end of an open period: the date of today ten years on.
function noLimits(now) {
    var end = new Date(now.getTime());
    end.setFullYear(end.getFullYear() + 10);
    return end;
}

// The written fields of an identifier record of a cell.
function record(cell, type, enable, start, end, body) {
    var values = {
        ":person": cell.objectPerson,
        ":type": type,
        ":cell": cell.cell,
        ":enable": enable ? 1 : 0,
        ":start": JBase.formatedDate(start, RecordFormat),
        ":end": JBase.formatedDate(end, RecordFormat),
        ":body": body
    };
    if (cell.objectId > 0)
        values[":id"] = cell.objectId;
    return values;
}

// The first list row of that cell and kind, or -1.
function findRow(list, cell, type) {
    if (!list)
        return -1;
    for (var row = 0; row < list.rowCount(); ++row) {
        if (list.link(row, "cell") === cell && list.link(row, "type") === type)
            return row;
    }
    return -1;
}

function rowRecord(list, row) {
    if (!list || row < 0 || row >= list.rowCount())
        return null;
    var enable = list.value(row, "enable");
    return {
        "row": row,
        "id": list.id(row),
        "enable": enable === undefined ? true : flag(enable),
        "start": String(list.value(row, "start")),
        "end": String(list.value(row, "end"))
    };
}

function countOf(list, type) {
    if (!list)
        return 0;
    var count = 0;
    for (var row = 0; row < list.rowCount(); ++row) {
        if (type === 0 || list.link(row, "type") === type)
            ++count;
    }
    return count;
}
