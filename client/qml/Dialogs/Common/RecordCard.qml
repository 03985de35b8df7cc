import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A record's editor until its own lands: it keeps the editor contract
// (`setObject`, reporting the loaded record, releasing on `refreshed`) and
// shows the record's section caption and name.
Item {
    id: recordCard

    property var object: null
    property string caption: ""
    property string recordName: ""

    function setObject(value) {
        object = value;
        __reported();
    }

    function __reported() {
        recordName = object && object.id() !== 0 ? String(object.view("name")) : "";
        if (object && typeof editView !== "undefined" && editView && typeof editView.loadComplite === "function")
            editView.loadComplite(object.section(), object.id());
    }

    Connections {
        target: recordCard.object
        ignoreUnknownSignals: true
        function onUpdated() { recordCard.__reported(); }
    }

    // The page's item view releases the shown record: so does the editor.
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { recordCard.object = null; recordCard.recordName = ""; }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 8
        Text { text: recordCard.caption; font.pixelSize: 16; font.bold: true; color: JBase.ColorImportant }
        Text { objectName: "recordName"; text: recordCard.recordName; font.pixelSize: 13; color: JBase.ColorCaption }
    }
}
