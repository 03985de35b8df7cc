import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The card-encoding settings of one server: visit deviations, encryption
// with the key schemes and the card types each accepts, and the seed of the
// card keys. "SAVE ITEM" writes record 1 of "SkudRfidSettings"; "Apply"
// writes the seed alone into record 1 of "SkudRfidSettingsSsid".
Item {
    id: settingsPage

    property var object: null
    property var ssidObject: null
    // Switch key, caption and group of every check box, in the page's order.
    readonly property var flags: [
        { "key": "enable_visit_deviation", "text": QT_TR_NOOP("Enable visits deviations") },
        { "key": "enable_encription", "text": QT_TR_NOOP("Enable encription") },
        { "key": "enable_tessarin", "text": QT_TR_NOOP("All types of Mifare cards") },
        { "key": "enable_tessarin_ultralight", "text": QT_TR_NOOP("Mifare Ultralight") },
        { "key": "enable_tessarin_classic", "text": QT_TR_NOOP("Mifare Classic") },
        { "key": "enable_tessarin_plus", "text": QT_TR_NOOP("Mifare Plus") },
        { "key": "enable_tessarin_desfire", "text": QT_TR_NOOP("Mifare Desfire") },
        { "key": "enable_hiksvision", "text": QT_TR_NOOP("Mifare Classic cards only") },
        { "key": "enable_hikvision_classic", "text": QT_TR_NOOP("Mifare Classic") }
    ]
    property var checks: ({})
    // The script colours, for the inline components (they do not see the imports).
    readonly property color importantColor: JBase.ColorImportant
    readonly property color captionColor: JBase.ColorCaption
    readonly property color descriptionColor: JBase.ColorDescription

    function setObject(value) {
        object = value;
        JBase.deleteObject(ssidObject);
        ssidObject = object ? provider.getItem("SkudRfidSettingsSsid", 1, object.server()) : null;
        __read();
    }

    function __flag(value) {
        return value === true || value === 1 || value === "1" || value === "true";
    }

    function __read() {
        if (!object)
            return;
        for (var i = 0; i < flags.length; ++i) {
            var check = checks[flags[i].key];
            if (check)
                check.value = __flag(object.value(flags[i].key));
        }
        __tessarinSector.field.text = String(Number(object.value("cell_tessarin")) || 1);
        __hikvisionSector.field.text = String(Number(object.value("cell_hikvision")) || 2);
        if (typeof editView !== "undefined" && editView && typeof editView.loadComplite === "function")
            editView.loadComplite("SkudRfidSettings", object.id());
    }

    function __readSsid() {
        if (ssidObject)
            __ssid.text = ssidObject.view("ssid");
    }

    function fields() {
        var values = { ":id": 1 };
        for (var i = 0; i < flags.length; ++i)
            values[":" + flags[i].key] = checks[flags[i].key] ? checks[flags[i].key].value : false;
        values[":cell_tessarin"] = parseInt(__tessarinSector.field.text) || 1;
        values[":cell_hikvision"] = parseInt(__hikvisionSector.field.text) || 2;
        return values;
    }

    function save() {
        if (object)
            object.updateRecord(fields());
    }

    function applySsid() {
        if (ssidObject)
            ssidObject.updateRecord({ ":id": 1, ":ssid": __ssid.text });
    }

    Component.onDestruction: JBase.deleteObject(ssidObject)

    Connections {
        target: settingsPage.object
        ignoreUnknownSignals: true
        function onUpdated() { settingsPage.__read(); }
    }
    Connections {
        target: settingsPage.ssidObject
        ignoreUnknownSignals: true
        function onUpdated() { settingsPage.__readSsid(); }
    }
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { settingsPage.object = null; }
    }

    component Flag: Check {
        property int index: 0
        objectName: settingsPage.flags[index].key
        width: 300
        caption: qsTr(settingsPage.flags[index].text)
        Component.onCompleted: settingsPage.checks[settingsPage.flags[index].key] = this
    }
    component GroupTitle: Text { font.pixelSize: 14; color: settingsPage.importantColor }
    component Sector: Row {
        property alias field: __sectorField
        property alias hint: __hint.text
        spacing: 8
        Text { text: qsTr("Sector"); width: 80; font.pixelSize: 13; color: settingsPage.captionColor; anchors.verticalCenter: parent.verticalCenter }
        TextField { id: __sectorField; width: 60; validator: IntValidator { bottom: 1; top: 15 } }
        Text { id: __hint; font.pixelSize: 11; color: settingsPage.descriptionColor; anchors.verticalCenter: parent.verticalCenter }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 6
        Row {
            spacing: 12
            Text { text: qsTr("Card reader settings"); font.pixelSize: 16; font.bold: true; color: JBase.ColorImportant }
            ButtonSimple {
                objectName: "saveItem"; width: 120; height: 28; buttonText: qsTr("SAVE ITEM")
                borderColor: JBase.ColorBorder; onClicked: settingsPage.save()
            }
        }
        GroupTitle { text: qsTr("Visits deviations") }
        Flag { index: 0 }
        GroupTitle { text: qsTr("RFID settings") }
        Flag { index: 1 }
        Row {
            spacing: 8
            Text { text: qsTr("SSID"); width: 80; font.pixelSize: 13; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
            TextField { id: __ssid; objectName: "ssid"; width: 300 }
            ButtonSimple {
                objectName: "applySsid"; width: 90; height: 26; buttonText: qsTr("Apply")
                borderColor: JBase.ColorBorder; onClicked: settingsPage.applySsid()
            }
        }
        GroupTitle { text: qsTr("Tessarin") }
        Flag { index: 2 }
        Flag { index: 3; x: 20 }
        Flag { index: 4; x: 20 }
        Flag { index: 5; x: 20 }
        Flag { index: 6; x: 20 }
        Sector { id: __tessarinSector; objectName: "cellTessarin"; hint: qsTr(" (1 - 15 ") + qsTr("cell") + ")" }
        GroupTitle { text: qsTr("Hikvision") }
        Flag { index: 7 }
        Flag { index: 8; x: 20 }
        Sector { id: __hikvisionSector; objectName: "cellHikvision" }
    }
}
