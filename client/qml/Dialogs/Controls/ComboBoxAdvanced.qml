import QtQuick 2.12

// A ComboBox whose chosen values are drawn below the field as removable chips;
// with `multyFilter` every selection adds one to `values`, keyed by its value.
ComboBox {
    id: comboBoxAdvanced

    property bool multyFilter: false
    property alias values: comboBoxAdvanced.__values

    __advanced: true
    __multy: multyFilter
}
