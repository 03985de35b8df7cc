import QtQuick 2.12
import QtTest 1.12
import Tessarin.ReportEditor 1.0
import "qrc:/Scripts/ReportTemplate.js" as Template

// The template settings the designer builds, restores, reads and writes.
TestCase {
    id: testCase
    name: "ReportTemplate"

    readonly property var editorKeys: ["number", "enable", "result", "definition", "caption", "width", "color",
        "cell", "level", "groupment", "sortment", "sortOrder", "valueType", "section"]

    function item(kind, number, extra) {
        var result = { "kind": kind, "number": number, "result": "r" + number, "definition": "d" + number,
            "caption": "c" + number, "width": 100 + number, "sortment": false, "sortOrder": 0, "valueType": 1,
            "section": "" }
        for (var key in extra)
            result[key] = extra[key]
        return result
    }

    // Two groups (numbers 11, 12), two columns (21, 22), two indicators (31, 32).
    function sample() {
        return [item("group", 11), item("group", 12), item("column", 21), item("column", 22, { "sortment": true, "sortOrder": 1 }),
                item("indicator", 31, { "aggregators": { "d11": 0, "d12": 4 }, "aggregatorsOrder": { "0": "d11", "1": "d12" } }),
                item("indicator", 32, { "aggregators": {}, "aggregatorsOrder": {} })]
    }

    function test_editorEntriesHoldFourteenKeysInOrder() {
        var settings = Template.buildSettings(sample())
        compare(Object.keys(settings), ["editor", "viewer"])
        compare(Object.keys(settings.viewer), ["fields", "indicators", "groups", "results"])
        compare(Object.keys(settings.editor.fields[0]), editorKeys)
        compare(Object.keys(settings.editor.indicators[0]), editorKeys.concat(["aggregators", "aggregatorsOrder"]))
        compare(settings.editor.fields.map(function (e) { return [e.number, e.level, e.cell, e.groupment] }),
                [[11, 0, 0, true], [12, 1, 0, true], [21, 2, 0, false], [22, 2, 1, false]])
        compare(settings.editor.indicators.map(function (e) { return [e.number, e.level, e.cell] }), [[31, 0, 0], [32, 0, 1]])
        // group fields at the standard width whatever their designer width, columns and indicators at theirs
        compare(settings.editor.fields.map(function (e) { return e.width }), [100, 100, 121, 122])
        compare(settings.editor.indicators.map(function (e) { return e.width }), [131, 132])
        compare(settings.editor.fields[0].color, "#FFFFFF")
        compare(Object.keys(settings.viewer.fields[0]), ["field", "result", "definition", "name", "fieldType", "width",
                "color", "valueType", "join", "sortment", "sortOrder"])
    }

    function test_viewerNumbersGroupsColumnsIndicatorsFromZero() {
        var viewer = Template.buildSettings(sample()).viewer
        compare(viewer.fields.map(function (f) { return [f.field, f.result, f.fieldType, f.width] }),
                [[0, "r11", 0, 100], [1, "r12", 0, 100], [2, "r21", 0, 121], [3, "r22", 0, 122]])
        compare(viewer.indicators.map(function (f) { return [f.field, f.fieldType] }), [[4, 1], [5, 1]])
        compare(viewer.groups.map(function (g) { return [g.field, g.group] }), [[0, 0], [1, 1]])
        // no "method" where an indicator holds no entry for the group
        compare(viewer.groups[0].aggregators, [{ "field": 4, "method": 0 }, { "field": 5 }])
        compare(viewer.groups[1].aggregators, [{ "field": 4, "method": 4 }, { "field": 5 }])
        compare(viewer.results, viewer.groups[0].aggregators)
        compare(viewer.fields[3].sortOrder, 1)
    }

    function test_withoutGroupsResultsAreEmpty() {
        var viewer = Template.buildSettings([item("column", 1), item("indicator", 2)]).viewer
        compare(viewer.groups, [])
        compare(viewer.results, [])
        compare(viewer.indicators[0].field, 1)
    }

    function test_pageSettingsAddTheirKeys() {
        var settings = Template.pageSettings(Template.buildSettings([]), "  Visits  ", { "a": {} }, { "1": {} }, true)
        compare(Object.keys(settings), ["editor", "viewer", "caption", "filter", "charts", "fixHeader"])
        compare(settings.caption, "Visits")
    }

    function records() {
        return {
            "fields": [{ "number": 3, "base": true, "result": "name", "definition": "p.name", "name": "Name", "valueType": 1, "section": "persons" },
                       { "number": 1, "base": true, "result": "time", "definition": "e.time", "name": "Time", "valueType": 5, "section": "" },
                       { "number": 2, "base": false, "result": "door", "definition": "e.door", "name": "Door", "valueType": 1, "section": "" }],
            "indicators": [{ "number": 7, "base": true, "result": "count", "definition": "e.count", "name": "Count", "valueType": 3 }]
        }
    }

    function placed(list) {
        return list.map(function (p) { return [p.type, p.number, p.level, p.cell, p.groupment] })
    }

    function test_restore_data() {
        return [
            { tag: "no settings: base fields in list-number order", settings: {},
              expected: [[1, 1, 0, 1, false], [1, 3, 0, 2, false], [2, 7, 0, 1, false]] },
            { tag: "editor lacking an array: base defaults", settings: { "editor": { "fields": [] } },
              expected: [[1, 1, 0, 1, false], [1, 3, 0, 2, false], [2, 7, 0, 1, false]] },
            { tag: "saved entries: a group above a column",
              settings: { "editor": { "fields": [{ "number": 2, "enable": true, "groupment": true, "level": 0, "cell": 0 },
                                                 { "number": 3, "enable": true, "level": 1, "cell": 0 }],
                                      "indicators": [] } },
              expected: [[1, 2, 0, 0, true], [1, 3, 1, 0, false]] },
            { tag: "ties keep the higher number",
              settings: { "editor": { "fields": [{ "number": 3, "enable": true, "level": 0, "cell": 0 },
                                                 { "number": 1, "enable": true, "level": 0, "cell": 0 }],
                                      "indicators": [] } },
              expected: [[1, 3, 0, 0, false]] },
            { tag: "unknown numbers, disabled and malformed entries are skipped",
              settings: { "editor": { "fields": [{ "number": 99, "enable": true }, { "number": 1, "enable": false },
                                                 "text", null, { "number": "3", "enable": true },
                                                 { "number": 2, "enable": true, "cell": "x", "width": "wide", "caption": 5 }],
                                      "indicators": [{ "number": 7, "enable": true, "cell": 2, "aggregators": [] }] } },
              expected: [[1, 2, 0, 0, false], [2, 7, 0, 2, false]] }
        ]
    }

    function test_restore(data) {
        var r = records()
        var list = Template.restoreItems(data.settings, r.fields, r.indicators)
        compare(placed(list), data.expected)
    }

    function test_restoreTakesSavedValuesAndServerNames() {
        var r = records()
        var settings = { "editor": {
            "fields": [{ "number": 3, "enable": true, "caption": "Who", "width": 140, "sortment": false, "sortOrder": 1,
                         "cell": 0, "level": 0, "result": "stale", "definition": "stale", "color": "#EEEEEE" }],
            "indicators": [{ "number": 7, "enable": true, "cell": 0, "level": 3, "sortment": true, "sortOrder": 1,
                             "aggregators": { "p.name": 0 }, "aggregatorsOrder": { "0": "p.name" } }] } }
        var list = Template.restoreItems(settings, r.fields, r.indicators)
        compare(list[0].caption, "Who")
        compare(list[0].width, 140)
        compare(list[0].sortOrder, 0) // no sort: order 0
        compare(list[0].result, "name")
        compare(list[0].definition, "p.name")
        compare(list[0].section, "persons")
        compare(list[0].color, "#EEEEEE")
        compare(list[1].level, 0)
        compare(list[1].sortOrder, 1)
        compare(list[1].aggregators, { "p.name": 0 })
        compare(list[1].aggregatorsOrder, { "0": "p.name" })
    }

    function test_readSettings_data() {
        return [
            { tag: "empty", text: "", fixHeader: false, filters: 0, charts: 0 },
            { tag: "not JSON", text: "{", fixHeader: false, filters: 0, charts: 0 },
            { tag: "an array", text: "[1]", fixHeader: false, filters: 0, charts: 0 },
            { tag: "a number", text: "5", fixHeader: false, filters: 0, charts: 0 },
            { tag: "filters and charts of the wrong type", text: '{"filter": [1], "charts": "x", "fixHeader": "yes"}',
              fixHeader: false, filters: 0, charts: 0 },
            { tag: "editor lacking an array keeps its other keys",
              text: '{"editor": {"fields": []}, "filter": {"a": {}}, "charts": {"1": {}}, "fixHeader": true}',
              fixHeader: true, filters: 1, charts: 1 }
        ]
    }

    function test_readSettings(data) {
        var read = Template.readSettings(data.text)
        compare(read.fixHeader, data.fixHeader)
        compare(Object.keys(read.filter).length, data.filters)
        compare(Object.keys(read.charts).length, data.charts)
        verify(Template.isObject(read.settings))
    }

    function test_filtersNeverOfferDayOrPeriod() {
        var fields = [{ "definition": "day", "name": "Day" }, { "definition": "period", "name": "Period" },
                      { "definition": "p.name", "name": "Name", "section": "persons" }, { "definition": "e.door", "name": "Door" }]
        compare(Template.filterChoices(fields, {}).map(function (f) { return f.definition }), ["p.name", "e.door"])
        var filters = Template.withFilter({}, fields[2])
        compare(filters, { "p.name": { "value": "p.name", "text": "Name", "section": "persons" } })
        compare(Template.filterChoices(fields, filters).map(function (f) { return f.definition }), ["e.door"])
        compare(Template.withFilter(filters, fields[0]), filters)
    }

    function test_chartsAreKeyedOneThreeFive() {
        var charts = Template.renumberCharts({}, 0)
        compare(charts, { "1": { "key": "1", "type": 0, "series": 0, "field": "" } })
        charts["1"].type = 2
        charts = Template.renumberCharts(charts, 2) // after the first
        charts = Template.renumberCharts(charts, 0) // before everything
        compare(Object.keys(charts), ["1", "3", "5"])
        compare([charts["1"].type, charts["3"].type, charts["5"].type], [0, 2, 0])
        compare(charts["3"].key, "3")
    }

    function test_chartProblems() {
        var noGroups = Template.buildSettings([item("column", 1)])
        compare(Template.chartProblems(noGroups, {}), { "grouping": false, "target": false })
        compare(Template.chartProblems(noGroups, { "1": { "series": 0, "field": "" } }), { "grouping": true, "target": true })
        var grouped = Template.buildSettings([item("group", 1), item("column", 2)])
        compare(Template.chartProblems(grouped, { "1": { "series": 1, "field": "" } }), { "grouping": false, "target": false })
    }

    function test_aggregatorStepsWrap() {
        compare(Template.stepMethod(4, 1), 0)
        compare(Template.stepMethod(0, -1), 4)
        compare(Template.stepMethod(2, 1), 3)
        var maps = Template.updatedAggregators(["a", "b"], { "a": 0, "gone": 3 })
        compare(maps.aggregators, { "a": 0, "b": 1 })
        compare(maps.aggregatorsOrder, { "0": "a", "1": "b" })
    }

    function state() {
        return { "type": 4, "name": "Visits", "settings": { "editor": { "fields": [], "indicators": [] }, "fixHeader": false },
                 "description": "All visits", "period": "period", "fixHeader": true }
    }

    function test_templateFileTextIsCompactInKeyOrder() {
        var text = Template.templateFileText(state())
        compare(text.indexOf("\n"), -1)
        compare(text.indexOf(" "), text.indexOf("All visits") + 3) // the only space is in the description
        var parsed = JSON.parse(text)
        compare(Object.keys(parsed), ["type", "name", "settings", "description", "period", "fixHeader", "orientation"])
        compare(parsed.orientation, 0)
        compare(parsed.fixHeader, true)
    }

    function test_readTemplateFile_data() {
        return [
            { tag: "empty", text: "", valid: false },
            { tag: "not JSON", text: "{\"type\": ", valid: false },
            { tag: "an array", text: "[{\"type\": 1}]", valid: false },
            { tag: "text", text: "\"name\"", valid: false },
            { tag: "null", text: "null", valid: false },
            { tag: "an object", text: "{\"type\": 2, \"name\": \"N\", \"period\": \"\", \"settings\": {\"filter\": {\"a\": {}}}}", valid: true }
        ]
    }

    function test_readTemplateFile(data) {
        var read = Template.readTemplateFile(data.text)
        compare(read !== null, data.valid)
        if (!data.valid)
            return
        compare(read.type, 2)
        compare(read.period, "day")
        compare(read.fixHeader, false)
        compare(Object.keys(read.filter), ["a"])
        compare(read.charts, {})
    }

    ReportFieldsCollection { id: files }

    function readBack(path) {
        return files.readTemplateFile("file://" + path)
    }

    function test_templateFileWrittenOnceWithExtension_data() {
        return [
            { tag: "name without the extension", chosen: "/visits", written: "/visits.trp" },
            { tag: "name with the extension", chosen: "/visits2.trp", written: "/visits2.trp" }
        ]
    }

    function test_templateFileWrittenOnceWithExtension(data) {
        var text = Template.templateFileText(state())
        verify(files.writeTemplateFile("file://" + testFilesDir + data.chosen, text))
        compare(readBack(testFilesDir + data.written), text)
        compare(readBack(testFilesDir + data.written + ".trp"), "")
        var read = Template.readTemplateFile(readBack(testFilesDir + data.written))
        compare(read.name, "Visits")
        compare(read.period, "period")
    }

    function test_unwritableTemplateFileFails() {
        ignoreWarning(/writeTemplateFile/)
        verify(!files.writeTemplateFile("file://" + testFilesDir + "/no/such/folder/t", "{}"))
        ignoreWarning(/readTemplateFile/)
        compare(files.readTemplateFile("file://" + testFilesDir + "/missing.trp"), "")
    }

    function test_importReadsBackAnExport() {
        var url = "file://" + testFilesDir + "/roundtrip"
        verify(Template.exportTemplateFile(files, url, state()))
        var read = Template.importTemplateFile(files, url + ".trp")
        compare([read.type, read.name, read.description, read.period, read.fixHeader], [4, "Visits", "All visits", "period", true])
        compare(read.settings.editor.fields, [])
    }

    function test_importOfBadFilesGivesNothing_data() {
        return [
            { tag: "empty file", text: "", warns: false },
            { tag: "invalid", text: "{not json", warns: true },
            { tag: "array", text: "[]", warns: false }
        ]
    }

    function test_importOfBadFilesGivesNothing(data) {
        var url = "file://" + testFilesDir + "/bad.trp"
        verify(files.writeTemplateFile(url, data.text))
        if (data.warns)
            ignoreWarning(/readTemplateFile\(\)/)
        compare(Template.importTemplateFile(files, url), null)
    }
}
