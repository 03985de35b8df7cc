import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// The person picker that pages embed: the chosen persons of a tree model
// (AdvancedTreeModel) as removable chips below the field, chosen in a
// PersonsTreeWidget pop-up; with `multyFilter` it collects several in
// `values`, keyed by person id. A removed chip leaves the tree's selection.
ComboBox {
    id: personsCombo

    property bool multyFilter: false
    property alias values: personsCombo.__values

    type: ComboBox.ListTypes.Tree
    __advanced: true
    __multy: multyFilter

    function showPopup() {
        var popup = __pagePopup();
        if (!popup || !isEnable)
            return;
        JBase.deleteComponents(popup.container, "popupComponent");
        var height = 300;
        var below = personsCombo.mapToItem(popup, decorator.__frameStart, JControll.ItemHeight + 3);
        var top = below.y;
        if (below.y + height > popup.height)
            top = personsCombo.mapToItem(popup, 0, 0).y - 3 - height;
        popup.container.x = below.x;
        popup.container.y = top;
        popup.container.width = personsCombo.width - decorator.__frameStart;
        popup.container.radius = JControll.Radius;
        popup.appearanceValue = height;
        list = __personsTree.createObject(popup.container, { model: treeModel });
        list.changed.connect(function() {
            if (treeModel && list.selected.value > 0)
                treeModel.appendSelected(list.selected.value);
            personsCombo.__selected(list.selected.value, list.selected.view, list.selected.icon);
        });
        list.viewAll.connect(function() { popup.hide(); });
        popup.show();
    }

    function __remove(chipValue) {
        if (treeModel)
            treeModel.removeSelected(chipValue);
        if (__multy) {
            var values = __values;
            delete values[chipValue];
            __values = values;
        } else {
            value = 0;
            view = "";
        }
        __redraw();
        changed();
    }

    Component {
        id: __personsTree
        PersonsTreeWidget { objectName: "popupComponent" }
    }
}
