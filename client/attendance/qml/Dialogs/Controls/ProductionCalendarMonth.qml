import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Attendance.js" as JAttendance

// One month of the production calendar: the month's name on its season
// strip and a cell per day, coloured after the calendar's listed days.
Item {
    id: monthRow

    property int _month: 1
    property int _year: new Date().getFullYear()
    property var _daysArray: []
    property string _monthColor: "transparent"
    // The page: its `holydays`, `dayKey` and `openDay`.
    property var calendar: null
    readonly property real cellWidth: (width - 60) / 31

    height: 30

    function monthText(month) {
        var names = [qsTr("January"), qsTr("February"), qsTr("March"), qsTr("April"), qsTr("May"), qsTr("June"),
                     qsTr("July"), qsTr("August"), qsTr("September"), qsTr("October"), qsTr("November"),
                     qsTr("December")];
        return names[month - 1] || "";
    }

    function dayText(weekday) {
        var names = [qsTr("Sun"), qsTr("Mon"), qsTr("Tue"), qsTr("Wed"), qsTr("Thu"), qsTr("Fri"), qsTr("Sat")];
        return names[weekday] || "";
    }

    function daysInMonth(date) {
        return 33 - new Date(date.getFullYear(), date.getMonth(), 33).getDate();
    }

    function clearDays() {
        JBase.deleteComponents(__days, "_day");
    }

    // The cells of the days, in order.
    function dayCells() {
        var cells = [];
        for (var i = 0; i < __days.children.length; ++i) {
            if (__days.children[i].objectName === "_day")
                cells.push(__days.children[i]);
        }
        return cells;
    }

    function update() {
        clearDays();
        var days = [];
        for (var i = 0; i <= 30; ++i) {
            var date = new Date(_year, _month - 1, 1 + i);
            if (date.getMonth() !== _month - 1)
                continue;
            days.push(date);
            __dayCell.createObject(__days, { "_date": date, "objectName": "_day", "_isFirst": date.getDate() === 1 });
        }
        _daysArray = days;
        __monthName.text = monthText(_month);
    }

    Component.onCompleted: update()

    Rectangle {
        visible: monthRow._month === 1
        width: parent.width
        height: 1
        color: JBase.ColorBorder
    }

    Item {
        width: 60
        height: parent.height
        Rectangle { width: 5; height: parent.height; color: monthRow._monthColor }
        Text {
            id: __monthName
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 11
            color: JBase.ColorGrey
        }
    }

    Item {
        id: __days
        x: 0
        width: parent.width
        height: parent.height
    }

    Component {
        id: __dayCell
        Rectangle {
            id: cell
            property date _date: new Date()
            property int _id: 0
            property bool _isFirst: false
            property bool _isHolyday: false
            property bool _isReduced: false
            property bool _isManual: false
            readonly property color indicator: color
            x: 60 + monthRow.cellWidth * (_date.getDate() - 1)
            width: monthRow.cellWidth
            height: 30
            color: "transparent"

            function updateDay() {
                var entry = monthRow.calendar ? monthRow.calendar.holydays[monthRow.calendar.dayKey(_date)] : undefined;
                if (!entry)
                    return;
                _id = entry.id;
                _isHolyday = entry.holyday;
                _isReduced = entry.reduced;
                _isManual = entry.manual;
                __number.color = JBase.ColorWhite;
                __weekday.color = JBase.ColorWhite;
                color = JAttendance.calendarColor(entry, _date.getDay());
            }
            Component.onCompleted: updateDay()

            Rectangle { visible: cell._isFirst; width: 1; height: parent.height; color: JBase.ColorBorder }
            Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: JBase.ColorBorder }
            Text {
                id: __number
                x: 5
                y: 4
                font.pointSize: 7
                text: cell._date.getDate()
                color: JBase.ColorDescription
            }
            Text {
                id: __weekday
                x: 5
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 3
                font.pointSize: 6
                text: monthRow.dayText(cell._date.getDay())
                color: JBase.ColorDescription
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: if (monthRow.calendar) monthRow.calendar.openDay(cell)
            }
        }
    }
}
