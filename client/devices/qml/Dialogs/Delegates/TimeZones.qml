import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// One time zone of an access controller: its id, start and end, and the
// weekdays it holds (green boxes).
Item {
    id: zoneRow

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false

    width: 360
    height: 30

    function setWaiting(flag) { waiting = flag; }
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function section() { return treeModel && modelIndex ? treeModel.itemType(modelIndex) : ""; }
    function __field(name) {
        return treeModel && modelIndex ? treeModel.itemData(modelIndex, name) : undefined;
    }
    function __time(name) {
        var value = __field(name);
        return value ? String(value).substring(0, 5) : "";
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text { width: 30; text: zoneRow.id(); font.pixelSize: 12; font.bold: zoneRow.selected; color: JBase.ColorImportant }
        Text {
            objectName: "period"
            width: 90
            text: zoneRow.__time("start") + "-" + zoneRow.__time("end")
            font.pixelSize: 12
            color: JBase.ColorImportant
        }
        Repeater {
            model: [{ key: "monday", text: QT_TR_NOOP("Mon") }, { key: "tuesday", text: QT_TR_NOOP("Tue") },
                    { key: "wednesday", text: QT_TR_NOOP("Wed") }, { key: "thursday", text: QT_TR_NOOP("Thu") },
                    { key: "friday", text: QT_TR_NOOP("Fri") }, { key: "saturday", text: QT_TR_NOOP("Sat") },
                    { key: "sunday", text: QT_TR_NOOP("Sun") }]
            Rectangle {
                objectName: modelData.key
                width: 28
                height: 18
                radius: 3
                color: Number(zoneRow.__field(modelData.key)) !== 0 ? JBase.ColorGreen : JBase.ColorBorder
                Text { anchors.centerIn: parent; text: qsTr(modelData.text); font.pixelSize: 10; color: JBase.ColorWhite }
            }
        }
    }
}
