import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The editor of the plain inputs: a line feed and a carriage return are taken
// out of every change (the cursor kept), then `cleaned` reports the text.
TextInput {
    id: editor

    signal cleaned()

    verticalAlignment: TextInput.AlignVCenter
    color: JBase.ColorImportant
    clip: true
    selectByMouse: true

    onTextChanged: {
        var cursor = cursorPosition;
        var clean = text.replace("\n", "").replace("\r", "");
        if (clean !== text) {
            var removed = text.length - clean.length;
            text = clean;
            cursorPosition = Math.max(0, Math.min(cursor - removed, text.length));
            return; // the cleaned text came through here already
        }
        editor.cleaned();
    }
}
