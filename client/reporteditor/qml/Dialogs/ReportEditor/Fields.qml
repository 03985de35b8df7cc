import QtQuick 2.12
import Tessarin.ReportEditor 1.0
import "qrc:/Scripts/ReportTemplate.js" as Template

// The designer's field area: group rows stacked above the column row,
// indicators to the right. Fields are appended, deleted and cleared through
// a task queue; they are dragged between levels and cells, resized, renamed
// and sorted, and the area builds the template settings for saving.
ReportFieldsCollection {
    id: root

    readonly property int itemHeight: 30
    readonly property int minimumColumnWidth: 70
    readonly property int draggedWidth: 150
    readonly property int markerThickness: 10
    readonly property int markerOffset: 5

    // groups by level, then columns by cell, then indicators by cell
    property var itemList: []
    property var levelList: []
    property var columnList: []
    property var indicatorList: []
    property var levelBounds: ({})
    property var columnBounds: ({})
    property var indicatorBounds: ({})
    property real columnsWidth: minimumColumnWidth
    property var tasks: []
    property bool busy: false
    property real dx: 0
    property real dy: 0
    // the target of the drag under way: {group, level, cell}
    property var dragTarget: null
    // how often the queue drained into a relayout
    property int relayoutCount: 0

    signal deleted(int itemNumber)
    signal moveBegin()
    signal moveEnd()

    width: 2
    height: itemHeight

    property Component fieldComponent: Component { Field {} }

    FieldMarker {
        id: marker
        objectName: "marker"
        z: 100
        radius: 4
        borderColor: "#86d78e"
        color: "#1086d78e"
        visible: false
        onXChanged: show()
        onYChanged: show()
        function show() {
            if (!visible) {
                visible = true
                opacity = 1
            }
        }
        function place(mx, my, mw, mh) {
            x = mx
            y = my
            width = mw
            height = mh
            show()
        }
    }

    function appendItem(params) {
        var task = {}
        for (var key in params)
            task[key] = params[key]
        task.__operation = 1
        pushTask(task)
    }

    function deleteItem(number) {
        pushTask({ "__operation": 0, "number": number })
    }

    function clear() {
        pushTask({ "__operation": 2 })
    }

    function pushTask(task) {
        tasks.push(task)
        if (!busy)
            processTasks()
    }

    function processTasks() {
        busy = true
        while (tasks.length > 0) {
            var task = tasks.shift()
            if (task.__operation === 1)
                performAppend(task)
            else if (task.__operation === 0)
                performDelete(task.number)
            else if (task.__operation === 2)
                performClear()
        }
        busy = false
        tasks = []
        relayout()
        relayoutCount += 1
        refrashTemplate()
    }

    function isGroupItem(item) { return item.field.isSection() && item.field.groupment }
    function isColumnItem(item) { return item.field.isSection() && !item.field.groupment }

    function performAppend(params) {
        var indicator = params.type === 2
        var field
        if (indicator)
            field = appendIndicatorField(params.result, params.definition)
        else if (params.groupment === true)
            field = appendGroupField(params.result, params.definition)
        else
            field = appendSectionField(params.result, params.definition)
        var width = typeof params.width === "number" ? params.width : 100
        var item = fieldComponent.createObject(root, {
            "field": field,
            "layoutX": dx,
            "layoutY": dy,
            "width": width,
            "savedWidth": width
        })
        field.number = params.number
        field.enable = params.enable !== false
        field.caption = params.caption !== undefined ? params.caption : params.result
        if (!indicator) {
            field.level = params.level || 0
            field.cell = params.cell || 0
            field.groupment = params.groupment === true
        }
        field.sortment = params.sortment === true
        field.sortOrder = params.sortOrder || 0
        field.valueType = params.valueType || 0
        field.join = params.section || ""
        field.color = params.color || "#FFFFFF"
        field.rect.setRect(dx, dy, width, itemHeight)
        field.pendingRect.setRect(dx, dy, width, itemHeight)
        item.moved.connect(onItemMoved)
        item.movedStart.connect(onItemMoveStarted)
        item.movedFinish.connect(onItemMoveFinished)
        item.resized.connect(onItemResized)
        item.deleted.connect(onItemDeleted)
        item.cell = itemList.length
        if (indicator) {
            item.aggregators = Template.isObject(params.aggregators) ? params.aggregators : {}
            item.aggregatorsOrder = Template.isObject(params.aggregatorsOrder) ? params.aggregatorsOrder : {}
            item.topBorder = true
        }
        itemList.push(item)
        if (indicator)
            indicatorList.push(item)
        else if (field.groupment)
            levelList.push(item)
        else
            columnList.push(item)
    }

    function removeFrom(list, item) {
        var index = list.indexOf(item)
        if (index >= 0)
            list.splice(index, 1)
    }

    function performDelete(number) {
        for (var i = 0; i < itemList.length; ++i) {
            var item = itemList[i]
            if (item.field.number !== number)
                continue
            var field = item.field
            itemList.splice(i, 1)
            removeFrom(levelList, item)
            removeFrom(columnList, item)
            removeFrom(indicatorList, item)
            item.destroy()
            field.enable = false
            field.deleteThis()
            // Indicators drop the deleted group at once, so a saved template
            // never reads another group's method by position.
            updateAggregators()
            deleted(number)
            return
        }
    }

    function performClear() {
        for (var i = 0; i < itemList.length; ++i)
            itemList[i].destroy()
        var fields = itemList.map(function (item) { return item.field })
        clearItems()
        dx = 0
        dy = 0
        columnsWidth = minimumColumnWidth
        itemList = []
        levelList = []
        columnList = []
        indicatorList = []
        levelBounds = {}
        columnBounds = {}
        indicatorBounds = {}
        tasks = []
        for (var f = 0; f < fields.length; ++f)
            fields[f].deleteThis()
    }

    function placeItem(item, x, y, width, height) {
        item.layoutX = x
        item.layoutY = y
        item.width = width
        item.height = height
        item.field.rect.setRect(x, y, width, height)
        item.field.pendingRect.setRect(x, y, width, height)
    }

    function relayout() {
        var groups = itemList.filter(isGroupItem)
        var columns = itemList.filter(isColumnItem)
        var indicators = itemList.filter(function (item) { return item.field.isIndicator() })
        dx = 0
        dy = 0
        for (var g = 0; g < groups.length; ++g) {
            groups[g].level = g
            groups[g].cell = 0
            groups[g].field.level = g
            groups[g].field.cell = 0
            dy += itemHeight
        }
        var sum = 0
        for (var c = 0; c < columns.length; ++c) {
            var width = columns[c].field.rect.width
            placeItem(columns[c], dx, dy, width, itemHeight)
            columns[c].cell = c
            columns[c].level = groups.length
            columns[c].field.cell = c
            columns[c].field.level = groups.length
            dx += width
            sum += width
        }
        columnsWidth = Math.max(minimumColumnWidth, sum)
        for (var r = 0; r < groups.length; ++r)
            placeItem(groups[r], 0, r * itemHeight, columnsWidth, itemHeight)
        dx = Math.max(dx, groups.length > 0 ? columnsWidth : 0)
        for (var i = 0; i < indicators.length; ++i) {
            var iw = indicators[i].field.rect.width
            placeItem(indicators[i], dx, 0, iw, dy + itemHeight)
            indicators[i].cell = i
            indicators[i].level = 0
            dx += iw
        }
        itemList = groups.concat(columns, indicators)
        levelList = groups
        columnList = columns
        indicatorList = indicators
        root.width = dx + 2
        root.height = dy + itemHeight
    }

    // Every indicator's methods follow the groups in item-list order.
    function updateAggregators() {
        applyAggregators(itemList.filter(isGroupItem))
    }

    function applyAggregators(groups) {
        var definitions = groups.map(function (item) { return item.field.definition })
        for (var i = 0; i < itemList.length; ++i) {
            var item = itemList[i]
            if (!item.field.isIndicator())
                continue
            var maps = Template.updatedAggregators(definitions, item.aggregators)
            item.aggregators = maps.aggregators
            item.aggregatorsOrder = maps.aggregatorsOrder
        }
    }

    function setDisplayStates(active) {
        for (var i = 0; i < itemList.length; ++i)
            itemList[i].displayState = itemList[i] === active ? "active" : "waiting"
    }

    function onItemMoveStarted(item) {
        moveBegin()
        item.field.moveStart()
        if (item.field.isIndicator())
            prepareIndicatorDrag(item)
        else
            prepareColumnDrag(item)
        refrashTemplate()
    }

    function prepareColumnDrag(item) {
        if (isColumnItem(item))
            item.savedWidth = item.width
        dragTarget = { "group": item.field.groupment, "level": item.field.level, "cell": item.field.cell }
        item.width = draggedWidth
        setDisplayStates(item)
        var others = itemList.filter(function (other) { return other !== item })
        levelList = others.filter(isGroupItem)
        columnList = others.filter(isColumnItem)
        indicatorList = others.filter(function (other) { return other.field.isIndicator() })
        var x = 0
        var rows = levelList.length * itemHeight
        columnBounds = {}
        for (var c = 0; c < columnList.length; ++c) {
            columnList[c].layoutX = x
            columnList[c].layoutY = rows
            columnBounds[x] = c
            x += columnList[c].width
        }
        columnsWidth = Math.max(minimumColumnWidth, x)
        levelBounds = {}
        for (var g = 0; g < levelList.length; ++g) {
            levelList[g].layoutX = 0
            levelList[g].layoutY = g * itemHeight
            levelList[g].width = columnsWidth
            levelBounds[g * itemHeight] = g
        }
        var ix = columnsWidth
        for (var i = 0; i < indicatorList.length; ++i) {
            indicatorList[i].layoutX = ix
            ix += indicatorList[i].width
        }
        var last = itemList[itemList.length - 1]
        marker.place(item.layoutX - markerOffset, item.layoutY, markerThickness, last.height)
    }

    function prepareIndicatorDrag(item) {
        dragTarget = { "group": false, "level": 0, "cell": item.cell }
        item.width = draggedWidth
        setDisplayStates(item)
        indicatorList = itemList.filter(function (other) { return other.field.isIndicator() && other !== item })
        var x = Math.max(columnsWidth, columnList.length > 0 ? columnList[columnList.length - 1].layoutX
                                                              + columnList[columnList.length - 1].width : 0)
        indicatorBounds = {}
        for (var i = 0; i < indicatorList.length; ++i) {
            indicatorList[i].layoutX = x
            indicatorBounds[x] = i
            x += indicatorList[i].width
        }
        marker.place(item.layoutX - markerOffset, item.layoutY, markerThickness, item.height)
    }

    function firstAfter(list, x) {
        for (var i = 0; i < list.length; ++i) {
            if (list[i].layoutX > x)
                return i
        }
        return list.length
    }

    function onItemMoved(item, x, y) {
        if (!dragTarget)
            return
        var target
        if (item.field.isIndicator()) {
            target = { "group": false, "level": 0, "cell": firstAfter(indicatorList, x) }
        } else if (y < levelList.length * itemHeight || y < 0) {
            // Above the column row there is always room for a first group.
            var level = levelList.length
            for (var g = 0; g < levelList.length; ++g) {
                if (levelList[g].layoutY >= y) {
                    level = g
                    break
                }
            }
            target = { "group": true, "level": level, "cell": 0 }
        } else {
            target = { "group": false, "level": levelList.length, "cell": firstAfter(columnList, x) }
        }
        if (target.group === dragTarget.group && target.level === dragTarget.level && target.cell === dragTarget.cell)
            return
        dragTarget = target
        if (item.field.isIndicator()) {
            var last = indicatorList[indicatorList.length - 1]
            var mx = target.cell < indicatorList.length ? indicatorList[target.cell].layoutX
                                                        : (last ? last.layoutX + last.width : columnsWidth)
            marker.place(mx - markerOffset, 0, markerThickness, itemHeight)
            return
        }
        if (target.group) {
            marker.place(0, target.level * itemHeight - markerOffset, columnsWidth, markerThickness)
        } else {
            var cx = target.cell < columnList.length ? columnList[target.cell].layoutX : columnsWidth
            marker.place(cx - markerOffset, levelList.length * itemHeight, markerThickness, itemHeight)
        }
        var groups = levelList.slice()
        if (target.group)
            groups.splice(target.level, 0, item)
        applyAggregators(groups)
    }

    function onItemMoveFinished(item) {
        if (!dragTarget)
            return
        marker.visible = false
        for (var n = 0; n < itemList.length; ++n)
            itemList[n].displayState = "normal"
        var target = dragTarget
        dragTarget = null
        if (item.field.isIndicator()) {
            item.width = item.field.rect.width
            indicatorList.splice(target.cell, 0, item)
        } else if (target.group) {
            levelList.splice(target.level, 0, item)
        } else {
            item.width = item.savedWidth
            item.field.rect.width = item.savedWidth
            columnList.splice(target.cell, 0, item)
        }
        rebuildAfterDrop()
        relayout()
        updateAggregators()
        item.z = item.field.level
        item.field.moveFinish()
        refrashTemplate()
        moveEnd()
    }

    function rebuildAfterDrop() {
        var groups = levelList
        var columns = columnList
        if (columns.length === 0 && groups.length > 0) {
            // At least one column always remains.
            var last = groups.pop()
            columns = [last]
            last.field.rect.width = last.savedWidth
        }
        var noIndicators = indicatorList.length === 0
        for (var g = 0; g < groups.length; ++g) {
            groups[g].field.groupment = true
            groups[g].field.level = g
            groups[g].field.cell = 0
            groups[g].topBorder = g === 0
            groups[g].rightBorder = noIndicators
        }
        for (var c = 0; c < columns.length; ++c) {
            columns[c].field.groupment = false
            columns[c].field.level = groups.length
            columns[c].field.cell = c
            columns[c].topBorder = groups.length === 0
            columns[c].rightBorder = noIndicators && c === columns.length - 1
        }
        for (var i = 0; i < indicatorList.length; ++i) {
            indicatorList[i].field.cell = i
            indicatorList[i].rightBorder = i === indicatorList.length - 1
        }
        itemList = groups.concat(columns, indicatorList)
        updateLevels()
    }

    function onItemResized(item) {
        if (isGroupItem(item))
            return
        item.savedWidth = item.requestedWidth
        item.field.rect.width = item.requestedWidth
        relayout()
        var last = itemList[itemList.length - 1]
        root.width = last.layoutX + last.width + 6
        refrashTemplate()
    }

    function onItemDeleted(item) {
        deleteItem(item.field.number)
    }

    // The highest cell of column fields (kind 0, groups included) or of
    // indicators (kind 1); 0 when there is none.
    function __maxCell(kind) {
        var highest = 0
        for (var i = 0; i < itemList.length; ++i) {
            var field = itemList[i].field
            if ((kind === 1) === field.isIndicator())
                highest = Math.max(highest, field.cell)
        }
        return highest
    }

    function descriptor(item) {
        var field = item.field
        return {
            "kind": field.isIndicator() ? "indicator" : (field.groupment ? "group" : "column"),
            "number": field.number,
            "result": field.name,
            "definition": field.definition,
            "caption": field.caption,
            "width": field.rect.width,
            "sortment": field.sortment,
            "sortOrder": field.sortOrder,
            "valueType": field.valueType,
            "section": field.join,
            "aggregators": item.aggregators,
            "aggregatorsOrder": item.aggregatorsOrder
        }
    }

    // The template settings of the items for saving.
    function settingsNew() {
        return Template.buildSettings(itemList.map(descriptor))
    }
}
