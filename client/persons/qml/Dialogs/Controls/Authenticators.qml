import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth

// The identifiers of a person: a tab per kind with the number of its
// records, and the kind's row of cells. Each cell shows the first record of
// its number and kind; car cells show the car records in list order. A click
// marks the cell loading and asks the editor for the kind's pop-up.
Item {
    id: panel

    property var listIdentity: null
    property var listCars: null
    property int personId: 0
    property string face: ""
    property bool parking: false
    property date now: new Date()
    property int currentType: 1
    property var current: null
    property int revision: 0
    readonly property real cellWidth: Math.min(110, (width - 5 * 8) / 6)
    readonly property var kinds: {
        var shown = [];
        for (var i = 0; i < JAuth.Kinds.length; ++i) {
            if (JAuth.Kinds[i].type !== 7 || parking)
                shown.push(JAuth.Kinds[i]);
        }
        return shown;
    }

    signal open(var cell)

    width: parent ? parent.width : 700
    height: 140

    function count(type) {
        revision;
        if (type === 7)
            return listCars ? listCars.rowCount() : 0;
        if (type === 6 && face.length === 0)
            return 0;
        return JAuth.countOf(listIdentity, type);
    }

    function refresh() {
        now = new Date();
        ++revision;
    }

    function cellRecord(type, cell) {
        if (type === 7)
            return JAuth.rowRecord(listCars, cell - 1);
        return JAuth.rowRecord(listIdentity, JAuth.findRow(listIdentity, cell, type));
    }

    function cellAt(index) {
        var loader = __cells.itemAt(index);
        return loader ? loader.item : null;
    }

    function tabAt(type) {
        for (var i = 0; i < __tabs.count; ++i) {
            if (__tabs.itemAt(i).type === type)
                return __tabs.itemAt(i);
        }
        return null;
    }

    function select(type) {
        currentType = type;
        __slide.restart();
    }

    function cellClicked(cellItem) {
        if (cellItem.type === 6 && face.length === 0)
            return;
        current = cellItem;
        cellItem.setLoading(true);
        open(cellItem);
    }

    // Clears the loading mark of the cell the pop-up was opened for.
    function popupShown() {
        if (current)
            current.setLoading(false);
    }

    onParkingChanged: if (!parking && currentType === 7) select(1)

    Connections {
        target: panel.listIdentity
        ignoreUnknownSignals: true
        function onUpdated() { panel.refresh(); }
        function onInsertedRecord() { panel.refresh(); }
        function onDeletedRecord() { panel.refresh(); }
        function onUpdatedRecords() { panel.refresh(); }
    }
    Connections {
        target: panel.listCars
        ignoreUnknownSignals: true
        function onUpdated() { panel.refresh(); }
        function onInsertedRecord() { panel.refresh(); }
        function onDeletedRecord() { panel.refresh(); }
        function onUpdatedRecords() { panel.refresh(); }
    }

    Row {
        id: __tabRow
        height: 28
        spacing: 2
        Repeater {
            id: __tabs
            model: panel.kinds
            TabButton {
                property int type: modelData.type
                objectName: "tab" + modelData.type
                width: 100
                checked: panel.currentType === modelData.type
                text: qsTranslate("Authenticators", modelData.name) + " (" + panel.count(modelData.type) + ")"
                onClicked: panel.select(modelData.type)
            }
        }
    }

    Item {
        y: __tabRow.height + 10
        width: parent.width
        height: 80
        clip: true
        Row {
            id: __cellRow
            spacing: 8
            Repeater {
                id: __cells
                model: JAuth.cellsOf(panel.currentType)
                Loader {
                    id: __cellLoader
                    readonly property int cell: index + 1
                    sourceComponent: panel.currentType === 6 ? __photoCell : __plainCell
                    onLoaded: {
                        item.cell = Qt.binding(function() { return __cellLoader.cell; });
                        item.type = Qt.binding(function() { return panel.currentType; });
                        item.objectPerson = Qt.binding(function() { return panel.personId; });
                        item.now = Qt.binding(function() { return panel.now; });
                        if (panel.currentType !== 6)
                            item.width = Qt.binding(function() { return panel.cellWidth; });
                        item.clicked.connect(function() { panel.cellClicked(item); });
                        update();
                    }
                    function update() {
                        if (item)
                            item.setRecord(panel.cellRecord(panel.currentType, cell));
                    }
                    Connections {
                        target: panel
                        function onRevisionChanged() { __cellLoader.update(); }
                        function onCurrentTypeChanged() { __cellLoader.update(); }
                    }
                    // The cell's own interface, reached through the row.
                    function setLoading(value) { if (item) item.setLoading(value); }
                }
            }
        }
        NumberAnimation {
            id: __slide
            target: __cellRow
            property: "x"
            from: __cellRow.width
            to: 0
            duration: 300
            easing.type: Easing.OutCubic
        }
    }

    Component { id: __plainCell; Authenticator {} }
    Component {
        id: __photoCell
        AuthentificatorPhoto { face: panel.face }
    }
}
