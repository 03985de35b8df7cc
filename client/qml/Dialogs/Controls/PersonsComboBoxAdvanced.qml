import QtQuick 2.12
import "../Common"

// The person picker that pages embed: the chosen persons of a tree model
// (AdvancedTreeModel) as removable chips below the field, chosen in a
// PersonsTreeWidget pop-up; with `multyFilter` it collects several in
// `values`, keyed by person id. A removed chip leaves the tree's selection.
ComboBox {
    id: personsCombo

    property bool multyFilter: false
    property alias values: personsCombo.__values

    type: ComboBox.ListTypes.Tree
    treeComponent: __personsTree
    __advanced: true
    __multy: multyFilter

    onChipRemoved: if (treeModel) treeModel.removeSelected(chipValue)

    Component {
        id: __personsTree
        PersonsTreeWidget { objectName: "popupComponent" }
    }
}
