import QtQuick 2.12

// The view mode of a decorated field: lies over the editor while it has no
// focus and hands the first click to the field's controller. The field gives
// it the id __mouseArea; it reads __controller and __decorator by name.
MouseArea {
    hoverEnabled: true
    onEntered: __decorator.hover()
    onClicked: __controller.setFocus()
}
