import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A day cell of a table over the month grid model, whose columns are bound
// to the roles "Mon" to "Sun". The page gives `modelSchedule`, its zone
// selector `timeZoneSelector` and its table `scheduleTable`.
Item {
    id: dayCell

    property bool duty: false
    readonly property var date: styleData.value
    readonly property int row: styleData.row
    readonly property int column: styleData.column
    readonly property var model: typeof modelSchedule !== "undefined" ? modelSchedule : null
    readonly property int zone: typeof timeZoneSelector !== "undefined" && timeZoneSelector ? timeZoneSelector.value : 1
    readonly property bool inMonth: date instanceof Date && model !== null
                                    && Qt.formatDate(date, "MM") === __two(model.month())
                                    && Qt.formatDate(date, "yyyy") === String(model.year())
    readonly property var entry: inMonth ? model.scheduleItem(date, zone) : ({})
    readonly property string start: entry.start ? __time(entry.start) : (duty ? "" : "00:00")
    readonly property string end: entry.end ? __time(entry.end) : (duty ? "" : "00:00")
    readonly property bool weekend: column >= 5

    signal clicked()

    function __two(n) {
        return n < 10 ? "0" + n : "" + n;
    }

    function __time(value) {
        return value instanceof Date ? Qt.formatTime(value, "hh:mm") : String(value).substring(0, 5);
    }

    Rectangle {
        anchors.fill: parent
        visible: !dayCell.duty || dayCell.row === 0 || dayCell.row === 5
        gradient: Gradient {
            GradientStop { position: 0.0; color: dayCell.inMonth || dayCell.row === 0 ? "transparent" : "#2FE6E6E6" }
            GradientStop { position: 1.0; color: dayCell.inMonth || dayCell.row === 5 ? "transparent" : "#2FE6E6E6" }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: dayCell.duty && !dayCell.inMonth && dayCell.row > 0 && dayCell.row < 5
        color: "#2FE6E6E6"
    }

    Text {
        objectName: "dayNumber"
        x: 5
        y: 3
        text: dayCell.date instanceof Date ? dayCell.date.toLocaleDateString(Qt.locale("ru_RU"), "dd") : ""
        font.pixelSize: dayCell.height < 70 ? 8 : 11
        color: !dayCell.inMonth ? JBase.ColorBorder : (dayCell.weekend ? JBase.ColorError : JBase.ColorDescription)
    }

    Column {
        x: 5
        y: dayCell.height < 70 ? 14 : 18
        visible: dayCell.inMonth && !(!dayCell.duty && dayCell.start === "00:00" && dayCell.end === "00:00")
        Text { objectName: "start"; text: dayCell.start; font.pixelSize: dayCell.height < 70 ? 12 : 14; color: JBase.ColorImportant }
        Text { objectName: "end"; text: dayCell.end; font.pixelSize: dayCell.height < 70 ? 12 : 14; color: JBase.ColorImportant }
    }

    Repeater {
        model: 8
        Rectangle {
            objectName: "mark" + (index + 1)
            parent: dayCell
            x: 5 + index * 10
            y: dayCell.height - 12
            width: 8
            height: 8
            radius: 4
            visible: dayCell.inMonth && dayCell.model.timezoneCount() >= index + 1
            color: dayCell.zone === index + 1 ? JBase.ColorGreen : JBase.ColorBorder
        }
    }

    Rectangle {
        visible: dayCell.duty ? dayCell.model !== null && dayCell.row < dayCell.model.rowCount() - 1 : dayCell.row < 5
        width: parent.width
        height: 1
        anchors.bottom: parent.bottom
        color: JBase.ColorBorder
    }
    Rectangle {
        visible: dayCell.column < 6
        width: 1
        height: parent.height
        anchors.right: parent.right
        color: JBase.ColorBorder
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (!dayCell.inMonth)
                return;
            if (typeof scheduleTable !== "undefined" && scheduleTable) {
                scheduleTable.currentColumn = dayCell.column;
                scheduleTable.currentRow = dayCell.row;
            }
            dayCell.clicked();
        }
    }
}
