import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/CsvImport.js" as JCsv
import "../Controls"
import "../Common" as Common

// Persons from a CSV file: the first row's cells become columns, each given
// the person field it holds ("None used" unless chosen); "LOAD ITEMS" sends
// the rows, the column rules, the district and whether missing related
// objects are created. The column rows are made as they scroll into view.
Item {
    id: csvLoader

    property int objectServer: typeof server === "number" ? server : 0
    property var tree: typeof params !== "undefined" && params && params.personsModel ? params.personsModel : null
    property var content: []
    property var rules: []
    property int district: 0
    property bool needCreate: false
    property var executor: null
    property var districtsModel: null
    readonly property alias columns: __columns
    readonly property alias fileChooser: __file
    readonly property alias popup: __popup
    // The widest file taken; a last empty cell after a closing ";" is no column.
    readonly property int maxColumns: 256

    width: 700
    height: 600

    // Why the chosen file was not taken; empty when it was.
    property string refusal: ""
    // The field choices by code from 1 ("None used" first).
    readonly property var fieldNames: [QT_TR_NOOP("None used"), QT_TR_NOOP("FIO"), QT_TR_NOOP("Last name"),
                                       QT_TR_NOOP("First name"), QT_TR_NOOP("Patronopmicle"), QT_TR_NOOP("Post"),
                                       QT_TR_NOOP("District"), QT_TR_NOOP("Phone"), QT_TR_NOOP("Карта (DEC)"),
                                       QT_TR_NOOP("Карта (HEX)")]

    // A file that is no text in the encodings read (control characters), or
    // whose first row has more than `maxColumns` columns, is refused with a
    // message; nothing of it is kept.
    function readFile(url) {
        var path = JCsv.localPath(url, Qt.platform.os === "windows");
        content = [];
        rules = [];
        __columns.model = [];
        refusal = "";
        if (!provider.isTextFile(path)) {
            __refuse(qsTr("The file cannot be read as text in UTF-8 or Windows-1251"));
            return;
        }
        var text = provider.fileContentAsUtf8(path);
        var rows = text.length > 0 ? JCsv.rows(text) : [];
        var first = rows.length > 0 ? JCsv.columns(rows[0]) : [];
        if (first.length === 0 || (first.length === 1 && first[0] === ""))
            return;
        if (first.length > maxColumns) {
            __refuse(qsTr("The file has %1 columns; at most %2 are read").arg(first.length).arg(maxColumns));
            return;
        }
        var start = [];
        for (var i = 0; i < first.length; ++i)
            start.push(1);
        content = rows;
        rules = start;
        __columns.model = first;
    }

    function __refuse(text) {
        refusal = text;
        var hub = provider && typeof provider.dataProvider === "function" ? provider.dataProvider() : null;
        if (hub)
            hub.showMessage(1, qsTr("Load persons from file *.CSV"), text);
    }

    function setRule(column, code) {
        var next = rules.slice();
        next[column] = code;
        rules = next;
    }

    function load() {
        if (content.length === 0 || !executor)
            return;
        executor.execute("loadPersons(params)", { "create": needCreate, "district": district,
                                                  "content": JSON.stringify(content),
                                                  "rules": JSON.stringify(rules) }, objectServer);
    }


    Component.onCompleted: {
        executor = provider.createExecutor();
        executor.acceptEmpty = true;
        if (provider.isAvailableAny("Districts"))
            districtsModel = provider.treeModelCached("Districts", 0);
    }
    Component.onDestruction: {
        JBase.deleteObject(executor);
        JBase.deleteObject(districtsModel);
    }

    Connections {
        target: csvLoader.executor
        ignoreUnknownSignals: true
        function onExecuted(result) {
            if (csvLoader.tree && typeof csvLoader.tree.update === "function")
                csvLoader.tree.update();
            if (typeof dialog !== "undefined" && dialog)
                dialog.close();
        }
    }

    Column {
        id: __head
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: 10
        Text { text: qsTr("Load persons from file *.CSV"); font.pixelSize: 16; font.bold: true; color: JBase.ColorImportant }
        SelectFile {
            id: __file
            objectName: "file"
            width: Math.min(parent.width, 500)
            caption: qsTr("File")
            captionWidth: 120
            onSelected: csvLoader.readFile(value)
        }
        ComboBox {
            objectName: "district"
            width: Math.min(parent.width, 500)
            visible: csvLoader.districtsModel !== null
            label: qsTr("District"); labelWidth: 120
            type: ComboBox.ListTypes.Tree
            treeModel: csvLoader.districtsModel
            onChanged: csvLoader.district = value
        }
        ChoiceRow {
            objectName: "needCreate"
            caption: qsTr("Сreate unfound related objects")
            captionWidth: Math.max(120, captionImplicitWidth + 4)
            choices: [qsTr("No"), qsTr("Yes")]
            value: csvLoader.needCreate ? 2 : 1
            onPicked: csvLoader.needCreate = choice === 2
        }
        Text {
            objectName: "refusal"
            width: parent.width
            visible: csvLoader.refusal.length > 0
            text: csvLoader.refusal
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: JBase.ColorAttantion
        }
        Row {
            visible: __columns.count > 0
            spacing: 10
            Text { width: 220; text: qsTr("Column"); font.pixelSize: 12; font.bold: true; color: JBase.ColorCaption }
            Text { width: 220; text: qsTr("Field"); font.pixelSize: 12; font.bold: true; color: JBase.ColorCaption }
        }
    }

    ListView {
        id: __columns
        objectName: "columns"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: __head.bottom
        anchors.bottom: __buttons.top
        anchors.margins: 20
        anchors.topMargin: 6
        clip: true
        spacing: 6
        boundsBehavior: Flickable.StopAtBounds
        model: []
        delegate: Row {
            spacing: 10
            Text {
                objectName: "columnLabel"
                width: 220
                height: 30
                verticalAlignment: Text.AlignVCenter
                text: String(modelData).length > 0 ? String(modelData) : qsTr("Empty")
                color: String(modelData).length > 0 ? JBase.ColorImportant : JBase.ColorDescription
                font.pixelSize: 12
                elide: Text.ElideRight
            }
            // A row scrolled into view again shows the field chosen before.
            ComboBox {
                readonly property int rule: csvLoader.rules[index] !== undefined ? csvLoader.rules[index] : 1
                objectName: "columnField"
                width: 240
                placeholder: qsTr("Enter field...")
                listModel: __fields
                value: rule > 1 ? rule : 0
                view: rule > 1 ? qsTr(csvLoader.fieldNames[rule - 1]) : ""
                onChanged: csvLoader.setRule(index, value > 0 ? value : 1)
            }
        }
    }

    Row {
        id: __buttons
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 10
        MainButton {
            objectName: "load"
            marker: qsTr("LOAD ITEMS")
            timerEnable: false
            isEnable: csvLoader.content.length > 0
            onClicked: csvLoader.load()
        }
        // A dialog closes with its own buttons where no window frame offers one.
        MainButton {
            objectName: "close"
            marker: qsTr("Close")
            background: JBase.ColorDisable
            timerEnable: false
            onClicked: if (typeof dialog !== "undefined" && dialog) dialog.close()
        }
    }

    // The drop-down layer of the pickers above.
    Item {
        id: editView
        anchors.fill: parent
        z: 1000
        readonly property alias popup: __popup
        Common.Popup { id: __popup; objectName: "popup" }
    }

    ListModel {
        id: __fields
        Component.onCompleted: {
            for (var i = 0; i < csvLoader.fieldNames.length; ++i)
                append({ itemValue: i + 1, itemView: qsTr(csvLoader.fieldNames[i]), itemIcon: "" });
        }
    }
}
