import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// Loads a library of access-control device models from a JSON file into a
// server: the chosen file's vendors and models are previewed, "LOAD ITEMS"
// sends the file's text unchanged.
Item {
    id: samplesLoader

    property var object: null
    property string context: ""
    readonly property alias preview: __preview
    readonly property alias fileField: __file

    width: 500
    height: 400

    function __server() {
        return typeof server !== "undefined" ? server : 0;
    }

    // Texts from the file go into the rich text as plain text.
    function escaped(value) {
        return String(value).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                            .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
    }

    // The preview of a file's text: "" when the text is empty or not JSON.
    function previewText(text) {
        if (text === "")
            return "";
        var entries;
        try {
            entries = JSON.parse(text);
        } catch (error) {
            return "";
        }
        var vendors = [];
        var devices = {};
        if (Array.isArray(entries)) {
            for (var i = 0; i < entries.length; ++i) {
                var entry = entries[i];
                if (!entry || typeof entry !== "object" || Object.keys(entry).length === 0)
                    continue;
                var vendor = String(entry["vendor"]);
                if (!devices.hasOwnProperty(vendor)) {
                    devices[vendor] = [];
                    vendors.push(vendor);
                }
                devices[vendor].push(String(entry["device"]));
            }
        }
        if (vendors.length === 0)
            return "<b>" + qsTr("No data expected...") + ":</b><br>";
        var result = "<b>" + qsTr("Expected device models") + ":</b><br><br>";
        for (var v = 0; v < vendors.length; ++v) {
            result += "<b>" + escaped(vendors[v]) + ":</b><br>";
            var list = devices[vendors[v]];
            for (var d = 0; d < list.length; ++d)
                result += "- " + escaped(list[d]) + "<br>";
            result += "<br>";
        }
        return result;
    }

    function fileChosen(url) {
        var path = String(url).replace(/^file:\/\//, "");
        var text = provider.fileContent(path);
        context = text;
        __preview.text = "";
        __preview.text = previewText(text);
    }

    function load() {
        if (!object)
            return;
        var params = provider.createParams();
        params["content"] = context;
        object.execute("loadSamples(params)", params);
        if (typeof dialog !== "undefined" && dialog)
            dialog.close();
    }

    Component.onCompleted: object = provider.getItem("SkudSamples", 0, __server())
    Component.onDestruction: if (object) object.deleteThis()

    Text {
        id: __heading
        x: 20
        y: 20
        text: qsTr("Load device models from file *.json")
        font.pixelSize: 13
        font.bold: true
        color: JBase.ColorImportant
    }

    SelectFile {
        id: __file
        objectName: "file"
        anchors.top: __heading.bottom
        anchors.topMargin: 12
        x: 20
        width: parent.width - 40
        height: 40
        caption: qsTr("File")
        emptyText: qsTr("Empty")
        typeIcon: "../../Images/Icons/Sections/Controllers.svg"
        onSelected: samplesLoader.fileChosen(value)
    }

    Flickable {
        id: __area
        anchors.top: __file.bottom
        anchors.topMargin: 12
        anchors.bottom: __load.top
        anchors.bottomMargin: 12
        x: 20
        width: parent.width - 40
        clip: true
        contentHeight: __preview.height
        Text {
            id: __preview
            objectName: "preview"
            width: parent.width
            height: contentHeight
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: JBase.ColorImportant
        }
    }

    MainButton {
        id: __load
        objectName: "loadItems"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200
        height: 36
        marker: qsTr("LOAD ITEMS")
        onClicked: samplesLoader.load()
    }
}
