import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"
import "../Common"

// The editor of one day of the section "Holydays": a free day, or a working
// day reduced by a number of hours.
Item {
    id: holyday

    property var object: provider ? provider.getItem("Holydays", typeof uid === "number" ? uid : 0,
                                                     typeof server === "number" ? server : 0) : null
    property int objectServer: 0
    property int objectId: 0
    property date objectDay: Date.fromLocaleString(Qt.locale("ru_RU"), params && params.day ? String(params.day) : "",
                                                   "yyyy-MM-dd")
    property bool objectFree: params ? Boolean(params.free) : false
    property int objectDecline: params && params.decline !== undefined ? Number(params.decline) : 0
    readonly property alias freeSwitch: __free
    readonly property alias declineInput: __decline

    width: 500
    height: 530

    function __show() {
        __free.setValue(objectFree ? 1 : 2);
        __decline.setValue(objectDecline);
    }

    function onObjectUpdated() {
        if (!object)
            return;
        objectServer = object.server();
        objectId = object.id();
        if (objectId > 0) {
            objectFree = Boolean(object.value("free"));
            objectDecline = object.link("decline");
        } else {
            objectFree = false;
            objectDecline = 0;
        }
        __show();
    }

    function save() {
        var map = { ":day": Qt.formatDateTime(objectDay, "yyyy-MM-dd hh:mm:ss"), ":free": objectFree,
                    ":decline": objectDecline };
        if (object) {
            if (objectId === 0) {
                object.insertRecord(map);
            } else {
                map[":id"] = objectId;
                object.updateRecord(map);
            }
        }
        if (typeof dialog !== "undefined" && dialog)
            dialog.close();
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
        if (typeof dialog !== "undefined" && dialog)
            dialog.close();
    }

    Component.onCompleted: __show()

    Connections {
        target: holyday.object
        ignoreUnknownSignals: true
        function onUpdated() { holyday.onObjectUpdated(); }
    }

    Column {
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 10

        Row {
            spacing: 12
            Rectangle {
                width: 48
                height: 48
                radius: 24
                color: JBase.ColorBackgroundDark
                Icon { anchors.centerIn: parent; width: 32; height: 32; source: "../../Images/Icons/White/Holydays.svg"; color: JBase.ColorGrey }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text { text: qsTr("Day") + ":"; font.pixelSize: 11; color: JBase.ColorCaption }
                Text {
                    objectName: "dayText"
                    text: holyday.objectDay.toLocaleDateString(Qt.locale("ru_RU"), "dd MMMM yyyy")
                    font.pixelSize: 14
                    font.bold: true
                    color: JBase.ColorImportant
                }
            }
        }
        Row {
            spacing: 10
            MainButton { objectName: "save"; width: 90; height: 25; marker: qsTr("SAVE ITEM"); onClicked: holyday.save() }
            ButtonSimple {
                objectName: "delete"
                width: 23
                height: 23
                buttonImage: "../../Images/Icons/Controls/delete.svg"
                onClicked: holyday.remove()
            }
        }
        Header { width: parent.width; text: qsTr("Characteristics"); icon: "../../Images/Icons/Grey/characteristics.svg" }
        DipSwitch {
            id: __free
            objectName: "free"
            width: 290
            label: qsTr("Holyday")
            firstText: qsTr("Enable")
            firstIcon: "../../Images/Icons/White/True.svg"
            secondText: qsTr("Disable")
            secondIcon: "../../Images/Icons/White/False.svg"
            value: 2
            onChanged: {
                holyday.objectFree = value === 1;
                if (value === 1) {
                    holyday.objectDecline = 0;
                    __decline.setValue(0);
                }
            }
        }
        NumberInput {
            id: __decline
            objectName: "decline"
            width: 290
            caption: qsTr("Decline")
            icon: "../../Images/Icons/White/Exit.svg"
            visible: __free.value === 2
            value: 0
            onChanged: holyday.objectDecline = value
        }
    }
}
