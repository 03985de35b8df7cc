import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth

// The person's identifiers of the recognition integration: "QR code" and
// "Car", six cells each, over the person's "NeridaAuthenticators" and
// "NeridaCars" records. A click asks the editor for the QR or the car pop-up.
Item {
    id: neridaPanel

    property var listQr: null
    property var listCars: null
    property int personId: 0
    property date now: new Date()
    property int currentType: 1
    property var current: null
    property int revision: 0
    readonly property real cellWidth: Math.min(110, (width - 5 * 8) / 6)
    readonly property var kinds: [
        { "type": 1, "name": QT_TR_NOOP("QR code") },
        { "type": 7, "name": QT_TR_NOOP("Car") }
    ]

    signal open(var cell)

    width: parent ? parent.width : 700
    height: 130

    function listOf(type) {
        return type === 7 ? listCars : listQr;
    }

    function cellRecord(type, cell) {
        var list = listOf(type);
        return JAuth.rowRecord(list, JAuth.findRow(list, cell, type));
    }

    function cellAt(index) {
        return __cells.itemAt(index);
    }

    function refresh() {
        now = new Date();
        ++revision;
    }

    function popupShown() {
        if (current)
            current.setLoading(false);
    }

    Connections {
        target: neridaPanel.listQr
        ignoreUnknownSignals: true
        function onUpdated() { neridaPanel.refresh(); }
        function onInsertedRecord() { neridaPanel.refresh(); }
        function onDeletedRecord() { neridaPanel.refresh(); }
    }
    Connections {
        target: neridaPanel.listCars
        ignoreUnknownSignals: true
        function onUpdated() { neridaPanel.refresh(); }
        function onInsertedRecord() { neridaPanel.refresh(); }
        function onDeletedRecord() { neridaPanel.refresh(); }
    }

    Row {
        id: __tabRow
        height: 28
        spacing: 2
        Repeater {
            model: neridaPanel.kinds
            TabButton {
                objectName: "neridaTab" + modelData.type
                width: 100
                checked: neridaPanel.currentType === modelData.type
                text: qsTr(modelData.name)
                onClicked: neridaPanel.currentType = modelData.type
            }
        }
    }

    Row {
        y: __tabRow.height + 10
        spacing: 8
        Repeater {
            id: __cells
            model: 6
            NeridaAuthenticator {
                id: __cell
                width: neridaPanel.cellWidth
                cell: index + 1
                type: neridaPanel.currentType
                objectPerson: neridaPanel.personId
                now: neridaPanel.now
                function update() { setRecord(neridaPanel.cellRecord(neridaPanel.currentType, cell)); }
                Component.onCompleted: update()
                Connections {
                    target: neridaPanel
                    function onRevisionChanged() { __cell.update(); }
                    function onCurrentTypeChanged() { __cell.update(); }
                }
                onClicked: {
                    neridaPanel.current = __cell;
                    __cell.setLoading(true);
                    neridaPanel.open(__cell);
                }
            }
        }
    }
}
