.pragma library

// The template settings of the report designer: the settings the field area
// builds for saving, the designer items restored from saved settings, the
// filter and chart maps and the template file (".trp").

var methodLabels = ["Count", "Sum", "Average", "Min.", "Max."]
var newGroupMethod = 1 // Sum

function isObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value)
}

function numberOr(value, fallback) {
    return typeof value === "number" && isFinite(value) ? value : fallback
}

function textOr(value, fallback) {
    return typeof value === "string" ? value : fallback
}

function boolOr(value, fallback) {
    return typeof value === "boolean" ? value : fallback
}

// The method one step up (+1) or down (-1) from `method`, wrapping 0..4.
function stepMethod(method, step) {
    var next = method + step
    if (next < 0)
        return 4
    if (next > 4)
        return 0
    return next
}

// New aggregator maps of an indicator for the groups' definitions in order:
// every group keeps a method chosen before (Count included), others get Sum.
function updatedAggregators(groupDefinitions, aggregators) {
    var old = isObject(aggregators) ? aggregators : {}
    var map = {}
    var order = {}
    for (var i = 0; i < groupDefinitions.length; ++i) {
        var definition = groupDefinitions[i]
        map[definition] = typeof old[definition] === "number" ? old[definition] : newGroupMethod
        order[String(i)] = definition
    }
    return { "aggregators": map, "aggregatorsOrder": order }
}

function editorEntry(item, cell, level) {
    return {
        "number": item.number,
        "enable": true,
        "result": item.result,
        "definition": item.definition,
        "caption": item.caption,
        // A group column is stored at the standard width; its designer width is not kept.
        "width": item.kind === "group" ? 100 : item.width,
        "color": "#FFFFFF",
        "cell": cell,
        "level": level,
        "groupment": item.kind === "group",
        "sortment": item.sortment,
        "sortOrder": item.sortOrder,
        "valueType": item.valueType,
        "section": item.section
    }
}

function viewerEntry(item, number, fieldType, width) {
    return {
        "field": number,
        "result": item.result,
        "definition": item.definition,
        "name": item.caption,
        "fieldType": fieldType,
        "width": width,
        "color": "#FFFFFF",
        "valueType": item.valueType,
        "join": item.section,
        "sortment": item.sortment,
        "sortOrder": item.sortOrder
    }
}

// The settings object of the designer items, given in the field area's
// order: groups by level, columns by cell, indicators by cell. Each item:
// {kind: "group" | "column" | "indicator", number, result, definition,
// caption, width, sortment, sortOrder, valueType, section} and, for
// indicators, aggregators and aggregatorsOrder.
function buildSettings(items) {
    var groups = [], columns = [], indicators = []
    for (var i = 0; i < items.length; ++i) {
        var kind = items[i].kind
        if (kind === "group")
            groups.push(items[i])
        else if (kind === "indicator")
            indicators.push(items[i])
        else
            columns.push(items[i])
    }
    var result = {
        "editor": { "fields": [], "indicators": [] },
        "viewer": { "fields": [], "indicators": [], "groups": [], "results": [] }
    }
    var editor = result.editor, viewer = result.viewer
    var firstIndicator = groups.length + columns.length

    for (var level = 0; level < groups.length; ++level) {
        var group = groups[level]
        editor.fields.push(editorEntry(group, 0, level))
        var number = viewer.fields.length
        viewer.fields.push(viewerEntry(group, number, 0, 100))
        var aggregators = []
        for (var k = 0; k < indicators.length; ++k) {
            var indicator = indicators[k]
            var aggregator = { "field": firstIndicator + k }
            var order = isObject(indicator.aggregatorsOrder) ? indicator.aggregatorsOrder : {}
            var methods = isObject(indicator.aggregators) ? indicator.aggregators : {}
            var definition = order[String(number)]
            if (definition !== undefined && typeof methods[definition] === "number")
                aggregator.method = methods[definition]
            aggregators.push(aggregator)
        }
        if (number === 0)
            viewer.results = aggregators.slice()
        viewer.groups.push({ "field": number, "group": number, "aggregators": aggregators })
    }
    for (var cell = 0; cell < columns.length; ++cell) {
        editor.fields.push(editorEntry(columns[cell], cell, groups.length))
        viewer.fields.push(viewerEntry(columns[cell], viewer.fields.length, 0, columns[cell].width))
    }
    for (var n = 0; n < indicators.length; ++n) {
        var entry = editorEntry(indicators[n], n, 0)
        entry.aggregators = isObject(indicators[n].aggregators) ? indicators[n].aggregators : {}
        entry.aggregatorsOrder = isObject(indicators[n].aggregatorsOrder) ? indicators[n].aggregatorsOrder : {}
        editor.indicators.push(entry)
        viewer.indicators.push(viewerEntry(indicators[n], viewer.fields.length + viewer.indicators.length, 1,
                                           indicators[n].width))
    }
    return result
}

// The page's settings object for saving: the field area's settings with the
// caption, filters, charts and fixed-header flag.
function pageSettings(fieldSettings, caption, filters, charts, fixHeader) {
    fieldSettings.caption = String(caption).trim()
    fieldSettings.filter = filters
    fieldSettings.charts = charts
    fieldSettings.fixHeader = fixHeader
    return fieldSettings
}

function candidate(record, kind, enabled) {
    return {
        "type": kind === "indicator" ? 2 : 1,
        "number": numberOr(record.number, 0),
        "result": textOr(record.result, ""),
        "definition": textOr(record.definition, ""),
        "caption": textOr(record.name, ""),
        "valueType": numberOr(record.valueType, 0),
        "section": kind === "indicator" ? "" : textOr(record.section, ""),
        "level": 0,
        "cell": 0,
        "groupment": false,
        "sortment": false,
        "sortOrder": 0,
        "width": 100,
        "height": 30,
        "color": "#FFFFFF",
        "enable": enabled,
        "saved": false
    }
}

// Whether the settings hold a designer state to restore.
function hasEditorState(settings) {
    return isObject(settings) && isObject(settings.editor) && Array.isArray(settings.editor.fields)
            && Array.isArray(settings.editor.indicators)
}

function takeEntries(entries, candidates, isIndicator) {
    for (var i = 0; i < entries.length; ++i) {
        var entry = entries[i]
        if (!isObject(entry) || entry.enable !== true || typeof entry.number !== "number")
            continue
        var target = candidates[entry.number]
        if (target === undefined)
            continue
        target.enable = true
        target.caption = textOr(entry.caption, target.caption)
        target.width = numberOr(entry.width, target.width)
        target.sortment = boolOr(entry.sortment, false)
        target.sortOrder = target.sortment ? numberOr(entry.sortOrder, 0) : 0
        target.cell = numberOr(entry.cell, 0)
        target.saved = true
        if (isIndicator) {
            target.aggregators = isObject(entry.aggregators) ? entry.aggregators : {}
            target.aggregatorsOrder = isObject(entry.aggregatorsOrder) ? entry.aggregatorsOrder : {}
            target.level = 0
        } else {
            target.color = textOr(entry.color, target.color)
            target.groupment = boolOr(entry.groupment, false)
            target.level = numberOr(entry.level, 0)
        }
    }
}

function placed(candidates, keyOf) {
    var byKey = {}
    var keys = []
    var numbers = Object.keys(candidates).map(Number).sort(function (a, b) { return a - b })
    for (var i = 0; i < numbers.length; ++i) {
        var item = candidates[numbers[i]]
        if (!item.enable)
            continue
        var key = keyOf(item)
        if (byKey[key] === undefined)
            keys.push(key)
        byKey[key] = item // numbers ascend: the higher list number wins a tie
    }
    keys.sort(function (a, b) { return a - b })
    return keys.map(function (key) { return byKey[key] })
}

// The append parameters of the designer items for a report type, in the
// order they are appended: fields by level × 100 + cell, then indicators by
// cell. `fields` and `indicators` are the type's server records as
// {number, base, result, definition, name, valueType[, section]}.
function restoreItems(settings, fields, indicators) {
    var saved = hasEditorState(settings)
    var fieldCandidates = {}, indicatorCandidates = {}
    for (var i = 0; i < fields.length; ++i)
        fieldCandidates[numberOr(fields[i].number, 0)] = candidate(fields[i], "field", fields[i].base === true && !saved)
    for (var j = 0; j < indicators.length; ++j)
        indicatorCandidates[numberOr(indicators[j].number, 0)] =
                candidate(indicators[j], "indicator", indicators[j].base === true && !saved)
    if (saved) {
        takeEntries(settings.editor.fields, fieldCandidates, false)
        takeEntries(settings.editor.indicators, indicatorCandidates, true)
    }
    var lists = [fieldCandidates, indicatorCandidates]
    for (var l = 0; l < lists.length; ++l) {
        var nextCell = 1
        var numbers = Object.keys(lists[l]).map(Number).sort(function (a, b) { return a - b })
        for (var n = 0; n < numbers.length; ++n) {
            var item = lists[l][numbers[n]]
            if (item.enable && !item.saved) {
                item.cell = nextCell++
                item.level = 0
            }
        }
    }
    return placed(fieldCandidates, function (item) { return item.level * 100 + item.cell })
            .concat(placed(indicatorCandidates, function (item) { return item.cell }))
}

// The parts of the record's "report_settings" text the page keeps.
function readSettings(text) {
    var settings = {}
    if (typeof text === "string" && text.length > 0) {
        try {
            var parsed = JSON.parse(text)
            if (isObject(parsed))
                settings = parsed
        } catch (error) {
            console.warn("ReportTemplate.readSettings()", error)
        }
    }
    return {
        "settings": settings,
        "fixHeader": boolOr(settings.fixHeader, false),
        "filter": isObject(settings.filter) ? settings.filter : {},
        "charts": isObject(settings.charts) ? settings.charts : {}
    }
}

function isPeriodDefinition(definition) {
    return definition === "day" || definition === "period"
}

// The fields that may still become filters: neither "day" nor "period" nor
// a filter already.
function filterChoices(fields, filters) {
    return fields.filter(function (field) {
        return !isPeriodDefinition(field.definition) && !filters.hasOwnProperty(field.definition)
    })
}

// The filters with `field` added under its definition; unchanged for a
// "day" or "period" field.
function withFilter(filters, field) {
    var result = {}
    for (var key in filters)
        result[key] = filters[key]
    if (!isPeriodDefinition(field.definition))
        result[field.definition] = { "value": field.definition, "text": field.name, "section": field.section }
    return result
}

function newChart(key) {
    return { "key": key, "type": 0, "series": 0, "field": "" }
}

// The charts renumbered 1, 3, 5, ... in the order of their keys, with a new
// chart where the chart button of the even key `insertAt` stands (-1: none).
function renumberCharts(charts, insertAt) {
    var list = []
    var keys = Object.keys(charts).map(Number).sort(function (a, b) { return a - b })
    for (var i = 0; i < keys.length; ++i)
        list.push({ "position": keys[i], "chart": charts[String(keys[i])] })
    if (insertAt >= 0)
        list.push({ "position": insertAt, "chart": null })
    list.sort(function (a, b) { return a.position - b.position })
    var result = {}
    for (var n = 0; n < list.length; ++n) {
        var key = String(2 * n + 1)
        var chart = list[n].chart ? list[n].chart : newChart(key)
        chart.key = key
        result[key] = chart
    }
    return result
}

// The reasons saving must wait: charts without any group, charts by groups
// without a target indicator.
function chartProblems(settings, charts) {
    var keys = Object.keys(charts)
    var groups = settings.viewer ? settings.viewer.groups : []
    var missingTarget = keys.some(function (key) {
        return charts[key].series === 0 && charts[key].field === ""
    })
    return { "grouping": keys.length > 0 && groups.length === 0, "target": missingTarget }
}

// The template file text: compact JSON of the page's values, keys in the
// file's order, "orientation" always 0.
function templateFileText(state) {
    return JSON.stringify({
        "type": state.type,
        "name": state.name,
        "settings": isObject(state.settings) ? state.settings : {},
        "description": state.description,
        "period": state.period,
        "fixHeader": state.fixHeader,
        "orientation": 0
    })
}

// The page values a template file gives, or null when the text is empty,
// not JSON or no object.
function readTemplateFile(text) {
    if (typeof text !== "string" || text.length === 0)
        return null
    var parsed
    try {
        parsed = JSON.parse(text)
    } catch (error) {
        console.warn("ReportTemplate.readTemplateFile()", error)
        return null
    }
    if (!isObject(parsed))
        return null
    var settings = isObject(parsed.settings) ? parsed.settings : {}
    var period = textOr(parsed.period, "")
    return {
        "type": numberOr(parsed.type, 0),
        "name": textOr(parsed.name, ""),
        "description": textOr(parsed.description, ""),
        "period": period === "" ? "day" : period,
        "settings": settings,
        "fixHeader": boolOr(parsed.fixHeader, false),
        "filter": isObject(settings.filter) ? settings.filter : {},
        "charts": isObject(settings.charts) ? settings.charts : {}
    }
}

// Writes the page's values as a template file through the field area's
// native file access; false when the file could not be written.
function exportTemplateFile(fieldArea, url, state) {
    return fieldArea.writeTemplateFile(String(url), templateFileText(state))
}

// The page values of a template file read through the field area, or null
// when the file is empty, unreadable or holds no template object.
function importTemplateFile(fieldArea, url) {
    return readTemplateFile(fieldArea.readTemplateFile(String(url)))
}
