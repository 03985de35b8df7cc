import QtQuick 2.12
import "../Controls" as Controls
import "../../Scripts/Base.js" as JBase

// The filter column of a journal page: the search field with its search and
// clear buttons, the period, and below "Characteristics" the page's own
// choice controls. Every shown control stands 6 pixels below the previous
// shown one, so hidden controls leave no gap. `apply` asks the page to
// rebuild its filter; a new start first moves the end to 23:59:59 of its day.
Flickable {
    id: filters

    default property alias choices: __choices.data
    readonly property alias input: __input
    readonly property alias buttonSearch: __buttonSearch
    readonly property alias buttonClear: __buttonClear
    readonly property alias editStart: __editStart
    readonly property alias editEnd: __editEnd
    readonly property int labelWidth: 95

    signal apply()

    contentHeight: __column.height + 24
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    function searchText() {
        return __input.inputText;
    }

    function __startEdited() {
        var end = new Date(__editStart.value.getTime());
        end.setHours(23, 59, 59, 0);
        __editEnd.setValue(end);
        apply();
    }

    Component.onCompleted: {
        var start = new Date();
        start.setHours(0, 0, 0, 0);
        var end = new Date();
        end.setHours(23, 59, 59, 0);
        __editStart.setValue(start);
        __editEnd.setValue(end);
    }

    Column {
        id: __column
        x: 12
        y: 12
        width: filters.width - 24
        spacing: 6

        Rectangle {
            width: parent.width
            height: 28
            radius: 14
            color: JBase.ColorWhite
            border.color: JBase.ColorBorder
            Controls.Input {
                id: __input
                objectName: "input"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.right: __buttonSearch.left
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: qsTr("search")
                onEnter: filters.apply()
            }
            Controls.Button {
                id: __buttonSearch
                objectName: "buttonSearch"
                anchors.right: __buttonClear.left
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                buttonImage: "../../Images/Icons/Grey/search.svg"
                onClicked: filters.apply()
            }
            Controls.Button {
                id: __buttonClear
                objectName: "buttonClear"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                buttonImage: "../../Images/Icons/Controls/clear.svg"
                onClicked: {
                    __input.clearValue();
                    filters.apply();
                }
            }
        }
        Controls.Header {
            width: parent.width
            text: qsTr("Period")
            icon: "../../Images/Icons/White/Timer.svg"
        }
        Controls.TimestampEdit {
            id: __editStart
            objectName: "editStart"
            width: parent.width
            height: 39
            labelPosition: 1 // the label above: the whole width for the date and time
            label: qsTr("Start")
            labelWidth: filters.labelWidth
            icon: "../../Images/Icons/White/Start.svg"
            onChanged: filters.__startEdited()
        }
        Controls.TimestampEdit {
            id: __editEnd
            objectName: "editEnd"
            width: parent.width
            height: 39
            labelPosition: 1 // the label above: the whole width for the date and time
            label: qsTr("End")
            labelWidth: filters.labelWidth
            icon: "../../Images/Icons/White/Finish.svg"
            onChanged: filters.apply()
        }
        Controls.Header {
            width: parent.width
            text: qsTr("Characteristics")
            icon: "../../Images/Icons/Grey/characteristics.svg"
        }
        Column {
            id: __choices
            width: parent.width
            spacing: 6
        }
    }
}
