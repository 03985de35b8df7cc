import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/CsvImport.js" as JCsv
import "../Controls"

// Persons from a CSV file: the first row's cells become columns, each given
// the person field it holds; "LOAD ITEMS" sends the rows, the column rules,
// the district and whether missing related objects are created.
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

    width: 700
    height: 600

    function readFile(url) {
        var path = JCsv.localPath(url, Qt.platform.os === "windows");
        var text = provider.fileContentAsUtf8(path);
        content = text.length > 0 ? JCsv.rows(text) : [];
        var first = content.length > 0 ? content[0] : [];
        var start = [];
        for (var i = 0; i < first.length; ++i)
            start.push(1);
        rules = first.length > 0 && !(first.length === 1 && first[0] === "") ? start : [];
        if (rules.length === 0)
            content = [];
        __columns.model = rules.length > 0 ? first : [];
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
        anchors.fill: parent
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
            choices: [qsTr("No"), qsTr("Yes")]
            value: csvLoader.needCreate ? 2 : 1
            onPicked: csvLoader.needCreate = choice === 2
        }
        Row {
            visible: __columns.count > 0
            spacing: 10
            Text { width: 220; text: qsTr("Column"); font.pixelSize: 12; font.bold: true; color: JBase.ColorCaption }
            Text { width: 220; text: qsTr("Field"); font.pixelSize: 12; font.bold: true; color: JBase.ColorCaption }
        }
        Repeater {
            id: __columns
            objectName: "columns"
            model: []
            Row {
                spacing: 10
                Text {
                    objectName: "columnLabel"
                    width: 220
                    text: String(modelData).length > 0 ? String(modelData) : qsTr("Empty")
                    color: String(modelData).length > 0 ? JBase.ColorImportant : JBase.ColorDescription
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
                ComboBox {
                    objectName: "columnField"
                    width: 240
                    placeholder: qsTr("Enter field...")
                    listModel: __fields
                    onChanged: csvLoader.setRule(index, value)
                }
            }
        }
        MainButton {
            objectName: "load"
            marker: QT_TR_NOOP("LOAD ITEMS")
            timerEnable: false
            isEnable: csvLoader.content.length > 0
            onClicked: csvLoader.load()
        }
    }

    ListModel {
        id: __fields
        Component.onCompleted: {
            var names = [QT_TR_NOOP("None used"), QT_TR_NOOP("FIO"), QT_TR_NOOP("Last name"), QT_TR_NOOP("First name"),
                         QT_TR_NOOP("Patronopmicle"), QT_TR_NOOP("Post"), QT_TR_NOOP("District"), QT_TR_NOOP("Phone"),
                         QT_TR_NOOP("Карта (DEC)"), QT_TR_NOOP("Карта (HEX)")];
            for (var i = 0; i < names.length; ++i)
                append({ itemValue: i + 1, itemView: qsTr(names[i]), itemIcon: "" });
        }
    }
}
