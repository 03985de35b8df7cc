import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase

// The frame of an events journal page: the filter column on the left with the
// page's choice controls, the page's table side on the right and the page's
// pop-up. A choice control's change rebuilds the filter from the search text,
// the period and the page's `choiceValues()`.
Rectangle {
    id: journal

    property QtObject eventsModel: null
    property var bypassItems: ({})
    default property alias choices: __filters.choices
    property alias tableSide: __tableSide.data
    readonly property alias popup: __popup
    readonly property alias filters: __filters
    readonly property alias input: __filters.input
    readonly property alias editStart: __filters.editStart
    readonly property alias editEnd: __filters.editEnd

    width: 1100
    height: 600
    color: JBase.ColorBackgroundLite

    // The values of the page's choice controls by their filter keys.
    function choiceValues() {
        return {};
    }

    function updateFilter() {
        if (!eventsModel || __filters.editStart.isNull())
            return;
        var built = eventsModel.buildFilter(__filters.editStart.value, __filters.editEnd.value, __filters.searchText(),
            choiceValues());
        if (built.value)
            eventsModel.setFilter(built.value, built.eventsFilter);
    }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        handleDelegate: Rectangle {
            width: 1
            color: styleData.hovered ? "#1c000000" : JBase.ColorBorder
        }

        JournalFilters {
            id: __filters
            objectName: "filters"
            width: Math.max(250, journal.width * 0.2)
            onApply: journal.updateFilter()
        }

        Item {
            id: __tableSide
        }
    }

    Popup {
        id: __popup
    }
}
