import QtQuick 2.12
import QtQuick.Layouts 1.3
import Tessarin.ObjectList 1.0
import Tessarin.ScheduleModel 1.0
import "../../Scripts/Base.js" as JBase

// The month grid of a schedule or duty: a caption row of weekdays and 42 day
// cells of one time zone; a click on a day of the month opens the day editor
// over the cell.
Item {
    id: __grid

    property var modelSchedule: null
    property var items: []
    property int timezone: 1
    property var current: null
    property int itemWidth: 80
    property int itemHeight: 60
    property bool isDuty: false
    readonly property alias editor: __editor

    function showEditor() {
        __editor.opacity = 0.5;
        __editor.visible = true;
        __appear.start();
    }

    function hideEditor() {
        __editor.visible = false;
    }

    function updateItems() {
        var entries = modelSchedule ? modelSchedule.periods(timezone) : [];
        var empty = { day: 0, dayOfWeek: 0, start: "00:00", end: "00:00", current: false };
        for (var i = 0; i < __cells.count; ++i)
            __cells.itemAt(i).updateData(entries.length < 42 ? empty : entries[i]);
    }

    function activate(cell) {
        if (!cell || cell.day < 1 || cell.day > 31)
            return;
        current = cell;
        var place = cell.mapToItem(__grid, 0, 0);
        __editor.width = cell.width + 14;
        __editor.height = cell.height + 14;
        __editor.x = place.x - 7;
        __editor.y = place.y - 7;
        __editor.timezone = timezone;
        __editor.timezoneCount = modelSchedule.timezoneCount();
        __editor.day = cell.day;
        __editor.updateParams();
        showEditor();
    }

    function __fit() {
        __layout.height = Math.min(width * 0.75, height);
    }

    onWidthChanged: __fit()
    onHeightChanged: __fit()
    onTimezoneChanged: updateItems()
    Component.onCompleted: {
        __fit();
        if (modelSchedule)
            updateItems();
    }

    Connections {
        target: __grid.modelSchedule
        ignoreUnknownSignals: true
        function onUpdated() { __grid.updateItems(); }
    }

    GridLayout {
        id: __layout
        width: parent.width
        columns: 7
        rowSpacing: 0
        columnSpacing: 0

        Repeater {
            model: [QT_TR_NOOP("Mon"), QT_TR_NOOP("Tue"), QT_TR_NOOP("Wen"), QT_TR_NOOP("The"),
                    QT_TR_NOOP("Fri"), QT_TR_NOOP("Sat"), QT_TR_NOOP("Sun")]
            Text {
                Layout.fillWidth: true
                Layout.preferredHeight: 20
                horizontalAlignment: Text.AlignHCenter
                text: qsTr(modelData)
                color: JBase.ColorCaption
                font.pixelSize: 12
            }
        }

        Repeater {
            id: __cells
            model: 42
            ScheduleGridItem {
                objectName: "cell" + index
                row: Math.floor(index / 7)
                column: index % 7
                Layout.row: row + 1
                Layout.column: column
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: __grid.itemWidth
                Layout.preferredHeight: __grid.itemHeight
            }
        }
    }

    DayEdit {
        id: __editor
        objectName: "dayEditor"
        width: 94
        height: 74
        visible: false
        isDuty: __grid.isDuty
        onSaved: visible = false
    }

    NumberAnimation {
        id: __appear
        target: __editor
        property: "opacity"
        to: 1.0
        duration: 200
    }
}
