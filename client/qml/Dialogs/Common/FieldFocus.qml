import QtQuick 2.12

// Follows the focus of a field's __editor: active look and the cursor at the
// start of an empty value on entry, the view-mode overlay back on leaving.
Connections {
    target: __editor
    function onActiveFocusChanged() {
        if (__editor.activeFocus) {
            __decorator.activate();
            if (__decorator.parent.isNull() && __editor.cursorPosition !== undefined)
                __editor.cursorPosition = 0;
        } else {
            __mouseArea.z = __editor.z + 1;
            __mouseArea.visible = true;
            __decorator.free();
        }
    }
}
