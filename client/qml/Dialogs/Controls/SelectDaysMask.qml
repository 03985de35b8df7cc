import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// The days of a week (type 1) or of a month (type 2) as a mask: one character
// per day, "1" chosen, "0" not.
Item {
    id: selectDaysMask

    property int type: 2
    property string value: "1111111"

    readonly property var __weekdays: [QT_TR_NOOP("Monday"), QT_TR_NOOP("Tuesday"), QT_TR_NOOP("Wednesday"), QT_TR_NOOP("Thursday"), QT_TR_NOOP("Friday"), QT_TR_NOOP("Saturday"), QT_TR_NOOP("Sunday")]
    // The cells: the day number (1-based) or 0 for an empty cell.
    property var __cells: []

    width: 250
    height: 200

    function getValue(number) {
        return number - 1 < value.length && value.charAt(number - 1) === "1";
    }

    function setValue(data) {
        value = data;
        __rebuild();
    }

    function setPeriodType(data) {
        type = data;
        value = data === 1 ? "1000000" : "1" + "000000000000000000000000000000";
        __rebuild();
    }

    function setParams(paramType, paramValue) {
        type = paramType;
        value = paramType === 1 && !paramValue ? "0000000" : paramValue;
        __rebuild();
    }

    function __flip(number) {
        var mask = value;
        while (mask.length < number)
            mask += "0";
        setValue(mask.substring(0, number - 1) + (mask.charAt(number - 1) === "1" ? "0" : "1") + mask.substring(number));
    }

    function __rebuild() {
        var cells = [];
        if (type === 1) {
            for (var d = 1; d <= 7; ++d)
                cells.push(d);
        } else {
            cells = [0, 0];
            for (var m = 1; m <= 31; ++m)
                cells.push(m);
            cells.push(0, 0, 0);
        }
        __cells = cells;
    }

    Component.onCompleted: __rebuild()

    Grid {
        objectName: "cells"
        columns: selectDaysMask.type === 1 ? 1 : 6
        spacing: 2
        Repeater {
            model: selectDaysMask.__cells
            Rectangle {
                readonly property int day: modelData
                readonly property bool chosen: day > 0 && selectDaysMask.getValue(day)
                objectName: day > 0 ? "day" + day : "empty"
                width: selectDaysMask.type === 1 ? selectDaysMask.width : (selectDaysMask.width - 10) / 6
                height: selectDaysMask.type === 1 ? 24 : (selectDaysMask.height - 10) / 6
                radius: JControll.Radius / 2
                // Empty cells keep their place in the grid.
                opacity: day > 0 ? 1 : 0
                color: JBase.ColorTransparent
                border.width: 1
                border.color: chosen ? JBase.ColorActive : JBase.ColorBorder
                Text {
                    anchors.centerIn: parent
                    text: selectDaysMask.type === 1 && parent.day > 0 && parent.day <= 7 ? qsTr(selectDaysMask.__weekdays[parent.day - 1]) : parent.day
                    font.pixelSize: 12
                    color: parent.chosen ? JBase.ColorGrey : JBase.ColorDescription
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: parent.day > 0
                    onClicked: selectDaysMask.__flip(parent.day)
                }
            }
        }
    }
}
