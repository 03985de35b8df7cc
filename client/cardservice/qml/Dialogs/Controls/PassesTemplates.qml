import QtQuick 2.12

// The four template cells of the pass editor over the templates list: every
// change of the list redraws them. A cell applied hands its start, end and
// route out with `changed`; `edit` asks for the template editor of a cell.
Row {
    id: templates

    property var object: null
    property date start: new Date()
    property date end: new Date()
    property int rout: 0
    property string routName: ""

    signal changed()
    signal edit(int cell, string name, string settings)

    spacing: 6

    function cellItem(cell) {
        return __cells.itemAt(cell - 1);
    }

    function redraw() {
        if (__cells.count < 4)
            return;
        for (var cell = 1; cell <= 4; ++cell)
            cellItem(cell).clear();
        for (var row = 0; object && row < object.rowCount(); ++row) {
            var item = cellItem(object.id(row));
            if (!item)
                continue;
            item.setName(object.view(row, "name"));
            item.setSettings(object.view(row, "settings"));
        }
    }

    onObjectChanged: redraw()

    Connections {
        target: templates.object
        ignoreUnknownSignals: true
        function onUpdated() { templates.redraw(); }
    }

    Repeater {
        id: __cells
        model: 4
        onCountChanged: templates.redraw()
        PassTemplate {
            objectName: "template" + (index + 1)
            cell: index + 1
            onClicked: templates.edit(cell, name, settingsText)
            onChanged: {
                templates.start = start;
                templates.end = end;
                templates.rout = rout;
                templates.routName = routName;
                templates.changed();
            }
        }
    }
}
