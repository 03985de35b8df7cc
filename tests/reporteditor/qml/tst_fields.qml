import QtQuick 2.12
import QtTest 1.12
import Tessarin.ReportEditor 1.0

// The designer's field area driven with the mouse: the task queue, drags
// with the drop marker, resizing, renaming, deleting and the method rows.
Item {
    id: stage
    width: 900
    height: 300

TestCase {
    id: testCase
    name: "FieldArea"
    width: 900
    height: 300
    when: windowShown

    property var area: null

    function init() {
        var component = Qt.createComponent("qrc:/Dialogs/ReportEditor/Fields.qml")
        compare(component.status, Component.Ready, component.errorString())
        area = component.createObject(stage, { "x": 10, "y": 10 })
    }

    function cleanup() {
        area.destroy()
        area = null
    }

    function params(type, number, extra) {
        var result = { "type": type, "number": number, "result": "r" + number, "definition": "d" + number,
            "caption": "Field " + number, "valueType": 1, "section": "", "level": 0, "cell": 0, "groupment": false,
            "sortment": false, "sortOrder": 0, "width": 100, "color": "#FFFFFF" }
        for (var key in extra)
            result[key] = extra[key]
        return result
    }

    function itemOf(number) {
        for (var i = 0; i < area.itemList.length; ++i) {
            if (area.itemList[i].field.number === number)
                return area.itemList[i]
        }
        return null
    }

    function order() {
        return area.itemList.map(function (item) { return item.field.number })
    }

    function settle() {
        for (var i = 0; i < area.itemList.length; ++i) {
            var item = area.itemList[i]
            tryCompare(item, "x", item.layoutX)
            tryCompare(item, "y", item.layoutY)
        }
    }

    function columns(numbers) {
        for (var i = 0; i < numbers.length; ++i)
            area.appendItem(params(1, numbers[i]))
        settle()
    }

    // Presses on the item at (fromX, fromY) of the area, moves by steps to
    // (toX, toY) and, unless `hold`, releases there.
    function drag(fromX, fromY, toX, toY, hold) {
        mousePress(area, fromX, fromY)
        mouseMove(area, fromX + 1, fromY, -1, Qt.LeftButton)
        mouseMove(area, (fromX + toX) / 2, (fromY + toY) / 2, -1, Qt.LeftButton)
        mouseMove(area, toX, toY, -1, Qt.LeftButton)
        if (!hold) {
            mouseRelease(area, toX, toY)
            settle()
        }
    }

    function test_appendsDuringProcessingRunInOrderWithOneRelayout() {
        columns([1, 2])
        var relayouts = area.relayoutCount
        area.deleted.connect(function (number) {
            if (number === 1) {
                area.appendItem(params(1, 5))
                area.appendItem(params(1, 6))
                compare(area.tasks.length, 2) // queued, not yet performed
            }
        })
        area.deleteItem(1)
        compare(order(), [2, 5, 6])
        compare(area.relayoutCount, relayouts + 1)
        compare([itemOf(2).layoutX, itemOf(5).layoutX, itemOf(6).layoutX], [0, 100, 200])
        compare(itemOf(6).field.cell, 2)
        compare(area.width, 302)
    }

    function test_columnDragTargets_data() {
        // Columns 1, 2, 3 at x 0, 100, 200; column 2 is dragged by its middle.
        return [
            { tag: "left edge within the column before: keeps its place", toX: 50 + 50, order: [1, 2, 3], markerMoved: false },
            { tag: "left edge at the column before", toX: 0 + 50, order: [1, 2, 3], markerMoved: false },
            { tag: "left edge within the column that followed: after it", toX: 150 + 50, order: [1, 3, 2], markerMoved: true },
            { tag: "left of everything: first", toX: -20 + 50, order: [2, 1, 3], markerMoved: true }
        ]
    }

    function test_columnDragTargets(data) {
        columns([1, 2, 3])
        var marker = findChild(area, "marker")
        var begins = 0, ends = 0
        area.moveBegin.connect(function () { ++begins })
        area.moveEnd.connect(function () { ++ends })
        drag(150, 15, data.toX, 15, true)
        verify(marker.visible)
        compare(itemOf(2).width, 150)
        compare(itemOf(2).displayState, "active")
        compare(itemOf(1).displayState, "waiting")
        compare(itemOf(3).layoutX, 100) // the gap closed
        compare(marker.x !== 95, data.markerMoved)
        mouseRelease(area, data.toX, 15)
        settle()
        verify(!marker.visible)
        compare(order(), data.order)
        compare(itemOf(2).width, 100) // the remembered width
        compare(itemOf(2).displayState, "normal")
        compare([begins, ends], [1, 1])
        compare(area.itemList.map(function (item) { return item.field.cell }), [0, 1, 2])
    }

    function test_columnDraggedUpBecomesGroup() {
        columns([1, 2, 3])
        drag(150, 15, 150, -10)
        compare(order(), [2, 1, 3])
        var group = itemOf(2)
        verify(group.field.groupment)
        compare(group.field.level, 0)
        compare(group.width, 200) // as wide as the columns
        compare(itemOf(1).layoutY, 30)
        compare(itemOf(1).field.level, 1)
        compare(area.height, 60)
    }

    function test_onlyColumnStaysAColumn() {
        area.appendItem(params(1, 1, { "groupment": true }))
        area.appendItem(params(1, 2))
        settle()
        // the only column dragged below the group row, into a new last level
        drag(50, 45, 50, 20)
        compare(order(), [1, 2])
        verify(itemOf(1).field.groupment)
        verify(!itemOf(2).field.groupment)
        compare(itemOf(2).width, 100)
        // dragged above the group: the former group, now last, turns back into a column
        drag(50, 45, 50, 5)
        compare(order(), [2, 1])
        verify(itemOf(2).field.groupment)
        verify(!itemOf(1).field.groupment)
        // placed as a group, it takes width 100 as a column, not 0
        compare(itemOf(1).width, 100)
    }

    function test_indicatorDragAlongX() {
        columns([1])
        area.appendItem(params(2, 7))
        area.appendItem(params(2, 8))
        settle()
        compare([itemOf(7).layoutX, itemOf(8).layoutX], [100, 200])
        var marker = findChild(area, "marker")
        drag(150, 15, 290, 15, true)
        compare(marker.x, 200 - 5 + 0) // the end: right end of the last indicator − 5
        mouseRelease(area, 290, 15)
        settle()
        compare(order(), [1, 8, 7])
        compare(itemOf(7).width, 100)
    }

    function test_resizeStopsAt70() {
        columns([1, 2])
        var edge = findChild(itemOf(1), "resizeEdge")
        mousePress(area, 99, 15)
        mouseMove(area, 79, 15, -1, Qt.LeftButton)
        compare(itemOf(1).field.rect.width, 80)
        compare(itemOf(2).layoutX, 80)
        mouseMove(area, 0, 15, -1, Qt.LeftButton)
        mouseRelease(area, 0, 15)
        compare(itemOf(1).width, 70)
        compare(itemOf(1).field.rect.width, 70)
        compare(itemOf(2).layoutX, 70)
        compare(area.width, 170 + 6)
        verify(edge)
    }

    function test_renameWithTheMouse() {
        columns([1])
        var item = itemOf(1)
        mouseClick(findChild(item, "popupButton"))
        verify(findChild(item, "actions").visible)
        mouseClick(findChild(item, "renameAction"))
        verify(item.renaming)
        verify(!findChild(item, "sortButton").visible)
        var input = findChild(item, "renameInput")
        compare(input.text, "Field 1")
        input.selectAll()
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_E)
        keyClick(Qt.Key_W)
        mouseClick(findChild(item, "renameSave"))
        compare(item.field.caption, "new")
        verify(!item.renaming)
        verify(findChild(item, "popupButton").visible)
        compare(findChild(item, "caption").text, "new")
    }

    function test_deleteWithTheMouse() {
        columns([1, 2])
        var deletedNumbers = []
        area.deleted.connect(function (number) { deletedNumbers.push(number) })
        var field = itemOf(1).field
        mouseClick(findChild(itemOf(1), "popupButton"))
        mouseClick(findChild(itemOf(1), "deleteAction"))
        compare(deletedNumbers, [1])
        compare(order(), [2])
        compare(field.enable, false)
        compare(field.name, "Error")
        compare(JSON.parse(area.settings()).editor.fields.map(function (e) { return e.result }), ["r2"])
        compare(itemOf(2).layoutX, 0)
    }

    function test_sortButtonWritesTheField() {
        columns([1])
        var item = itemOf(1)
        mouseClick(findChild(item, "sortButton"))
        verify(item.field.sortment)
        compare(item.field.sortOrder, 0)
        mouseClick(findChild(item, "sortButton"))
        compare(item.field.sortOrder, 1)
    }

    function methodLabel(item, row) {
        return findChild(findChild(item, "aggregatorRow" + row), "methodLabel").text
    }

    function test_methodStepsWrap() {
        area.appendItem(params(1, 1, { "groupment": true }))
        area.appendItem(params(1, 2))
        area.appendItem(params(2, 7, { "aggregators": { "d1": 4 }, "aggregatorsOrder": { "0": "d1" } }))
        settle()
        var indicator = itemOf(7)
        compare(methodLabel(indicator, 0), "Max.")
        mouseClick(findChild(findChild(indicator, "aggregatorRow0"), "stepUp"))
        compare(methodLabel(indicator, 0), "Count")
        compare(indicator.aggregators["d1"], 0)
        mouseClick(findChild(findChild(indicator, "aggregatorRow0"), "stepDown"))
        compare(methodLabel(indicator, 0), "Max.")
    }

    function test_newIndicatorShowsNoRowsUntilADrag() {
        area.appendItem(params(1, 1, { "groupment": true }))
        area.appendItem(params(1, 2))
        area.appendItem(params(1, 3))
        area.appendItem(params(2, 7))
        settle()
        compare(itemOf(7).aggregatorRows, 0)
        drag(50, 45, 50, 45 + 1)
        compare(itemOf(7).aggregatorRows, 1)
        compare(methodLabel(itemOf(7), 0), "Sum")
    }

    function test_countKeptAcrossRegrouping() {
        area.appendItem(params(1, 1, { "groupment": true }))
        area.appendItem(params(1, 2))
        area.appendItem(params(1, 3))
        area.appendItem(params(2, 7, { "aggregators": { "d1": 0 }, "aggregatorsOrder": { "0": "d1" } }))
        settle()
        // column 3 into the group rows, below group 1
        drag(150, 45, 150, 20)
        compare(order(), [1, 3, 2, 7])
        compare(itemOf(7).aggregators, { "d1": 0, "d3": 1 })
        compare(itemOf(7).aggregatorsOrder, { "0": "d1", "1": "d3" })
        var groups = area.settingsNew().viewer.groups
        compare(groups[0].aggregators, [{ "field": 3, "method": 0 }])
        compare(groups[1].aggregators, [{ "field": 3, "method": 1 }])
    }

    function test_deletedGroupGoneFromEveryIndicator() {
        area.appendItem(params(1, 1, { "groupment": true }))
        area.appendItem(params(1, 2, { "groupment": true }))
        area.appendItem(params(1, 3))
        area.appendItem(params(2, 7, { "aggregators": { "d1": 0, "d2": 4 }, "aggregatorsOrder": { "0": "d1", "1": "d2" } }))
        area.appendItem(params(2, 8, { "aggregators": { "d1": 2, "d2": 3 }, "aggregatorsOrder": { "0": "d1", "1": "d2" } }))
        settle()
        area.deleteItem(1)
        compare(itemOf(7).aggregatorsOrder, { "0": "d2" })
        compare(itemOf(8).aggregators, { "d2": 3 })
        // the saved group 0 is d2 and carries d2's methods, not d1's
        var settings = area.settingsNew()
        compare(settings.viewer.groups[0].aggregators, [{ "field": 2, "method": 4 }, { "field": 3, "method": 3 }])
        compare(settings.viewer.results, settings.viewer.groups[0].aggregators)
    }

    function test_maxCellAndClear() {
        compare(area.__maxCell(0), 0)
        columns([1, 2, 3])
        area.appendItem(params(2, 7))
        compare(area.__maxCell(0), 2)
        compare(area.__maxCell(1), 0)
        var field = itemOf(1).field
        area.clear()
        compare(area.itemList.length, 0)
        compare(JSON.parse(area.settings()).viewer.fields, [])
        compare(field.name, "Error")
        compare([area.width, area.height], [2, 30])
        columns([4])
        compare(itemOf(4).field.cell, 0)
    }

    function test_screenshotOfTwoGroupsThreeColumnsTwoIndicators() {
        area.appendItem(params(1, 1, { "groupment": true, "caption": "Department" }))
        area.appendItem(params(1, 2, { "groupment": true, "caption": "Post" }))
        area.appendItem(params(1, 3, { "caption": "Name", "width": 140 }))
        area.appendItem(params(1, 4, { "caption": "Time", "sortment": true, "sortOrder": 1 }))
        area.appendItem(params(1, 5, { "caption": "A door with a very long caption" }))
        area.appendItem(params(2, 7, { "caption": "Passes", "aggregators": { "d1": 0, "d2": 1 }, "aggregatorsOrder": { "0": "d1", "1": "d2" } }))
        area.appendItem(params(2, 8, { "caption": "Hours", "aggregators": { "d1": 4, "d2": 2 }, "aggregatorsOrder": { "0": "d1", "1": "d2" } }))
        settle()
        compare([area.width, area.height], [340 + 200 + 2, 90])
        compare(itemOf(7).height, 90)
        compare(itemOf(1).width, 340)
        waitForRendering(area)
        var image = grabImage(area)
        image.save(testOutputDir + "/fields.png")
        // the column caption is cut to fit with ".."
        var caption = findChild(itemOf(5), "caption").text
        verify(caption.length < "A door with a very long caption".length && caption.slice(-2) === "..", caption)
        compare(methodLabel(itemOf(8), 1), "Average")
        // group rows and the indicator column are painted
        verify(Qt.colorEqual(image.pixel(40, 3), "#EEEEEE"))
        verify(Qt.colorEqual(image.pixel(500, 3), "#EEEEEE"))
    }
}
}
