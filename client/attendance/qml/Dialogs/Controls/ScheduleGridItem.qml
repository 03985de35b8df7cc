import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// One day of the month grid: the day number, the time-zone marks and the
// start and end of the shown zone. The grid (`__grid`) gives the model and
// the zone.
Item {
    id: gridItem

    property int row: 0
    property int column: 0
    property int day: 0
    property int dayOfWeek: 0
    property string start: "00:00"
    property string end: "00:00"
    property bool isCurrent: false
    property string __topColor: "transparent"
    property string __bottomColor: "transparent"

    signal clicked()

    width: 80
    height: 60
    state: "empty"

    function dayNumber(date) {
        var day = date.getDay();
        return day === 0 ? 7 : day;
    }

    function updateData(entry) {
        day = entry.day;
        dayOfWeek = entry.dayOfWeek;
        start = entry.start;
        end = entry.end;
        isCurrent = entry.current;
        updateView();
    }

    function updateView() {
        if (day === 0) {
            __number.text = "";
            __topColor = "transparent";
            __bottomColor = "transparent";
            state = "empty";
            return;
        }
        __number.text = day;
        if (!isCurrent) {
            __number.color = JBase.ColorBorder;
            __topColor = row === 0 ? "transparent" : "#2FE6E6E6";
            __bottomColor = row === 5 ? "transparent" : "#2FE6E6E6";
            state = "empty";
            return;
        }
        var count = __grid.modelSchedule ? __grid.modelSchedule.timezoneCount() : 0;
        for (var i = 0; i < __marks.count; ++i) {
            var mark = __marks.itemAt(i);
            mark.color = i + 1 === __grid.timezone ? JBase.ColorGreen : JBase.ColorBorder;
            mark.visible = count >= 1 && count <= 8 && i < count;
        }
        __number.color = dayOfWeek >= 6 ? JBase.ColorError : JBase.ColorDescription;
        __topColor = "transparent";
        __bottomColor = "transparent";
        var shown = start !== "00:00" || end !== "00:00";
        __start.text = shown ? start : "";
        __end.text = shown ? end : "";
        state = "current";
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: gridItem.__topColor }
            GradientStop { position: 1.0; color: gridItem.__bottomColor }
        }
    }

    Text {
        id: __number
        objectName: "dayNumber"
        x: 5
        y: 3
        font.pixelSize: gridItem.height < 70 ? 8 : 11
        color: JBase.ColorDescription
    }

    Rectangle {
        visible: gridItem.row < 5
        width: parent.width
        height: 1
        anchors.bottom: parent.bottom
        color: JBase.ColorBorder
    }

    Rectangle {
        visible: gridItem.column < 6
        width: 1
        height: parent.height
        anchors.right: parent.right
        color: JBase.ColorBorder
    }

    Item {
        id: __markBox
        anchors.fill: parent
        Repeater {
            id: __marks
            model: 8
            Rectangle {
                objectName: "mark" + (index + 1)
                x: 5 + index * 10
                y: gridItem.height - 12
                width: 8
                height: 8
                radius: 4
                visible: false
                color: JBase.ColorBorder
            }
        }
    }

    Column {
        x: 5
        y: gridItem.height < 70 ? 14 : 18
        Text {
            id: __start
            objectName: "start"
            visible: gridItem.state === "current"
            font.pixelSize: gridItem.height < 70 ? 12 : 14
            color: JBase.ColorImportant
        }
        Text {
            id: __end
            objectName: "end"
            visible: gridItem.state === "current"
            font.pixelSize: gridItem.height < 70 ? 12 : 14
            color: JBase.ColorImportant
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (gridItem.isCurrent) {
                __grid.activate(gridItem);
                gridItem.clicked();
            }
        }
    }

    states: [
        State { name: "empty"; PropertyChanges { target: __markBox; visible: false } },
        State { name: "current"; PropertyChanges { target: __markBox; visible: true } }
    ]
}
