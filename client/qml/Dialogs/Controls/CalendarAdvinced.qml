import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/DateTime.js" as JDateTime

// A month calendar: the year with its arrows, twelve month cells, the weekday
// header and six weeks from Monday. Clicking a day selects it.
Item {
    id: calendar

    property var selectedDate: null
    property int _month: new Date().getMonth() + 1
    property int _year: new Date().getFullYear()
    property var _daysArray: []
    // 0: shaded cells with a filled mark; 1: framed cells of the available days.
    property int __cellStyle: 0
    property var __available: []

    readonly property var __monthKeys: [QT_TR_NOOP("Jan"), QT_TR_NOOP("Feb"), QT_TR_NOOP("Mar"), QT_TR_NOOP("Apr"), QT_TR_NOOP("May"), QT_TR_NOOP("Jun"), QT_TR_NOOP("Jul"), QT_TR_NOOP("Aug"), QT_TR_NOOP("Sep"), QT_TR_NOOP("Oct"), QT_TR_NOOP("Nov"), QT_TR_NOOP("Dec")]
    readonly property var __dayKeys: [QT_TR_NOOP("Mon"), QT_TR_NOOP("Tue"), QT_TR_NOOP("Wen"), QT_TR_NOOP("The"), QT_TR_NOOP("Fri"), QT_TR_NOOP("Sat"), QT_TR_NOOP("Sun")]
    readonly property real __cellWidth: width / 7

    signal selected()

    width: 270
    height: 238

    function setValue(val) {
        selectedDate = val;
        var date = new Date(val);
        _year = date.getFullYear();
        _month = date.getMonth() + 1;
        __rebuild();
    }

    function validateDate(val) {
        return JDateTime.validateDate(val, new Date().getFullYear());
    }

    function __rebuild() {
        _daysArray = JDateTime.gridDays(_month, _year);
    }

    function __isAvailable(day) {
        for (var i = 0; i < __available.length; ++i) {
            if (JDateTime.sameDay(new Date(__available[i]), day))
                return true;
        }
        return false;
    }

    function __pick(day) {
        selectedDate = day;
        __rebuild();
        selected();
    }

    on_MonthChanged: __rebuild()
    on_YearChanged: __rebuild()
    Component.onCompleted: __rebuild()

    // Year with its arrows.
    Item {
        id: __header
        width: parent.width
        height: 24

        Button {
            objectName: "yearBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            buttonImage: "../../Images/Icons/White/Left.svg"
            onClicked: --calendar._year
        }
        TextInput {
            anchors.centerIn: parent
            text: calendar._year
            font.pixelSize: 14
            font.bold: true
            color: JBase.ColorImportant
            validator: RegExpValidator { regExp: /^[0-9][0-9][0-9][0-9]$/ }
        }
        Button {
            objectName: "yearForward"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            buttonImage: "../../Images/Icons/White/Right.svg"
            onClicked: ++calendar._year
        }
    }

    Grid {
        id: __months
        anchors.top: __header.bottom
        columns: 6
        Repeater {
            model: 12
            Rectangle {
                objectName: "month" + (index + 1)
                width: calendar.width / 6
                height: 20
                radius: JControll.Radius
                color: calendar._month === index + 1 ? "#EE7E4E" : JBase.ColorTransparent
                Text {
                    anchors.centerIn: parent
                    text: qsTr(calendar.__monthKeys[index])
                    font.pixelSize: 11
                    color: calendar._month === index + 1 ? "#FFFFFF" : "#B3B3B3"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: calendar._month = index + 1
                }
            }
        }
    }

    Row {
        id: __weekdays
        anchors.top: __months.bottom
        height: 18
        Repeater {
            model: 7
            Text {
                width: calendar.__cellWidth
                height: 18
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTr(calendar.__dayKeys[index]).toUpperCase()
                font.pixelSize: 10
                color: "#B3B3B3"
            }
        }
    }

    Grid {
        id: __days
        objectName: "days"
        anchors.top: __weekdays.bottom
        columns: 7
        Repeater {
            model: calendar._daysArray
            Item {
                id: cell
                readonly property date day: modelData
                readonly property bool inMonth: day.getMonth() + 1 === calendar._month
                readonly property bool isSelected: JDateTime.sameDay(day, calendar.selectedDate)
                readonly property bool isAvailable: calendar.__cellStyle === 1 && calendar.__isAvailable(day)
                objectName: "day" + index
                width: calendar.__cellWidth
                height: 26
                opacity: calendar.__cellStyle === 1 && !inMonth ? 0.5 : 1

                Rectangle {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    radius: 12
                    color: calendar.__cellStyle === 1 ? (cell.isAvailable ? "#1a6bc480" : JBase.ColorTransparent)
                         : cell.isSelected ? "#6BC57F" : cell.inMonth ? "#2077848c" : "#20B3B3B3"
                    border.width: calendar.__cellStyle === 1 && cell.isSelected ? 1 : 0
                    border.color: cell.isAvailable ? "#6bc480" : "#77848c"
                }
                Text {
                    anchors.centerIn: parent
                    text: cell.day.getDate()
                    font.pixelSize: 12
                    font.bold: calendar.__cellStyle === 1 && cell.isSelected
                    color: calendar.__cellStyle === 1 ? (cell.isAvailable ? "#6bc480" : "#77848c")
                         : !cell.inMonth ? "#B3B3B3"
                         : calendar.selectedDate && cell.day.getDate() === new Date(calendar.selectedDate).getDate()
                           ? JBase.ColorGreen : JBase.ColorGrey
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: calendar.__pick(cell.day)
                }
            }
        }
    }
}
