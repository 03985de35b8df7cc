import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// A month of a year: the shown month and year with arrows over the years, and
// twelve month cells.
Item {
    id: selectMonth

    property int year: new Date().getFullYear()
    property int month: new Date().getMonth() + 1
    property int tmpMonth: 2

    readonly property var __names: [QT_TR_NOOP("January"), QT_TR_NOOP("February"), QT_TR_NOOP("March"), QT_TR_NOOP("April"), QT_TR_NOOP("May"), QT_TR_NOOP("June"), QT_TR_NOOP("July"), QT_TR_NOOP("August"), QT_TR_NOOP("September"), QT_TR_NOOP("October"), QT_TR_NOOP("November"), QT_TR_NOOP("December")]

    signal changed(int valueMonth, int valueYear)

    width: 300
    height: 200

    function getYear() {
        return year;
    }

    function getMonth() {
        return month;
    }

    Item {
        id: __header
        width: parent.width
        height: 30
        Button {
            objectName: "yearBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            buttonImage: "../../Images/Icons/Grey/left.svg"
            onClicked: { --selectMonth.year; selectMonth.changed(selectMonth.month, selectMonth.year); }
        }
        Text {
            anchors.centerIn: parent
            text: qsTr(selectMonth.__names[selectMonth.month - 1]) + " " + selectMonth.year
            font.pixelSize: 14
            color: JBase.ColorImportant
        }
        Button {
            objectName: "yearForward"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            buttonImage: "../../Images/Icons/Grey/right.svg"
            onClicked: { ++selectMonth.year; selectMonth.changed(selectMonth.month, selectMonth.year); }
        }
    }

    Grid {
        id: __cells
        anchors.top: __header.bottom
        columns: 3
        Repeater {
            model: 12
            Rectangle {
                objectName: "month" + (index + 1)
                width: selectMonth.width / 3
                height: (selectMonth.height - 30) / 4
                radius: JControll.Radius
                color: selectMonth.month === index + 1 ? JBase.ColorActive : JBase.ColorTransparent
                Text {
                    anchors.centerIn: parent
                    text: qsTr(selectMonth.__names[index])
                    font.pixelSize: 12
                    color: selectMonth.month === index + 1 ? JBase.ColorWhite : JBase.ColorGrey
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        selectMonth.tmpMonth = index + 1;
                        __closing.restart();
                    }
                }
            }
        }
    }

    SequentialAnimation {
        id: __closing
        NumberAnimation { target: __cells; property: "opacity"; to: 0.3; duration: 100 }
        NumberAnimation { target: __cells; property: "opacity"; to: 1; duration: 100 }
        ScriptAction {
            script: {
                selectMonth.month = selectMonth.tmpMonth;
                selectMonth.changed(selectMonth.month, selectMonth.year);
            }
        }
    }
}
