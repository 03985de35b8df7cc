import QtQuick 2.12
import QtQuick.Controls 1.4
import Tessarin.Models 1.0
import "../../Scripts/Base.js" as JBase

// The pop-up of a plan area: how many visitors are inside and their list,
// one row of photo, name, post and time inside per visitor.
Rectangle {
    id: planArea
    objectName: "popupComponent"

    property var visits: null
    property int server: 0
    property int area: 0
    readonly property int count: visits ? visits.recordsCount() : 0
    readonly property alias countText: __count
    readonly property alias list: __list

    width: 310
    height: 360
    radius: 6
    color: JBase.ColorWhite
    border.color: "#C6C6C6"

    function countView(number) {
        // The word agrees with the number in the translation's plural forms.
        return qsTr("%n visitors", "", number);
    }

    // The list reads its rows again on every change of the model.
    function refresh() {
        __count.text = countView(visits ? visits.recordsCount() : 0);
        __list.model = null;
        __list.model = visits;
    }

    onVisitsChanged: refresh()

    Connections {
        target: planArea.visits
        ignoreUnknownSignals: true
        function onUpdated() { planArea.refresh(); }
    }

    Text {
        id: __count
        objectName: "countText"
        x: 12
        y: 10
        width: parent.width - 24
        height: 20
        font.pixelSize: 13
        font.bold: true
        color: JBase.ColorImportant
        text: planArea.countView(0)
    }

    TreeView {
        id: __list
        objectName: "visitorsList"
        x: 6
        y: 36
        width: parent.width - 12
        height: parent.height - y - 6
        headerVisible: false
        alternatingRowColors: false
        frameVisible: false
        backgroundVisible: false

        rowDelegate: Item { height: 60 }

        TableViewColumn {
            role: "id"
            width: __list.width - 4
            delegate: VisitDelegate {
                objectName: "visitRow"
                model: planArea.visits
                row: styleData.row === undefined ? -1 : styleData.row
                selected: styleData.selected
            }
        }
    }
}
