import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The editor of a post: its name, saved with one insert (a new record) or one
// update, and the delete of the record.
Item {
    id: posts

    property var object: null

    function setObject(value) {
        object = value;
        __read();
        __name.forceActiveFocus();
    }

    function __read() {
        __name.text = object && object.id() !== 0 ? object.view("name") : "";
        // The record is shown: its row stops waiting.
        if (object && typeof editView !== "undefined" && editView)
            editView.loadComplite(object.section(), object.id());
    }

    // The record object reads its record after it is handed over.
    Connections {
        target: posts.object
        ignoreUnknownSignals: true
        function onUpdated() { posts.__read(); }
    }

    function save() {
        if (!object)
            return;
        var fields = { ":name": __name.text };
        if (object.id() === 0)
            object.insertRecord(fields);
        else
            object.updateRecord(fields);
    }

    function remove() {
        if (object && object.id() !== 0)
            object.deleteRecord();
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        Text { text: qsTr("Post"); font.pixelSize: 16; font.bold: true; color: JBase.ColorImportant }
        Rectangle {
            width: 300
            height: 30
            radius: 4
            color: JBase.ColorWhite
            border.color: JBase.ColorBorder
            OneLineInput {
                id: __name
                objectName: "postName"
                anchors.fill: parent
                anchors.leftMargin: 8
                font.pixelSize: 13
                Keys.onReturnPressed: posts.save()
            }
        }
        Row {
            spacing: 12
            ButtonSimple { objectName: "save"; width: 120; height: 28; buttonText: qsTr("Save"); borderColor: JBase.ColorBorder; onClicked: posts.save() }
            ButtonSimple { objectName: "delete"; width: 120; height: 28; buttonText: qsTr("Delete"); borderColor: JBase.ColorBorder; onClicked: posts.remove() }
        }
    }
}
