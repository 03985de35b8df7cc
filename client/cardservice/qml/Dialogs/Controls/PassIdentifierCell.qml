import QtQml 2.12

// The clicked identifier cell of a pass as the identifier pop-ups read a
// cell: its record id and row, the pass as owner, no cell number.
QtObject {
    property var cells: null
    property int pass: 0
    readonly property var current: cells && cells.currentItem
        ? { "objectId": cells.currentItem.objectId, "row": cells.currentItem.row, "objectPerson": pass, "cell": 0 }
        : null
    function popupShown() {}
}
